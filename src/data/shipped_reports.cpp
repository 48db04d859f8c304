#include "data/shipped_reports.h"

#include "data/paths.h"
#include "db/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

static void initShippedReportResources() {
    // The templates are compiled into this static library; the linker keeps them only
    // when something names their initialiser.
    Q_INIT_RESOURCE(reports);
}

namespace data {

namespace {
const QString resourceRoot = QStringLiteral(":/reports");
}

QStringList shippedReportNames() {
    initShippedReportResources();
    QStringList names;
    QDirIterator it(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << it.next().mid(resourceRoot.size() + 1);
    }
    names.sort();
    return names;
}

QStringList installShippedReports(const QString& reportFolder) {
    QStringList written;
    for (const QString& name : shippedReportNames()) {
        const QString target = joinPath(reportFolder, name);
        if (QFileInfo::exists(target)) {
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile source(resourceRoot + u'/' + name);
        QSaveFile file(target);
        if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly) ||
            file.write(source.readAll()) < 0 || !file.commit()) {
            throw db::Error(QStringLiteral("\"%1\" rapor şablonu yazılamadı: %2")
                                .arg(QDir::toNativeSeparators(target), file.errorString()));
        }
        written << target;
    }
    return written;
}

} // namespace data
