// The controls of the stock card: its five pages and the bottom bar.

#include "master/tfrm_stok_kart.h"

#include "data/tfrm_datamodule.h"
#include "history/show_history.h"
#include "master/show_definitions.h"
#include "ui/data_grid.h"
#include "ui/db_check_box.h"
#include "ui/db_image_edit.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_number_edit.h"
#include "ui/db_rich_edit.h"
#include "ui/db_text_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Minimum width of the text and look-up editors. Number editors get a fixed 140 instead.
constexpr int editorWidth = 260;

} // namespace

// Adds one captioned row below every row added before: the label in column 0, the editor in column
// 1 and an optional extra in column 2. The label is the editor's buddy, so its mnemonic focuses
// the editor. Only the editor is appended to m_fieldOrder, in call order, and the constructor
// turns that list into the Tab chain. The extra in column 2 stays out of it.
void TFrm_Stok_Kart::addRow(QGridLayout& grid, const QString& caption, QWidget* editor,
                            QWidget* beside) {
    const int row = grid.rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(editor);
    grid.addWidget(label, row, 0);
    grid.addWidget(editor, row, 1);
    if (beside)
        grid.addWidget(beside, row, 2, Qt::AlignLeft);
    m_fieldOrder.push_back(editor);
}

// The card field's name is also used as the editor's object name.
QWidget* TFrm_Stok_Kart::textEditor(const char* field) {
    auto* editor = new ui::DbTextEdit;
    editor->setObjectName(QString::fromLatin1(field));
    editor->bind(card(), QString::fromLatin1(field));
    editor->setMinimumWidth(editorWidth);
    return editor;
}

// Every number editor is recorded in m_numberEditors. This lets commitEditors write a half-typed
// value into the card before a post, a save, a new card or an automatic barcode. A null format
// shows the stored value unformatted.
QWidget* TFrm_Stok_Kart::numberEditor(const char* field, const data::NumberFormat* format) {
    auto* editor = new ui::DbNumberEdit;
    editor->setObjectName(QString::fromLatin1(field));
    editor->setFormat(format);
    editor->bind(card(), QString::fromLatin1(field));
    editor->setFixedWidth(140);
    m_numberEditors.push_back(editor);
    return editor;
}

QWidget* TFrm_Stok_Kart::checkEditor(const char* field, const QString& caption) {
    auto* editor = new ui::DbCheckBox(caption);
    editor->setObjectName(QString::fromLatin1(field));
    editor->bind(card(), QString::fromLatin1(field));
    return editor;
}

// The combo shows the display field of the list rows and writes the chosen row's key field into
// the card field. For the group, the PR_ID is stored and the PR_NAME is shown. For the name lists,
// key and display are the same column.
QWidget* TFrm_Stok_Kart::lookupEditor(const char* field, db::Dataset& list, const char* keyField,
                                      const char* displayField) {
    auto* editor = new ui::DbLookupCombo;
    editor->setObjectName(QString::fromLatin1(field));
    editor->bind(&card(), QString::fromLatin1(field));
    editor->setLookup(&list, QString::fromLatin1(keyField), QString::fromLatin1(displayField));
    editor->setMinimumWidth(editorWidth);
    return editor;
}

// Returns a tool button that opens the definition window of a look-up through the given show
// function. The function receives both data modules and the card as parent.
QToolButton* TFrm_Stok_Kart::listButton(const char* objectName,
                                        void (*show)(TFrm_DataModule_Firma&, TFrm_DataModule&,
                                                     QWidget*)) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setToolTip(QStringLiteral("Listeyi aç"));
    // Reached with the mouse only: Tab and Enter go from field to field.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, show] { show(m_master, m_company, this); });
    return button;
}

// Wires a push button to a member command. The card's buttons are all made here except Geçmiş,
// whose handler needs arguments.
QPushButton* TFrm_Stok_Kart::commandButton(const char* objectName, const QString& caption,
                                           void (TFrm_Stok_Kart::*command)()) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    // Enter moves from field to field; it never presses a button the focus is not on.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

