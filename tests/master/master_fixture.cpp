/*
 * Builds each test's setting: fresh copies of the master and company databases in one folder,
 * three users who differ by one right each, and the company opened on those copies. Short-lived
 * helper transactions let a test write committed rows and read back only what is committed, apart
 * from the program's own edit and list transactions. The screen helpers send keys and clicks to
 * whatever widget has focus. The message builders give the values that a test compares with the
 * messages captured while it ran.
 */
#include "master_fixture.h"

#include "data/installation.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace mastertest {

void MasterFixture::SetUp() {
    // Messages shown by the code during the test are collected in messages until TearDown.
    m_scopedMessages = std::make_unique<data::ScopedMessageSink>(messages);
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    // The master database is copied as FIRMA.FDB beside the company database, which openCompany
    // later finds under the name DEMO.
    test::copyOfMasterDatabase(QDir(databaseFolder()).filePath(QStringLiteral("FIRMA.FDB")));
    test::copyOfCompanyDatabase(companyDatabase());
    data::UserRights all;
    // One user gets all five rights; the other two each lack one, ekle or sil.
    all.ekle = all.sil = all.degistir = all.incele = all.yonetici = true;
    data::UserRights noEkle = all;
    noEkle.ekle = false;
    data::UserRights noSil = all;
    noSil.sil = false;
    const QString password = QStringLiteral("x");
    data::addUser(databaseFolder(), everyRight(), password, all);
    data::addUser(databaseFolder(), withoutEkle(), password, noEkle);
    data::addUser(databaseFolder(), withoutSil(), password, noSil);
    company.openCompany(databaseFolder(), QStringLiteral("DEMO"));
}

// Both databases are closed before the message sink is released.
void MasterFixture::TearDown() {
    company.IBDatabase.close();
    master.IBDatabase.close();
    m_scopedMessages.reset();
}

QString MasterFixture::companyDatabase() const {
    return QDir(databaseFolder()).filePath(QStringLiteral("DEMO.Fdb"));
}

void MasterFixture::signIn(const QString& user) {
    master.openMaster(databaseFolder());
    master.Tbl_Kullanicilar.open();
    // A failed ASSERT here returns only from this helper. On success, the users table stands on
    // that user's row.
    ASSERT_TRUE(master.Tbl_Kullanicilar.locate(QStringLiteral("KULLANICI_ADI"), user));
}

void MasterFixture::executeCommitted(const QString& sql) {
    // Committed in its own transaction, so every transaction started afterwards sees the change.
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction, sql);
    transaction.commit();
}

QVariant MasterFixture::committedScalar(const QString& sql) {
    // A fresh transaction that is never committed reads what is committed and none of Tr_Edit's
    // pending changes.
    db::Transaction transaction(company.IBDatabase);
    return db::scalar(transaction, sql);
}

QStringList MasterFixture::committedColumn(const QString& sql) {
    db::Transaction transaction(company.IBDatabase);
    db::Dataset rows(transaction);
    rows.setSelectSql(sql);
    rows.open();
    rows.fetchAll();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).isNull() ? QStringLiteral("<null>")
                                                  : rows.value(row, 0).toString());
    rows.close();
    return values;
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        // Focus is looked up again for each character because a keystroke may move it.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        // Below 0x80 a key click carries the Latin-1 character; other letters, such as ş, are sent
        // as text with Key_unknown.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

void clickInMenu(QMenu& menu, QAction* action) {
    // The menu must be on screen before the action's rectangle can be clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    // Nothing is saved unless DEPO_SCREENSHOT_DIR is set.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending paint events are handled first so that the grab shows the current state.
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    // On a real display (DEPO_TEST_PLATFORM=xcb under Xvfb with a window manager) the
    // whole desktop as well: it shows the window manager's frame and the screen's edges.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") && window.screen())
        window.screen()->grabWindow(0).save(
            QDir(folder).filePath(name + QStringLiteral("_masaustu.png")));
}

// These build the exact values a test compares with the captured messages: a warning titled Uyarı
// with OK, and a question titled Dikkat with Yes and No.
data::Message warning(const QString& text) {
    return {QStringLiteral("Uyarı"), text, data::MessageIcon::Warning, data::MessageButtons::Ok};
}

data::Message information(const QString& title, const QString& text) {
    return {title, text, data::MessageIcon::Information, data::MessageButtons::Ok};
}

data::Message question(const QString& text) {
    return {QStringLiteral("Dikkat"), text, data::MessageIcon::Warning,
            data::MessageButtons::YesNo};
}

} // namespace mastertest
