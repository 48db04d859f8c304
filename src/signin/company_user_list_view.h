#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QTableView>

#include <vector>

namespace signin {

// The read-only list of the company and user screens: a table over a dataset with a
// narrow picture column in front (it holds no data) and the given columns sharing the rest
// of the width. The selected row and the dataset's current row follow each other, so the
// property grid beside the list always shows the row the user picked. A row being edited
// cannot be left this way: the screens disable the list while adding or changing, and a
// pick that still arrives while the row is unposted is turned back.
class CompanyUserListView : public QTableView {
    Q_OBJECT
public:
    CompanyUserListView(db::Dataset& dataset, std::vector<db::DatasetModel::Column> columns,
                        QWidget* parent = nullptr);

    db::DatasetModel& datasetModel() const { return *m_model; }

private:
    void selectCurrentRow();
    void rowPicked(const QModelIndex& current);

    db::Dataset& m_dataset;
    db::DatasetModel* m_model; // owned as a child
    bool m_following = false;  // the selection is being moved to the dataset's row
};

} // namespace signin
