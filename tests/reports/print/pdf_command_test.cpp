/*
 * Tests the tool's "pdf" command by running the tool as a separate process. A suite-wide setup
 * installs once into a temporary folder, adds the DEMO company and its sample data, and each test
 * then runs "pdf" against that folder and reads the written PDF back as text. Failure cases are
 * parameter structs holding the arguments and the expected exit code and Turkish message.
 * Hostile-template cases overwrite the installation's status report template and write pictures
 * into a shared folder before each run, then write the shipped template back, so cases share the
 * folder but each starts from the shipped template.
 */
#include "reports/render/output_readers.h"
#include "support/temp_databases.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <cerrno>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Result of one tool run; exitCode keeps -1 unless tool() fills it from the process.
struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and error together
};

// Runs the tool with the given arguments, blocking until it ends, and returns its exit code and
// everything it printed on either channel.
ToolRun tool(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the variable removed, the child picks its own platform plugin instead of inheriting the
    // one the test runner uses.
    environment.remove(u"QT_QPA_PLATFORM"_s); // the tool chooses for itself
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(DEPO_TOOL_PATH), arguments);
    // Up to four minutes, since sample data and large reports are built in the child; on timeout
    // the failure is recorded and the returned code is whatever QProcess reports.
    EXPECT_TRUE(process.waitForFinished(240000));
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// One installation with the demo company, made once for the tests below.
class PdfCommandTest : public ::testing::Test {
protected:
    // gtest calls this once per test suite, so each derived suite below gets its own installation;
    // an ASSERT failure here leaves the tests of that suite running against a missing or
    // incomplete installation.
    static void SetUpTestSuite() {
        folder = new test::TempFolder;
        const QString root = folder->filePath(u"kurulum"_s);
        ASSERT_EQ(tool({u"kur"_s, root}).exitCode, 0);
        ASSERT_EQ(tool({u"firma-ekle"_s, root, u"--kod"_s, u"DEMO"_s, u"--unvan"_s,
                        u"Demo Ticaret Ltd."_s})
                      .exitCode,
                  0);
        // The sample data is what later tests rely on, e.g. a saved document with id 1 for
        // "--belge 1"; its output is shown only if it fails.
        const ToolRun demo = tool({u"ornek-veri"_s, root, u"--firma"_s, u"DEMO"_s});
        ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static QString root() { return folder->filePath(u"kurulum"_s); }
    static QString output(const QString& name) { return folder->filePath(name); }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, which
    // removes the whole installation.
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

// A status report of all sample products is expected to need at least two pages, so the page
// numbering is checked across pages.
TEST_F(PdfCommandTest, StatusReportOfEveryProduct) {
    const ToolRun run = tool({u"pdf"_s, root(), u"--firma"_s, u"DEMO"_s, u"--durum"_s, u"--cikti"_s,
                              output(u"durum.pdf"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QStringList pages = test::pdfPages(output(u"durum.pdf"_s));
    ASSERT_GE(pages.size(), 2);
    // Every page carries the title and its own "Sayfa i/n"; with 3 pages, page index 1 must read
    // "Sayfa 2/3".
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(u"ÜRÜN DURUM RAPORU"_s)) << i;
        EXPECT_TRUE(pages[i].contains(u"Sayfa %1/%2"_s.arg(i + 1).arg(pages.size()))) << i;
    }
    EXPECT_TRUE(pages.last().contains(u"Toplam ("_s));
}

// One bad command line: the arguments that follow "pdf" and the installation folder, the exit code
// expected and a piece of the message expected in the output.
struct Failure {
    const char* description;
    QStringList arguments; // after "pdf KLASOR"
    int exitCode;
    const char* message;
};

// gtest prints this description to name a parameter in test output instead of dumping the struct's
// bytes.
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.description;
}

class PdfCommandFailureTest : public PdfCommandTest,
                              public ::testing::WithParamInterface<Failure> {};

// The message is matched as a substring of the merged output, so a case may give only a
// distinctive part, as "cikti" does.
TEST_P(PdfCommandFailureTest, EndsWithATurkishMessageAndNonZeroCode) {
    QStringList arguments{u"pdf"_s, root()};
    arguments << GetParam().arguments;
    const ToolRun run = tool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(GetParam().message)))
        << run.output.toStdString();
}

// The cases show two codes: 1 when the named company or document is not found, 2 when the command
// line itself is wrong (neither or both of --belge and --durum, or no --cikti).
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

// Help is asked for without an installation folder and still ends with code 0.
TEST_F(PdfCommandTest, HelpIsTurkish) {
    const ToolRun run = tool({u"pdf"_s, u"--help"_s});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.output.contains(u"Kullanım: depo-stok-yonetim pdf KLASOR --firma KOD --belge ID"_s));
}

