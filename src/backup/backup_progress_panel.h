#pragma once

#include "backup/company_backup.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class TFrm_DataModule_Firma;

namespace backup {

// The progress of a backup or restore on its dialog: which database, how many of its
// tables are done, and the table being copied. The work runs on the user-interface thread;
// each step lets the screen redraw, but takes no user input.
class BackupProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit BackupProgressPanel(QWidget* parent = nullptr);

    void show(const Stage& stage);
    void reset(const QString& text = {});
    void finish(const QString& text);

    QProgressBar& bar() const { return *m_bar; }
    QLabel& label() const { return *m_label; }

private:
    QProgressBar* m_bar;
    QLabel* m_label;
};

// A column of the active company's row; empty while the company list is closed or empty.
QString activeCompanyText(const TFrm_DataModule_Firma& master, const QString& field);

// The dialogs' first line, "Firma: KOD - UNVAN" of the active company (object name "firma").
QLabel* activeCompanyLabel(const TFrm_DataModule_Firma& master, QWidget* parent);

} // namespace backup
