#include "data/company_file_name.h"

#include "data/paths.h"

#include <QFileInfo>

namespace data {

QString companyFileBaseName(const QDateTime& when) {
    // Fixed digits rather than a locale's time format: the name must not change with the
    // separators the program sets for showing times.
    const QTime time = when.time();
    return QStringLiteral("%1_%2_%3_%4")
        .arg(when.date().year(), 4, 10, QChar(u'0'))
        .arg(time.hour(), 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.second(), 2, 10, QChar(u'0'));
}

QString firstFreeName(const QString& base, const std::function<bool(const QString&)>& isTaken) {
    if (!isTaken(base))
        return base;
    for (int suffix = 2;; ++suffix) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(suffix);
        if (!isTaken(candidate))
            return candidate;
    }
}

QString freeCompanyFileBaseName(const QString& databaseFolder, const QString& base) {
    return firstFreeName(base, [&](const QString& name) {
        return QFileInfo::exists(
            findFileIgnoringCase(databaseFolder, name + QStringLiteral(".FDB")));
    });
}

} // namespace data
