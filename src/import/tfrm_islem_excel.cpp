/*
 * Builds the line import dialog: spin boxes for the workbook columns of stock code, quantity and
 * unit price, and for the first and last row to read. Lot and expiry columns are added only when
 * the company tracks lots. onizle gathers the chosen columns into a column-to-field map for the
 * preview. aktar copies them into LineImportSettings, runs importLines on the chosen workbook and
 * reports the result. m_lot and m_expiry are created together or not at all, so every use of them
 * checks m_lot first.
 */
#include "import/tfrm_islem_excel.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "import/column_number_edit.h"
#include "import/import_screen.h"
#include "import/line_import.h"
#include "lots/lot_tracking.h"
#include "ui/enter_as_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrm_Islem_Excel::TFrm_Islem_Excel(TFrm_DataModule& company, QWidget* parent)
    : ImportDialog(parent)
    , m_company(company) {
    setObjectName(u"TFrm_Islem_Excel"_s);
    setWindowTitle(u"Excel'den Veri Aktar"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_code = new import::ColumnNumberEdit(1, 1, this);
    m_code->spinBox()->setObjectName(u"edStokKoduKolon"_s);
    m_quantity = new import::ColumnNumberEdit(1, 2, this);
    m_quantity->spinBox()->setObjectName(u"edMiktarKolon"_s);
    m_price = new import::ColumnNumberEdit(-1, 3, this);
    m_price->spinBox()->setObjectName(u"edBirimFiyatKolon"_s);
    m_firstRow = import::rowNumberEditor(this, "edBaslangicSatir", 1, 1);
    m_lastRow = import::rowNumberEditor(this, "edKayitSayisi", 1, 1);

    auto* grid = new QGridLayout;
    const auto addRow = [&](int line, const QString& caption, QWidget* editor) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(editor);
        grid->addWidget(label, line, 0);
        grid->addWidget(editor, line, 1);
    };
    addRow(0, u"Stok Kodu Kolon No"_s, m_code);
    addRow(1, u"Miktar Kolon No"_s, m_quantity);
    addRow(2, u"Birim Fiyat Kolon No"_s, m_price);
    // A company that follows no lots sees the screen as before.
    if (lots::companyTracksLots(m_company.Tr_List)) {
        m_lot = new import::ColumnNumberEdit(-1, -1, this);
        m_lot->spinBox()->setObjectName(u"edLotNoKolon"_s);
        m_expiry = new import::ColumnNumberEdit(-1, -1, this);
        m_expiry->spinBox()->setObjectName(u"edSonKullanmaKolon"_s);
        addRow(3, u"Lot No Kolon No"_s, m_lot);
        addRow(4, u"Son Kullanma Kolon No"_s, m_expiry);
    }
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(u"Aktarıma Başlanacak"_s, this), 0, 0);
    rows->addWidget(new QLabel(u"Satır No"_s, this), 1, 0);
    rows->addWidget(m_firstRow, 2, 0);
    rows->addWidget(new QLabel(u"Aktarım Yapılacak"_s, this), 0, 1);
    rows->addWidget(new QLabel(u"Kayıt Sayısı :"_s, this), 1, 1);
    rows->addWidget(m_lastRow, 2, 1);

    auto* onizle = new QPushButton(u"Önizle"_s, this);
    onizle->setObjectName(u"btnOnizle"_s);
    auto* aktarButton = new QPushButton(u"Excel'den Aktar"_s, this);
    aktarButton->setObjectName(u"btnExceldenAktar"_s);
    auto* kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"btnKapat"_s);
    // Push buttons in a QDialog are auto-default, so Enter would click one; turning that off
    // leaves Enter to ui::EnterAsTab, installed at the end.
    for (QPushButton* button : {onizle, aktarButton, kapat})
        button->setAutoDefault(false);
    connect(onizle, &QPushButton::clicked, this, &TFrm_Islem_Excel::onizle);
    connect(aktarButton, &QPushButton::clicked, this, &TFrm_Islem_Excel::aktar);
    // Kapat rejects the dialog, so closing without an import ends the modal run as rejected.
    connect(kapat, &QPushButton::clicked, this, &TFrm_Islem_Excel::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onizle);
    buttons->addStretch(1);
    buttons->addWidget(aktarButton);
    buttons->addWidget(kapat);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addLayout(buttons);
    ui::EnterAsTab::install(*this);
}

void TFrm_Islem_Excel::onizle() {
    std::map<int, QString> mapped;
    // Each field is entered under the column number its editor shows, and previewChosenWorkbook
    // receives the finished map to mark those columns.
    markColumn(mapped, m_code->value(), u"Stok Kodu"_s);
    markColumn(mapped, m_quantity->value(), u"Miktar"_s);
    markColumn(mapped, m_price->value(), u"Birim Fiyat"_s);
    // Checking m_lot covers m_expiry, since both exist only in a company that tracks lots.
    if (m_lot) {
        markColumn(mapped, m_lot->value(), u"Lot No"_s);
        markColumn(mapped, m_expiry->value(), u"Son Kullanma"_s);
    }
    previewChosenWorkbook(mapped);
}

void TFrm_Islem_Excel::aktar() {
    // The value under "Kayıt Sayısı :" is the number of the last row, not a count.
    if (m_lastRow->value() <= 0) {
        // The check runs before any workbook is chosen or read, so nothing is imported when it
        // fails.
        data::showMessage({QString(), u"Aktarım Yapılacak Kayıt Sayısını Seçiniz !"_s,
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    import::LineImportSettings settings;
    settings.codeColumn = m_code->value();
    settings.quantityColumn = m_quantity->value();
    settings.priceColumn = m_price->value();
    // In a company without lots, the settings keep their own default lot and expiry columns.
    if (m_lot) {
        settings.lotColumn = m_lot->value();
        settings.expiryColumn = m_expiry->value();
    }
    settings.firstRow = m_firstRow->value();
    settings.lastRow = m_lastRow->value();
    import::LineImportResult result;
    // result is filled inside the callback. When runOnChosenWorkbook returns false, aktar ends
    // here without any report.
    if (!runOnChosenWorkbook([&](import::Worksheet& sheet, const import::ImportProgress& progress) {
            result = import::importLines(m_company, sheet, settings, progress);
        }))
        return;
    // reportRun receives the cancel flag, the cancel message and the summary. Only a true return
    // accepts the run through acceptRun, leaving the dialog open otherwise.
    if (reportRun(result.cancelled, u"Aktarım iptal edildi, hiçbir satır eklenmedi."_s,
                  import::lineImportSummary(result)))
        acceptRun();
}
