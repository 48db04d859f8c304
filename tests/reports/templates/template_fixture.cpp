/*
 * Builds on MasterFixture: a temporary program folder holds the shipped reports, and the company's
 * settings give money two decimals. The helpers write stock cards and label-queue rows, and
 * register the shipped templates, each in its own committed transaction, so committed reads and
 * newly opened screens see them. openScreen sets the template place to 3 before it builds
 * TFrm_Sablon and waits until the screen is the active window. TearDown undoes this in reverse
 * order: screen, place, program folder, then the base fixture.
 */
#include "template_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/templates/template_place.h"
#include "reports/templates/tfrm_sablon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace templatetest {

void TemplateFixture::SetUp() {
    MasterFixture::SetUp();
    data::setProgramFolder(program.path());
    // The report folder is read after the program folder is set, so the shipped reports land under
    // this test's program folder, where labelFolder looks for them.
    data::installShippedReports(data::reportFolder());
    // Money with two decimals, as the company's settings give it.
    executeCommitted(u"delete from tanimlar"_s);
    // The delete before this line leaves this as the only settings row. The formats read from it
    // make a price of 1234.5 print as "1.234,50 TL" in the label tests.
    executeCommitted(u"insert into tanimlar (id, para_ondalik, miktar_ondalik) values (1, 2, 0)"_s);
    company.openSettingsAndApplyFormats();
}

// The screen is destroyed while the place and the program folder are still set. The place then
// goes back to 0, which the tests expect once the screen has closed.
void TemplateFixture::TearDown() {
    screen.reset();
    reports::setTemplatePlace(0);
    data::setProgramFolder({});
    MasterFixture::TearDown();
}

void TemplateFixture::addCard(int id, const QString& code, const QString& name,
                              const QString& barcode, const QString& price) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction,
                u"insert into stok (id, stok_kodu, stok_adi, barkod, satis_fiyat) values (:id, "
                u":kod, :ad, :barkod, :fiyat)"_s,
                {{u"ID"_s, id},
                 {u"KOD"_s, code},
                 {u"AD"_s, name},
                 {u"BARKOD"_s, barcode},
                 {u"FIYAT"_s, price}});
    transaction.commit();
}

// copies is a QVariant so that a queue row can store no count at all, which is distinct from 0. An
// empty freeText is stored as NULL, not as an empty string.
void TemplateFixture::queue(int id, int card, const QVariant& copies, const QString& freeText) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction,
                u"insert into barkod2 (id, stok_kart_id, basim_adedi, ozelalan1) values (:id, "
                u":kart, :adet, :ozel)"_s,
                {{u"ID"_s, id},
                 {u"KART"_s, card},
                 {u"ADET"_s, copies},
                 {u"OZEL"_s, freeText.isEmpty() ? QVariant() : QVariant(freeText)}});
    transaction.commit();
}

void TemplateFixture::registerShippedTemplates() {
    db::Transaction transaction(company.IBDatabase);
    data::registerShippedLabelTemplates(transaction, labelFolder());
    transaction.commit();
}

QString TemplateFixture::labelFolder() const {
    return data::joinPath(data::reportFolder(), u"Barkod"_s);
}

// Native separators make this equal to the stored dosya_yolu values and to the text of the
// screen's path label.
QString TemplateFixture::labelFile(const QString& fileName) const {
    return QDir::toNativeSeparators(QDir(labelFolder()).filePath(fileName));
}

TFrm_Sablon& TemplateFixture::openScreen() {
    reports::setTemplatePlace(3);
    screen = std::make_unique<TFrm_Sablon>(company);
    activate(*screen);
    return *screen;
}

// The screen may already be closed or may never have been opened: it is rejected only if it is
// visible, and released in every case.
void TemplateFixture::closeScreen() {
    if (screen && screen->isVisible())
        screen->reject();
    screen.reset();
}

// A failed ASSERT here returns only from this helper. The calling test goes on, with the failure
// recorded.
void TemplateFixture::click(QWidget& window, const char* objectName) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    ASSERT_TRUE(button->isEnabled()) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

// qWaitFor polls with QTest's default timeout of five seconds, so a window that never becomes
// active fails the test.
void TemplateFixture::activate(QWidget& window) {
    window.show();
    window.activateWindow();
    // A nested window counts as active with its parent: wait until it is the active one.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
}

} // namespace templatetest
