#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TFrm_DataModule;

namespace ui {
class DbDateEdit;
class DbLookupCombo;
class DbTextEdit;
class DbTimeEdit;
} // namespace ui

namespace documents {

class DirectionBanner;
class DirectionCombo;

// The header block of the document entry screen's first page: date and time, number,
// account, operation type, place of use, direction, warehouse and - on a transfer - the
// destination warehouse, each bound to Tbl_Islem, with the small buttons that open the
// account card and the definition lists, the direction banner and the transfer panel.
// It only shows and writes the header's fields; what a chosen value sets off beyond that
// (posting, copying into the lines, the small buttons' screens) is the screen's.
class IslemHeaderPanel : public QWidget {
    Q_OBJECT
public:
    IslemHeaderPanel(TFrm_DataModule& company, QWidget* parent = nullptr);

    // A transfer shows "Çıkış Depo :", "Giriş Depo :" and the "DEPO TRANSFER" panel and
    // hides the direction and its banner; any other document the reverse.
    void applyTransferLayout(bool transfer);
    // Only an administrator changes the date and time of a document.
    void setDateAndTimeEnabled(bool enabled);

    ui::DbDateEdit* dateEditor() const { return m_tarih; }
    ui::DbTimeEdit* timeEditor() const { return m_saat; }
    ui::DbLookupCombo* warehouseEditor() const { return m_depo; }
    ui::DbLookupCombo* destinationEditor() const { return m_girisDepo; }

    QPushButton* accountButton() const { return m_cariEkle; }
    QPushButton* warehouseButton() const { return m_depoEkle; }
    QPushButton* operationTypeButton() const { return m_islemTipiEkle; }
    QPushButton* placeOfUseButton() const { return m_sarfYeriEkle; }

signals:
    // The user chose an operation type.
    void operationTypeChosen();
    // The user chose a value of a header field that every line carries as well
    // (DEPO_ID, SARF_ID, TRANSFER_DEPO, GIRIS_CIKIS).
    void lineFieldChosen(const QString& field);

private:
    ui::DbLookupCombo* lookup(const char* objectName, const QString& field);
    QPushButton* smallButton(const char* objectName, const QString& toolTip);

    TFrm_DataModule& m_company;
    ui::DbDateEdit* m_tarih = nullptr;
    ui::DbTimeEdit* m_saat = nullptr;
    ui::DbTextEdit* m_evrakNo = nullptr;
    ui::DbLookupCombo* m_cari = nullptr;
    ui::DbLookupCombo* m_islemTipi = nullptr;
    ui::DbLookupCombo* m_sarfYeri = nullptr;
    DirectionCombo* m_girisCikis = nullptr;
    ui::DbLookupCombo* m_depo = nullptr;
    ui::DbLookupCombo* m_girisDepo = nullptr;
    QLabel* m_girisCikisLabel = nullptr;
    QLabel* m_depoLabel = nullptr;
    QLabel* m_girisDepoLabel = nullptr;
    DirectionBanner* m_banner = nullptr;
    QLabel* m_transferPanel = nullptr;
    QPushButton* m_cariEkle = nullptr;
    QPushButton* m_depoEkle = nullptr;
    QPushButton* m_islemTipiEkle = nullptr;
    QPushButton* m_sarfYeriEkle = nullptr;
};

} // namespace documents
