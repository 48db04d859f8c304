/*
 * Runs a modal dialog that lists the newest saved receipts and returns the key of the one the user
 * picks. A read-only dataset on the company's list transaction feeds a ListScreenFrame grid. Each
 * search, on start, from "Sorgula" or through the frame's search hook, builds a statement from the
 * number box and the optional date, hands it to the frame, then widens the number column to its
 * longest value. Choosing a row stores its ID and accepts the dialog, which chooseReceipt turns
 * into an optional key.
 */
#include "reports/labels/receipt_chooser.h"

#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "reports/labels/document_labels.h"
#include "ui/data_grid.h"
#include "ui/date_typing.h"
#include "ui/modal_runner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

// The number column never shrinks below this even when every number found is short.
constexpr int numberColumnWidth = 120; // the least, for short numbers

ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.windowKind = ui::WindowKind::CloseBox;
    options.enter = ui::EnterKey::SearchesInFilters;
    // Esc goes to the focused control first, such as an open calendar popup, before it closes the
    // dialog.
    options.escape = ui::EscapeKey::ControlsFirst;
    return options;
}

} // namespace

ReceiptChooser::ReceiptChooser(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_receipts(company.Tr_List)
    , m_frame(*this, m_receipts, frameOptions()) {
    setObjectName(QStringLiteral("ReceiptChooser"));
    setWindowTitle(QStringLiteral("Belgeden Aktar"));
    resize(620, 420);
    m_receipts.setObjectName(QStringLiteral("Tbl_Giris_Belgeleri"));
    m_receipts.setCanModify(false);

    QLabel* heading =
        m_frame.heading(QStringLiteral("GİRİŞ BELGELERİ"), QStringLiteral("baslik"), 1.1);
    m_evrakNo =
        m_frame.filterEdit(*this, QStringLiteral("edEvrakNo"), ReceiptSearch::evrakNoLength);
    m_byDate = new QCheckBox(QStringLiteral("Tarih"), this);
    m_byDate->setObjectName(QStringLiteral("chkTarih"));
    // The date editor starts on today and stays disabled until "Tarih" is checked. search() reads
    // it only while the box is checked, so a date left in the disabled editor filters nothing.
    m_tarih = new QDateEdit(QDate::currentDate(), this);
    m_tarih->setObjectName(QStringLiteral("edTarih"));
    m_tarih->setDisplayFormat(data::dateFormat());
    m_tarih->setCalendarPopup(true);
    // DateTyping is installed on this editor, which shows dates in data::dateFormat() and offers a
    // calendar popup.
    ui::DateTyping::install(*m_tarih);
    m_tarih->setEnabled(false);
    connect(m_byDate, &QCheckBox::toggled, m_tarih, &QWidget::setEnabled);
    m_frame.addFilter(m_tarih);
    QPushButton* sorgulaButton =
        m_frame.command(*this, QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                        &ReceiptChooser::sorgula);

    ui::DataGrid& grid = m_frame.grid();
    const auto column = [](const char* field, const QString& caption, int width) {
        return ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width);
    };
    // The grid's column names match the upper-case field names of recentReceiptsSelect's columns.
    grid.setColumns({column("TARIH", QStringLiteral("Tarih"), 90),
                     column("EVRAK_NO", QStringLiteral("Evrak No"), numberColumnWidth),
                     column("UNVANI", QStringLiteral("Cari"), 220),
                     column("DEPO_ADI", QStringLiteral("Depo"), 130)});
    grid.setGroupByBoxVisible(false);
    grid.setFilterRowVisible(false);
    // Sorting stays off so the rows keep the statement's newest-first order.
    grid.setSortingEnabled(false);
    // Activating a row takes it just like "Seç", whatever the row index passed.
    connect(&grid, &ui::DataGrid::rowActivated, this, [this](int) { sec(); });

    QPushButton* secButton = m_frame.command(*this, QStringLiteral("btnSec"), QStringLiteral("Seç"),
                                             this, &ReceiptChooser::sec);
    QPushButton* vazgec =
        m_frame.closeButton(*this, QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç"));

    auto* filters = new QHBoxLayout;
    auto* evrakLabel = new QLabel(QStringLiteral("Evrak No"), this);
    evrakLabel->setBuddy(m_evrakNo);
    filters->addWidget(evrakLabel);
    filters->addWidget(m_evrakNo, 1);
    filters->addWidget(m_byDate);
    filters->addWidget(m_tarih);
    filters->addWidget(sorgulaButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(secButton);
    buttons->addWidget(vazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filters);
    layout->addWidget(&grid, 1);
    layout->addLayout(buttons);

    // Enter in a filter, routed by SearchesInFilters, runs the same search as the button.
    m_frame.setSearch([this] { sorgula(); });
    // The dialog opens already showing results, with every filter still empty.
    sorgula(); // the newest receipts at once
}

ReceiptChooser::~ReceiptChooser() = default;

ReceiptSearch ReceiptChooser::search() const {
    ReceiptSearch result;
    result.evrakNo = m_evrakNo->text();
    if (m_byDate->isChecked())
        result.tarih = m_tarih->date();
    return result;
}

void ReceiptChooser::sorgula() {
    // Every search rebuilds the statement from the current filters, then refits the number column
    // to the rows it returned.
    m_frame.search(recentReceiptsSelect(search()));
    fitNumberColumn();
}

void ReceiptChooser::fitNumberColumn() {
    // Receipt numbers are typed freely and may be long ("GRS2026000000123"): none is cut.
    ui::DataGrid& grid = m_frame.grid();
    const QString field = QStringLiteral("EVRAK_NO");
    const QFontMetrics metrics(grid.font());
    // The header text is the starting width, so a column holding only short numbers is still as
    // wide as its caption.
    int widest = metrics.horizontalAdvance(QStringLiteral("Evrak No"));
    for (int row = 0; row < grid.rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(grid.displayText(row, field)));
    // The cell's margins and the header's sort mark.
    const int margins = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16;
    grid.setColumnWidth(grid.columnIndex(field), std::max(numberColumnWidth, widest + margins));
}

void ReceiptChooser::sec() {
    // With no open or non-empty list there is no row to take, and the dialog stays open.
    if (!m_receipts.isOpen() || m_receipts.isEmpty())
        return;
    // Reads the ID of the grid's current row.
    m_chosen = m_receipts.value(QStringLiteral("ID")).toLongLong();
    accept();
}

std::optional<qint64> chooseReceipt(TFrm_DataModule& company, QWidget* parent) {
    // The chooser lives on the stack, so it is destroyed as soon as the result has been read.
    ReceiptChooser chooser(company, parent);
    if (ui::runModal(chooser) != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosen();
}

} // namespace reports
