#pragma once

#include "db/dataset.h"
#include "master/card_commands.h"
#include "master/stock_list_query.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// The stock list "Ürünler": finds stock cards by the filters above the grid and shows each
// with its receipts, issues and balance, summed from the document lines by the list's own
// statement. From here cards are created, copied, changed, inspected and deleted, and a
// card's warehouse balances and picture are shown.
//
// The list is read only, in Tr_List; it stays closed until the first search. While the
// screen lives it is the registered stock list, so a card saved anywhere re-reads it. The
// grid's layout is kept in "\Ayarlar\Stok": restored when the screen shows, saved when it
// closes, both skipped while Shift is held.
class TFrm_Stok_Liste : public QDialog {
    Q_OBJECT
public:
    TFrm_Stok_Liste(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                    QWidget* parent = nullptr);
    ~TFrm_Stok_Liste() override;

    static QString layoutFileName();

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    db::Dataset& dataset() { return Tbl_Stok_Liste; }
    // The filter record as the editors hold it now.
    master::StockListFilter filter() const;

    // How "Ürün Hareket" opens the movement list for the current card's code and name; the
    // movement list belongs to the documents, which the caller knows and this screen not.
    using MovementOpener = std::function<void(const QString& stokKodu, const QString& stokAdi)>;
    void setMovementOpener(MovementOpener opener) { m_movementOpener = std::move(opener); }
    // How "Excel'den Aktar" opens the stock import over this screen once the "Ekle" right is
    // proven; the import screens stand above the cards (they write them), so the caller
    // hands it in. Without one the button does nothing.
    using ImportOpener = std::function<void(QWidget* parent)>;
    void setImportOpener(ImportOpener opener) { m_importOpener = std::move(opener); }

private:
    QWidget* buildFilters();
    QWidget* buildCommands();
    void buildGrid();
    void setKeyboardOrder();
    void fillGroups();

    // The commands.
    void sorgula();
    master::CardCommandTarget cardCommandTarget();
    void yeni();
    void kopyala();
    void duzenle();
    void incele();
    void sil();
    void depoStokDurum();
    void resim();
    void urunHareket();
    void barkodYazdir();

    qint64 currentCardId() const;

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    db::Dataset Tbl_Stok_Liste;
    db::Dataset m_groups; // the product groups offered by "Grup Adı"
    // Esc closes the window wherever the focus is; Enter in a filter searches.
    ui::ListScreenFrame m_frame;

    QLineEdit* m_stokKodu = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLineEdit* m_stokAdi = nullptr;
    QComboBox* m_grup = nullptr;
    QLineEdit* m_marka = nullptr;
    QLineEdit* m_raf = nullptr;
    QLineEdit* m_ozelAlan1 = nullptr;
    QLineEdit* m_ozelAlan2 = nullptr;
    QLineEdit* m_ozelAlan3 = nullptr;
    QLineEdit* m_model = nullptr;
    QComboBox* m_sirala = nullptr;
    QCheckBox* m_diger = nullptr;
    QCheckBox* m_lotBazinda = nullptr; // in a company that follows lots only
    QPushButton* m_sorgula = nullptr;
    QPushButton* m_exceldenAktar = nullptr;
    QPushButton* m_barkodYazdir = nullptr;
    MovementOpener m_movementOpener;
    ImportOpener m_importOpener;
};
