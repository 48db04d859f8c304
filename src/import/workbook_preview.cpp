/*
 * Builds a read-only table of the first rowsShown rows of the sheet. The column count starts at
 * fewestColumns and is widened to the highest mapped column and to the last filled column of any
 * shown row, then capped at mostColumns. Every cell in that rectangle is read through cellText
 * before the table is built. Mapped columns get their field name on a second header line, a bold
 * header and a highlighted background.
 */
#include "import/workbook_preview.h"

#include "import/cell_text.h"
#include "import/workbook.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace import {

namespace {
constexpr int fewestColumns = 10; // a narrow sheet still shows its neighbourhood
constexpr int mostColumns = 200;  // a sheet with stray far cells stays readable
const QColor mappedColour(255, 244, 204);
} // namespace

WorkbookPreview::WorkbookPreview(const QString& fileName, Worksheet& sheet,
                                 const std::map<int, QString>& mapped, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"excelOnizle"_s);
    setWindowTitle(u"Önizle"_s);

    // Columns are settled in a first pass over the rows before any cell is read, so a streamed
    // sheet reads rows 1–20 twice, restarting from its top for the second pass.
    std::vector<std::vector<QString>> rows(rowsShown);
    int columns = fewestColumns;
    // mapped is ordered by column, so its last key is the highest mapped column: a field mapped to
    // column 14 widens the default 10 to 14.
    if (!mapped.empty())
        columns = std::max(columns, mapped.rbegin()->first);
    for (int row = 1; row <= rowsShown; ++row)
        columns = std::max(columns, sheet.lastColumn(row));
    // The cap applies to mapped columns as well, so a field mapped beyond column 200 gets no
    // column and no mark.
    columns = std::min(columns, mostColumns);
    for (int row = 1; row <= rowsShown; ++row)
        for (int column = 1; column <= columns; ++column)
            rows[static_cast<std::size_t>(row - 1)].push_back(sheet.cellText(row, column));

    m_table = new QTableWidget(rowsShown, columns, this);
    m_table->setObjectName(u"onizlemeTablosu"_s);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 1; column <= columns; ++column) {
        QString head = u"%1 (%2)"_s.arg(column).arg(columnLetters(column));
        const auto field = mapped.find(column);
        if (field != mapped.end())
            head += u'\n' + field->second;
        auto* header = new QTableWidgetItem(head);
        if (field != mapped.end()) {
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
        }
        m_table->setHorizontalHeaderItem(column - 1, header);
        // Every row vector holds exactly `columns` texts from the reading pass, so the index stays
        // in range.
        for (int row = 0; row < rowsShown; ++row) {
            auto* item = new QTableWidgetItem(
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)]);
            if (field != mapped.end())
                item->setBackground(mappedColour);
            m_table->setItem(row, column - 1, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Columns fit their contents but never grow beyond 220 pixels, so one long cell cannot push
    // the rest out of view.
    for (int column = 0; column < columns; ++column)
        m_table->setColumnWidth(column, std::min(m_table->columnWidth(column), 220));

    auto* note = new QLabel(u"%1 — ilk %2 satır. Aktarılacak kolonlar alan adlarıyla işaretlidir."_s
                                .arg(QDir::toNativeSeparators(fileName))
                                .arg(rowsShown),
                            this);
    note->setObjectName(u"onizlemeNotu"_s);
    note->setWordWrap(true);
    auto* kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"btnKapat"_s);
    // Kapat accepts, because the preview has nothing to confirm or cancel.
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(900, 560);
}

} // namespace import
