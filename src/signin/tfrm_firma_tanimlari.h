#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace signin {
class CompanyUserListView;
class PropertyGrid;
} // namespace signin

// The company definitions ("Firma Bilgisi"): the companies of the master database in a
// list and one company in a property grid. Adding a company also makes its data file, a
// copy of the empty company database named after the moment of saving. Changes are
// written inside the master transaction at once and made permanent by "Kaydet" or undone
// by "Vazgeç". Companies are not deleted here. The window has no close box: it is left
// through "Kapat".
class TFrm_Firma_Tanimlari : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Changing };

    TFrm_Firma_Tanimlari(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                         QWidget* parent = nullptr);
    ~TFrm_Firma_Tanimlari() override;

    // Where the time the new data file is named after comes from (the system clock unless
    // replaced).
    void setClock(std::function<QDateTime()> clock);

    Mode mode() const { return m_mode; }
    // The database folder as read from "Db_Ayar.ini" when the window was shown.
    QString databaseFolder() const { return m_databaseFolder; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createListPage();
    QWidget* createDefinitionPage();

    void firmaEkle();
    void firmaDegistir();
    bool kaydet(); // false when refused: the mode stays
    void vazgec();
    void kapat();

    void setMode(Mode mode);

    TFrm_DataModule_Firma& m_master;
    std::function<QDateTime()> m_clock;
    QString m_databaseFolder;
    Mode m_mode = Mode::Browsing;

    QTabWidget* m_pages = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_definitionPage = nullptr;
    signin::CompanyUserListView* m_list = nullptr;
    signin::PropertyGrid* m_grid = nullptr;
    QPushButton* m_firmaEkle = nullptr;
    QPushButton* m_firmaDegistir = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_vazgec = nullptr;
    QPushButton* m_kapat = nullptr;
};
