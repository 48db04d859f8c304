#pragma once

#include "db/dataset.h"
#include "reports/labels/label_search_query.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFrm_DataModule;

namespace ui {
class DataGrid;
}

// The label screen "Barkod Yazdır": stock cards are searched on the page "Ürün Listesi" and
// put into the label queue (BARKOD2, the company data module's Tbl_Barkod), which the page
// "Barkod Yazdır" shows with its copies and free texts for the label templates.
//
// The queue is a table, so it survives between runs until the user empties it; every add
// and remove is committed at once, and so is each edit of a queue row when the row is left.
// The product list is read in Tr_List and closed with the screen; the queue stays open in
// the data module.
class TFrm_Barkod_Yazdir : public QDialog {
    Q_OBJECT
public:
    enum Page { UrunListesi = 0, BarkodYazdir = 1 };

    explicit TFrm_Barkod_Yazdir(TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Barkod_Yazdir() override;

    ui::DataGrid* productGrid() const { return &m_frame.grid(); }
    ui::DataGrid* queueGrid() const { return m_queueGrid; }
    db::Dataset& productList() { return Tbl_Stok_Liste; }
    QTabWidget* pages() const { return m_pages; }
    // The search record as the editors hold it now.
    reports::LabelSearch search() const;

    // Queues the lines of a saved document (copies = quantity rounded up) and tells how
    // many lines had nothing to label; the queue page is shown after.
    void queueDocument(qint64 islemId);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildProductPage();
    QWidget* buildSearch(QWidget& page);
    QWidget* buildQueuePage();
    void buildProductGrid();
    void buildQueueGrid(QWidget& page);
    void fillCategories();
    void clearOrdering();

    // The commands.
    void sorgula();
    void seciliUrunuAktar();
    void tumUrunleriAktar();
    void belgedenAktar();
    void seciliUrunuSil();
    void tumUrunleriSil();
    void kayitAra();
    void filtrelemeIptal();
    void siralamaIptal();
    void excelAktar();
    // The template screen over the queue: the place of the label templates.
    void barkodEtiketYazdir();

    bool hasProducts() const;
    void postQueueEdit();
    void transferDone();

    TFrm_DataModule& m_company;
    db::Dataset Tbl_Stok_Liste;
    db::Dataset Tbl_Kategori;
    ui::ListScreenFrame m_frame; // after the list it shows

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLineEdit* m_urunAdi = nullptr;
    QComboBox* m_kategori = nullptr;
    QButtonGroup* m_sirala = nullptr;
    ui::DataGrid* m_queueGrid = nullptr;
    QMetaObject::Connection m_commitQueueEdits;
};
