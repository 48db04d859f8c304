// The tool's "gecmis": the history of a company as CSV, narrowed by dates and user, and the
// tool's own changes recorded under its name.
#include "support/process_run.h"
#include "support/temp_databases.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ToolRun = test::ProcessRun;

class HistoryToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tool({u"kur"_s, installation()}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, installation(), u"--kod"_s, u"DEPO"_s}).exitCode, 0);
        ASSERT_EQ(tool({u"ornek-veri"_s, installation(), u"--firma"_s, u"DEPO"_s}).exitCode, 0);
    }

    QString installation() const { return m_folder.filePath(u"kurulum"_s); }
    QString output() const { return m_folder.filePath(u"gecmis.csv"_s); }

    static ToolRun tool(const QStringList& arguments) {
        return test::runProcess(QStringLiteral(DEPO_TOOL), arguments);
    }

    QStringList csvLines() const {
        QFile file(output());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    test::TempFolder m_folder;
};

const QString header = u"Zaman;Kullanıcı;Bilgisayar;Kaynak;Kayıt Türü;İşlem;"
                       u"Evrak No / Kod / Ad;Kayıt No;Alan;Eski Değer;Yeni Değer"_s;

TEST_F(HistoryToolTest, WritesTheHistoryOfTheToolsOwnChanges) {
    const ToolRun run =
        tool({u"gecmis"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--cikti"_s, output(),
              u"--baslangic"_s, QDate::currentDate().toString(u"dd.MM.yyyy"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = csvLines();
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.first(), header);
    // The demo data came from the tool's "ornek-veri": recorded under its name. It first
    // clears the settings and warehouses a new company starts with, then adds its own.
    int cardsAdded = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList values = line.split(u';');
        ASSERT_EQ(values.size(), 11) << line.toStdString();
        EXPECT_EQ(values.at(3), u"depo-stok-yonetim ornek-veri"_s);
        if (values.at(4) == u"Stok Kartı"_s && values.at(5) == u"Ekleme"_s)
            ++cardsAdded;
    }
    EXPECT_GT(cardsAdded, 0);
    const QStringList first = lines.at(1).split(u';');
    // The system user, or the database user where the environment names none.
    EXPECT_FALSE(first.at(1).isEmpty());
    if (!qEnvironmentVariable("USER").isEmpty()) {
        EXPECT_EQ(first.at(1), qEnvironmentVariable("USER"));
    }
}

TEST_F(HistoryToolTest, DatesAndUserNarrowIt) {
    ASSERT_EQ(tool({u"gecmis"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--cikti"_s, output(),
                    u"--baslangic"_s, QDate::currentDate().addDays(1).toString(u"dd.MM.yyyy"_s)})
                  .exitCode,
              0);
    EXPECT_EQ(csvLines(), QStringList{header});
    ASSERT_EQ(tool({u"gecmis"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--cikti"_s, output(),
                    u"--kullanici"_s, u"kimse"_s})
                  .exitCode,
              0);
    EXPECT_EQ(csvLines(), QStringList{header});
    // Without a file, to the standard output.
    const ToolRun out = tool({u"gecmis"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--bitis"_s,
                              QDate::currentDate().toString(u"dd.MM.yyyy"_s)});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.out.startsWith(header)) << out.out.left(200).toStdString();
    EXPECT_EQ(
        tool({u"gecmis"_s, installation(), u"--firma"_s, u"DEPO"_s, u"--bitis"_s, u"31.02.2026"_s})
            .exitCode,
        2);
}

} // namespace
