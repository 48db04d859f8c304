#pragma once

#include "data/change_history.h"

#include <QDialog>
#include <QList>

class QTableWidget;

// "Değişiklik Ayrıntısı": the columns one event changed, old → new, one line each (a
// document's header and lines together), and for a deletion every column's last value.
class TFrm_Degisiklik_Detay : public QDialog {
    Q_OBJECT
public:
    TFrm_Degisiklik_Detay(const QList<data::HistoryDetail>& details, const QString& heading,
                          QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};
