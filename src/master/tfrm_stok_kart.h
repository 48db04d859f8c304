#pragma once

#include "data/number_format.h"
#include "master/card_mode.h"

#include <QDialog>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace db {
class Dataset;
}

namespace ui {
class DataGrid;
class DbImageEdit;
class DbNumberEdit;
class DbRichEdit;
} // namespace ui

// The stock card: one product with its codes, classification, prices, limits, extra
// barcodes, picture and notes. It edits the shared company.Tbl_Stok_Kart and its detail
// Tbl_Stok_Barkod inside Tr_Edit1, which the opener has prepared (a new empty card posted,
// one card selected, or a copy); every change goes to the database at once and becomes
// permanent only through "Kaydet", while "İptal" rolls Tr_Edit1 back. The window has no
// close box and ignores Esc. In inspect mode the opener has made both datasets refuse
// changes of existing rows; "Yeni" and "Kaydet" are disabled and the card gives the
// datasets their permission back when it closes.
class TFrm_Stok_Kart : public QDialog {
    Q_OBJECT
public:
    TFrm_Stok_Kart(TFrm_DataModule_Firma& master, TFrm_DataModule& company, master::CardMode mode,
                   QWidget* parent = nullptr);
    ~TFrm_Stok_Kart() override;

    master::CardMode mode() const { return m_mode; }
    QTabWidget* pages() const { return m_pages; }
    ui::DataGrid* barcodeGrid() const { return m_barcodeGrid; }
    ui::DbImageEdit* picture() const { return m_picture; }
    ui::DbRichEdit* notes() const { return m_notes; }
    // The editors of the first two pages in keyboard order.
    const std::vector<QWidget*>& fieldOrder() const { return m_fieldOrder; }
    // The check boxes of what the card's lines follow, after those editors.
    const std::vector<QWidget*>& trackingSwitches() const { return m_trackingSwitches; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Page building (tfrm_stok_kart_pages.cpp).
    QWidget* buildGeneralPage();
    QWidget* buildOtherPage();
    QWidget* buildBarcodePage();
    QWidget* buildPicturePage();
    QWidget* buildNotesPage();
    QWidget* buildButtonBar();
    void addRow(QGridLayout& grid, const QString& caption, QWidget* editor,
                QWidget* beside = nullptr);
    QWidget* textEditor(const char* field);
    QWidget* numberEditor(const char* field, const data::NumberFormat* format);
    QWidget* checkEditor(const char* field, const QString& caption);
    QWidget* lookupEditor(const char* field, db::Dataset& list, const char* keyField,
                          const char* displayField);
    QToolButton* listButton(const char* objectName,
                            void (*show)(TFrm_DataModule_Firma&, TFrm_DataModule&, QWidget*));
    QPushButton* commandButton(const char* objectName, const QString& caption,
                               void (TFrm_Stok_Kart::*command)());

    // Commands.
    void otomatikBarkod();
    void ekBarkodOlustur();
    void barkodEkle();
    void barkodSil();
    void yeni();
    void depoDurum();
    void kaydet();
    void iptal();

    // Writes what is still being typed in a number editor or a grid cell into its row.
    void commitEditors();
    // Closes a grid cell being edited without writing it.
    void discardGridEdit();
    db::Dataset& card() const;
    db::Dataset& barcodes() const;

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    master::CardMode m_mode;
    // The weight is shown with four decimals whatever the company's quantity setting.
    data::NumberFormat m_agirlikFormat{data::NumberFormat::quantityMaxDecimals, 4};

    QTabWidget* m_pages = nullptr;
    QWidget* m_stokKodu = nullptr;
    ui::DataGrid* m_barcodeGrid = nullptr;
    ui::DbImageEdit* m_picture = nullptr;
    ui::DbRichEdit* m_notes = nullptr;
    QPushButton* m_yeni = nullptr;
    QPushButton* m_kaydet = nullptr;
    std::vector<QWidget*> m_fieldOrder;
    std::vector<QWidget*> m_trackingSwitches; // "Lot Takibi", "Son Kullanma Takibi"
    std::vector<ui::DbNumberEdit*> m_numberEditors;
    bool m_shownOnce = false;
};
