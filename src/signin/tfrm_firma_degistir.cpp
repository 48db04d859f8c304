#include "signin/tfrm_firma_degistir.h"

#include "data/paths.h"
#include "data/session_identity.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset.h"
#include "signin/sign_in_check.h"
#include "signin/sign_in_form.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString idField = QStringLiteral("ID");

QVariant currentId(const db::Dataset& dataset) {
    return dataset.isOpen() && !dataset.isEmpty() ? dataset.value(idField) : QVariant();
}

void locateBack(db::Dataset& dataset, const QVariant& id) {
    if (!id.isNull() && dataset.isOpen())
        dataset.locate(idField, id);
}

} // namespace

TFrm_Firma_Degistir::TFrm_Firma_Degistir(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                         QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_form(new signin::SignInForm(*this, QStringLiteral("Kullanıcı Adı :"))) {
    setObjectName(QStringLiteral("TFrm_Firma_Degistir"));

    auto* group = new QGroupBox(QStringLiteral(" Kullanıcı Girişi "), this);
    group->setObjectName(QStringLiteral("signInGroup"));
    auto* fields = new QGridLayout(group);
    fields->setHorizontalSpacing(10);
    m_form->addFields(*fields, 0);
    fields->setColumnStretch(1, 1);
    // The fields were created with the dialog as parent; the layout moves them into the
    // group.

    auto* buttons = new QHBoxLayout;
    m_form->addButtons(*buttons);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    page->setSpacing(12);
    page->addWidget(group);
    page->addLayout(buttons);

    setTabOrder(&m_form->companyChoice(), &m_form->userName());
    setTabOrder(&m_form->userName(), &m_form->password());
    setTabOrder(&m_form->password(), &m_form->okButton());
    setTabOrder(&m_form->okButton(), &m_form->cancelButton());
    m_form->companyChoice().setFocus();

    connect(m_form, &signin::SignInForm::signInRequested, this, &TFrm_Firma_Degistir::signIn);
    connect(&m_form->cancelButton(), &QPushButton::clicked, this, &TFrm_Firma_Degistir::cancel);

    signin::SignInForm::shapeWindow(*this, QStringLiteral("Firma Değiştir"));
}

TFrm_Firma_Degistir::~TFrm_Firma_Degistir() = default;

void TFrm_Firma_Degistir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    signin::SignInForm::centreOnScreen(*this);
    prepareOnShow();
}

void TFrm_Firma_Degistir::prepareOnShow() {
    m_databaseFolder = data::readDatabaseFolder(data::settingsFolder());
    m_companyId = currentId(m_master.Tbl_Firmalar);
    m_userId = currentId(m_master.Tbl_Kullanicilar);
    QComboBox& companies = m_form->companyChoice();
    companies.clear();
    signin::SignInForm::showingErrors([&] {
        db::Dataset& list = m_master.Tbl_Firmalar;
        if (!list.isOpen())
            list.open();
        // A full re-read returns to the active company: filling the choice does not move it.
        list.fullRefresh();
        companies.addItems(signin::companyCodes(list));
    });
    // Nothing is remembered here: the fields start empty.
    companies.setEditText(QString());
}

void TFrm_Firma_Degistir::signIn() {
    signin::SignInOutcome outcome = signin::SignInOutcome::UnknownCompany;
    if (!signin::SignInForm::showingErrors([&] {
            outcome = signin::checkSignIn(m_master, m_form->companyChoice().currentText(),
                                          m_form->userName().text(), m_form->password().text());
        }) ||
        !m_form->settle(outcome))
        return;
    // Reopening the connection ends the company transactions: nothing of the previous
    // company is pending, since no other company screen is open over the main window. A
    // file that cannot be opened leaves the connection closed and this screen open, to try
    // another company or to go back with "İptal".
    data::setProgramSession(m_form->userName().text());
    if (!signin::SignInForm::showingErrors([&] {
            m_company.openCompany(m_databaseFolder,
                                  m_master.Tbl_Firmalar.text(QStringLiteral("DATA_YOL")));
            m_company.openSettingsAndApplyFormats();
        }))
        return;
    QDialog::accept();
}

void TFrm_Firma_Degistir::cancel() {
    // A failed attempt left the two lists wherever its locates went; the active company and
    // the signed-in user go back to the rows they were on when the screen opened. The
    // company connection is not touched.
    if (!signin::SignInForm::showingErrors([&] {
            locateBack(m_master.Tbl_Firmalar, m_companyId);
            locateBack(m_master.Tbl_Kullanicilar, m_userId);
        }))
        return;
    QDialog::reject();
}
