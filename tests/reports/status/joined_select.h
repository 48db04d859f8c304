#pragma once

#include "reports/status/stock_status_query.h"

namespace statustest {

// The report as one grouped join of the cards with all their lines, documents, warehouses,
// places of use and groups, the filters in its where clause and the balance condition in
// its having clause: the plain form whose rows and order the report's own statement must
// give. Too slow for years of lines, it is the yardstick on small companies.
data::BoundSelect joinedStockStatusSelect(const reports::StockStatusFilter& filter);

} // namespace statustest
