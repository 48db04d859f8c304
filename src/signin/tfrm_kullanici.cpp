/*
 * Lists the master database's users on one tab and edits the current user on the other, with both
 * tabs bound to Tbl_Kullanici of the master data module. "Kullanıcı Ekle" posts a new row at once,
 * "Kullanıcı Değiştir" only switches the mode, and "Kullanıcı Sil" removes the row. All of these
 * stay inside IBTransaction until Kaydet commits them or Vazgeç rolls them back, and either way
 * the table is then fully re-read. setMode alone enables the buttons, grid and list and picks the
 * tab, so each action ends by calling it. Kapat will not leave an empty user table, and it asks
 * about a pending row or deletion before it closes the dataset.
 */
#include "signin/tfrm_kullanici.h"

#include "data/messages.h"
#include "data/password_hash.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/statement.h"
#include "db/value_compare.h"
#include "signin/admin_screen_frame.h"
#include "signin/company_user_list_view.h"
#include "signin/property_grid.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Column names of the user table, shared by the list, the property grid and the reads in kaydet
// and isSignedInUser.
const QString id = QStringLiteral("ID");
const QString kullaniciAdi = QStringLiteral("KULLANICI_ADI");
const QString sifre = QStringLiteral("SIFRE");

void showInformation(const QString& text) {
    data::showMessage(
        {QStringLiteral("Bilgi"), text, data::MessageIcon::Information, data::MessageButtons::Ok});
}

// The list shows that a password is stored, never the stored text (a hash) nor its length.
QString maskedPassword(const QVariant& stored) {
    // A null value and an empty string both give an empty cell, so a user without a password shows
    // a blank.
    return stored.toString().isEmpty() ? QString() : QString(8, QChar(0x2022));
}

} // namespace

// The pages are built first because they create the buttons connected below. setMode comes after
// buildAdminFrame because it switches m_pages.
TFrm_Kullanici::TFrm_Kullanici(TFrm_DataModule_Firma& master, TFrm_DataModule& /*company*/,
                               QWidget* parent)
    : QDialog(parent)
    , m_master(master) {
    m_listPage = createListPage();
    m_definitionPage = createDefinitionPage();
    m_kapat = signin::adminButton(QStringLiteral("Kapat"), QStringLiteral("btnKapat"), this);
    m_pages = signin::buildAdminFrame(*this, QStringLiteral("Frm_Kullanici"),
                                      QStringLiteral("Kullanıcı Bilgisi"), m_listPage,
                                      QStringLiteral("Kullanıcı Listesi"), m_definitionPage,
                                      QStringLiteral("Kullanıcı Tanımları"), m_kapat);

    connect(m_kullaniciEkle, &QPushButton::clicked, this, &TFrm_Kullanici::kullaniciEkle);
    connect(m_kullaniciDegistir, &QPushButton::clicked, this, &TFrm_Kullanici::kullaniciDegistir);
    connect(m_kullaniciSil, &QPushButton::clicked, this, &TFrm_Kullanici::kullaniciSil);
    // The lambda drops kaydet's result: a refused save just leaves the mode as it was.
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(m_vazgec, &QPushButton::clicked, this, &TFrm_Kullanici::vazgec);
    connect(m_kapat, &QPushButton::clicked, this, &TFrm_Kullanici::kapat);

    setFixedSize(540, 440);
    // Starts with the grid, Kaydet and Vazgeç disabled and the list tab shown.
    setMode(Mode::Browsing);

    // Closing before opening forces a fresh read even if the table was left open, so the list
    // starts on current rows.
    db::Dataset& users = m_master.Tbl_Kullanici;
    users.close();
    users.open();
}

TFrm_Kullanici::~TFrm_Kullanici() = default;

