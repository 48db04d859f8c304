/*
 * Keeps the single line-import opener in a function-local static: setting it replaces the previous
 * one, and until then the returned function is empty.
 */
#include "documents/line_import_opener.h"

#include <utility>

namespace documents {

namespace {

LineImportOpener& registeredOpener() {
    static LineImportOpener opener;
    return opener;
}

} // namespace

void setLineImportOpener(LineImportOpener opener) {
    registeredOpener() = std::move(opener);
}

const LineImportOpener& lineImportOpener() {
    return registeredOpener();
}

} // namespace documents
