/*
 * Edits the company rows of the master database on two pages of one frame: a list for browsing and
 * a property grid for one row, both bound to the same dataset, Tbl_Firma_Tanim. setMode switches
 * between the pages and enables either the list buttons or the edit buttons, so the list cannot
 * move while a row is being edited. "Firma Ekle" posts an empty row at once and "Firma Değiştir"
 * edits the current row. kaydet makes the changes permanent with commitRetaining, first creating a
 * data file for a new row, and vazgec undoes them with rollbackRetaining. kapat offers to save
 * pending edits, then closes the dataset and accepts.
 */
#include "signin/tfrm_firma_tanimlari.h"

#include "data/company_data_file.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule_firma.h"
#include "signin/admin_screen_frame.h"
#include "signin/company_gsm_mask.h"
#include "signin/company_user_list_view.h"
#include "signin/property_grid.h"
#include "ui/message_box_sink.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Used by more than one method: kaydet refuses a blank company code, and on a new company it
// writes the new data file's base name into DATA_YOL.
const QString firmaKodu = QStringLiteral("FIRMA_KODU");
const QString dataYol = QStringLiteral("DATA_YOL");

} // namespace

TFrm_Firma_Tanimlari::TFrm_Firma_Tanimlari(TFrm_DataModule_Firma& master,
                                           TFrm_DataModule& /*company*/, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_clock([] { return QDateTime::currentDateTime(); }) {
    // The pages come first so buildAdminFrame can place them, and they assign the button and grid
    // pointers that the connects and setMode below dereference.
    m_listPage = createListPage();
    m_definitionPage = createDefinitionPage();
    m_kapat = signin::adminButton(QStringLiteral("Kapat"), QStringLiteral("btnKapat"), this);
    m_pages = signin::buildAdminFrame(*this, QStringLiteral("Frm_Firma_Tanimlari"),
                                      QStringLiteral("Firma Bilgisi"), m_listPage,
                                      QStringLiteral("Firma Listesi"), m_definitionPage,
                                      QStringLiteral("Firma Tanımları"), m_kapat);

    connect(m_firmaEkle, &QPushButton::clicked, this, &TFrm_Firma_Tanimlari::firmaEkle);
    connect(m_firmaDegistir, &QPushButton::clicked, this, &TFrm_Firma_Tanimlari::firmaDegistir);
    // The lambda drops kaydet's bool result, which only kapat uses.
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(m_vazgec, &QPushButton::clicked, this, &TFrm_Firma_Tanimlari::vazgec);
    connect(m_kapat, &QPushButton::clicked, this, &TFrm_Firma_Tanimlari::kapat);

    setFixedSize(560, 560);
    // Runs last because it touches the grid, every button and m_pages, all of which are assigned
    // above.
    setMode(Mode::Browsing);

    db::Dataset& companies = m_master.Tbl_Firma_Tanim;
    // Closing first makes open re-read the rows even when the dataset was already open.
    companies.close();
    companies.open();
}

TFrm_Firma_Tanimlari::~TFrm_Firma_Tanimlari() = default;

QWidget* TFrm_Firma_Tanimlari::createListPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabFirmaListesi"));
    m_firmaEkle =
        signin::adminButton(QStringLiteral("Firma Ekle"), QStringLiteral("btnFirmaEkle"), page);
    m_firmaDegistir = signin::adminButton(QStringLiteral("Firma Değiştir"),
                                          QStringLiteral("btnFirmaDegistir"), page);
    // Bound to the same dataset as the grid, so the row selected in the list is the row the grid
    // shows and edits.
    m_list = new signin::CompanyUserListView(
        m_master.Tbl_Firma_Tanim,
        {{QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu"), {}},
         {QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı"), {}},
         {QStringLiteral("DATA_YOL"), QStringLiteral("Veri Tabanı Adı"), {}}},
        page);
    m_list->setObjectName(QStringLiteral("gridFirmaListesi"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_firmaEkle);
    buttons->addWidget(m_firmaDegistir);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    return page;
}

QWidget* TFrm_Firma_Tanimlari::createDefinitionPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabFirmaTanimlari"));
    m_kaydet = signin::adminButton(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"), page);
    m_vazgec = signin::adminButton(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"), page);

    // Each row below pairs a caption with a field of Tbl_Firma_Tanim; focusRow, setRowHidden and
    // kaydet refer to rows by these field names.
    m_grid = new signin::PropertyGrid(m_master.Tbl_Firma_Tanim, page);
    m_grid->setObjectName(QStringLiteral("propertyGrid"));
    signin::PropertyGrid& grid = *m_grid;
    grid.addTextRow(QStringLiteral("Firma Kodu"), firmaKodu);
    grid.addTextRow(QStringLiteral("Firma Ünvanı"), QStringLiteral("UNVANI"));
    grid.addTextRow(QStringLiteral("Adresi"), QStringLiteral("ADRES_1"));
    grid.addTextRow(QStringLiteral("Adres Devamı"), QStringLiteral("ADRES_2"));
    grid.addTextRow(QStringLiteral("Posta Kodu"), QStringLiteral("POSTA_KODU"));
    grid.addTextRow(QStringLiteral("İlçe"), QStringLiteral("ILCE"));
    grid.addTextRow(QStringLiteral("İl"), QStringLiteral("IL"));
    grid.addTextRow(QStringLiteral("Telefon No"), QStringLiteral("TELEFON_1"));
    grid.addTextRow(QStringLiteral("Telefon No 2"), QStringLiteral("TELEFON_2"));
    grid.addTextRow(QStringLiteral("Faks No"), QStringLiteral("FAKS"));
    grid.addMaskedRow(QStringLiteral("Gsm No"), QStringLiteral("GSM"), signin::gsmInputMask(),
                      signin::gsmStoredValue, signin::gsmEditorText);
    grid.addTextRow(QStringLiteral("Vergi Dairesi"), QStringLiteral("VERGI_DAIRESI"));
    grid.addTextRow(QStringLiteral("Vergi No"), QStringLiteral("VERGI_NO"));
    grid.addTextRow(QStringLiteral("Web Adresi"), QStringLiteral("WEB_ADRESI"));
    grid.addTextRow(QStringLiteral("E-Mail Adresi"), QStringLiteral("EMAIL_ADRESI"));
    grid.addTextRow(QStringLiteral("Banka Adı"), QStringLiteral("OZEL_ALAN_1"));
    grid.addTextRow(QStringLiteral("Banka Şube"), QStringLiteral("OZEL_ALAN_2"));
    grid.addTextRow(QStringLiteral("Şube Kodu"), QStringLiteral("OZEL_ALAN_3"));
    grid.addTextRow(QStringLiteral("Hesap No"), QStringLiteral("OZEL_ALAN_4"));
    grid.addMemoRow(QStringLiteral("Notlar"), QStringLiteral("NOTLAR"));
    // Editable here, but when a new company is saved kaydet overwrites it with the base name of
    // the file it creates.
    grid.addTextRow(QStringLiteral("Veri Tabanı Adı"), dataYol);
    // Kept for the columns of the table, but not offered on this screen.
    for (const QString& hidden : {QStringLiteral("POSTA_KODU"), QStringLiteral("ILCE"),
                                  QStringLiteral("IL"), QStringLiteral("TELEFON_2")})
        grid.setRowHidden(hidden, true);

    // The rule is enforced by kaydet, which refuses a code that trims to empty.
    auto* note = new QLabel(QStringLiteral("Uyarı : Firma Kodunu boş bırakmayınız."), page);
    note->setObjectName(QStringLiteral("lblUyari"));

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

void TFrm_Firma_Tanimlari::setClock(std::function<QDateTime()> clock) {
    // The replacement is called on the next save of a new company, and its time names the data
    // file.
    m_clock = std::move(clock);
}

void TFrm_Firma_Tanimlari::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Read afresh at every showing: the settings file may have been corrected meanwhile.
    m_databaseFolder = data::readDatabaseFolder(data::settingsFolder());
    // Focus goes to the list because a showing always starts in Browsing mode.
    m_list->setFocus();
}

void TFrm_Firma_Tanimlari::setMode(Mode mode) {
    // Adding and Changing both count as editing; they differ only in what kaydet does.
    m_mode = mode;
    const bool editing = mode != Mode::Browsing;
    m_grid->setEnabled(editing);
    m_kaydet->setEnabled(editing);
    m_vazgec->setEnabled(editing);
    m_kapat->setEnabled(!editing);
    m_firmaEkle->setEnabled(!editing);
    m_firmaDegistir->setEnabled(!editing);
    // The list would move to another company under the one being edited.
    m_list->setEnabled(!editing);
    m_pages->setCurrentWidget(editing ? m_definitionPage : m_listPage);
}

void TFrm_Firma_Tanimlari::firmaEkle() {
    db::Dataset& companies = m_master.Tbl_Firma_Tanim;
    // The new row takes its key from the generator and is written at once, empty; the
    // data file is made only when it is saved.
    companies.insert();
    // If post throws, the guard cancels the insert so the dataset is not left half-inserted; once
    // post succeeds the guard is dismissed and the row stays pending in the transaction.
    auto dropInsert = qScopeGuard([&companies] { companies.cancel(); });
    companies.post();
    dropInsert.dismiss();
    // Adding is what makes kaydet create a data file for this row.
    setMode(Mode::Adding);
    m_grid->focusRow(firmaKodu);
}

void TFrm_Firma_Tanimlari::firmaDegistir() {
    // Changing needs a current row for the grid to edit, so an empty table stops here and the mode
    // stays Browsing.
    if (m_master.Tbl_Firma_Tanim.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"),
                           QStringLiteral("Değiştirilecek firma kaydı bulunamadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    setMode(Mode::Changing);
    m_grid->focusRow(firmaKodu);
}

bool TFrm_Firma_Tanimlari::kaydet() {
    db::Dataset& companies = m_master.Tbl_Firma_Tanim;
    // Example: a code of "  " trims to empty, so the save is refused and the mode and the pending
    // row stay as they are.
    if (companies.text(firmaKodu).trimmed().isEmpty()) {
        signin::showPlainMessage(QStringLiteral("Firma Kodu boş bırakılamaz"));
        return false;
    }
    if (m_mode == Mode::Adding) {
        // Without its data file the company could never be entered: when the file cannot
        // be made the row is not saved, and the user may try again or cancel.
        data::CompanyDataFile file;
        try {
            // On failure the message is shown and false is returned; the row posted by "Firma
            // Ekle" stays pending and the mode stays Adding, so the user can try again or use
            // "Vazgeç".
            file = data::createCompanyDataFile(m_databaseFolder, m_clock());
        } catch (const data::CompanyDataFileError& error) {
            data::showMessage({QStringLiteral("Uyarı"), error.message(), data::MessageIcon::Warning,
                               data::MessageButtons::Ok});
            return false;
        }
        // Until the row is saved no row names the file: on a failure it goes again.
        auto removeFile = qScopeGuard([&file] { QFile::remove(file.path); });
        // The guard deletes the file if edit, post or commit throws, and is dismissed only after
        // the commit has made the row that names the file permanent.
        companies.edit();
        companies.setValue(dataYol, file.baseName);
        companies.post();
        // The commit also makes permanent the empty row that "Firma Ekle" posted before.
        m_master.IBTransaction.commitRetaining();
        removeFile.dismiss();
    } else {
        // Posts the grid's edits to the current row; no data file is made, so DATA_YOL keeps
        // whatever the grid holds.
        companies.post();
        m_master.IBTransaction.commitRetaining();
    }
    // Re-reads the rows so the list shows what the database now holds.
    companies.fullRefresh();
    setMode(Mode::Browsing);
    return true;
}

void TFrm_Firma_Tanimlari::vazgec() {
    db::Dataset& companies = m_master.Tbl_Firma_Tanim;
    // cancel drops edits not yet posted, and the rollback drops those already posted.
    companies.cancel();
    // Also takes back the row "Firma Ekle" wrote.
    m_master.IBTransaction.rollbackRetaining();
    // Re-reads the rows so a rolled-back new row disappears from the list.
    companies.fullRefresh();
    setMode(Mode::Browsing);
}

void TFrm_Firma_Tanimlari::kapat() {
    db::Dataset& companies = m_master.Tbl_Firma_Tanim;
    // Any state other than Browse counts as unsaved changes, which triggers the question below.
    if (companies.isOpen() && companies.state() != db::Dataset::State::Browse) {
        const data::MessageAnswer answer = data::showMessage(
            {QStringLiteral("Onay"),
             QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
             data::MessageIcon::Information, data::MessageButtons::YesNo});
        if (answer == data::MessageAnswer::Yes) {
            // Saved as "Kaydet" saves, so a new company gets its data file too.
            if (!kaydet())
                return;
        } else {
            vazgec();
        }
    }
    // The dataset is closed on every way out, so the constructor's close and open start fresh the
    // next time.
    companies.close();
    accept();
}