// Rows are added in keyboard order, since addRow records editors in call order. m_stokKodu is kept
// because showEvent and yeni both put the focus on it.
QWidget* TFrm_Stok_Kart::buildGeneralPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    m_stokKodu = textEditor("STOK_KODU");
    addRow(*grid, QStringLiteral("Ürün Kodu :"), m_stokKodu);
    addRow(*grid, QStringLiteral("Ürün Adı :"), textEditor("STOK_ADI"));
    addRow(*grid, QStringLiteral("Ürün Grubu :"),
           lookupEditor("STOK_GRUP_ID", m_company.Tbl_Stok_Grup, "PR_ID", "PR_NAME"),
           listButton("grupListesi", &master::showStokGrup));
    addRow(*grid, QStringLiteral("Üretici Kodu :"), textEditor("URETICI_KODU"));
    // The generator sits in column 2 beside the barcode field. With no focus policy and no place
    // in m_fieldOrder, Tab passes it by.
    QPushButton* generate =
        commandButton("otomatikBarkod", QStringLiteral("Otomatik Barkod Oluştur"),
                      &TFrm_Stok_Kart::otomatikBarkod);
    generate->setFocusPolicy(Qt::NoFocus);
    addRow(*grid, QStringLiteral("Barkod Kodu :"), textEditor("BARKOD"), generate);
    // The five name look-ups store the chosen name itself: a name renamed or deleted in its
    // list later stays on the cards that hold it.
    addRow(*grid, QStringLiteral("Üretici :"),
           lookupEditor("URETICI", m_company.Tbl_Uretici, "URETICI", "URETICI"),
           listButton("ureticiListesi", &master::showUretici));
    addRow(*grid, QStringLiteral("Ürün Tipi :"),
           lookupEditor("STOK_TIPI", m_company.Tbl_Stok_Tipi, "STOK_TIPI", "STOK_TIPI"),
           listButton("urunTipiListesi", &master::showUrunTipi));
    addRow(*grid, QStringLiteral("Marka :"),
           lookupEditor("MARKA", m_company.Tbl_Marka, "MARKA", "MARKA"),
           listButton("markaListesi", &master::showMarka));
    addRow(*grid, QStringLiteral("Model :"), textEditor("MODEL"));
    addRow(*grid, QStringLiteral("Birim :"),
           lookupEditor("BIRIM", m_company.Tbl_Birim, "BIRIM", "BIRIM"),
           listButton("birimListesi", &master::showBirim));
    addRow(*grid, QStringLiteral("Raf :"), lookupEditor("RAF", m_company.Tbl_Raf, "RAF", "RAF"),
           listButton("rafListesi", &master::showRaf));
    // A tax rate shows as it is stored, without a display format.
    addRow(*grid, QStringLiteral("Kdv :"), numberEditor("KDV", nullptr));
    addRow(*grid, QStringLiteral("Alış Fiyatı :"),
           numberEditor("ALIS_FIYAT", &m_company.para_ondalik_format));
    addRow(*grid, QStringLiteral("Satış Fiyatı :"),
           numberEditor("SATIS_FIYAT", &m_company.para_ondalik_format));
    // Column 3 is empty and takes any spare width, so the editors keep their size. The empty row
    // after the last one takes the spare height, keeping the rows at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* TFrm_Stok_Kart::buildOtherPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    addRow(*grid, QStringLiteral("Özel Alan 1 :"), textEditor("OZELKOD1"));
    addRow(*grid, QStringLiteral("Özel Alan 2 :"), textEditor("OZELKOD2"));
    addRow(*grid, QStringLiteral("Özel Alan 3 :"), textEditor("OZELKOD3"));
    addRow(*grid, QStringLiteral("Ağırlık :"), numberEditor("AGIRLIK", &m_agirlikFormat));
    addRow(*grid, QStringLiteral("Göz :"), textEditor("GOZ"));
    addRow(*grid, QStringLiteral("Minimum Miktar :"),
           numberEditor("MINIMUM", &m_company.miktar_ondalik_format));
    addRow(*grid, QStringLiteral("Maksimum  Miktar :"),
           numberEditor("MAKSIMUM", &m_company.miktar_ondalik_format));
    // What the card's lines carry besides the quantity; a new card follows neither. The
    // switches come after the fields in keyboard order.
    for (const auto& [field, caption] :
         {std::pair{"LOT_TAKIBI", QStringLiteral("Lot Takibi")},
          std::pair{"SKT_TAKIBI", QStringLiteral("Son Kullanma Takibi")}}) {
        // Each switch goes in column 1 on its own row, with no label. The check box carries its
        // caption itself.
        QWidget* box = checkEditor(field, caption);
        grid->addWidget(box, grid->rowCount(), 1);
        m_trackingSwitches.push_back(box);
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// Lays out the add, delete and generate buttons above a grid that edits barcodes() directly. The
// grid's rows follow whatever card that dataset is tied to.
QWidget* TFrm_Stok_Kart::buildBarcodePage() {
    auto* page = new QWidget;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        commandButton("barkodEkle", QStringLiteral("Barkod Ekle"), &TFrm_Stok_Kart::barkodEkle));
    buttons->addWidget(
        commandButton("barkodSil", QStringLiteral("Barkod Sil"), &TFrm_Stok_Kart::barkodSil));
    buttons->addWidget(commandButton("ekBarkodOlustur", QStringLiteral("Otomatik Barkod Oluştur"),
                                     &TFrm_Stok_Kart::ekBarkodOlustur));
    buttons->addStretch(1);

    m_barcodeGrid = new ui::DataGrid;
    m_barcodeGrid->setObjectName(QStringLiteral("barkodGrid"));
    std::vector<ui::GridColumn> columns;
    // ID is carried but hidden. The key sort at the end of this method names it as a column.
    ui::GridColumn key;
    key.field = QStringLiteral("ID");
    key.visible = false;
    columns.push_back(key);
    ui::GridColumn code;
    code.field = QStringLiteral("BARKOD");
    code.caption = QStringLiteral("Barkod Kodu");
    code.width = 0; // fills the width
    code.editable = true;
    columns.push_back(code);
    ui::GridColumn unit;
    unit.field = QStringLiteral("BIRIM");
    unit.caption = QStringLiteral("Birim");
    unit.width = 120;
    unit.editable = true;
    // Like the card's unit, the barcode's unit is stored by its name.
    unit.lookup =
        ui::GridLookup{&m_company.Tbl_Birim, QStringLiteral("BIRIM"), QStringLiteral("BIRIM")};
    columns.push_back(unit);
    ui::GridColumn multiplier;
    multiplier.field = QStringLiteral("KATSAYI");
    multiplier.caption = QStringLiteral("Çarpan");
    multiplier.width = 90;
    multiplier.editable = true;
    multiplier.numberFormat = &m_company.miktar_ondalik_format;
    columns.push_back(multiplier);
    // Sorting and filtering are off for every column and for the grid. The key order set at the
    // end is then the only order the user sees.
    for (ui::GridColumn& column : columns) {
        column.sortable = false;
        column.filterable = false;
    }
    m_barcodeGrid->setColumns(std::move(columns));
    m_barcodeGrid->setGroupByBoxVisible(false);
    m_barcodeGrid->setFilterRowVisible(false);
    m_barcodeGrid->setSortingEnabled(false);
    // Edited in place: the current cell is always open for typing, and Enter and Tab go on
    // to the next cell and row.
    m_barcodeGrid->setAlwaysShowEditor(true);
    m_barcodeGrid->setEnterMovesToNextCell(true);
    // Rows are added and removed only by the buttons.
    m_barcodeGrid->setKeyboardInsertDelete(false);
    // The dataset is attached only after the columns are set.
    m_barcodeGrid->setDataset(&barcodes());
    // Keys come from an ascending generator: by key, rows keep their order of creation.
    m_barcodeGrid->sortByColumn(QStringLiteral("ID"), Qt::AscendingOrder);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_barcodeGrid, 1);
    return page;
}

