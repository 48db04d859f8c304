#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

class DataGrid;

// Spreadsheet export (.xlsx through libxlsxwriter): every row (fetched in full), groups
// expanded (a group row becomes a line of its own), visible columns only in the order the
// user sees them, captions as header, numbers as numbers with the column's number format,
// dates and times as dates and times, look-up columns as the names they show.
// Throws db::Error (Turkish message) when the file cannot be written.
void exportGrid(DataGrid& grid, const QString& path,
                const std::function<void(int done, int total)>& progress = {});
// The save dialog ("Microsoft Excel Belgesi (*.xlsx)", default suffix "xlsx", no overwrite
// question), then exportGrid with a progress dialog; errors in the error box.
void exportGridWithDialog(DataGrid& grid, QWidget* parent);

// The spreadsheet number format for a column shown with a data::formatNumber format:
// ",0.00 ;-,0.00 " becomes "#,##0.00". Empty for an empty format.
QString spreadsheetNumberFormat(const QString& displayFormat);

} // namespace ui