// Creates the three list buttons as well; the constructor connects them only after this returns.
QWidget* TFrm_Kullanici::createListPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabKullaniciListesi"));
    m_kullaniciEkle = signin::adminButton(QStringLiteral("Kullanıcı Ekle"),
                                          QStringLiteral("btnKullaniciEkle"), page);
    m_kullaniciDegistir = signin::adminButton(QStringLiteral("Kullanıcı Değiştir"),
                                              QStringLiteral("btnKullaniciDegistir"), page);
    m_kullaniciSil = signin::adminButton(QStringLiteral("Kullanıcı Sil"),
                                         QStringLiteral("btnKullaniciSil"), page);
    // The list reads Tbl_Kullanici directly. The third element of each column is empty for the
    // name and routes the password cell through maskedPassword.
    m_list = new signin::CompanyUserListView(m_master.Tbl_Kullanici,
                                             {{kullaniciAdi, QStringLiteral("Kullanıcı Adı"), {}},
                                              {sifre, QStringLiteral("Şifre"), maskedPassword}},
                                             page);
    m_list->setObjectName(QStringLiteral("gridKullaniciListesi"));
    // Every second row in the pale colour of tool tips.
    m_list->setAlternatingRowColors(true);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::AlternateBase, palette.color(QPalette::ToolTipBase));
    m_list->setPalette(palette);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_kullaniciEkle);
    buttons->addWidget(m_kullaniciDegistir);
    buttons->addWidget(m_kullaniciSil);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    // A stretch factor of 1 gives the list all the height the button row leaves.
    layout->addWidget(m_list, 1);
    return page;
}

// The property grid is bound to the same dataset as the list, so it shows and edits whatever row
// is current there.
QWidget* TFrm_Kullanici::createDefinitionPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabKullaniciTanimlari"));
    m_kaydet = signin::adminButton(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"), page);
    m_vazgec = signin::adminButton(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"), page);

    m_grid = new signin::PropertyGrid(m_master.Tbl_Kullanici, page);
    m_grid->setObjectName(QStringLiteral("propertyGrid"));
    signin::PropertyGrid& grid = *m_grid;
    grid.addTextRow(QStringLiteral("Kullanıcı Adı"), kullaniciAdi);
    // Only this editor is kept, because kaydet reads the typed password from it rather than from
    // the dataset.
    m_password = grid.addSecretRow(QStringLiteral("Şifre"), sifre);
    grid.addCheckRow(QStringLiteral("Ekle"), QStringLiteral("EKLE"));
    grid.addCheckRow(QStringLiteral("Değiştir"), QStringLiteral("DEGISTIR"));
    grid.addCheckRow(QStringLiteral("Sil"), QStringLiteral("SIL"));
    grid.addCheckRow(QStringLiteral("İncele"), QStringLiteral("INCELE"));
    // Its choices are filled by fillCompanyChoice each time the dialog is shown.
    grid.addLookupRow(QStringLiteral("Çalışılacak Şirket"), QStringLiteral("SIRKET_SEC"));
    grid.addCheckRow(QStringLiteral("Yönetici"), QStringLiteral("YONETICI"));

    // "Yönetici" opens the administration entries only; the other rights are separate.
    auto* note =
        new QLabel(QStringLiteral("Uyarı : Tam erişim için \"Yönetici\" ile birlikte tüm yetkileri "
                                  "işaretleyiniz."),
                   page);
    note->setObjectName(QStringLiteral("lblUyari"));
    note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_kaydet);
    buttons->addWidget(m_vazgec);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(note);
    return page;
}

// Every showing returns to the list tab and rebuilds the company choices, so companies added since
// the last showing appear.
void TFrm_Kullanici::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_pages->setCurrentWidget(m_listPage);
    fillCompanyChoice();
    m_list->setFocus();
}

