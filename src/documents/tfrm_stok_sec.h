#pragma once

#include "db/dataset.h"
#include "documents/line_append.h"
#include "documents/stock_picker_query.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// The stock picker of the document entry screen ("Ürünler"): stock cards found by code,
// name, group, barcode, brand, model and the three special fields, each with its balance
// over all warehouses, and turned one after another into lines of the document current
// in Tbl_Islem with the quantity and line amount typed below the result. It stays open
// after each pick. The result is read in the list transaction, so the balances count
// saved documents only, never the lines just picked into the open one.
class TFrm_Stok_Sec : public QDialog {
    Q_OBJECT
public:
    TFrm_Stok_Sec(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                  QWidget* parent = nullptr);
    ~TFrm_Stok_Sec() override;

    // The filter record as the editors hold it now.
    documents::StockPickerFilter filter() const;

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& resultDataset() { return m_result; }

    // "Sorgula": replaces the result by the cards the filter finds.
    void sorgula();
    // "<< Ürün Seç": adds the current result row to the document.
    void urunSec();

    // What a pick does instead of adding a document line (the stock count counts the card):
    // the card with its prices and the typed quantity and amount.
    using PickHandler =
        std::function<void(const documents::LineStock& stock, const db::Decimal& quantity,
                           const std::optional<db::Decimal>& amount)>;
    void setPickHandler(PickHandler handler) { m_pickHandler = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addTextFilter(const char* objectName, int maxLength);
    QPushButton* addButton(const char* objectName, const QString& caption,
                           void (TFrm_Stok_Sec::*command)());
    void setUpGrid();
    void keepTenRowsInSight();
    void fillGroups();
    void clearOrdering();
    bool hasCurrentRow() const;
    qint64 currentStokId() const;
    void urunKartiIncele();
    void yeni();
    void depoDurum();
    void resim();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    // The group list and the result; both read in the list transaction.
    db::Dataset m_groups;
    db::Dataset m_result;
    // Enter in a filter editor searches; a refused search leaves the result closed.
    ui::ListScreenFrame m_frame;

    QLineEdit* m_stokKodu = nullptr;
    QLineEdit* m_stokAdi = nullptr;
    QComboBox* m_grup = nullptr;
    QRadioButton* m_byCode = nullptr;
    QRadioButton* m_byName = nullptr;
    QButtonGroup* m_sirala = nullptr;
    QLineEdit* m_ozelAlan1 = nullptr;
    QLineEdit* m_ozelAlan2 = nullptr;
    QLineEdit* m_ozelAlan3 = nullptr;
    QLineEdit* m_marka = nullptr;
    QLineEdit* m_model = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLineEdit* m_miktar = nullptr;
    QLineEdit* m_tutar = nullptr;
    PickHandler m_pickHandler;
};
