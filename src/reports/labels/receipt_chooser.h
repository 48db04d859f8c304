#pragma once

#include "db/dataset.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class TFrm_DataModule;

namespace reports {

struct ReceiptSearch;

// The small chooser of "Belgeden Aktar": the newest saved receipts, searched by a part of
// their number and by their date. Enter or a double click on a row, or "Seç", takes it.
class ReceiptChooser : public QDialog {
    Q_OBJECT
public:
    explicit ReceiptChooser(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~ReceiptChooser() override;

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    // The chosen receipt's key once the dialog was accepted.
    std::optional<qint64> chosen() const { return m_chosen; }
    void sorgula();

private:
    ReceiptSearch search() const;
    void sec();
    // The number column as wide as the longest number found, or wider.
    void fitNumberColumn();

    db::Dataset m_receipts;
    ui::ListScreenFrame m_frame;
    QLineEdit* m_evrakNo = nullptr;
    QCheckBox* m_byDate = nullptr;
    QDateEdit* m_tarih = nullptr;
    std::optional<qint64> m_chosen;
};

// Shows the chooser modally; the chosen receipt's key, or none when the user gave up.
std::optional<qint64> chooseReceipt(TFrm_DataModule& company, QWidget* parent);

} // namespace reports