// Each item is built from FIRMA_KODU, ID and UNVANI in that order. The leading all-empty item lets
// the choice be left blank.
void TFrm_Kullanici::fillCompanyChoice() {
    // A query of its own: reading the company list through Tbl_Firmalar would move the
    // active company.
    std::vector<signin::PropertyGrid::LookupItem> items{{QString(), QVariant(), QString()}};
    // Runs on the master transaction, so it also sees companies written but not yet committed in
    // it.
    db::Statement companies(m_master.IBTransaction,
                            QStringLiteral("select ID, FIRMA_KODU, UNVANI from FIRMA_TANIM"));
    companies.open();
    while (companies.fetch())
        items.push_back(
            {companies.value(1).toString(), companies.value(0), companies.value(2).toString()});
    m_grid->setLookupItems(QStringLiteral("SIRKET_SEC"), items);
}

// Editing and browsing controls never work together: in Adding or Changing only the grid, Kaydet
// and Vazgeç respond, so an edit can end only through kaydet or vazgec.
void TFrm_Kullanici::setMode(Mode mode) {
    m_mode = mode;
    const bool editing = mode != Mode::Browsing;
    m_grid->setEnabled(editing);
    m_kaydet->setEnabled(editing);
    m_vazgec->setEnabled(editing);
    m_kapat->setEnabled(!editing);
    m_kullaniciEkle->setEnabled(!editing);
    m_kullaniciDegistir->setEnabled(!editing);
    m_kullaniciSil->setEnabled(!editing);
    // The list would move to another user under the one being edited.
    m_list->setEnabled(!editing);
    // Every mode change also shows the matching page.
    m_pages->setCurrentWidget(editing ? m_definitionPage : m_listPage);
}

// Compares the ID of the signed-in row with that of the list's current row. The result is false
// when the sign-in dataset is closed or either dataset has no current row.
bool TFrm_Kullanici::isSignedInUser() const {
    const db::Dataset& signedIn = m_master.Tbl_Kullanicilar;
    const db::Dataset& users = m_master.Tbl_Kullanici;
    return signedIn.isOpen() && signedIn.currentRow() >= 0 && users.currentRow() >= 0 &&
           db::sameValue(signedIn.value(id), users.value(id));
}

void TFrm_Kullanici::kullaniciEkle() {
    db::Dataset& users = m_master.Tbl_Kullanici;
    // Written at once with its key from the generator: no name, no password, not an
    // administrator and the other rights empty.
    users.insert();
    // If setting the value or posting throws, the guard cancels the insert so the dataset is not
    // left in insert state; after a successful post it is dismissed.
    auto dropInsert = qScopeGuard([&users] { users.cancel(); });
    users.setValue(QStringLiteral("YONETICI"), QStringLiteral("False"));
    users.post();
    dropInsert.dismiss();
    // The row already exists in the master transaction, so Vazgeç takes it back through the
    // rollback.
    setMode(Mode::Adding);
    m_grid->focusRow(kullaniciAdi);
}

void TFrm_Kullanici::kullaniciDegistir() {
    // Changing needs a current row; with an empty table it only informs.
    if (m_master.Tbl_Kullanici.isEmpty()) {
        showInformation(QStringLiteral("Değiştirilecek kullanici kaydı bulunamadı !"));
        return;
    }
    setMode(Mode::Changing);
    m_grid->focusRow(kullaniciAdi);
}

