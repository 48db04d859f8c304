/*
 * The document entry screen is prepared and driven for tests. SetUp builds on the line fixture
 * with three warehouses, a place of use, an operation type, an account, a priced stock card, a
 * signed-in user and an active main window. drive installs a modal handler before running an
 * opener, so the entry screen's modal run lands in a test body and must be closed by its own
 * buttons. Other helpers read committed rows, read the screen's pending transaction, or find
 * controls by object name and work them with real mouse clicks and keys.
 */
#include "entry_fixture.h"

#include "data/paths.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/line_append.h"
#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace entrytest {

void EntryFixture::SetUp() {
    // The base fixture runs first because everything below writes into its company database.
    LineFixture::SetUp();
    data::setProgramFolder(programFolder.path());
    // The Ayarlar folder must exist inside the program folder before any screen opens.
    ASSERT_TRUE(QDir(programFolder.path()).mkpath(u"Ayarlar"_s));
    depoA = addDepo(u"Merkez"_s);
    depoB = addDepo(u"Şube"_s);
    depoC = addDepo(u"Atölye"_s);
    sarfId = addSarfYeri(u"Üretim Hattı"_s);
    executeCommitted(u"insert into islem_tipi (id, islem_tipi) "
                     "values (gen_id(gen_islem_tipi_id, 1), 'Satın Alma')"_s);
    // The query has no where clause, so it relies on islem_tipi holding only the row just
    // inserted. The same holds for cari below.
    islemTipiId = committedScalar(u"select id from islem_tipi"_s).toLongLong();
    executeCommitted(u"insert into cari (id, kodu, unvani) "
                     "values (gen_id(gen_cari_id, 1), 'C1', 'Yıldız Ticaret')"_s);
    cariId = committedScalar(u"select id from cari"_s).toLongLong();
    stokId = addStock({u"VIDA-6"_s,
                       u"Vida 6 mm"_s,
                       QVariant::fromValue(linetest::dec("2.5")),
                       QVariant::fromValue(linetest::dec("4")),
                       {}});
    executeCommitted(u"update stok set birim = 'ADET' where id = %1"_s.arg(stokId));
    signIn();
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setGeometry(40, 40, 1000, 760);
    mainWindow->show();
    mainWindow->activateWindow();
    // The window must be active before screens open over it, or later focus and key events may not
    // arrive.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
}

void EntryFixture::TearDown() {
    // Steps run in the reverse order of SetUp: the window goes first, then the program folder,
    // then the base fixture.
    mainWindow.reset();
    data::setProgramFolder({});
    LineFixture::TearDown();
}

void EntryFixture::drive(const std::function<void()>& open, const Body& body,
                         const Nested& nested) {
    bool shown = false;
    ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        // Only the entry screen is driven here. Other dialogs go to nested, or fail the test and
        // are rejected.
        auto* screen = qobject_cast<TFrm_Islem*>(&dialog);
        if (!screen) {
            if (nested)
                return nested(dialog);
            ADD_FAILURE() << "unexpected screen " << dialog.metaObject()->className();
            return QDialog::Rejected;
        }
        shown = true;
        // The screen is shown and activated before body runs, so clicks and keys reach it.
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; }));
        // settle runs before the body to let the screen finish opening, and after it to let the
        // closing work run.
        settle();
        body(*screen);
        settle();
        // A screen still visible was not left through a button. Its result becomes the modal run's
        // return value.
        EXPECT_FALSE(screen->isVisible()) << "the screen was not left through its buttons";
        return screen->result();
    });
    // The handler is in scope while open runs, so the screen the opener runs modally is caught
    // here.
    open();
    EXPECT_TRUE(shown) << "no entry screen was shown";
}

void EntryFixture::driveNew(documents::DocumentKind kind, const Body& body, const Nested& nested) {
    drive([&] { documents::openNewDocument(master, company, kind, mainWindow.get()); }, body,
          nested);
}

