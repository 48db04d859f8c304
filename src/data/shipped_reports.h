#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Transaction;
}

namespace data {

// The report templates the program ships, as paths relative to the report folder
// ("1.dsr", "Barkod/Barkod1.dsr", ...).
QStringList shippedReportNames();

// Writes the shipped templates into the report folder (and its Barkod sub-folder, made
// when missing). A file already there is left as it is, whether the user changed it or
// not: the user's designs are never overwritten. Returns the files written; throws
// db::Error naming the file when one cannot be written.
QStringList installShippedReports(const QString& reportFolder);

// The label templates the program ships for the label queue (template place 3), each with
// the name the template list shows.
struct ShippedLabelTemplate {
    QString description; // SABLON.ACIKLAMA
    QString fileName;    // in the report folder's "Barkod" sub-folder
};
const std::vector<ShippedLabelTemplate>& shippedLabelTemplates();

// The template place of the label queue in SABLON.ISLEM_YERI.
constexpr int labelTemplatePlace = 3;

// Lists the shipped label templates in SABLON for the label queue, each with the full path
// of its file in `labelFolder` (the installation's "Rapor/Barkod"), in native separators,
// as the template editor stores a chosen file. A path listed already is not listed again.
// Nothing is committed. Throws db::Error.
void registerShippedLabelTemplates(db::Transaction& transaction, const QString& labelFolder);

} // namespace data
