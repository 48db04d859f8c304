#include "reports/render/output_readers.h"
#include "support/temp_databases.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and error together
};

ToolRun tool(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // the tool chooses for itself
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(DEPO_TOOL_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(240000));
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// One installation with the demo company, made once for the tests below.
class PdfCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new test::TempFolder;
        const QString root = folder->filePath(u"kurulum"_s);
        ASSERT_EQ(tool({u"kur"_s, root}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, root, u"--kod"_s, u"DEMO"_s, u"--unvan"_s,
                        u"Demo Ticaret Ltd."_s})
                      .exitCode,
                  0);
        const ToolRun demo = tool({u"ornek-veri"_s, root, u"--firma"_s, u"DEMO"_s});
        ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static QString root() { return folder->filePath(u"kurulum"_s); }
    static QString output(const QString& name) { return folder->filePath(name); }

    static test::TempFolder* folder;
};

test::TempFolder* PdfCommandTest::folder = nullptr;

TEST_F(PdfCommandTest, DocumentFormOfASavedDocument) {
    const ToolRun run = tool({u"pdf"_s, root(), u"--firma"_s, u"DEMO"_s, u"--belge"_s, u"1"_s,
                              u"--cikti"_s, output(u"belge.pdf"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString text = test::pdfPages(output(u"belge.pdf"_s)).join(u'\n');
    for (const QString& expected :
         {u"Demo Ticaret Ltd."_s, u"Evrak No:"_s, u"Ürün Kodu"_s, u"Toplam"_s, u"Teslim Eden"_s,
          u"Teslim Alan"_s, u"Sayfa 1/1"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }
}

TEST_F(PdfCommandTest, StatusReportOfEveryProduct) {
    const ToolRun run = tool({u"pdf"_s, root(), u"--firma"_s, u"DEMO"_s, u"--durum"_s, u"--cikti"_s,
                              output(u"durum.pdf"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QStringList pages = test::pdfPages(output(u"durum.pdf"_s));
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(u"ÜRÜN DURUM RAPORU"_s)) << i;
        EXPECT_TRUE(pages[i].contains(u"Sayfa %1/%2"_s.arg(i + 1).arg(pages.size()))) << i;
    }
    EXPECT_TRUE(pages.last().contains(u"Toplam ("_s));
}

struct Failure {
    const char* description;
    QStringList arguments; // after "pdf KLASOR"
    int exitCode;
    const char* message;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.description;
}

class PdfCommandFailureTest : public PdfCommandTest,
                              public ::testing::WithParamInterface<Failure> {};

TEST_P(PdfCommandFailureTest, EndsWithATurkishMessageAndNonZeroCode) {
    QStringList arguments{u"pdf"_s, root()};
    arguments << GetParam().arguments;
    const ToolRun run = tool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(GetParam().message)))
        << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfCommandFailureTest,
    ::testing::Values(Failure{"unknown company",
                              {u"--firma"_s, u"YOK"_s, u"--durum"_s, u"--cikti"_s, u"/tmp/x.pdf"_s},
                              1,
                              "\"YOK\" kodlu firma bulunamadı."},
                      Failure{"unknown document",
                              {u"--firma"_s, u"DEMO"_s, u"--belge"_s, u"987654"_s, u"--cikti"_s,
                               u"/tmp/x.pdf"_s},
                              1,
                              "987654 numaralı belge bulunamadı."},
                      Failure{"neither kind",
                              {u"--firma"_s, u"DEMO"_s, u"--cikti"_s, u"/tmp/x.pdf"_s},
                              2,
                              "--belge ID ya da --durum"},
                      Failure{"both kinds",
                              {u"--firma"_s, u"DEMO"_s, u"--durum"_s, u"--belge"_s, u"1"_s,
                               u"--cikti"_s, u"/tmp/x.pdf"_s},
                              2,
                              "--belge ID ya da --durum"},
                      Failure{"no output", {u"--firma"_s, u"DEMO"_s, u"--durum"_s}, 2, "cikti"}));

TEST_F(PdfCommandTest, HelpIsTurkish) {
    const ToolRun run = tool({u"pdf"_s, u"--help"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.output.contains(u"Kullanım: depo-stok-yonetim pdf KLASOR --firma KOD --belge ID"_s));
}

} // namespace
