#include "documents/tfrm_stok_sec.h"

#include "data/process_formats.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "documents/line_append.h"
#include "master/stock_card_openers.h"
#include "master/tfrm_depo_durum.h"
#include "ui/data_grid.h"
#include "ui/number_text_edit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

// A pick value as typed, written the way numbers are written here ("1.234,5"); an empty
// editor gives no value. A text that is no number stops the pick with the error box.
std::optional<db::Decimal> typedNumber(const QLineEdit& editor, const QString& caption) {
    const QString typed = editor.text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const std::optional<db::Decimal> number = data::parseNumber(typed);
    if (!number)
        throw db::Error(QStringLiteral("'%1' %2 için geçerli bir sayı değil.").arg(typed, caption));
    return number;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFrm_Stok_Sec::TFrm_Stok_Sec(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                             QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_groups(company.Tr_List)
    , m_result(company.Tr_List) {
    setObjectName(QStringLiteral("Frm_Stok_Sec"));
    setWindowTitle(QStringLiteral("Ürünler"));
    m_groups.setObjectName(QStringLiteral("Tbl_Grup"));
    m_groups.setSelectSql(QStringLiteral("select * from stok_grup"));
    m_result.setObjectName(QStringLiteral("Tbl_Stok_Sec"));
    m_result.setCanModify(false);

    // The editors are made in the order of the filter record, which Tab follows.
    using F = documents::StockPickerFilter;
    m_stokKodu = addTextFilter("STOK_KODU", F::stokKoduLength);
    m_stokAdi = addTextFilter("STOK_ADI", F::stokAdiLength);
    m_grup = new QComboBox(this);
    m_grup->setObjectName(QStringLiteral("GRUP_ID"));
    m_grup->installEventFilter(this);
    m_searchEditors.append(m_grup);
    // "Sıralama": two radio buttons that may both be cleared with Delete.
    m_byCode = new QRadioButton(QStringLiteral("Ürün Koduna Göre"), this);
    m_byCode->setObjectName(QStringLiteral("rb_kod"));
    m_byName = new QRadioButton(QStringLiteral("Ürün Adına Göre"), this);
    m_byName->setObjectName(QStringLiteral("rb_ad"));
    m_ozelAlan1 = addTextFilter("OZELALAN1", F::textLength);
    m_ozelAlan2 = addTextFilter("OZELALAN2", F::textLength);
    m_ozelAlan3 = addTextFilter("OZELALAN3", F::textLength);
    m_marka = addTextFilter("MARKA", F::textLength);
    m_model = addTextFilter("MODEL", F::textLength);
    m_barkod = addTextFilter("BARKOD", F::barkodLength);

    m_sirala = new QButtonGroup(this);
    m_sirala->addButton(m_byCode, F::UrunKodu);
    m_sirala->addButton(m_byName, F::UrunAdi);
    m_byCode->setChecked(true);
    m_byCode->installEventFilter(this);
    m_byName->installEventFilter(this);
    auto* ordering = new QHBoxLayout;
    ordering->addWidget(m_byCode);
    ordering->addWidget(m_byName);
    ordering->addStretch(1);

    auto* filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Ürün Kodu "), m_stokKodu, this), 0, 0);
    filters->addWidget(m_stokKodu, 0, 1);
    filters->addWidget(caption(QStringLiteral("Ürün Adı "), m_stokAdi, this), 1, 0);
    filters->addWidget(m_stokAdi, 1, 1);
    filters->addWidget(caption(QStringLiteral("Grup Adı"), m_grup, this), 2, 0);
    filters->addWidget(m_grup, 2, 1);
    filters->addWidget(caption(QStringLiteral("Sıralama"), m_byCode, this), 3, 0);
    filters->addLayout(ordering, 3, 1);
    filters->addWidget(caption(QStringLiteral("Özel Alan 1"), m_ozelAlan1, this), 0, 2);
    filters->addWidget(m_ozelAlan1, 0, 3);
    filters->addWidget(caption(QStringLiteral("Özel Alan 2"), m_ozelAlan2, this), 1, 2);
    filters->addWidget(m_ozelAlan2, 1, 3);
    filters->addWidget(caption(QStringLiteral("Özel Alan 3"), m_ozelAlan3, this), 2, 2);
    filters->addWidget(m_ozelAlan3, 2, 3);
    filters->addWidget(caption(QStringLiteral("Marka"), m_marka, this), 3, 2);
    filters->addWidget(m_marka, 3, 3);
    filters->addWidget(caption(QStringLiteral("Model"), m_model, this), 4, 2);
    filters->addWidget(m_model, 4, 3);
    filters->addWidget(caption(QStringLiteral("Barkod"), m_barkod, this), 5, 2);
    filters->addWidget(m_barkod, 5, 3);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);
    auto* search = new QVBoxLayout;
    search->addStretch(1);
    search->addWidget(addButton("bt_sorgula", QStringLiteral("Sorgula"), &TFrm_Stok_Sec::sorgula));
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addLayout(search);

    m_grid = new ui::DataGrid(this);
    setUpGrid();

    // The pick values stay as they are between picks.
    m_miktar = new QLineEdit(company.miktar_ondalik_format.format(1).trimmed(), this);
    m_miktar->setObjectName(QStringLiteral("ed_miktar"));
    m_miktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tutar = new QLineEdit(company.para_ondalik_format.format(0).trimmed(), this);
    m_tutar->setObjectName(QStringLiteral("ed_tutar"));
    m_tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tutar->installEventFilter(this);
    ui::keepInEditFormat(*m_miktar, company.miktar_ondalik_format);
    ui::keepInEditFormat(*m_tutar, company.para_ondalik_format);
    auto* pick = new QHBoxLayout;
    pick->addWidget(caption(QStringLiteral("Miktar :"), m_miktar, this));
    pick->addWidget(m_miktar);
    pick->addWidget(caption(QStringLiteral("Tutar :"), m_tutar, this));
    pick->addWidget(m_tutar);
    pick->addWidget(addButton("bt_sec", QStringLiteral("<< Ürün Seç"), &TFrm_Stok_Sec::urunSec));
    pick->addStretch(1);
    pick->addWidget(addButton("bt_incele", QStringLiteral("Ürün Kartı İncele"),
                              &TFrm_Stok_Sec::urunKartiIncele));
    pick->addWidget(addButton("bt_yeni", QStringLiteral("Yeni"), &TFrm_Stok_Sec::yeni));
    pick->addWidget(
        addButton("bt_depo_durum", QStringLiteral("Depo Durum"), &TFrm_Stok_Sec::depoDurum));
    pick->addWidget(addButton("bt_resim", QStringLiteral("Resim"), &TFrm_Stok_Sec::resim));
    QPushButton* close = addButton("bt_kapat", QStringLiteral("Kapat"), nullptr);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    pick->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(pick);
    resize(980, 620);

    fillGroups();
}

// The datasets go before the grid (members before children): the grid lets go of them.
TFrm_Stok_Sec::~TFrm_Stok_Sec() = default;

QLineEdit* TFrm_Stok_Sec::addTextFilter(const char* objectName, int maxLength) {
    auto* editor = new QLineEdit(this);
    editor->setObjectName(QString::fromLatin1(objectName));
    editor->setMaxLength(maxLength);
    m_searchEditors.append(editor);
    return editor;
}

QPushButton* TFrm_Stok_Sec::addButton(const char* objectName, const QString& caption,
                                      void (TFrm_Stok_Sec::*command)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(objectName));
    // Enter searches from the filters; it must never press a button by itself.
    button->setAutoDefault(false);
    if (command)
        connect(button, &QPushButton::clicked, this, command);
    return button;
}