// Templates anybody may hand over, put in place of the status report's own: each ends with
// a Turkish message and a non-zero code, or prints, without crashing, hanging or filling
// the memory.
struct HostileTemplate {
    // Used both to name the case in output and, where it is printed, nowhere else.
    const char* description;
    QString bandAttributes; // of the master-data band over the status report's rows
    QString objects;        // the band's objects
    int exitCode;
    const char* message;
};

void PrintTo(const HostileTemplate& t, std::ostream* out) {
    *out << t.description;
}

// Builds a whole template with one master-data band named Urunler over Fr_Rapor_Ust;
// bandAttributes are spliced raw into the band's opening tag, so a case can set height and copies
// there.
QByteArray templateXml(const QString& bandAttributes, const QString& objects) {
    return (uR"(<?xml version="1.0" encoding="UTF-8"?>
<depo-report version="1"><page/><band kind="master-data" name="Urunler" dataset="Fr_Rapor_Ust" )"_s +
            bandAttributes + u">"_s + objects + u"</band></depo-report>\n"_s)
        .toUtf8();
}

// A text object named "Hesap" whose content is one bracketed expression; the tool's messages name
// the object by that name.
QString memo(const QString& expression) {
    return u"<text name=\"Hesap\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">["_s + expression +
           u"]</text>"_s;
}

// A picture object named "Resim" of 30 × 30 whose content is the file path to load.
QString picture(const QString& path) {
    return u"<picture name=\"Resim\" x=\"0\" y=\"0\" width=\"30\" height=\"30\">"_s + path +
           u"</picture>"_s;
}

// One chunk of a PNG file: length, kind, data and the CRC-32 of kind and data.
QByteArray pngChunk(const QByteArray& kind, const QByteArray& data) {
    QByteArray chunk;
    // Appends the value's four bytes, most significant first, as PNG stores lengths and checksums.
    const auto bigEndian = [&chunk](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char((value >> shift) & 0xFF));
    };
    bigEndian(quint32(data.size()));
    const QByteArray checked = kind + data;
    chunk.append(checked);
    // Bit-by-bit CRC-32 over kind and data, started and finished inverted as the comment above
    // describes.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : checked) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    bigEndian(crc ^ 0xFFFFFFFFu);
    return chunk;
}

// A PNG of `width` × `height` dots with hardly any of its picture data: enough for a reader
// to learn its size, which is all a picture too large to decode needs to be refused.
QByteArray pngOfSize(quint32 width, quint32 height) {
    // The IHDR data: width and height as big-endian 32-bit values, then five one-byte fields.
    QByteArray header;
    for (const quint32 value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    // Signature, header, a small image-data chunk and the end chunk; qCompress puts a 4-byte
    // length before the zlib stream, and mid(4) drops it so IDAT holds the stream alone.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", {});
}

// Shares the suite's installation; each case replaces the status report template for its own run
// only.
class HostileTemplateTest : public PdfCommandTest,
                            public ::testing::WithParamInterface<HostileTemplate> {
protected:
    // The shipped template's bytes are kept so TearDown can write them back after the case has
    // overwritten the file.
    void SetUp() override {
        m_template = QDir(root()).filePath(u"Rapor/Stok.dsr"_s);
        QFile shipped(m_template);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        m_shipped = shipped.readAll();
    }
    void TearDown() override { write(m_template, m_shipped); }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QString m_template;
    QByteArray m_shipped;
};

TEST_P(HostileTemplateTest, EndsWithAMessageOrPrints) {
    const QString pictureFolder = output(u"resimler"_s);
    // The folder is shared by all cases of the suite, so it and the pipe may already exist from an
    // earlier case; EEXIST is accepted for that reason.
    QDir().mkpath(pictureFolder);
    const QDir pictures(pictureFolder);
    // The pictures the templates name.
    ASSERT_TRUE(::mkfifo(QFile::encodeName(pictures.filePath(u"boru.png"_s)).constData(), 0600) ==
                    0 ||
                errno == EEXIST);
    // Only the header is real: 9000 × 9000 = 81 000 000 dots, to be refused from its size before
    // decoding.
    write(pictures.filePath(u"dev.png"_s), pngOfSize(9000, 9000));
    // 33 MiB of bytes that are not a picture at all, to be refused for the file's size.
    write(pictures.filePath(u"agir.png"_s), QByteArray(33 * 1024 * 1024, 'x'));
    // A real 3000 × 3000 picture that is expected to print, not to be refused.
    QImage large(3000, 3000, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    ASSERT_TRUE(large.save(pictures.filePath(u"buyuk.png"_s)));

    QString objects = GetParam().objects;
    objects.replace(u"%RESIMLER%"_s, pictureFolder);
    // %RESIMLER% is replaced first, so the written template names absolute paths in the shared
    // folder.
    write(m_template, templateXml(GetParam().bandAttributes, objects));
    const QString pdf = output(u"dusmanca.pdf"_s);
    // Removed before the run so that, on a failing case, a PDF left by an earlier case cannot make
    // the existence check below pass or fail wrongly.
    QFile::remove(pdf);
    const ToolRun run =
        tool({u"pdf"_s, root(), u"--firma"_s, u"DEMO"_s, u"--durum"_s, u"--cikti"_s, pdf});
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(GetParam().message)))
        << run.output.toStdString();
    // Keeps messages short: a message that quoted a 200 000-character expression back would fail
    // here.
    EXPECT_LT(run.output.size(), 1000) << "the message repeats the template";
    if (GetParam().exitCode != 0) {
        EXPECT_FALSE(QFile::exists(pdf));
        return;
    }
    // A picture printed on every row is embedded at what its box shows at print
    // resolution (30 mm at 300 dpi), never at the 3000 dots it was read with.
    if (objects.contains(u"buyuk.png"_s)) {
        QProcess list;
        // pdfimages from poppler lists each embedded image with its width and height in dots.
        list.start(u"pdfimages"_s, {u"-list"_s, pdf});
        ASSERT_TRUE(list.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
        int images = 0;
        // The first two lines are the column heads and a rule; lines with fewer than five fields,
        // such as the trailing empty one, are skipped.
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() < 5)
                continue;
            ++images;
            // 30 mm at 300 dpi is 30 / 25.4 × 300 ≈ 354 dots, so 360 allows for rounding; fields 3
            // and 4 are width and height.
            EXPECT_LE(fields[3].toInt(), 360) << line.toStdString();
            EXPECT_LE(fields[4].toInt(), 360) << line.toStdString();
        }
        EXPECT_GT(images, 0);
    }
}

