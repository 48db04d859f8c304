/*
 * Copies the report templates compiled in as Qt resources under ":/reports" into a report folder,
 * and lists the shipped label templates in the SABLON table. shippedReportNames walks the resource
 * tree, installShippedReports writes each template not already on disk, and
 * registerShippedLabelTemplates inserts a SABLON row for each label file whose path and place are
 * not there yet. The caller's transaction is left uncommitted.
 */
#include "data/shipped_reports.h"

#include "data/paths.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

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
        // Strips the root and its slash: ":/reports/Barkod/Barkod1.dsr" becomes
        // "Barkod/Barkod1.dsr", which is the relative path used both for the target and for
        // reopening the resource.
        names << it.next().mid(resourceRoot.size() + 1);
    }
    // Sorted, so the order of the list does not depend on the order the iterator visits the
    // resources in.
    names.sort();
    return names;
}

QStringList installShippedReports(const QString& reportFolder) {
    QStringList written;
    for (const QString& name : shippedReportNames()) {
        const QString target = joinPath(reportFolder, name);
        // Any existing file is skipped, whatever its content.
        if (QFileInfo::exists(target)) {
            continue;
        }
        // Creates sub-folders such as Barkod before the file inside them is opened.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile source(resourceRoot + u'/' + name);
        // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves
        // nothing at the target.
        QSaveFile file(target);
        if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly) ||
            file.write(source.readAll()) < 0 || !file.commit()) {
            // The first failure stops the loop. Files written before it stay on disk and are not
            // listed, because the list is never returned.
            throw db::Error(QStringLiteral("\"%1\" rapor şablonu yazılamadı: %2")
                                .arg(QDir::toNativeSeparators(target), file.errorString()));
        }
        written << target;
    }
    return written;
}

const std::vector<ShippedLabelTemplate>& shippedLabelTemplates() {
    // A function-local static, built once on the first call.
    static const std::vector<ShippedLabelTemplate> templates{
        {QStringLiteral("A4 Etiket 3 x 8 (70 x 37 mm)"), QStringLiteral("Etiket_3x8_70x37.dsr")},
        {QStringLiteral("A4 Etiket 2 x 7 (99,1 x 38,1 mm)"),
         QStringLiteral("Etiket_2x7_99x38.dsr")},
        {QStringLiteral("Rulo Etiket 50 x 30 mm (termal yazıcı)"),
         QStringLiteral("Etiket_Rulo_50x30.dsr")},
    };
    return templates;
}

void registerShippedLabelTemplates(db::Transaction& transaction, const QString& labelFolder) {
    for (const ShippedLabelTemplate& label : shippedLabelTemplates()) {
        // Absolute, with native separators, the same form the template editor stores. A path in
        // any other form would not match the lookup below, and the template would be inserted a
        // second time.
        const QString path = QDir::toNativeSeparators(
            QFileInfo(joinPath(labelFolder, label.fileName)).absoluteFilePath());
        const QVariantMap where{{QStringLiteral("YOL"), path},
                                {QStringLiteral("YER"), labelTemplatePlace}};
        // A valid value means a row with this path and place already exists.
        if (db::scalar(transaction,
                       QStringLiteral("select first 1 1 from sablon where dosya_yolu = :yol and "
                                      "islem_yeri = :yer"),
                       where)
                .isValid())
            continue;
        QVariantMap row = where;
        // The ID is drawn only when a row is inserted, so skipped templates use no generator
        // values.
        row.insert(QStringLiteral("ID"),
                   db::nextGeneratorValue(transaction, QStringLiteral("GEN_SABLON_ID")));
        row.insert(QStringLiteral("ACIKLAMA"), label.description);
        db::execute(transaction,
                    QStringLiteral("insert into sablon (id, aciklama, dosya_yolu, islem_yeri, "
                                   "sorgu_grup) values (:id, :aciklama, :yol, :yer, 0)"),
                    row);
    }
}

} // namespace data
