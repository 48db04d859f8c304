/*
 * Tests for the settings screen TFrm_Tanimlar, driven through real widgets. The fixture signs in
 * as administrator, seeds two depots and one settings row, and applies the formats. Each test then
 * opens the screen, changes boxes by clicking or typing, and presses "kaydet" (save) or "iptal"
 * (cancel). It then checks the dataset state, the row read back with scalarOnCompany, the
 * company's number formats and the message sink. Parameterised cases cover typed decimal text, and
 * one test reaches the screen through the main window's toolbar button and a modal handler.
 */
#include "app/tfrm_tanimlar.h"

#include "app/tfrm_ana_form.h"
#include "data/document_settings.h"
#include "db/dataset_model.h"
#include "db/statement.h"
#include "installation_fixture.h"
#include "ui/application.h"
#include "ui/message_box_sink.h"
#include "ui/modal_runner.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Seeds depots 1 and 2 and a settings row with para_ondalik 3, miktar_ondalik 0 and depo_id 1.
// These are the baseline values that the cancel and error tests expect to find unchanged.
class SettingsScreenTest : public apptest::InstallationFixture {
protected:
    // The rows are inserted before openSettingsAndApplyFormats, so Tbl_Tanimlar and the formats
    // start from this row. A test that changes the table afterwards must call it again, as the
    // empty-table test does.
    void SetUp() override {
        InstallationFixture::SetUp();
        signIn(administrator());
        executeOnCompany(u"insert into depo (id, depo_adi) values (1, 'Merkez Depo')"_s);
        executeOnCompany(u"insert into depo (id, depo_adi) values (2, 'Şube Depo')"_s);
        executeOnCompany(u"insert into tanimlar (id, para_ondalik, miktar_ondalik, depo_id) "
                         "values (1, 3, 0, 1)"_s);
        // As when the main window was shown.
        company.openSettingsAndApplyFormats();
    }

    // Each call builds a new screen, and reassigning the unique_ptr destroys the previous one. The
    // three cached box pointers are refreshed here and must not be used across calls. Waiting for
    // exposure makes the later mouse clicks land on mapped widgets.
    void openScreen() {
        screen = std::make_unique<TFrm_Tanimlar>(master, company);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        para = child<QComboBox>("paraOndalik");
        miktar = child<QComboBox>("miktarOndalik");
        depo = child<QComboBox>("varsayilanDepo");
    }

    // Only EXPECTs the lookup, so a missing name records a failure but returns null and the test
    // goes on. Callers that dereference several results ASSERT on them first.
    template <typename T> T* child(const char* name) const {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Opens the drop-down and clicks the item with `text`, as a user chooses.
    static void choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(box->currentText(), text);
    }

    // Replaces the box's text by typing.
    static void type(QComboBox* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        apptest::typeText(box, text);
    }

    // In these tests "kaydet" ends the dialog Accepted and "iptal" ends it Rejected.
    void press(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    // Selects without a where clause, so it relies on tanimlar holding a single row. The column
    // name is spliced in as text and only literal names are passed.
    QVariant stored(const char* column) {
        return scalarOnCompany(u"select %1 from tanimlar"_s.arg(QLatin1StringView(column)));
    }

    // Owns the screen. The box pointers below point into it and dangle once it is replaced.
    std::unique_ptr<TFrm_Tanimlar> screen;
    QComboBox* para = nullptr;
    QComboBox* miktar = nullptr;
    QComboBox* depo = nullptr;
};

// The decimal lists run 0 to 6 for money (7 items) and 0 to 4 for quantity (5 items). A fixed size
// shows up as minimumSize equal to maximumSize.
TEST_F(SettingsScreenTest, ShowsTheSettingsRowInAFixedScreenWithoutTitleButtons) {
    openScreen();
    EXPECT_EQ(screen->windowTitle(), u"Ayarlar"_s);
    EXPECT_EQ(para->currentText(), u"3"_s);
    EXPECT_EQ(miktar->currentText(), u"0"_s);
    EXPECT_EQ(depo->currentText(), u"Merkez Depo"_s);
    EXPECT_EQ(para->count(), 7);
    EXPECT_EQ(para->itemText(6), u"6"_s);
    EXPECT_EQ(miktar->count(), 5);
    EXPECT_EQ(miktar->itemText(4), u"4"_s);
    EXPECT_EQ(depo->count(), 2);
    EXPECT_TRUE(para->isEditable());
    EXPECT_FALSE(depo->isEditable());
    EXPECT_TRUE(company.Tbl_Depo_Lkp.isOpen());
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Browse);
    apptest::saveScreenshot(*screen, u"ayarlar"_s);
}

