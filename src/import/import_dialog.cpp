/*
 * Holds the behaviour the import screens share. The window closes only through reject or
 * acceptRun, both of which set m_closing first. The last chosen workbook is remembered, and each
 * run is wrapped in the wait cursor and the progress dialog.
 */
#include "import/import_dialog.h"

#include "data/messages.h"
#include "import/import_screen.h"
#include "import/workbook.h"

#include <QCloseEvent>

#include <memory>

using namespace Qt::StringLiterals;

namespace import {

void ImportDialog::reject() {
    m_closing = true;
    QDialog::reject();
}

void ImportDialog::closeEvent(QCloseEvent* event) {
    // Only close requests from the window system are ignored. A close issued by code passes.
    if (!m_closing && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ImportDialog::markColumn(std::map<int, QString>& mapped, int column, const QString& name) {
    // Numbers below 1 mean the field is not imported. Several fields on one column share its mark,
    // as in "Marka, Model".
    if (column < 1)
        return;
    QString& shown = mapped[column];
    shown = shown.isEmpty() ? name : shown + u", "_s + name;
}

QString ImportDialog::chooseFile() {
    const QString file = chooseWorkbook(this, m_lastFile);
    // A cancelled choice keeps the earlier file for next time.
    if (!file.isEmpty())
        m_lastFile = file;
    return file;
}

void ImportDialog::previewChosenWorkbook(const std::map<int, QString>& mapped) {
    const QString file = chooseFile();
    if (!file.isEmpty())
        previewWorkbook(this, file, mapped);
}

bool ImportDialog::runOnChosenWorkbook(
    const std::function<void(Worksheet& sheet, const ImportProgress& progress)>& run) {
    const QString file = chooseFile();
    if (file.isEmpty())
        return false;
    // The cursor lasts through opening and the whole run. The progress dialog is destroyed first,
    // then the book, then the cursor.
    const WaitCursor wait;
    const std::unique_ptr<Workbook> book = Workbook::open(file);
    ImportProgressDialog progress(this);
    run(book->firstWorksheet(), progress.callback());
    return true;
}

bool ImportDialog::reportRun(bool cancelled, const QString& nothingWritten,
                             const QString& summary) {
    data::showMessage({u"Bilgi"_s, cancelled ? nothingWritten : summary,
                       data::MessageIcon::Information, data::MessageButtons::Ok});
    return !cancelled;
}

void ImportDialog::acceptRun() {
    m_closing = true;
    accept();
}

} // namespace import
