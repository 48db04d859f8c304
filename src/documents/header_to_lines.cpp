#include "documents/header_to_lines.h"

#include "db/dataset.h"

namespace documents {

bool copyHeaderValueToLines(db::Dataset& header, db::Dataset& lines, const QString& field) {
    if (!header.isOpen() || !lines.isOpen() || lines.isEmpty())
        return false;
    header.post();
    header.edit();
    // A line appended last is still in edit state; its own values are already written.
    lines.post();
    const QVariant value = header.value(field);
    lines.first();
    while (!lines.eof()) {
        lines.edit();
        lines.setValue(field, value);
        lines.post();
        lines.next();
    }
    return true;
}

} // namespace documents