// close() returning false means the close request was refused, not merely that the window was
// hidden.
TEST_F(SettingsScreenTest, NeitherEscNorTheCloseRequestLeavesTheScreen) {
    openScreen();
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
}

// The test itself connects the format's changed signal to redraw, so the grid updates only if
// saving makes the format emit. Worked number: 1234.5 stored as numeric(18,2) formats with 3
// decimals as "1.234,500 ", then as "1.234,50 " once 2 decimals are applied.
TEST_F(SettingsScreenTest, SavingTwoDecimalsRedrawsAnOpenGridAtOnce) {
    // A grid column with the money format, as the lists show prices.
    db::Dataset prices(company.Tr_List);
    prices.setSelectSql(u"select cast(1234.5 as numeric(18,2)) as fiyat from rdb$database"_s);
    prices.open();
    db::DatasetModel model(prices);
    model.setColumns({{u"FIYAT"_s, u"Fiyat"_s, [this](const QVariant& value) {
                           return company.para_ondalik_format.format(value);
                       }}});
    QObject::connect(&company.para_ondalik_format, &data::NumberFormat::changed, &model,
                     &db::DatasetModel::redraw);
    QTableView grid;
    grid.setModel(&model);
    grid.show();
    ASSERT_EQ(model.index(0, 0).data().toString(), u"1.234,500 "_s);
    QSignalSpy redrawn(&model, &QAbstractItemModel::dataChanged);

    openScreen();
    // Picking an item already moves the settings dataset from Browse to Edit, before any save.
    choose(para, u"2"_s);
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Edit);
    press("kaydet");

    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(company.para_ondalik_format.decimals(), 2);
    EXPECT_FALSE(redrawn.isEmpty());
    EXPECT_EQ(model.index(0, 0).data().toString(), u"1.234,50 "_s);
    EXPECT_EQ(stored("para_ondalik").toInt(), 2); // committed: seen from another transaction
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Browse);
    EXPECT_FALSE(company.Tbl_Depo_Lkp.isOpen());
    EXPECT_TRUE(messages.messages().empty());
}

// Only quantity and depot are changed. The untouched money value 3 is written back unchanged, and
// the dataset keeps the new depot id after the save.
TEST_F(SettingsScreenTest, SavingStoresAllThreeAndAppliesTheQuantityDecimals) {
    openScreen();
    choose(miktar, u"3"_s);
    choose(depo, u"Şube Depo"_s);
    press("kaydet");
    EXPECT_EQ(stored("miktar_ondalik").toInt(), 3);
    EXPECT_EQ(stored("depo_id").toInt(), 2);
    EXPECT_EQ(stored("para_ondalik").toInt(), 3);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 3);
    EXPECT_EQ(company.Tbl_Tanimlar.value(u"DEPO_ID"_s).toInt(), 2);
}

// Clicked and typed changes are all discarded: the dataset returns to Browse with the seeded
// values, the formats keep 3 and 0 decimals, and the depot lookup is closed.
TEST_F(SettingsScreenTest, CancelLeavesTheRowAndTheFormatsAsTheyWere) {
    openScreen();
    choose(para, u"5"_s);
    choose(depo, u"Şube Depo"_s);
    type(miktar, u"2"_s);
    press("iptal");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Browse);
    EXPECT_EQ(company.Tbl_Tanimlar.value(u"PARA_ONDALIK"_s).toInt(), 3);
    EXPECT_EQ(company.Tbl_Tanimlar.value(u"DEPO_ID"_s).toInt(), 1);
    EXPECT_EQ(stored("para_ondalik").toInt(), 3);
    EXPECT_EQ(stored("miktar_ondalik").toInt(), 0);
    EXPECT_EQ(stored("depo_id").toInt(), 1);
    EXPECT_EQ(company.para_ondalik_format.decimals(), 3);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 0);
    EXPECT_FALSE(company.Tbl_Depo_Lkp.isOpen());
}

