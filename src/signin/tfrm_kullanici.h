#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace signin {
class CompanyUserListView;
class PropertyGrid;
} // namespace signin

// The users ("Kullanıcı Bilgisi"): the users of the master database with their rights and
// the one company each may be limited to. Changes are written inside the master
// transaction at once and made permanent by "Kaydet" or undone by "Vazgeç". Passwords are
// stored only as hashes and never shown: the password editor starts empty, and left empty
// on a change it keeps the stored password. Saving re-reads the signed-in user's row, so a
// change of one's own rights counts at once. The window has no close box: it is left
// through "Kapat".
class TFrm_Kullanici : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Changing };

    TFrm_Kullanici(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                   QWidget* parent = nullptr);
    ~TFrm_Kullanici() override;

    Mode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createListPage();
    QWidget* createDefinitionPage();
    void fillCompanyChoice();

    void kullaniciEkle();
    void kullaniciDegistir();
    void kullaniciSil();
    bool kaydet(); // false when refused: the mode stays
    void vazgec();
    void kapat();

    void commitAndReread();
    void rollBackAndReread();
    bool isSignedInUser() const;
    void setMode(Mode mode);

    TFrm_DataModule_Firma& m_master;
    Mode m_mode = Mode::Browsing;
    // A deletion is written at once but stays open in the master transaction until a save
    // or cancel settles it; "Kapat" asks about it rather than leave it undecided.
    bool m_unsavedDeletion = false;

    QTabWidget* m_pages = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_definitionPage = nullptr;
    signin::CompanyUserListView* m_list = nullptr;
    signin::PropertyGrid* m_grid = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_kullaniciEkle = nullptr;
    QPushButton* m_kullaniciDegistir = nullptr;
    QPushButton* m_kullaniciSil = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_vazgec = nullptr;
    QPushButton* m_kapat = nullptr;
};
