/*
 * Tests the shipped report templates. Installing them into a folder writes every listed template
 * except one the user already has, leaves that file's bytes as they were, and writes nothing on a
 * second run. Each template read from the resource path and written back gives exactly its
 * original bytes.
 */
#include "data/shipped_reports.h"
#include "reports/model/template_file.h"
#include "support/temp_databases.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// If the open fails, a non-fatal failure naming the path is recorded and readAll on the closed
// file returns an empty array, so the comparison that follows fails as well.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(ShippedTemplatesTest, InstallWritesEveryTemplateButNeverOverAUsersFile) {
    EXPECT_EQ(data::shippedReportNames(),
              (QStringList{u"1.dsr"_s, u"Barkod/Barkod1.dsr"_s, u"Barkod/Etiket_2x7_99x38.dsr"_s,
                           u"Barkod/Etiket_3x8_70x37.dsr"_s, u"Barkod/Etiket_Rulo_50x30.dsr"_s,
                           u"Sayim.dsr"_s, u"SayimBos.dsr"_s, u"SonKullanma.dsr"_s, u"Stok.dsr"_s,
                           u"StokFis.dsr"_s, u"StokHareket.dsr"_s, u"Uretim.dsr"_s}));
    const test::TempFolder folder;
    const QString rapor = folder.filePath(u"Rapor"_s);
    ASSERT_TRUE(QDir().mkpath(rapor));
    // the user's own design of the status report is already there
    const QString users = QDir(rapor).filePath(u"Stok.dsr"_s);
    {
        QFile file(users);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kullanıcının şablonu");
    }
    // Twelve names are listed and Stok.dsr already exists, so 12 − 1 = 11 paths come back, and the
    // user's path is not among them.
    const QStringList written = data::installShippedReports(rapor);
    EXPECT_EQ(written.size(), 11);
    EXPECT_FALSE(written.contains(users));
    EXPECT_EQ(readFile(users), QByteArray("kullanıcının şablonu"));
    EXPECT_TRUE(QFile::exists(QDir(rapor).filePath(u"Barkod/Barkod1.dsr"_s)));
    // written files can be changed by the user
    EXPECT_TRUE(QFileInfo(QDir(rapor).filePath(u"1.dsr"_s)).isWritable());
    // a second run changes nothing
    EXPECT_TRUE(data::installShippedReports(rapor).isEmpty());
}

TEST(ShippedTemplatesTest, EveryShippedTemplateLoadsAndSavesBackByteForByte) {
    for (const QString& name : data::shippedReportNames()) {
        // Each template is read from the application's resources under the same relative name the
        // installer uses, subfolder included.
        const QByteArray original = readFile(u":/reports/"_s + name);
        const reports::ReportTemplate report = reports::readTemplate(original, name);
        EXPECT_FALSE(report.isEmpty()) << name.toStdString();
        // Reading and writing must lose nothing: every byte of the original has to come back, not
        // just the objects.
        EXPECT_EQ(reports::writeTemplate(report), original) << name.toStdString();
    }
}

} // namespace
