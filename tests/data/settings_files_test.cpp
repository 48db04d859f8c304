/*
 * Tests the settings files kept in a given folder: the database folder read from Db_Ayar.ini, a
 * general INI reader and writer that keeps hand-written content when it saves, and the remembered
 * sign-in in Acilis.ini with its sealed password. The Db_Ayar cases run as one parameterized test
 * over raw file contents, and anything unreadable, misplaced or malformed reads as an empty
 * string. The sign-in tests derive from PrivateConfigTest because sealing and opening the
 * remembered password use the per-user key. Each writing test checks the exact bytes on disk and
 * then reads the values back through the data functions.
 */
#include "data/ini_file.h"
#include "data/secret_box.h"
#include "data/settings_files.h"
#include "private_config_fixture.h"
#include "support/temp_databases.h"
#include "support/text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using test::q;

// The ASSERT_ macros in a void helper leave only the helper on failure, so the calling test
// continues with the failure recorded. Truncate makes the file hold exactly the given bytes.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name becomes the instance's suffix through the lambda at the instantiation, and an empty
// expected string means the default.
struct DbAyarCase {
    const char* name;
    std::optional<QByteArray> content; // none: no file at all
    const char* expected;
};

class DbAyarTest : public ::testing::TestWithParam<DbAyarCase> {
protected:
    // Each parameter gets a fresh folder, so a case without content finds no Db_Ayar.ini at all.
    test::TempFolder settings;
};

TEST_P(DbAyarTest, ReadsTheDatabaseFolderOrNothing) {
    const DbAyarCase& c = GetParam();
    // "Missing" writes nothing, while "Empty" writes a zero-length file.
    if (c.content)
        writeFile(settings.filePath(q("Db_Ayar.ini")), *c.content);
    EXPECT_EQ(data::readDatabaseFolder(settings.path()), q(c.expected));
}

// Section and key names match regardless of case, and blanks around '=' and the value are trimmed.
// Quotes are stripped, the first of repeated keys wins, and the key must sit in DB_YOL with its
// inner blanks. Both a UTF-8 signature and the Turkish code page decode to the same text. "Binary"
// passes its length because embedded NUL bytes would end a plain C string.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbAyarTest,
    ::testing::Values(
        DbAyarCase{"Missing", std::nullopt, ""}, DbAyarCase{"Empty", QByteArray(), ""},
        DbAyarCase{"Plain", QByteArray("[DB_YOL]\nVeri Tabani Yol=/srv/depo\n"), "/srv/depo"},
        DbAyarCase{"WindowsLineEnds", QByteArray("[DB_YOL]\r\nVeri Tabani Yol=C:\\Depo\\Data\r\n"),
                   "C:\\Depo\\Data"},
        DbAyarCase{"NamesIgnoreCase", QByteArray("[db_yol]\nVERI TABANI YOL=/srv/depo\n"),
                   "/srv/depo"},
        DbAyarCase{"BlanksAroundEquals", QByteArray("[DB_YOL]\nVeri Tabani Yol = /srv/depo \n"),
                   "/srv/depo"},
        DbAyarCase{"Quoted", QByteArray("[DB_YOL]\nVeri Tabani Yol=\"/srv/depo veri\"\n"),
                   "/srv/depo veri"},
        DbAyarCase{"HostPrefix", QByteArray("[DB_YOL]\nVeri Tabani Yol=localhost:/srv/depo\n"),
                   "localhost:/srv/depo"},
        DbAyarCase{"SectionAndKeySwapped", QByteArray("[Veri Tabani Yol]\nDB_YOL=/srv/depo\n"), ""},
        DbAyarCase{"KeyWithoutBlanks", QByteArray("[DB_YOL]\nVeriTabaniYol=/srv/depo\n"), ""},
        DbAyarCase{"KeyOutsideSection", QByteArray("Veri Tabani Yol=/srv/depo\n[DB_YOL]\n"), ""},
        DbAyarCase{"FirstOfRepeatedKeys",
                   QByteArray("[DB_YOL]\nVeri Tabani Yol=/bir\nVeri Tabani Yol=/iki\n"), "/bir"},
        DbAyarCase{"CommentsAndOtherSections",
                   QByteArray("; kurulum\n[BASKA]\nVeri Tabani Yol=/yanlis\n\n[DB_YOL]\n"
                              "; klasor\nVeri Tabani Yol=/srv/depo\n"),
                   "/srv/depo"},
        DbAyarCase{"Utf8WithSignature",
                   QByteArray("\xEF\xBB\xBF[DB_YOL]\nVeri Tabani Yol=/veri/\xC5\x9Eirket\n"),
                   "/veri/Şirket"},
        DbAyarCase{"TurkishCodePage", QByteArray("[DB_YOL]\nVeri Tabani Yol=/veri/\xDEirket\n"),
                   "/veri/Şirket"},
        DbAyarCase{"Garbage", QByteArray("}{=[[[\n==\n[\n]DB_YOL[\nVeri Tabani Yol\n"), ""},
        DbAyarCase{"Binary", QByteArray("\x00\x01\xFF\xFE[DB_YOL]\x00\nVeri Tabani Yol=\x00/x", 33),
                   ""}),
    [](const ::testing::TestParamInfo<DbAyarCase>& info) { return info.param.name; });