QWidget* TFrm_Stok_Kart::buildPicturePage() {
    auto* page = new QWidget;
    // Bound to the card's URUN_RESMI. The dialog uses a fixed-size layout, so the minimum size
    // also sets how big this page is.
    m_picture = new ui::DbImageEdit;
    m_picture->setObjectName(QStringLiteral("URUN_RESMI"));
    m_picture->bind(card(), QStringLiteral("URUN_RESMI"));
    m_picture->setMinimumSize(360, 300);
    auto* hint =
        new QLabel(QStringLiteral("Ürün resmi eklemek için sağ tıklayıp (Yükle...) tıklayınız."));
    hint->setObjectName(QStringLiteral("resimIpucu"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_picture, 1);
    layout->addWidget(hint);
    return page;
}

QWidget* TFrm_Stok_Kart::buildNotesPage() {
    auto* page = new QWidget;
    // Bound to the card's NOTLAR field.
    m_notes = new ui::DbRichEdit;
    m_notes->setObjectName(QStringLiteral("NOTLAR"));
    m_notes->bind(card(), QStringLiteral("NOTLAR"));
    // Enter moves on here too, as everywhere on the card.
    m_notes->setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_notes);
    return page;
}

// Yeni, Depo Durum and Geçmiş sit on the left, and Kaydet and İptal are pushed to the right by the
// stretch. m_yeni and m_kaydet are kept so that inspect mode can disable them.
QWidget* TFrm_Stok_Kart::buildButtonBar() {
    auto* bar = new QWidget;
    m_yeni = commandButton("yeni", QStringLiteral("Yeni"), &TFrm_Stok_Kart::yeni);
    m_kaydet = commandButton("kaydet", QStringLiteral("Kaydet"), &TFrm_Stok_Kart::kaydet);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_yeni);
    layout->addWidget(
        commandButton("depoDurum", QStringLiteral("Depo Durum"), &TFrm_Stok_Kart::depoDurum));
    // Who changed what of this card and its barcodes; a new card has none yet.
    auto* gecmis = new QPushButton(QStringLiteral("Geçmiş"));
    gecmis->setObjectName(QStringLiteral("gecmis"));
    gecmis->setAutoDefault(false);
    // Asks for the history of the record kind STOK. It passes the current card's ID and the text
    // of its STOK_KODU.
    connect(gecmis, &QPushButton::clicked, this, [this] {
        history::showRecordHistory(m_master, m_company, QStringLiteral("STOK"),
                                   card().value(QStringLiteral("ID")).toLongLong(),
                                   card().text(QStringLiteral("STOK_KODU")), this);
    });
    layout->addWidget(gecmis);
    layout->addStretch(1);
    layout->addWidget(m_kaydet);
    layout->addWidget(commandButton("iptal", QStringLiteral("İptal"), &TFrm_Stok_Kart::iptal));
    // The layout has already reparented the five push buttons to the bar, so findChildren finds
    // them all, Geçmiş included. Each gets a 90-pixel minimum width.
    for (QPushButton* button : bar->findChildren<QPushButton*>())
        button->setMinimumWidth(90);
    return bar;
}