// With no row, the boxes open blank and the depot box has index -1. gen_id(..., 0) reads the
// generator without advancing it, so the new row's key must be larger than that value.
TEST_F(SettingsScreenTest, AnEmptySettingsTableGetsItsRowAtTheFirstChange) {
    executeOnCompany(u"delete from tanimlar"_s);
    company.openSettingsAndApplyFormats();
    const qlonglong generatorBefore =
        scalarOnCompany(u"select gen_id(gen_tanimlar_id, 0) from rdb$database"_s).toLongLong();
    openScreen();
    EXPECT_EQ(para->currentText(), QString());
    EXPECT_EQ(depo->currentIndex(), -1);

    // The first change inserts the row and takes its key at once. The second change edits that
    // same row, so only one record is ever saved.
    choose(depo, u"Şube Depo"_s);
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Insert);
    const QVariant key = company.Tbl_Tanimlar.value(u"ID"_s);
    EXPECT_GT(key.toLongLong(), generatorBefore);
    // A second change edits the same new row.
    choose(para, u"2"_s);
    EXPECT_EQ(company.Tbl_Tanimlar.recordCount(), 1);
    press("kaydet");

    EXPECT_EQ(scalarOnCompany(u"select count(*) from tanimlar"_s).toInt(), 1);
    EXPECT_EQ(stored("id").toLongLong(), key.toLongLong());
    EXPECT_EQ(stored("depo_id").toInt(), 2);
    EXPECT_EQ(stored("para_ondalik").toInt(), 2);
    // The quantity box was never touched, so its column stays NULL.
    EXPECT_TRUE(stored("miktar_ondalik").isNull());
    EXPECT_EQ(company.para_ondalik_format.decimals(), 2);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 0); // empty reads as 0
}

// Typing "iki" already puts the dataset in Edit. Saving must then raise exactly one error message
// that quotes the text, keep the screen open, and leave both the database and the format at 3.
TEST_F(SettingsScreenTest, ATypedTextThatIsNoNumberShowsTheErrorAndKeepsTheScreen) {
    openScreen();
    type(para, u"iki"_s);
    EXPECT_EQ(company.Tbl_Tanimlar.state(), db::Dataset::State::Edit);
    press("kaydet");
    ASSERT_EQ(messages.messages().size(), 1u);
    const data::Message& error = messages.messages().front();
    EXPECT_EQ(error.title, ui::applicationTitle());
    EXPECT_EQ(error.icon, data::MessageIcon::Error);
    EXPECT_TRUE(error.text.contains(u"iki"_s)) << error.text.toStdString();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(stored("para_ondalik").toInt(), 3);
    EXPECT_EQ(company.para_ondalik_format.decimals(), 3);

    // Cancelling after the failed save brings the dataset field back to the seeded 3.
    press("iptal");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(company.Tbl_Tanimlar.value(u"PARA_ONDALIK"_s).toInt(), 3);
}

// name becomes the test-name suffix, typed is the box text, stored is the expected column value (a
// null QVariant means NULL is expected), and decimalsAfter is the money format's decimals after
// saving.
struct TypedCase {
    const char* name;
    const char* typed;
    QVariant stored;
    int decimalsAfter;
};

// gtest uses this to print the parameter in failure output, showing the typed text in quotes.
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class TypedDecimalsTest : public SettingsScreenTest,
                          public ::testing::WithParamInterface<TypedCase> {};

// Every case must save with no message and close the screen.
TEST_P(TypedDecimalsTest, TypedValueIsStoredAndAppliedWhenInRange) {
    openScreen();
    type(para, QString::fromUtf8(GetParam().typed));
    press("kaydet");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(screen->isVisible());
    const QVariant value = stored("para_ondalik");
    if (GetParam().stored.isNull())
        EXPECT_TRUE(value.isNull());
    else
        EXPECT_EQ(value.toInt(), GetParam().stored.toInt());
    EXPECT_EQ(company.para_ondalik_format.decimals(), GetParam().decimalsAfter);
}

