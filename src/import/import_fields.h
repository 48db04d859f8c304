#pragma once

#include <QString>

#include <vector>

namespace import {

// One column of a card table an import can fill from a spreadsheet column.
struct ImportField {
    QString column;  // the table's column, as the tool's --kolon names it
    QString caption; // the screen's caption of its column-number editor
    bool numeric = false;
    int maxLength = 0; // characters a text column holds
    bool code = false; // a code: looked up and printed, so only printable characters
};

// The stock card's fields in the order of the stock import screen, which is also the
// order the cells of a row are read in.
const std::vector<ImportField>& stockFields();
// The account's fields in the order of the account import screen.
const std::vector<ImportField>& accountFields();

// The index of the field whose column is `column` (letter case ignored); -1 when none.
int fieldIndex(const std::vector<ImportField>& fields, const QString& column);

} // namespace import