void TFrm_Stok_Sec::setUpGrid() {
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    const auto column = [](const char* field, const QString& caption, int width) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = caption;
        result.width = width;
        return result;
    };
    ui::GridColumn mevcut = column("MEVCUT", QStringLiteral("Mevcut"), 90);
    mevcut.band = ui::GridBand::Right;
    mevcut.numberFormat = &m_company.miktar_ondalik_format;
    m_grid->setColumns({
        column("STOK_KODU", QStringLiteral("Ürün kodu"), 110),
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 220),
        column("MARKA", QStringLiteral("Marka"), 90),
        column("BARKOD", QStringLiteral("Barkod"), 130),
        column("RAF", QStringLiteral("Raf"), 70),
        column("PR_NAME", QStringLiteral("Ürün Grubu"), 110),
        column("MODEL", QStringLiteral("Model"), 90),
        column("OZELKOD1", QStringLiteral("Özel Alan 1"), 90),
        column("OZELKOD2", QStringLiteral("Özel Alan 2"), 90),
        column("OZELKOD3", QStringLiteral("Özel Alan 3"), 90),
        mevcut,
    });
    m_grid->setGroupByBoxVisible(false);
    m_grid->setFilterRowVisible(false);
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setIncrementalSearch(true);
    m_grid->setDataset(&m_result);
    connect(m_grid, &ui::DataGrid::rowActivated, this, [this] { urunSec(); });
}