// The naming lambda gives, for example,
// Values/TypedDecimalsTest.TypedValueIsStoredAndAppliedWhenInRange/five. The " 4 " case shows
// surrounding blanks are trimmed before storing.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedDecimalsTest,
    ::testing::Values(TypedCase{"five", "5", 5, 5},
                      // Stored as typed, but no format has 7 decimals: the format stays.
                      TypedCase{"beyondTheTable", "7", 7, 3},
                      TypedCase{"blanksAround", " 4 ", 4, 4},
                      // Emptied: the column becomes empty, which reads as 0 decimals.
                      TypedCase{"emptied", "", QVariant(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Return writes the typed 4 into the dataset field but not to the database, which still reads 0,
// and the dialog stays open.
TEST_F(SettingsScreenTest, EnterInABoxWritesTheTypedValueWithoutLeaving) {
    openScreen();
    type(miktar, u"4"_s);
    QTest::keyClick(miktar, Qt::Key_Return);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(company.Tbl_Tanimlar.value(u"MIKTAR_ONDALIK"_s).toInt(), 4);
    EXPECT_EQ(stored("miktar_ondalik").toInt(), 0); // not saved yet
}

// Has no seeding of its own, unlike SettingsScreenTest.
class SettingsFromMainWindowTest : public apptest::InstallationFixture {};

TEST_F(SettingsFromMainWindowTest, AyarlarOpensTheScreenForTheAdministrator) {
    signIn(administrator());
    TFrm_Ana_Form window(master, company);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool shown = false;
    // Called with the dialog opened by the toolbar button. It records whether that dialog is a
    // TFrm_Tanimlar, cancels it through its own button, and returns its result.
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown = screen.inherits("TFrm_Tanimlar");
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        QTest::mouseClick(screen.findChild<QPushButton*>(u"iptal"_s), Qt::LeftButton);
        return screen.result();
    });
    QTest::mouseClick(window.findChild<QToolButton*>(u"actAyarlarButton"_s), Qt::LeftButton);
    EXPECT_TRUE(shown);
    // The lookup is closed after a cancel reached through the main window as well.
    EXPECT_FALSE(company.Tbl_Depo_Lkp.isOpen());
}

// The document rules: an existing row reads as numbers typed by hand and any balance;
// what is chosen with the mouse and typed is stored, read by the documents and shown again.
TEST_F(SettingsScreenTest, DocumentRulesAreStoredAndShownAgain) {
    openScreen();
    auto* automatic = child<QCheckBox>("evrakNoOtomatik");
    auto* prefix = child<QLineEdit>("evrakOnekGiris");
    auto* withYear = child<QCheckBox>("evrakYilGiris");
    auto* width = child<QComboBox>("evrakHaneGiris");
    auto* negative = child<QComboBox>("eksiStok");
    // Needed because child only EXPECTs, and the pointers are dereferenced below.
    ASSERT_TRUE(automatic && prefix && withYear && width && negative);
    EXPECT_EQ(automatic->text(), u"Evrak numarası otomatik verilsin"_s);
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_EQ(negative->currentText(), u"İzin ver"_s);
    EXPECT_EQ(negative->count(), 3);
    EXPECT_EQ(negative->itemText(1), u"Uyar"_s);
    EXPECT_EQ(negative->itemText(2), u"İzin verme"_s);

    QTest::mouseClick(automatic, Qt::LeftButton);
    // Focuses the prefix field so the typed text goes into it.
    QTest::mouseClick(prefix, Qt::LeftButton);
    apptest::typeText(prefix, u"İR-"_s);
    QTest::mouseClick(withYear, Qt::LeftButton);
    choose(width, u"5"_s);
    choose(negative, u"İzin verme"_s);
    apptest::saveScreenshot(*screen, u"ayarlar_evrak"_s);
    press("kaydet");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(stored("evrak_no_otomatik").toBool());
    EXPECT_EQ(stored("evrak_onek_giris").toString(), u"İR-"_s);
    EXPECT_TRUE(stored("evrak_yil_giris").toBool());
    EXPECT_EQ(stored("evrak_hane_giris").toInt(), 5);
    // "İzin verme" is item 2 of the negative-stock box, and the stored value 2 matches that index.
    EXPECT_EQ(stored("eksi_stok").toInt(), 2);
    // The output-document prefix was never touched, so it stays NULL.
    EXPECT_TRUE(stored("evrak_onek_cikis").isNull());

    data::DocumentSettings expected;
    expected.automaticNumbers = true;
    // Only the first series receives the input prefix, year flag and width 5; every other field
    // keeps its default.
    expected.series[0] = {u"İR-"_s, true, 5};
    expected.negativeStock = data::NegativeStock::Refuse;
    // Reads from company.Tbl_Tanimlar, not the database, so after saving the in-memory dataset
    // must hold the new values too.
    EXPECT_TRUE(data::readDocumentSettings(company.Tbl_Tanimlar) == expected);

    // A freshly built screen must show the saved rules again, including the untouched output-year
    // box as unchecked.
    openScreen();
    EXPECT_TRUE(child<QCheckBox>("evrakNoOtomatik")->isChecked());
    EXPECT_EQ(child<QLineEdit>("evrakOnekGiris")->text(), u"İR-"_s);
    EXPECT_TRUE(child<QCheckBox>("evrakYilGiris")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("evrakYilCikis")->isChecked());
    EXPECT_EQ(child<QComboBox>("evrakHaneGiris")->currentText(), u"5"_s);
    EXPECT_EQ(child<QComboBox>("eksiStok")->currentText(), u"İzin verme"_s);

    // Changed and cancelled: the stored rules stay.
    QTest::mouseClick(child<QCheckBox>("evrakNoOtomatik"), Qt::LeftButton);
    choose(child<QComboBox>("eksiStok"), u"Uyar"_s);
    // Both the checkbox change and the new choice are dropped, so the database and the dataset
    // still match expected.
    press("iptal");
    EXPECT_TRUE(stored("evrak_no_otomatik").toBool());
    EXPECT_EQ(stored("eksi_stok").toInt(), 2);
    EXPECT_TRUE(data::readDocumentSettings(company.Tbl_Tanimlar) == expected);
}

} // namespace
