#pragma once

#include "reports/model/report_template.h"

#include <QIcon>

namespace reports::designer {

// The toolbox's icons, drawn rather than shipped: the arrow for picking, then one per
// object kind.
QIcon pointerIcon();
QIcon objectIcon(ObjectKind kind);

} // namespace reports::designer
