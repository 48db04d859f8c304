#pragma once

#include <QString>

#include <optional>

namespace ui {

class DataGrid;

// Layout files under the settings folder ("StokMiktar", "Stok", ...: the file of each list
// screen's grid). A name may also be given as the program folder's relative path
// ("\Ayarlar\StokMiktar" or "Ayarlar/StokMiktar"): all name the same file.
//
// Both are skipped while Shift is held (save still clears the filter first); a missing or
// unreadable file changes nothing; the file is written atomically, so a failed write keeps
// the previous layout whole. The file format is DataGrid::saveLayout()'s (see
// grid_layout_format.h).
void restoreGridLayout(DataGrid& grid, const QString& relativeName);
void saveGridLayout(DataGrid& grid, const QString& relativeName);
QString gridLayoutPath(const QString& relativeName);

// Whether the Shift key is down now. A seam: tests force it with ScopedShiftHeld.
bool shiftHeld();

class ScopedShiftHeld {
public:
    explicit ScopedShiftHeld(bool held);
    ~ScopedShiftHeld();
    ScopedShiftHeld(const ScopedShiftHeld&) = delete;
    ScopedShiftHeld& operator=(const ScopedShiftHeld&) = delete;

private:
    std::optional<bool> m_previous;
};

} // namespace ui
