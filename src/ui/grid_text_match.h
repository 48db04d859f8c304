#pragma once

#include <QString>

namespace ui {

// Text as the grid compares it when filtering and searching: lower case by Turkish rules,
// with the dotted and the dotless i taken as one letter. A user typing "istanbul" finds
// "İSTANBUL" and "ISTANBUL" alike, whether the data was typed on a Turkish keyboard or not.
QString foldForSearch(const QString& text);

} // namespace ui