void TFrm_Kullanici::kullaniciSil() {
    db::Dataset& users = m_master.Tbl_Kullanici;
    if (users.isEmpty()) {
        showInformation(QStringLiteral("Silinecek kullanıcı kaydı bulunamadı !"));
        return;
    }
    // Every rights check reads the signed-in user's row; without it the session would
    // fall to whichever user the list re-read lands on.
    if (isSignedInUser()) {
        data::showMessage({QStringLiteral("Uyarı"),
                           QStringLiteral("Oturum açmış olan kullanıcı silinemez !"),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    const data::MessageAnswer answer = data::showMessage(
        {QStringLiteral("Bilgi"), QStringLiteral("Kullanıcı kaydını silmek istiyor musunuz ?"),
         data::MessageIcon::Warning, data::MessageButtons::YesNo});
    // Any answer other than Yes leaves the row untouched.
    if (answer != data::MessageAnswer::Yes)
        return;
    // The deletion is written into the open transaction. Since the mode stays Browsing, the flag
    // is the only trace that makes kapat ask about it.
    users.remove();
    m_unsavedDeletion = true;
}

// Checks the name and password, writes a newly typed password as a hash, posts, then commits and
// re-reads. When refused it returns false and leaves the mode and row as they were.
bool TFrm_Kullanici::kaydet() {
    db::Dataset& users = m_master.Tbl_Kullanici;
    // A name made only of whitespace counts as empty.
    if (users.text(kullaniciAdi).trimmed().isEmpty()) {
        signin::showPlainMessage(QStringLiteral("Kullanıcı Adı boş bırakılmaz"));
        return false;
    }
    // A password typed now replaces the stored one; none typed keeps it.
    const QString typed = m_password->text();
    // A new row from Kullanıcı Ekle has no stored password, so saving it with an empty field is
    // refused. An existing user whose hash is stored may leave the field empty.
    if (typed.isEmpty() && users.text(sifre).isEmpty()) {
        signin::showPlainMessage(QStringLiteral("Şifre boş bırakılmaz"));
        return false;
    }
    if (!typed.isEmpty()) {
        users.edit();
        users.setValue(sifre, data::hashPassword(typed));
    }
    // Posted even without a new password, so the grid's other edits reach the table before the
    // commit.
    users.post();
    commitAndReread();
    setMode(Mode::Browsing);
    return true;
}

void TFrm_Kullanici::vazgec() {
    // The unposted edit of the current row is dropped before the transaction is rolled back and
    // the table re-read.
    m_master.Tbl_Kullanici.cancel();
    rollBackAndReread();
    setMode(Mode::Browsing);
}

void TFrm_Kullanici::kapat() {
    db::Dataset& users = m_master.Tbl_Kullanici;
    if (users.isEmpty()) {
        // Nobody could sign in any more.
        signin::showPlainMessage(QStringLiteral("Kullanıcı Ekleyeniz"));
        return;
    }
    // A row still in insert or edit state, or a deletion not yet committed, is what makes the
    // dialog ask.
    const bool pendingRow = users.state() != db::Dataset::State::Browse;
    if (pendingRow || m_unsavedDeletion) {
        const data::MessageAnswer answer = data::showMessage(
            {QStringLiteral("Onay"),
             QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
             data::MessageIcon::Information, data::MessageButtons::YesNo});
        if (answer == data::MessageAnswer::Yes) {
            // With a pending row, kaydet does the commit itself, and if kaydet refuses the dialog
            // stays open. A lone deletion needs only the commit.
            if (pendingRow) {
                if (!kaydet())
                    return;
            } else {
                commitAndReread();
            }
        } else {
            // On No, the pending row is cancelled and the whole transaction rolled back, deletions
            // included.
            users.cancel();
            rollBackAndReread();
        }
    }
    // Closed before accept; the next dialog reopens the table in its constructor.
    users.close();
    accept();
}

void TFrm_Kullanici::commitAndReread() {
    // commitRetaining makes the changes permanent but keeps the transaction open, so the datasets
    // running on it stay usable.
    m_master.IBTransaction.commitRetaining();
    // The deletion is now committed, so kapat must no longer ask about it.
    m_unsavedDeletion = false;
    m_master.Tbl_Kullanici.fullRefresh();
    // Both stay on their rows: the signed-in user's own changed rights count at once.
    if (m_master.Tbl_Kullanicilar.isOpen())
        m_master.Tbl_Kullanicilar.fullRefresh();
}

void TFrm_Kullanici::rollBackAndReread() {
    // Also takes back a user "Kullanıcı Ekle" wrote and deletions not yet saved.
    m_master.IBTransaction.rollbackRetaining();
    m_unsavedDeletion = false;
    m_master.Tbl_Kullanici.fullRefresh();
}
