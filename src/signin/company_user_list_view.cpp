/*
 * A read-only table with single-row selection over a dataset, keeping its selection and the
 * dataset's current row in step in both directions. When the dataset moves or resets,
 * selectCurrentRow selects the matching row and sets m_following so that change is not sent back.
 * A row the user picks moves the dataset only while it is in Browse; otherwise the selection snaps
 * back.
 */
#include "signin/company_user_list_view.h"

#include "db/dataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

namespace signin {

namespace {

constexpr int pictureColumnWidth = 22;

} // namespace

CompanyUserListView::CompanyUserListView(db::Dataset& dataset,
                                         std::vector<db::DatasetModel::Column> columns,
                                         QWidget* parent)
    : QTableView(parent)
    , m_dataset(dataset)
    , m_model(new db::DatasetModel(dataset, this)) {
    // The picture column names no field, so its cells stay empty.
    columns.insert(columns.begin(), db::DatasetModel::Column{});
    m_model->setColumns(std::move(columns));
    setModel(m_model);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows are the font height plus 6 pixels tall.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0, the empty picture column, stays at 22 pixels while the field columns share the
    // rest.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, pictureColumnWidth);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowPicked(current); });
    // Connected after the model, so the model has taken the new rows when these run.
    connect(&dataset, &db::Dataset::currentRowChanged, this, [this] { selectCurrentRow(); });
    connect(&dataset, &db::Dataset::reset, this, [this] { selectCurrentRow(); });
    selectCurrentRow();
}

void CompanyUserListView::selectCurrentRow() {
    const QScopedValueRollback following(m_following, true);
    const int row = m_dataset.currentRow();
    // A negative current row, or one the model does not have yet, clears the selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // Selects through column 1, the first column after the picture column.
    const QModelIndex index = m_model->index(row, 1);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CompanyUserListView::rowPicked(const QModelIndex& current) {
    // The echo of selectCurrentRow, and a pick of the row that is already current, change nothing.
    if (m_following || !current.isValid() || current.row() == m_dataset.currentRow())
        return;
    // A row being edited or appended is not left by picking another row; the selection returns to
    // the current row.
    if (m_dataset.state() != db::Dataset::State::Browse) {
        selectCurrentRow();
        return;
    }
    m_dataset.setCurrentRow(current.row());
}

} // namespace signin
