#pragma once

#include "import/card_import.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>

class QCloseEvent;

namespace import {

class Worksheet;

// What the stock, account and line import screens share: the workbook chosen last, offered
// first again; the preview; a run over the chosen workbook behind the hourglass and the
// progress box; and the way out, through the screen's buttons or Esc only (the window
// manager's close request is ignored).
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The columns the preview marks, by number: `name` joins the names of its column.
    static void markColumn(std::map<int, QString>& mapped, int column, const QString& name);
    // Asks for a workbook and shows its first rows with the mapped columns marked.
    void previewChosenWorkbook(const std::map<int, QString>& mapped);
    // Asks for a workbook and runs `run` over its first worksheet, handing it the progress
    // box's callback. False when no workbook was chosen.
    bool runOnChosenWorkbook(
        const std::function<void(Worksheet& sheet, const ImportProgress& progress)>& run);
    // Tells how a run ended: `nothingWritten` when it was cancelled (and false), else the
    // summary.
    static bool reportRun(bool cancelled, const QString& nothingWritten, const QString& summary);
    // Closes the screen after a finished run.
    void acceptRun();

private:
    QString chooseFile();

    QString m_lastFile;
    bool m_closing = false;
};

} // namespace import
