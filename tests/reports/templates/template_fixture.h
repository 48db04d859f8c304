#pragma once

// The template screens' fixture: a company with stock cards and a label queue, a program
// folder holding the shipped templates, the program's report module, and helpers that
// drive the screens with real clicks and keys.
#include "master_fixture.h"

#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/templates/tfrm_sablon.h"
#include "support/temp_databases.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace templatetest {

class TemplateFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stock card and a row of the label queue for it, committed.
    void addCard(int id, const QString& code, const QString& name, const QString& barcode,
                 const QString& price);
    void queue(int id, int card, const QVariant& copies, const QString& freeText = {});
    // The shipped label templates listed for the label place, committed, under this
    // program folder's report folder.
    void registerShippedTemplates();
    QString labelFolder() const; // <program>/Rapor/Barkod
    QString labelFile(const QString& fileName) const;

    // Opens the template screen for the label place, shown and active.
    TFrm_Sablon& openScreen();
    void closeScreen();

    static void click(QWidget& window, const char* objectName);
    static void activate(QWidget& window);

    test::TempFolder program;
    TFrm_DataModule_Rapor reportModule;
    std::unique_ptr<TFrm_Sablon> screen;
};

} // namespace templatetest
