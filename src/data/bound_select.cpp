/*
 * Replaces a dataset's select text and parameters with a BoundSelect's, leaving it closed.
 */
#include "data/bound_select.h"

#include "db/dataset.h"

namespace data {

void applySelect(db::Dataset& dataset, const BoundSelect& select) {
    dataset.close();
    dataset.setSelectSql(select.sql);
    dataset.setParams(select.params);
}

} // namespace data
