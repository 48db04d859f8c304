#include "ui/layout_store.h"

#include "data/paths.h"
#include "ui/data_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace ui {

namespace {

std::optional<bool>& shiftOverride() {
    static std::optional<bool> forced;
    return forced;
}

} // namespace

bool shiftHeld() {
    if (shiftOverride())
        return *shiftOverride();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

ScopedShiftHeld::ScopedShiftHeld(bool held)
    : m_previous(std::exchange(shiftOverride(), held)) {}

ScopedShiftHeld::~ScopedShiftHeld() {
    shiftOverride() = m_previous;
}

QString gridLayoutPath(const QString& relativeName) {
    QString name = relativeName;
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    // "\Ayarlar\StokMiktar" is the program folder's way of naming the settings file.
    const QString settings = QStringLiteral("Ayarlar/");
    if (name.startsWith(settings, Qt::CaseInsensitive))
        name.remove(0, settings.size());
    return data::joinPath(data::settingsFolder(), name);
}

void restoreGridLayout(DataGrid& grid, const QString& relativeName) {
    if (shiftHeld())
        return;
    QFile file(gridLayoutPath(relativeName));
    if (!file.open(QIODevice::ReadOnly))
        return; // no layout saved yet: the grid stays as designed
    grid.restoreLayout(file.readAll());
}

void saveGridLayout(DataGrid& grid, const QString& relativeName) {
    // A typed filter is never kept: the list opens unfiltered next time.
    grid.clearFilter();
    if (shiftHeld())
        return;
    const QString path = gridLayoutPath(relativeName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside the old file and put in its place at once: a failure leaves the old
    // layout whole, never half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(grid.saveLayout());
    file.commit();
}

} // namespace ui
