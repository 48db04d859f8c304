/*
 * Shows the lots it is given as a read-only table, one row per lot in the order received, and
 * hands back the lot at the current row once the dialog is accepted. A lot whose expiry date
 * lots::isExpired finds past today is painted red in every column. A double click or Enter (caught
 * by the event filter) calls accept(). chosen() then maps the table's current row back into m_lots
 * by index, so the rows and m_lots must keep the same order and count.
 */
#include "documents/tfrm_lot_sec.h"

#include "data/number_format.h"
#include "lots/lot_tracking.h"

#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TFrm_Lot_Sec::TFrm_Lot_Sec(std::vector<lots::LotOnHand> lots,
                           const data::NumberFormat& quantityFormat, QWidget* parent)
    : QDialog(parent)
    , m_lots(std::move(lots)) {
    setObjectName(QStringLiteral("Frm_Lot_Sec"));
    setWindowTitle(QStringLiteral("Lot Seç"));

    // The row count is fixed to the lot count and rows are never sorted or added, so a row index
    // is also the lot's index in m_lots.
    m_table = new QTableWidget(static_cast<int>(m_lots.size()), 3, this);
    m_table->setObjectName(QStringLiteral("lotlar"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Lot No"), QStringLiteral("Son Kullanma"), QStringLiteral("Miktar")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    const QDate today = QDate::currentDate();
    for (int row = 0; row < static_cast<int>(m_lots.size()); ++row) {
        const lots::LotOnHand& lot = m_lots[static_cast<std::size_t>(row)];
        // A lot without a valid expiry date shows an empty cell; the quantity goes through the
        // company's quantity format and is trimmed of its padding.
        const QString texts[] = {lot.lotNo,
                                 lot.sonKullanma.isValid() ? lot.sonKullanma.toString(u"dd.MM.yyyy")
                                                           : QString(),
                                 quantityFormat.format(QVariant::fromValue(lot.miktar)).trimmed()};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The expiry test runs for each cell of the row, so all three cells of an expired lot
            // turn red, not just the date.
            if (lots::isExpired(lot.sonKullanma, today))
                item->setForeground(QBrush(Qt::red));
            m_table->setItem(row, column, item);
        }
    }
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Enter can choose the first lot without a click; with no lots the current row stays -1, and
    // Enter and chosen() both find nothing.
    if (!m_lots.empty())
        m_table->setCurrentCell(0, 0);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    // Enter in the list chooses: the dialog's own default button would be none.
    m_table->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    resize(420, 260);
}

TFrm_Lot_Sec::~TFrm_Lot_Sec() = default;

bool TFrm_Lot_Sec::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed even when there is no current row, so it never reaches the
            // dialog's own key handling.
            if (m_table->currentRow() >= 0)
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<lots::LotOnHand> TFrm_Lot_Sec::chosen() const {
    const int row = m_table->currentRow();
    // Gives nothing for a dialog closed without accepting (Esc) and for a current row outside the
    // list.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(m_lots.size()))
        return std::nullopt;
    return m_lots[static_cast<std::size_t>(row)];
}
