/*
 * Builds and recognises the names "<code>_<stamp>.fbk" and "<code>_<stamp>_FIRMA.fbk", and prunes
 * a folder of them. Each name builder and both patterns pass the code through fileSafeCode(), so
 * the names written and the names matched agree. hasBackupOfDay() and keepNewestBackups() build on
 * companyBackupsIn(); keepNewestBackups() clears leftovers before it deletes anything.
 */
#include "backup/backup_names.h"

#include "backup/unfinished_files.h"
#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

const QString extension = u".fbk"_s;
const QString masterSuffix = u"_FIRMA"_s;
const QString stampPattern = u"\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}"_s;

// Group 1 captures the stamp, and no suffix is allowed, so master backups never match and each
// backup pair is listed once.
QRegularExpression companyBackupPattern(const QString& code) {
    return QRegularExpression(
        u"^%1_(%2)\\.fbk$"_s.arg(QRegularExpression::escape(fileSafeCode(code)), stampPattern),
        QRegularExpression::CaseInsensitiveOption);
}

// The company's backups and the master backups taken with them.
QRegularExpression anyBackupPattern(const QString& code) {
    return QRegularExpression(
        u"^%1_(%2)(%3)?\\.fbk$"_s.arg(QRegularExpression::escape(fileSafeCode(code)), stampPattern,
                                      masterSuffix),
        QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// Trims, then turns each character other than a letter, digit or '-' into '_': " A/B " gives
// "A_B". A blank code gives "_".
QString fileSafeCode(const QString& code) {
    QString safe;
    for (const QChar c : code.trimmed())
        safe += c.isLetterOrNumber() || c == u'-' ? c : u'_';
    return safe.isEmpty() ? u"_"_s : safe;
}

// Fixed-width, zero-padded fields make the text order of stamps their time order, which the
// sorting and the day test rely on.
QString backupStamp(const QDateTime& when) {
    return when.toString(u"yyyy-MM-dd_HH-mm-ss"_s);
}

QString companyBackupName(const QString& code, const QDateTime& when) {
    return fileSafeCode(code) + u'_' + backupStamp(when) + extension;
}

QString masterBackupName(const QString& code, const QDateTime& when) {
    return fileSafeCode(code) + u'_' + backupStamp(when) + masterSuffix + extension;
}

QStringList companyBackupsIn(const QString& folder, const QString& code) {
    const QRegularExpression pattern = companyBackupPattern(code);
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (pattern.match(name).hasMatch())
            found << name;
    // The stamp sorts by time; names of one code differ only in it.
    std::sort(found.begin(), found.end());
    return found;
}

// Compares the date at the front of the captured stamp: day "2026-12-13" matches stamp
// "2026-12-13_18-05-09".
bool hasBackupOfDay(const QString& folder, const QString& code, const QDateTime& when) {
    const QString day = when.toString(u"yyyy-MM-dd"_s);
    const QRegularExpression pattern = companyBackupPattern(code);
    for (const QString& name : companyBackupsIn(folder, code))
        if (pattern.match(name).captured(1).startsWith(day))
            return true;
    return false;
}

QStringList removeBrokenBackups(const QString& folder, const QString& code) {
    return removeUnfinished(folder, anyBackupPattern(code));
}

QStringList keepNewestBackups(const QString& folder, const QString& code, int keep) {
    QStringList deleted = removeBrokenBackups(folder, code);
    QStringList backups = companyBackupsIn(folder, code);
    // A negative keep counts as zero, so every backup is deleted.
    while (backups.size() > std::max(keep, 0)) {
        const QString oldest = backups.takeFirst();
        // "KOD_2026-12-13_18-05-09.fbk" loses ".fbk" and gains "_FIRMA.fbk". A master that is
        // already gone is not removed and not reported.
        const QString master = oldest.chopped(extension.size()) + masterSuffix + extension;
        for (const QString& name : {oldest, master})
            if (QFile::remove(data::joinPath(folder, name)))
                deleted << name;
    }
    return deleted;
}

} // namespace backup