void TFrm_Stok_Sec::fillGroups() {
    m_grup->clear();
    m_groups.close();
    m_groups.open();
    m_groups.fetchAll();
    for (int row = 0; row < m_groups.recordCount(); ++row)
        m_grup->addItem(
            m_groups.value(row, m_groups.fieldIndex(QStringLiteral("PR_NAME"))).toString(),
            m_groups.value(row, m_groups.fieldIndex(QStringLiteral("PR_ID"))));
    m_grup->setCurrentIndex(-1);
}

documents::StockPickerFilter TFrm_Stok_Sec::filter() const {
    documents::StockPickerFilter filter;
    filter.stokKodu = m_stokKodu->text();
    filter.stokAdi = m_stokAdi->text();
    if (m_grup->currentIndex() >= 0)
        filter.grupId = m_grup->currentData().toLongLong();
    filter.sirala =
        m_sirala->checkedId() > 0 ? std::optional<int>(m_sirala->checkedId()) : std::nullopt;
    filter.ozelAlan1 = m_ozelAlan1->text();
    filter.ozelAlan2 = m_ozelAlan2->text();
    filter.ozelAlan3 = m_ozelAlan3->text();
    filter.marka = m_marka->text();
    filter.model = m_model->text();
    filter.barkod = m_barkod->text();
    return filter;
}

void TFrm_Stok_Sec::clearOrdering() {
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    m_sirala->setExclusive(false);
    m_byCode->setChecked(false);
    m_byName->setChecked(false);
    m_sirala->setExclusive(true);
}

void TFrm_Stok_Sec::sorgula() {
    const documents::BoundStatement statement = documents::stockPickerSelect(filter());
    m_result.close();
    m_result.setSelectSql(statement.sql);
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        m_result.setParam(it.key(), it.value());
    try {
        m_result.open();
    } catch (...) {
        // The error box tells why; the result stays closed, not half read.
        m_result.close();
        throw;
    }
}

bool TFrm_Stok_Sec::hasCurrentRow() const {
    return m_result.isOpen() && !m_result.isEmpty() && m_result.currentRow() >= 0;
}

qint64 TFrm_Stok_Sec::currentStokId() const {
    return m_result.value(QStringLiteral("ID")).toLongLong();
}

void TFrm_Stok_Sec::urunSec() {
    if (!hasCurrentRow())
        return;
    const std::optional<db::Decimal> quantity = typedNumber(*m_miktar, QStringLiteral("Miktar"));
    const std::optional<db::Decimal> amount = typedNumber(*m_tutar, QStringLiteral("Tutar"));
    documents::appendLine(m_company,
                          documents::LineStock{currentStokId(),
                                               m_result.value(QStringLiteral("ALIS_FIYAT")),
                                               m_result.value(QStringLiteral("SATIS_FIYAT"))},
                          quantity.value_or(db::Decimal::fromInteger(0)), amount);
}

void TFrm_Stok_Sec::urunKartiIncele() {
    if (!hasCurrentRow())
        return;
    master::inspectStockCard(m_master, m_company, currentStokId(), this);
}

void TFrm_Stok_Sec::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    // The result is not read again: a new search shows the new card.
    master::newStockCard(m_master, m_company, this);
}

void TFrm_Stok_Sec::depoDurum() {
    if (!hasCurrentRow())
        return;
    master::showDepoDurum(m_company, currentStokId(), this);
}

void TFrm_Stok_Sec::resim() {
    if (!hasCurrentRow())
        return;
    master::showPicture(m_result, this);
}

bool TFrm_Stok_Sec::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (watched == m_grup) {
            m_grup->setCurrentIndex(-1);
            return true;
        }
        if (watched == m_byCode || watched == m_byName) {
            clearOrdering();
            return true;
        }
        if (watched == m_tutar) {
            m_tutar->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Stok_Sec::keyPressEvent(QKeyEvent* event) {
    // The filter editors pass Enter on to the window: it searches from any of them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (m_searchEditors.contains(focusWidget()))
            sorgula();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

void TFrm_Stok_Sec::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    m_stokKodu->setFocus(Qt::OtherFocusReason);
}

void TFrm_Stok_Sec::done(int result) {
    m_result.close();
    m_groups.close();
    QDialog::done(result);
}