void EntryFixture::setDefaultWarehouse(qint64 depoId) {
    // "update or insert ... matching (id)" writes row 1 whether or not it exists, so a second call
    // replaces the warehouse. The settings are then reloaded.
    executeCommitted(u"update or insert into tanimlar (id, para_ondalik, miktar_ondalik, depo_id) "
                     "values (1, 2, 0, %1) matching (id)"_s.arg(depoId));
    company.openSettingsAndApplyFormats();
}

db::Decimal EntryFixture::balance(std::optional<qint64> depoId) {
    QString sql =
        u"select coalesce(sum(giris - cikis), 0) from islem_satir where stok_id = %1"_s.arg(stokId);
    if (depoId)
        sql += u" and depo_id = %1"_s.arg(*depoId);
    return committedScalar(sql).value<db::Decimal>();
}

// Each table is read in a fresh transaction, so only committed rows appear. Rows are ordered by id
// so that two snapshots compare line by line.
QStringList EntryFixture::committedTables() {
    QStringList rows;
    for (const QString& table : {u"islem"_s, u"islem_satir"_s}) {
        db::Transaction transaction(company.IBDatabase);
        db::Dataset dataset(transaction);
        dataset.setSelectSql(u"select * from %1 order by id"_s.arg(table));
        dataset.open();
        dataset.fetchAll();
        for (int row = 0; row < dataset.recordCount(); ++row) {
            QStringList values{table};
            for (int column = 0; column < static_cast<int>(dataset.fields().size()); ++column) {
                const QVariant value = dataset.value(row, column);
                // Null is written as "<null>" so it stays distinct from an empty text.
                values.append(value.isNull() ? u"<null>"_s : value.toString());
            }
            rows.append(values.join(u'|'));
        }
    }
    return rows;
}

QVariant EntryFixture::pendingScalar(const QString& sql) {
    // Tr_Edit is the screen's edit transaction, so this read sees what the screen has written but
    // not yet saved.
    return db::scalar(company.Tr_Edit, sql);
}

void EntryFixture::appendLine(const char* miktar) {
    // The line carries the same prices, 2.5 and 4, as the stock card made in SetUp.
    documents::appendLine(company,
                          {stokId, QVariant::fromValue(linetest::dec("2.5")),
                           QVariant::fromValue(linetest::dec("4"))},
                          linetest::dec(miktar));
}

QPushButton* EntryFixture::button(TFrm_Islem& screen, const char* objectName) {
    auto* found = screen.findChild<QPushButton*>(QString::fromLatin1(objectName));
    // EXPECT_NE reports a missing control but still returns null, so callers must check the
    // pointer. click does so with ASSERT.
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}

void EntryFixture::click(TFrm_Islem& screen, const char* objectName) {
    QPushButton* found = button(screen, objectName);
    ASSERT_NE(found, nullptr);
    QTest::mouseClick(found, Qt::LeftButton);
}

QComboBox* EntryFixture::combo(TFrm_Islem& screen, const char* objectName) {
    auto* found = screen.findChild<QComboBox*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}

QWidget* EntryFixture::widget(TFrm_Islem& screen, const char* objectName) {
    auto* found = screen.findChild<QWidget*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}

ui::DataGrid* EntryFixture::grid(TFrm_Islem& screen) {
    // Unlike the other lookups, this reports nothing and returns null when the grid is missing.
    return screen.findChild<ui::DataGrid*>(u"cxGrid1"_s);
}

void EntryFixture::focus(QWidget* control) {
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
}

void EntryFixture::choose(QComboBox* lookup, const QString& text) {
    ASSERT_NE(lookup, nullptr);
    const int target = lookup->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    focus(lookup);
    // The guard stops after 100 keys if the index never reaches the target. The ASSERT after the
    // loop then reports it.
    for (int guard = 0; guard < 100 && lookup->currentIndex() != target; ++guard)
        QTest::keyClick(lookup, lookup->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(lookup->currentIndex(), target);
}

void EntryFixture::settle() {
    // Three passes let events posted by the first pass, such as the grid's cursor settling, run as
    // well.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace entrytest
