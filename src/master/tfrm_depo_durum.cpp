/*
 * Shows one stock card's balances per warehouse in a fixed, read-only dialog. The constructor
 * builds the heading, product label, grid and buttons, but the dataset is opened only on the first
 * non-spontaneous show, bound to balancesSql with the stock's ID. done() clears the grid filter
 * and closes the dataset on every way out. A file-level counter, raised in the constructor and
 * lowered in the destructor, lets isOpen tell whether any such window exists. showDepoDurum runs
 * one modally as a local, so it is gone when the call returns.
 */
#include "master/tfrm_depo_durum.h"

#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"
#include "ui/window_kind.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// How many balances windows exist: the stock card asks before opening another.
int g_openCount = 0;

} // namespace

TFrm_Depo_Durum::TFrm_Depo_Durum(TFrm_DataModule& company, qint64 stokId, QWidget* parent)
    : QDialog(parent)
    , Tbl_Depo_Durum(company.Tr_List)
    , m_stokId(stokId)
    , m_grid(new ui::DataGrid(this)) {
    // Counted from construction, not from showing, so isOpen is already true before the window
    // appears and stays true until it is destroyed.
    ++g_openCount;
    setObjectName(QStringLiteral("TFrm_Depo_Durum"));
    setWindowTitle(QStringLiteral("Depo Stok Durum"));
    // A fixed border with only the close box.
    ui::setWindowKind(*this, ui::WindowKind::FixedCloseBox);
    setFixedSize(520, 360);
    Tbl_Depo_Durum.setObjectName(QStringLiteral("Tbl_Depo_Durum"));
    // The rows are sums computed by the query, so there is nothing to write back.
    Tbl_Depo_Durum.setCanModify(false);

    auto* heading = new QLabel(QStringLiteral("DEPO STOK DURUM"), this);
    heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.3 times the normal size, for example 9 points becomes 11.7.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    // Opened from a list, a card or the picker: the window says whose balances it shows.
    auto* product = new QLabel(
        QStringLiteral("Ürün : ") +
            db::scalar(company.Tr_List,
                       QStringLiteral("select trim(coalesce(stok_kodu, '') || ' - ' || "
                                      "coalesce(stok_adi, '')) from stok where id = :ID"),
                       {{QStringLiteral("ID"), stokId}})
                .toString(),
        this);
    product->setObjectName(QStringLiteral("urun"));
    product->setTextInteractionFlags(Qt::TextSelectableByMouse);

    setUpGrid(company);

    auto* exportButton = new QPushButton(QStringLiteral("Excel'e Aktar >>"), this);
    exportButton->setObjectName(QStringLiteral("cxButton2"));
    // Neither button becomes the default, so Enter in the grid presses neither of them.
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ui::exportGridWithDialog(*m_grid, this); });
    auto* closeButton = new QPushButton(QStringLiteral("KAPAT"), this);
    closeButton->setObjectName(QStringLiteral("cxButton1"));
    closeButton->setAutoDefault(false);
    // Reject, the same way Esc leaves, which goes through done() and closes the dataset.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(product);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

// The dataset goes before the grid (members before children): the grid lets go of it.
TFrm_Depo_Durum::~TFrm_Depo_Durum() {
    // Paired with the increment in the constructor, so the count drops even when the window is
    // never shown.
    --g_openCount;
}

bool TFrm_Depo_Durum::isOpen() {
    return g_openCount > 0;
}

void TFrm_Depo_Durum::setUpGrid(TFrm_DataModule& company) {
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    const auto column = [](const char* field, const QString& caption, int width,
                           const data::NumberFormat* format) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = caption;
        result.width = width;
        result.numberFormat = format;
        return result;
    };
    const data::NumberFormat* quantity = &company.miktar_ondalik_format;
    m_grid->setColumns({
        column("DEPO_ADI", QStringLiteral("Depo"), 0, nullptr),
        column("MEVCUT", QStringLiteral("Mevcut"), 90, quantity),
        column("TGIRIS", QStringLiteral("Giriş"), 90, quantity),
        column("TCIKIS", QStringLiteral("Çıkış"), 90, quantity),
    });
    // Only the remaining quantity gets a footer total; "Giriş" and "Çıkış" have none.
    m_grid->setFooterSummaries(
        {{QStringLiteral("MEVCUT"), ui::SummaryKind::Sum, QStringLiteral(",0.00")}});
    m_grid->setGroupByBoxVisible(false);
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setDataset(&Tbl_Depo_Durum);
}

// The one stock row is joined to every per-warehouse subtotal (on 1 = 1), so each warehouse gives
// one row. For example, 10 in and 4 out gives MEVCUT 6. ":p1" appears twice but is bound once by
// name.
QString TFrm_Depo_Durum::balancesSql() {
    // From the running totals of the stock, per warehouse name; a warehouse whose lines are
    // all gone is none of the stock's. A stock without lines still gives its one row (the
    // outer join), with no warehouse and zeros.
    return QStringLiteral("select depo.depo_adi, coalesce(sum(b.giris), 0) tgiris, "
                          "coalesce(sum(b.cikis), 0) tcikis, "
                          "coalesce(sum(b.giris - b.cikis), 0) mevcut from stok "
                          "left outer join (select depo_id, sum(giris) giris, sum(cikis) cikis "
                          "from stok_bakiye where stok_id = :p1 group by depo_id "
                          "having sum(satir) > 0) b on (1 = 1) "
                          "left outer join depo on (b.depo_id = depo.id) "
                          "where stok.id = :p1 group by depo.depo_adi");
}

void TFrm_Depo_Durum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring from minimised, and any later show do not query again.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    // Closed first so that the statement and parameter can be set before it opens with them.
    Tbl_Depo_Durum.close();
    Tbl_Depo_Durum.setSelectSql(balancesSql());
    Tbl_Depo_Durum.setParam(QStringLiteral("p1"), m_stokId);
    Tbl_Depo_Durum.open();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TFrm_Depo_Durum::done(int result) {
    // Both the filter and the rows are cleared on every close, whatever the result.
    m_grid->clearFilter();
    Tbl_Depo_Durum.close();
    QDialog::done(result);
}

namespace master {

void showDepoDurum(TFrm_DataModule& company, qint64 stokId, QWidget* parent) {
    // A local instance: its destructor lowers the open count as soon as the modal run ends.
    TFrm_Depo_Durum window(company, stokId, parent);
    ui::runModal(window);
}

} // namespace master
