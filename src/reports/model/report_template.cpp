/*
 * Returns the first band of the given kind in file order, or null when the template has none.
 */
#include "reports/model/report_template.h"

namespace reports {

const Band* ReportTemplate::firstBand(BandKind kind) const {
    for (const Band& band : bands) {
        if (band.kind == kind) {
            return &band;
        }
    }
    return nullptr;
}

} // namespace reports
