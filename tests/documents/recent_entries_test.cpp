// The recently used names of the entry screen: the order they are kept in, the one entry
// a name keeps whatever its letter case, and the file they live in.
#include "documents/recent_entries.h"

#include "support/temp_databases.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using documents::RecentEntries;
using documents::RecentEntriesError;

// One parameter row: the names passed to add in order, and the list expected afterwards, newest
// first; name also labels the generated test.
struct AddCase {
    const char* name;
    std::vector<const char16_t*> confirmed;
    std::vector<const char16_t*> expected; // newest first
};

// Googletest finds this overload by argument-dependent lookup and prints only the case name when a
// parameter is reported, not the vectors of raw char16_t pointers.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

// Turns the char16_t literals into a QStringList so expected and actual compare as QStringList
// values; an empty vector gives an empty list.
QStringList texts(const std::vector<const char16_t*>& items) {
    QStringList list;
    for (const char16_t* item : items)
        list.append(QString::fromUtf16(item));
    return list;
}

class RecentEntriesAddTest : public ::testing::TestWithParam<AddCase> {};

// No load() is called here, so only add and entries are exercised, starting from the list the
// constructor leaves.
TEST_P(RecentEntriesAddTest, KeepsTheNewestFirstAndEachNameOnce) {
    test::TempFolder folder;
    RecentEntries entries(folder.filePath(u"TeslimEden.ini"_s));
    for (const QString& text : texts(GetParam().confirmed))
        entries.add(text);
    EXPECT_EQ(entries.entries(), texts(GetParam().expected));
}

// Worked cases: Ali, Veli, Ali gives Ali, Veli, so a repeat moves to the top. ali after Ali keeps
// the first spelling. IŞIK/ışık and izmir/İZMİR meet under Turkish case rules. Empty and blank
// texts are dropped. "Ali Veli" and "AliVeli" stay two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentEntriesAddTest,
    ::testing::Values(
        AddCase{"one", {u"Ali"}, {u"Ali"}},
        AddCase{"newest_first", {u"Ali", u"Veli", u"Ayşe"}, {u"Ayşe", u"Veli", u"Ali"}},
        AddCase{"again_moves_to_top", {u"Ali", u"Veli", u"Ali"}, {u"Ali", u"Veli"}},
        AddCase{"other_case_keeps_first_spelling", {u"Ali", u"Veli", u"ali"}, {u"Ali", u"Veli"}},
        AddCase{"turkish_dotless_i", {u"IŞIK", u"Veli", u"ışık"}, {u"IŞIK", u"Veli"}},
        AddCase{"turkish_dotted_i", {u"izmir depo", u"İZMİR DEPO"}, {u"izmir depo"}},
        AddCase{"empty_and_blank_are_no_entries", {u"", u"   ", u"Ali"}, {u"Ali"}},
        AddCase{"inner_blanks_count", {u"Ali Veli", u"AliVeli"}, {u"AliVeli", u"Ali Veli"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading a path that does not exist leaves the list empty and creates a zero-byte file there.
TEST(RecentEntriesFileTest, AMissingFileIsCreatedEmptyOnLoading) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"TeslimAlan.ini"_s);
    RecentEntries entries(path);
    entries.load();
    EXPECT_TRUE(entries.entries().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

// CRLF and LF both end a line. Empty and blank lines are skipped. The last line is read without a
// line end.
TEST(RecentEntriesFileTest, ReadsOneEntryPerLineWhateverTheLineEnds) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"TeslimEden.ini"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"Ayşe Yılmaz\r\nÇağrı\n\n   \nÖmer"_s.toUtf8());
    file.close();
    RecentEntries entries(path);
    entries.load();
    EXPECT_EQ(entries.entries(), (QStringList{u"Ayşe Yılmaz"_s, u"Çağrı"_s, u"Ömer"_s}));
}

// save writes newest first, each entry followed by "\n", the last one too. Adding "şükrü" to a
// reloaded list moves the stored "Şükrü" to the top with its stored spelling.
TEST(RecentEntriesFileTest, SavingWritesTheWholeListAndLoadingReadsItBack) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"TeslimEden.ini"_s);
    RecentEntries entries(path);
    entries.load();
    for (const QString& name : {u"Ali"_s, u"Şükrü"_s, u"Veli"_s})
        entries.add(name);
    entries.save();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), u"Veli\nŞükrü\nAli\n"_s);
    file.close();

    RecentEntries again(path);
    again.load();
    EXPECT_EQ(again.entries(), entries.entries());
    again.add(u"şükrü"_s);
    again.save();
    RecentEntries third(path);
    third.load();
    EXPECT_EQ(third.entries(), (QStringList{u"Şükrü"_s, u"Veli"_s, u"Ali"_s}));
}

// A folder sits at the file's path, so save must throw RecentEntriesError whose message names the
// file.
TEST(RecentEntriesFileTest, AFileThatCannotBeWrittenRaisesAnErrorNamingIt) {
    test::TempFolder folder;
    // A folder of that name: nothing can replace it with a file.
    const QString path = folder.filePath(u"TeslimEden.ini"_s);
    ASSERT_TRUE(QDir().mkpath(path));
    RecentEntries entries(path);
    entries.load();
    entries.add(u"Ali"_s);
    // try/catch is used instead of EXPECT_THROW so the message can be checked; if save returns
    // normally, FAIL ends the test.
    try {
        entries.save();
        FAIL() << "saved over a folder";
    } catch (const RecentEntriesError& error) {
        EXPECT_TRUE(error.message().contains(u"TeslimEden.ini"_s)) << error.what();
    }
}

} // namespace