// The lengths show the order of checks: 100 000 nested brackets make 200 001 characters and are
// refused as too long, while 4000 nested make 8001 and pass the length check only to fail the
// depth limit of 100, so the length limit lies above 8001 and at most 200 001.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileTemplateTest,
    ::testing::Values(
        HostileTemplate{"100 000 nested brackets", u"height=\"5\""_s,
                        memo(u"("_s.repeated(100000) + u"1"_s + u")"_s.repeated(100000)), 1,
                        "\"Hesap\" nesnesinin ifadesi çok uzun"},
        HostileTemplate{"4000 nested brackets", u"height=\"5\""_s,
                        memo(u"("_s.repeated(4000) + u"1"_s + u")"_s.repeated(4000)), 1,
                        "iç içe en çok 100 düzey"},
        HostileTemplate{"a sum of a million terms", u"height=\"5\""_s,
                        memo(u"1"_s + u"+1"_s.repeated(999999)), 1, "çok uzun"},
        HostileTemplate{"a million signs", u"height=\"5\""_s,
                        memo(u"-"_s.repeated(1000000) + u"1"_s), 1, "çok uzun"},
        HostileTemplate{"200 000 not", u"height=\"5\""_s,
                        memo(u"not "_s.repeated(200000) + u"true"_s), 1, "çok uzun"},
        HostileTemplate{
            "6000 objects", u"height=\"5\""_s,
            u"<line name=\"L\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"_s.repeated(6000), 1,
            "en çok 5000 nesne"},
        HostileTemplate{"20 000 copies of a row", u"height=\"5\" copies=\"20000\""_s, memo(u"1"_s),
                        1, "\"Urunler\" bandının kopya sayısı 20000"},
        HostileTemplate{"10 000 copies of every row on a page each",
                        u"height=\"250\" copies=\"10000\""_s, memo(u"1"_s), 1,
                        "Rapor 5000 sayfayı aşıyor"},
        HostileTemplate{"a picture too large a file", u"height=\"30\""_s,
                        picture(u"%RESIMLER%/agir.png"_s), 1, "\"Resim\" nesnesinin resmi"},
        HostileTemplate{"a picture of 81 million dots", u"height=\"30\""_s,
                        picture(u"%RESIMLER%/dev.png"_s), 1, "9000×9000 nokta"},
        HostileTemplate{"a picture that is a pipe", u"height=\"30\""_s,
                        picture(u"%RESIMLER%/boru.png"_s), 0, "PDF yazıldı"},
        HostileTemplate{"a picture that is a folder", u"height=\"30\""_s, picture(u"%RESIMLER%"_s),
                        0, "PDF yazıldı"},
        HostileTemplate{"a 3000 × 3000 picture on every row", u"height=\"30\""_s,
                        picture(u"%RESIMLER%/buyuk.png"_s), 0, "PDF yazıldı"}));

} // namespace