TEST(DbAyarFileTest, UnreadableFileGivesTheDefault) {
    test::TempFolder settings;
    // A folder where the file should be cannot be read as a file, even by root.
    ASSERT_TRUE(QDir(settings.path()).mkdir(q("Db_Ayar.ini")));
    EXPECT_EQ(data::readDatabaseFolder(settings.path()), QString());
    // A path inside a folder that does not exist also reads as empty rather than failing.
    EXPECT_EQ(data::readDatabaseFolder(settings.filePath(q("yok"))), QString());
}

TEST(IniFileTest, KeepsKeysWithBlanksAndOtherContentWhenSaving) {
    test::TempFolder folder;
    const QString path = folder.filePath(q("Ayar.ini"));
    // The leading comment and the other section are there to show that saving keeps them.
    writeFile(path, "; el ile yazıldı\n[BASKA]\nAnahtar=Değer\n\n[ACILIS]\nFIRMA=ESKI\n");
    {
        data::IniFile ini(path);
        // Lower-case names update the existing ACILIS/FIRMA entry, which reads back as YENI below.
        ini.writeString(q("acilis"), q("firma"), q("YENI"));
        ini.writeString(q("DB_YOL"), q("Veri Tabani Yol"), q("/srv/veri tabanı"));
        // The newline comes back as a blank, so a value cannot split into a second line of the
        // file.
        ini.writeString(q("ACILIS"), q("NOT"), q("iki\nsatır"));
        ini.writeString(q("ACILIS"), q("FIRMA KODU"), q(" ACME "));
        ASSERT_TRUE(ini.save());
    }
    // The block above has ended, so this object reads the saved file afresh.
    const data::IniFile ini(path);
    EXPECT_EQ(ini.readString(q("BASKA"), q("Anahtar")), q("Değer"));
    EXPECT_EQ(ini.readString(q("ACILIS"), q("FIRMA")), q("YENI"));
    EXPECT_EQ(ini.readString(q("DB_YOL"), q("Veri Tabani Yol")), q("/srv/veri tabanı"));
    EXPECT_EQ(ini.readString(q("ACILIS"), q("NOT")), q("iki satır"));
    EXPECT_EQ(ini.readString(q("ACILIS"), q("FIRMA KODU")), q(" ACME ")); // kept by quoting
    EXPECT_EQ(ini.readString(q("ACILIS"), q("YOK"), q("varsayılan")), q("varsayılan"));
    const QByteArray text = readFile(path);
    // A key with inner blanks is written as it stands, with no blanks around '=' and no quotes.
    EXPECT_TRUE(text.contains("\nVeri Tabani Yol=/srv/veri tabanı\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("; el ile yazıldı")) << text.toStdString();
}

TEST(IniFileTest, SaveFailsWhenTheFolderIsMissing) {
    test::TempFolder folder;
    // The "yok" folder is never created, and save does not create it.
    data::IniFile ini(folder.filePath(q("yok/Acilis.ini")));
    ini.writeString(q("ACILIS"), q("ANIMSA"), q("False"));
    EXPECT_FALSE(ini.save());
    // The braces leave firma, kullanici and sifre empty, and writeAcilis fails on the missing
    // folder the same way.
    EXPECT_FALSE(data::writeAcilis(folder.filePath(q("yok")), {q("False"), {}, {}, {}}));
}

class AcilisTest : public PrivateConfigTest {
protected:
    QString acilisPath() const { return settings.filePath(q("Acilis.ini")); }
    test::TempFolder settings;
};

TEST_F(AcilisTest, RememberOffWritesFalseAndKeepsTheKeysEmpty) {
    // Remembering first and then turning it off shows that fields already on disk are cleared, not
    // merely left in place.
    ASSERT_TRUE(data::rememberSignIn(settings.path(), true, q("ACME"), q("ali"), q("gizli")));
    ASSERT_TRUE(data::rememberSignIn(settings.path(), false, q("ACME"), q("ali"), q("gizli")));
    EXPECT_EQ(readFile(acilisPath()),
              QByteArray("[ACILIS]\nANIMSA=False\nFIRMA=\nKULLANICI=\nSIFRE=\n"));
    const data::RememberedSignIn read = data::readAcilis(settings.path());
    EXPECT_EQ(read.animsa, q("False"));
    EXPECT_TRUE(read.firma.isEmpty() && read.kullanici.isEmpty() && read.sifre.isEmpty());
    EXPECT_EQ(data::rememberBoxState(read.animsa), false);
}

TEST_F(AcilisTest, RememberOnWritesTheFieldsWithThePasswordSealed) {
    ASSERT_TRUE(data::rememberSignIn(settings.path(), true, q("ACME"), q("Ayşe"), q("Şifre1")));
    const QByteArray text = readFile(acilisPath());
    // The check stops at "SIFRE=" because the sealed text after it is not fixed by this test.
    EXPECT_TRUE(text.startsWith("[ACILIS]\nANIMSA=True\nFIRMA=ACME\nKULLANICI=Ayşe\nSIFRE="))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Şifre1"));

    const data::RememberedSignIn read = data::readAcilis(settings.path());
    EXPECT_EQ(data::rememberBoxState(read.animsa), true);
    EXPECT_EQ(read.firma, q("ACME"));
    EXPECT_EQ(read.kullanici, q("Ayşe"));
    EXPECT_EQ(data::openRememberedPassword(read.sifre), q("Şifre1"));
}

TEST_F(AcilisTest, MissingFileReadsEmptyAndLeavesTheBoxAlone) {
    const data::RememberedSignIn read = data::readAcilis(settings.path());
    EXPECT_TRUE(read.animsa.isEmpty() && read.firma.isEmpty() && read.kullanici.isEmpty() &&
                read.sifre.isEmpty());
    // nullopt means the remember box keeps whatever state it already has.
    EXPECT_EQ(data::rememberBoxState(read.animsa), std::nullopt);
    EXPECT_EQ(data::openRememberedPassword(read.sifre), QString());
}

TEST_F(AcilisTest, HandEditedFileIsReadAsItStands) {
    // The lower-case section and key are still found, but "Evet" is neither True nor False.
    writeFile(acilisPath(), "[acilis]\nanimsa=Evet\nFirma=ACME\n");
    const data::RememberedSignIn read = data::readAcilis(settings.path());
    EXPECT_EQ(read.animsa, q("Evet"));
    EXPECT_EQ(data::rememberBoxState(read.animsa), std::nullopt);
    EXPECT_EQ(read.firma, q("ACME"));
}

struct AnimsaCase {
    const char* text;
    std::optional<bool> state;
};

class AnimsaTest : public ::testing::TestWithParam<AnimsaCase> {};

TEST_P(AnimsaTest, OnlyTrueAndFalseMoveTheBox) {
    EXPECT_EQ(data::rememberBoxState(q(GetParam().text)), GetParam().state) << GetParam().text;
}

// Only the exact words move the box: "true", "FALSE", "1" and "True " with its trailing blank all
// give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimsaTest,
    ::testing::Values(AnimsaCase{"True", true}, AnimsaCase{"False", false},
                      AnimsaCase{"", std::nullopt}, AnimsaCase{"true", std::nullopt},
                      AnimsaCase{"FALSE", std::nullopt}, AnimsaCase{"1", std::nullopt},
                      AnimsaCase{"Evet", std::nullopt}, AnimsaCase{"True ", std::nullopt}));

TEST(RememberedSignInTest, RememberOffDropsEverythingButTheAnswer) {
    // With remembering off, the record keeps only the "False" answer and drops the company, user
    // and password it was given.
    const data::RememberedSignIn off =
        data::rememberedSignInFor(false, q("ACME"), q("ali"), q("gizli"));
    EXPECT_EQ(off.animsa, q("False"));
    EXPECT_TRUE(off.firma.isEmpty() && off.kullanici.isEmpty() && off.sifre.isEmpty());
}

} // namespace
