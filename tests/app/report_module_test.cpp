// The report module that start-up makes beside the two database modules: it is the one the
// print commands reach, and it answers "Baslangic" and "Bitis" from the marked screens.
#include "app/startup.h"

#include "reports/print/report_marks.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "support/temp_databases.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString printedText(TFrm_DataModule_Rapor& module, const QString& path) {
    module.loadFromFile(path);
    const reports::PageModel model = module.prepare();
    QStringList texts;
    for (const reports::Page& page : model.pages)
        for (const reports::PageItem& item : page.items)
            texts << item.text;
    return texts.join(u' ');
}

TEST(StartupReportModule, IsTheProgramsModuleAndAnswersTheMarkedDates) {
    test::TempFolder folder;
    const QString path = folder.filePath(u"tarih.dsr"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<depo-report version="1">
  <page/>
  <band kind="report-title" name="Baslik" height="10">
    <text name="Tarihler" x="0" y="0" width="150" height="8">Tarih: [Baslangic] - [bitis].</text>
  </band>
</depo-report>
)");
    file.close();

    app::Startup startup;
    EXPECT_EQ(&TFrm_DataModule_Rapor::instance(), &startup.report());
    {
        // A module made later (a tool's, a test's) does not take its place.
        TFrm_DataModule_Rapor other;
        EXPECT_EQ(&TFrm_DataModule_Rapor::instance(), &startup.report());
    }

    EXPECT_EQ(printedText(startup.report(), path), u"Tarih:  - ."_s);
    reports::DateFilterRegistration status(reports::ReportSource::StockStatus, [] {
        return std::pair{QDate(2024, 1, 1), QDate(2024, 3, 31)};
    });
    EXPECT_EQ(printedText(startup.report(), path), u"Tarih:  - ."_s); // not marked
    reports::setMarked(reports::ReportSource::StockStatus, true);
    EXPECT_EQ(printedText(startup.report(), path), u"Tarih: 01.01.2024 - 31.03.2024."_s);
}

} // namespace
