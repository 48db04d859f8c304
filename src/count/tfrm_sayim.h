#pragma once

#include "count/count_sheet.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "documents/barcode_lookup.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// "Stok Sayımı": a count sheet for one warehouse and a date, counted over several sittings
// with the barcode reader's rules (each read adds to its card's counted quantity; a code
// that names no card only beeps and says so beside the reader), by typing quantities into
// the grid or through the stock picker. Per card the grid shows the balance expected in the
// warehouse on the count's date, the counted quantity and the difference. "Farkları İşle"
// writes the differences as one receipt and one issue and closes the sheet.
//
// The sheet and its lines live in a transaction of the screen's own, committed after every
// change: a count survives a closed window or a lost program, and the documents being
// entered elsewhere (Tr_Edit) are never settled by it.
class TFrm_Sayim : public QDialog {
    Q_OBJECT
public:
    TFrm_Sayim(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Sayim() override;

    // The sheet shown; none before one is chosen or created.
    const std::optional<count::Sheet>& sheet() const { return m_sheet; }
    db::Dataset& lines() { return Tbl_Sayim_Satir; }
    ui::DataGrid* grid() const { return m_grid; }
    QLineEdit* codeEditor() const { return m_code; }
    QLineEdit* quantityEditor() const { return m_quantity; }
    QLabel* note() const { return m_note; }

    // Opens an existing sheet, open or closed.
    void openSheet(qint64 sheetId);

    // The commands.
    void yeniSayim();      // "Yeni Sayım": a sheet for the chosen warehouse and date
    void oku();            // Enter in "Barkod Kodu :"
    void urunEkle();       // "F5 - Ürün Ekle": the stock picker counts the picked card
    void sayilmayanlar();  // "Sayılmayanları Göster"
    void farklariIsle();   // "Farkları İşle"
    void iptal();          // "İptal"
    void yazdir();         // "Yazdır": the filled sheet with differences
    void bosListeYazdir(); // "Boş Sayım Listesi": for counting on paper
    void excel();          // "Excel"

    // Adds `quantity` to the counted quantity of a card and shows its line.
    void countStock(qint64 stokId, const db::Decimal& quantity);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void setGridColumns(bool countable);
    void fillWarehouses();
    void fillSheets(std::optional<qint64> current);
    void sheetChosen(int index);
    void showState();
    bool isOpenSheet() const;
    db::Decimal typedQuantity() const;
    // Runs a change of the sheet and commits it; a failure undoes it and is thrown on.
    template <typename Change> void committed(Change change);

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    db::Transaction Tr_Sayim;
    db::Dataset Tbl_Sayim_Satir;
    documents::BarcodeLookup m_lookup;
    std::optional<count::Sheet> m_sheet;
    std::unique_ptr<count::LineCounter> m_counter; // of the open sheet
    bool m_changing = false;                       // inside committed()

    QComboBox* m_sheets = nullptr;
    QComboBox* m_depo = nullptr;
    QDateEdit* m_tarih = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QLabel* m_state = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_note = nullptr;
    ui::DataGrid* m_grid = nullptr;
    QPushButton* m_urunEkle = nullptr;
    QPushButton* m_sayilmayan = nullptr;
    QPushButton* m_isle = nullptr;
    QPushButton* m_iptal = nullptr;
    QPushButton* m_yazdir = nullptr;
    QPushButton* m_bosListe = nullptr;
    QPushButton* m_excel = nullptr;
};
