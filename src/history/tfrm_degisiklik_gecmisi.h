#pragma once

#include "data/change_history.h"
#include "db/dataset.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFrm_DataModule;

namespace ui {
class DataGrid;
}

// "Değişiklik Geçmişi": who inserted, changed or deleted which record and when, newest
// first, found by the filters above the grid (dates, user, kind of record, action, and a
// text in the document number, code or name). One row is one event: a document's save
// shows once, with the number of records it wrote. "Ayrıntı" (or Enter, a double click)
// shows each changed column with its old and new value. Opened for one record it lists
// that record's history only (a document's with its lines, a stock card's with its
// barcodes). Read in Tr_List; nothing here changes history rows. Administrators set here
// how many months of history the automatic backup keeps.
class TFrm_Degisiklik_Gecmisi : public QDialog {
    Q_OBJECT
public:
    TFrm_Degisiklik_Gecmisi(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Degisiklik_Gecmisi() override;

    static QString layoutFileName();

    // Lists the history of one record when the screen shows: `table` names the kind
    // (ISLEM, STOK, CARI, ...), `caption` is added to the window title.
    void presetRecord(const QString& table, qint64 id, const QString& caption);

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& dataset() { return Tbl_Gecmis; }
    data::HistoryFilter filter() const;

    void sorgula();
    void temizle();
    void ayrinti();
    void saklamaKaydet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void fillChoices();

    TFrm_DataModule& m_company;
    db::Dataset Tbl_Gecmis;
    ui::ListScreenFrame m_frame;

    QLineEdit* m_baslangic = nullptr;
    QLineEdit* m_bitis = nullptr;
    QComboBox* m_kullanici = nullptr;
    QComboBox* m_kayitTuru = nullptr;
    QComboBox* m_islem = nullptr;
    QLineEdit* m_metin = nullptr;
    QSpinBox* m_saklama = nullptr;
    struct Record {
        QStringList tables;
        qint64 id;
    };
    std::optional<Record> m_record;
    bool m_shownOnce = false;
};
