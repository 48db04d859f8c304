// The account list, driven with real keys and clicks on a real company database: its
// filters and their keyboard order, the search with its orderings, every command with its
// right and its message, copying, changing, inspecting and deleting accounts through the
// card, and the spreadsheet export.
#include "master/tfrm_cari_kart.h"
#include "master/tfrm_cari_liste.h"
#include "master_fixture.h"

#include "data/installation.h"
#include "db/statement.h"
#include "support/temp_databases.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

// Each test adds its rows, opens the list through open() and drives it with real input. `screen`
// owns the window, `grid` points into it and is valid only while `screen` lives, and `cardsShown`
// counts the cards that reached the handler made by onCard.
class AccountListTest : public mastertest::MasterFixture {
protected:
    // The list is destroyed first, so it is gone before the base fixture's own teardown runs on
    // the `master` and `company` objects it was built on.
    void TearDown() override {
        screen.reset();
        MasterFixture::TearDown();
    }

    // Activation is asynchronous. Waiting until Qt reports this window as active keeps later key
    // presses from landing on another window. A failed ASSERT here returns only from this helper.
    static void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    }

    // Three accounts in two groups, committed before the list opens.
    void addSampleAccounts() {
        // Group 1 has parent -1, as a top-level group. The accounts are inserted as T002, M001,
        // T001, so any ordering the tests see comes from the query and not from insertion order.
        executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (1, -1, "
                         u"'Toptancılar')"_s);
        executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (2, -1, "
                         u"'Müşteriler')"_s);
        // Each string fills id, kodu, unvani, cari_grup_id, telefon_1 and telefon_2 in that order.
        // T002 and T001 fall in group 1 and M001 in group 2.
        for (const char16_t* row :
             {u"1, 'T002', 'İSTANBUL GIDA LTD', 1, '0212 555 01 01', NULL",
              u"2, 'M001', 'Çınar Market', 2, '0312 444 02 02', '0532 000 00 02'",
              u"3, 'T001', 'Anadolu Toptan', 1, NULL, NULL"})
            executeCommitted(u"insert into cari (id, kodu, unvani, cari_grup_id, telefon_1, "
                             u"telefon_2) values (%1)"_s.arg(QString::fromUtf16(row)));
        // The sequence is reset so that an account created through the card gets a known id; the
        // Yeni test expects 11.
        executeCommitted(u"alter sequence GEN_CARI_ID restart with 10"_s);
    }

    // The user is signed in before the list is built. The rights test reopens the list with a
    // different user for each command.
    void open(const QString& user = everyRight()) {
        signIn(user);
        screen = std::make_unique<TFrm_Cari_Liste>(master, company);
        screen->show();
        activate(*screen);
        grid = screen->grid();
    }

    // Captions are matched exactly, trailing spaces included, as in "Kodu ". The label's buddy is
    // the editor it names. When no label matches, a failure is recorded and nullptr is returned.
    QWidget* filter(const QString& caption) const {
        for (QLabel* label : screen->findChildren<QLabel*>())
            if (label->text() == caption)
                return label->buddy();
        ADD_FAILURE() << "no filter " << caption.toStdString();
        return nullptr;
    }

    // Returns the ordering radio button whose text is exactly `caption`, or nullptr after
    // recording a failure.
    QRadioButton* ordering(const QString& caption) const {
        for (QRadioButton* radio : screen->findChildren<QRadioButton*>())
            if (radio->text() == caption)
                return radio;
        ADD_FAILURE() << "no ordering " << caption.toStdString();
        return nullptr;
    }

    // Without `in` the search covers the list window; tests pass a card to press its own buttons.
    QPushButton* button(const QString& caption, QWidget* in = nullptr) const {
        return test::buttonCaptioned(in ? *in : *screen, caption);
    }

    void click(const QString& caption, QWidget* in = nullptr) { test::click(button(caption, in)); }

    // Typing goes to the focused editor and adds to what it already holds, so tests that replace a
    // filter clear the editor first.
    void typeInto(const QString& caption, const QString& text) {
        QWidget* editor = filter(caption);
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        typeText(text);
    }

    // Presses "Sorgula"; the keyboard test shows that Return or Enter inside a filter runs no
    // query.
    void search() { click(u"Sorgula"_s); }

    // A column of the grid, top to bottom, as shown.
    QStringList shown(const QString& field = u"KODU"_s) const {
        QStringList values;
        for (int row = 0; row < grid->rowCount(); ++row)
            values.append(grid->displayText(row, field));
        return values;
    }

    // The click aims at the centre of the row's UNVANI cell in the middle band's view. The
    // assertion checks that the click moved Tbl_Cari_Liste's current row to `row`, which later
    // checks on that dataset rely on.
    void clickRow(int row) {
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(u"UNVANI"_s));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        ASSERT_EQ(company.Tbl_Cari_Liste.currentRow(), row);
    }

    // The card the list opens is shown and driven by `drive`.
    ui::ScopedModalHandler onCard(std::function<void(TFrm_Cari_Kart&)> drive) {
        return ui::ScopedModalHandler([this, drive = std::move(drive)](QDialog& dialog) {
            auto* card = qobject_cast<TFrm_Cari_Kart*>(&dialog);
            EXPECT_NE(card, nullptr) << dialog.objectName().toStdString();
            if (!card)
                return int(QDialog::Rejected);
            // The count rises before `drive` runs, so tests can assert zero when a command must
            // never reach the card.
            ++cardsShown;
            EXPECT_EQ(card->parentWidget(), screen.get());
            card->show();
            activate(*card);
            drive(*card);
            return card->result();
        });
    }

    QString codeEditorText(TFrm_Cari_Kart& card) const {
        auto* kodu = card.findChild<QLineEdit*>(u"KODU"_s);
        return kodu ? kodu->text() : u"<none>"_s;
    }

    std::unique_ptr<TFrm_Cari_Liste> screen;
    ui::DataGrid* grid = nullptr;
    int cardsShown = 0;
};

// The window has a close button but no minimise or maximise button. All nine commands are enabled
// before any row is listed, and ordering by code is the default.
TEST_F(AccountListTest, ShowsItsFiltersColumnsAndCommandsAndStartsEmpty) {
    addSampleAccounts();
    open();
    EXPECT_EQ(screen->windowTitle(), u"Cari Hesaplar"_s);
    EXPECT_TRUE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMaximizeButtonHint);
    bool heading = false;
    for (QLabel* label : screen->findChildren<QLabel*>())
        heading = heading || label->text() == u"CARİ HESAPLAR"_s;
    EXPECT_TRUE(heading);
    QStringList captions;
    for (int i = 0; i < grid->columnCount(); ++i)
        captions.append(grid->columnCaption(i));
    EXPECT_EQ(captions, (QStringList{u"Cari Kodu"_s, u"Cari Ünvanı"_s, u"Cari Grup"_s,
                                     u"Telefon 1"_s, u"Telefon 2"_s}));
    for (const QString& caption :
         {u"Sorgula"_s, u"Yeni"_s, u"Kopyala"_s, u"Düzenle"_s, u"İncele"_s, u"Sil"_s,
          u"<< Excel'den Aktar"_s, u"Excel'e Aktar >>"_s, u"KAPAT"_s})
        EXPECT_TRUE(button(caption)->isEnabled()) << caption.toStdString();
    EXPECT_TRUE(ordering(u"Koda Göre"_s)->isChecked());
    EXPECT_FALSE(ordering(u"Ünvana Göre"_s)->isChecked());
    auto* groups = qobject_cast<QComboBox*>(filter(u"Grup Adı"_s));
    ASSERT_NE(groups, nullptr);
    QStringList offered;
    for (int i = 0; i < groups->count(); ++i)
        offered.append(groups->itemText(i));
    // After an empty first entry, which sets no group filter, the groups follow their ids 1 and 2
    // rather than their names, which would put Müşteriler first.
    EXPECT_EQ(offered, (QStringList{QString(), u"Toptancılar"_s, u"Müşteriler"_s}));
    // Nothing is listed before the first search.
    EXPECT_EQ(grid->rowCount(), 0);
    // Only a search opens Tbl_Cari_Liste, so it is still closed here.
    EXPECT_FALSE(company.Tbl_Cari_Liste.isOpen());
}

// From the code editor, four Tab presses walk to the title, the group box, the checked ordering
// and "Sorgula". Editors are recorded by object name and buttons by text, which is why the
// expected list mixes "KODU" with "Koda Göre". Only the checked radio button of the pair is a
// stop, so "Ünvana Göre" is skipped.
TEST_F(AccountListTest, KeyboardGoesThroughTheFiltersToSorgulaAndEnterDoesNotSearch) {
    addSampleAccounts();
    open();
    filter(u"Kodu "_s)->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        order.append(qobject_cast<QAbstractButton*>(focus)
                         ? qobject_cast<QAbstractButton*>(focus)->text()
                         : focus->objectName());
    }
    EXPECT_EQ(order,
              (QStringList{u"KODU"_s, u"UNVANI"_s, u"GRUP_ID"_s, u"Koda Göre"_s, u"Sorgula"_s}));

    // Return in the code filter and keypad Enter in the title filter must both leave the dataset
    // closed and the grid empty.
    typeInto(u"Kodu "_s, u"T"_s);
    press(Qt::Key_Return);
    typeInto(u"Ünvanı "_s, u"a"_s);
    press(Qt::Key_Enter);
    EXPECT_FALSE(company.Tbl_Cari_Liste.isOpen());
    EXPECT_EQ(grid->rowCount(), 0);

    // On "Sorgula" itself Enter presses it.
    button(u"Sorgula"_s)->setFocus();
    // The filters typed above still apply. The code filter "T" drops M001, and both remaining
    // titles contain an "a" in some case, so T001 and T002 are listed in code order.
    press(Qt::Key_Return);
    EXPECT_EQ(shown(), (QStringList{u"T001"_s, u"T002"_s}));
}

// With every filter empty the statement has no where clause and ends by ordering on code under the
// pxw_turk collation. The group column shows PR_NAME, and a NULL second phone, as for T001 and
// T002, shows as an empty string.
TEST_F(AccountListTest, NoFilterAndOrderingByCodeListsEveryAccountByCode) {
    addSampleAccounts();
    open();
    search();
    const QString sql = company.Tbl_Cari_Liste.selectSql();
    EXPECT_FALSE(sql.contains(u" where "_s, Qt::CaseInsensitive));
    EXPECT_TRUE(sql.endsWith(u"order by kodu collate pxw_turk"_s));
    EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"T001"_s, u"T002"_s}));
    EXPECT_EQ(shown(u"PR_NAME"_s),
              (QStringList{u"Müşteriler"_s, u"Toptancılar"_s, u"Toptancılar"_s}));
    EXPECT_EQ(shown(u"TELEFON_2"_s), (QStringList{u"0532 000 00 02"_s, QString(), QString()}));
    mastertest::saveScreenshot(*screen, u"cari_liste"_s);

    QTest::mouseClick(ordering(u"Ünvana Göre"_s), Qt::LeftButton);
    search();
    // Under the Turkish collation "Ç" comes between "C" and "D".
    EXPECT_EQ(shown(u"UNVANI"_s),
              (QStringList{u"Anadolu Toptan"_s, u"Çınar Market"_s, u"İSTANBUL GIDA LTD"_s}));
}

// Matching follows Turkish case pairs. Lower-case "i" must meet "İ" and "ı" must meet "I", so
// "istanbul gıda" finds "İSTANBUL GIDA LTD" and upper-case "ÇINAR" finds "Çınar Market". A case
// fold that maps "i" to "I" would miss both.
TEST_F(AccountListTest, TitleFilterIgnoresTurkishLetterCase) {
    addSampleAccounts();
    open();
    typeInto(u"Ünvanı "_s, u"istanbul gıda"_s);
    search();
    EXPECT_EQ(shown(), QStringList{u"T002"_s});
    auto* title = qobject_cast<QLineEdit*>(filter(u"Ünvanı "_s));
    // typeInto appends, so the first text is cleared before the second is typed.
    title->clear();
    typeInto(u"Ünvanı "_s, u"ÇINAR"_s);
    search();
    EXPECT_EQ(shown(), QStringList{u"M001"_s});
}

// The lower-case "t" still finds T001 and T002, so the code filter ignores case as well.
TEST_F(AccountListTest, CodeAndGroupFiltersNarrowTheList) {
    addSampleAccounts();
    open();
    typeInto(u"Kodu "_s, u"t"_s);
    search();
    EXPECT_EQ(shown(), (QStringList{u"T001"_s, u"T002"_s}));

    qobject_cast<QLineEdit*>(filter(u"Kodu "_s))->clear();
    // With the code filter cleared, two Down presses from the empty first entry pass Toptancılar
    // and land on Müşteriler, whose only account is M001.
    auto* groups = qobject_cast<QComboBox*>(filter(u"Grup Adı"_s));
    groups->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(groups->currentText(), u"Müşteriler"_s);
    search();
    EXPECT_EQ(shown(), QStringList{u"M001"_s});
}

// After clicking the first row, the grid has focus in the UNVANI column. Typing "anad" moves to
// Anadolu Toptan, whose code is T001. The first Esc only ends that typed search; the second closes
// the window.
TEST_F(AccountListTest, TypingInAColumnFindsTheAccountAndEscEndsTheSearchFirst) {
    addSampleAccounts();
    open();
    search();
    clickRow(0);
    typeText(u"anad"_s);
    EXPECT_EQ(company.Tbl_Cari_Liste.text(u"KODU"_s), u"T001"_s);
    press(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

// Delete on the focused, checked ordering unchecks it, leaving neither ordering checked. The next
// query then has no order by clause but still returns all three accounts, and a later click checks
// the button again.
TEST_F(AccountListTest, DeleteClearsTheOrderingAndTheListComesUnordered) {
    addSampleAccounts();
    open();
    QRadioButton* byCode = ordering(u"Koda Göre"_s);
    byCode->setFocus();
    press(Qt::Key_Delete);
    EXPECT_FALSE(byCode->isChecked());
    EXPECT_FALSE(ordering(u"Ünvana Göre"_s)->isChecked());
    search();
    EXPECT_FALSE(company.Tbl_Cari_Liste.selectSql().contains(u"order by"_s, Qt::CaseInsensitive));
    EXPECT_EQ(grid->rowCount(), 3);
    // A choice can be made again afterwards.
    QTest::mouseClick(byCode, Qt::LeftButton);
    EXPECT_TRUE(byCode->isChecked());
}

// Row 1 in code order is T001. The search with "漢" fails in the database and is reported by one
// error message mentioning transliteration. The grid keeps its three rows and the current row
// stays on T001.
TEST_F(AccountListTest, ASearchThatFailsKeepsTheListAsItWas) {
    addSampleAccounts();
    open();
    search();
    clickRow(1);
    // A letter the data file's character set cannot hold.
    typeInto(u"Ünvanı "_s, u"漢"_s);
    search();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_TRUE(messages.messages()[0].text.contains(u"transliterate"_s, Qt::CaseInsensitive))
        << messages.messages()[0].text.toStdString();
    EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"T001"_s, u"T002"_s}));
    EXPECT_EQ(company.Tbl_Cari_Liste.text(u"KODU"_s), u"T001"_s);
}

// With no answer queued, the first question deletes nothing and the grid still holds all three
// accounts. After a queued Yes, the second click removes the current row, T001, from the grid and
// from the committed table. The question is asked once per click.
TEST_F(AccountListTest, SilAsksOnceAndRemovesTheAccountAfterYes) {
    addSampleAccounts();
    open();
    search();
    clickRow(1);
    click(u"Sil"_s);
    EXPECT_EQ(messages.messages(),
              std::vector{question(u"Seçili kaydı silmek istiyor musunuz ?"_s)});
    EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"T001"_s, u"T002"_s}));

    messages.clear();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click(u"Sil"_s);
    EXPECT_EQ(messages.messages(),
              std::vector{question(u"Seçili kaydı silmek istiyor musunuz ?"_s)});
    EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"T002"_s}));
    // Permanent at once.
    EXPECT_EQ(committedColumn(u"select kodu from cari order by kodu"_s),
              (QStringList{u"M001"_s, u"T002"_s}));
}

// Each case opens the list as a user without the command's right: withoutEkle and withoutSil come
// from the fixture, and the other two users are added here. The test searches so there are rows
// and queues Yes so that a delete question, if asked, would go through. Each case must end with
// only the warning, no card and still three committed accounts. The list is destroyed before the
// next user signs in.
TEST_F(AccountListTest, RightsAreCheckedBeforeAnything) {
    addSampleAccounts();
    // Users who may do everything but change, or everything but inspect.
    const data::UserRights noDegistir{
        .ekle = true, .sil = true, .degistir = false, .incele = true, .yonetici = true};
    const data::UserRights noIncele{
        .ekle = true, .sil = true, .degistir = true, .incele = false, .yonetici = true};
    data::addUser(databaseFolder(), u"degistirmez"_s, u"x"_s, noDegistir);
    data::addUser(databaseFolder(), u"incelemez"_s, u"x"_s, noIncele);
    // The handler counts any card, so a command that got past its right check would show up in
    // cardsShown.
    const auto handler = onCard([](TFrm_Cari_Kart&) {});
    const struct {
        QString user;
        QString command;
    } refusals[] = {
        {withoutEkle(), u"Yeni"_s},       {withoutEkle(), u"Kopyala"_s},
        {u"degistirmez"_s, u"Düzenle"_s}, {u"incelemez"_s, u"İncele"_s},
        {withoutSil(), u"Sil"_s},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.command.toStdString());
        open(refusal.user);
        search();
        messages.clear();
        messages.queueAnswer(data::MessageAnswer::Yes);
        click(refusal.command);
        EXPECT_EQ(messages.messages(), std::vector{warning(u"Yetkiniz Yok !"_s)});
        EXPECT_EQ(cardsShown, 0);
        EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 3);
        screen.reset();
    }
}

// While Tbl_Cari_Liste is closed, the four commands show nothing. After a search that matches no
// code ("YOK"), each command gives an information message. The texts are compared exactly, and
// Kopyala's differs from the other three.
TEST_F(AccountListTest, CommandsOnAnEmptyListSayThereIsNoRecord) {
    addSampleAccounts();
    // Installed before the list opens, so a card from any of the commands would be counted.
    const auto handler = onCard([](TFrm_Cari_Kart&) {});
    open();
    // Before the first search the commands do nothing at all.
    for (const QString& command : {u"Kopyala"_s, u"Düzenle"_s, u"İncele"_s, u"Sil"_s})
        click(command);
    EXPECT_TRUE(messages.messages().empty());

    typeInto(u"Kodu "_s, u"YOK"_s);
    search();
    ASSERT_EQ(grid->rowCount(), 0);
    for (const QString& command : {u"Kopyala"_s, u"Düzenle"_s, u"İncele"_s, u"Sil"_s})
        click(command);
    EXPECT_EQ(messages.messages(), (std::vector{information(u"Bilgi"_s, u"Kayıt bulunamadı !"_s),
                                                information(u"Bilgi"_s, u"Kayıt bulunumadı !"_s),
                                                information(u"Bilgi"_s, u"Kayıt bulunumadı !"_s),
                                                information(u"Bilgi"_s, u"Kayıt bulunumadı !"_s)}));
    EXPECT_EQ(cardsShown, 0);
}

// The card opens editable with the code editor focused. "A001" goes into KODU, Return moves on to
// the title, and "Kaydet" saves. The lambda reads the grid while the card is still showing, which
// proves the list was re-read before the card closed. A001 sorts first by code, and its id is 11
// after the sequence restart at 10.
TEST_F(AccountListTest, YeniShowsTheSavedAccountInTheListAtOnce) {
    addSampleAccounts();
    open();
    search();
    QStringList shownWhileClosing;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        EXPECT_EQ(card.mode(), master::CardMode::Editable);
        typeText(u"A001"_s);
        press(Qt::Key_Return);
        typeText(u"Ağaç Evi"_s);
        click(u"Kaydet"_s, &card);
        // The card has re-read the list before it closed.
        shownWhileClosing = shown();
    });
    click(u"Yeni"_s);
    EXPECT_EQ(cardsShown, 1);
    EXPECT_EQ(shownWhileClosing, (QStringList{u"A001"_s, u"M001"_s, u"T001"_s, u"T002"_s}));
    EXPECT_EQ(shown(u"UNVANI"_s).first(), u"Ağaç Evi"_s);
    EXPECT_EQ(committedColumn(u"select id || ' ' || unvani from cari where kodu = 'A001'"_s),
              QStringList{u"11 Ağaç Evi"_s});
}

TEST_F(AccountListTest, KopyalaMakesANewAccountWithTheSameValuesOnlyThroughKaydet) {
    addSampleAccounts();
    // Fills M001 (id 2) with every other column the copy must carry.
    executeCommitted(u"update cari set aciklama = 'Not', adres = 'Cadde 1', vergi_no = '123', "
                     u"i_isim = 'Ayşe', i_adres = 'Sokak 2', risk_limiti = 1500.25, "
                     u"kredi_limiti = 2500.5, indirim_miktar = 10.125, indirim_oran = 12.5, "
                     u"vade = 30 where id = 2"_s);
    // The fifteen columns are joined with '|' so that a whole row compares as one string.
    const QString columns =
        u"kodu || '|' || unvani || '|' || cari_grup_id || '|' || telefon_1 || '|' || telefon_2 "
        u"|| '|' || aciklama || '|' || adres || '|' || vergi_no || '|' || i_isim || '|' || "
        u"i_adres || '|' || risk_limiti || '|' || kredi_limiti || '|' || indirim_miktar || '|' || "
        u"indirim_oran || '|' || vade"_s;
    const QStringList source = committedColumn(u"select %1 from cari where id = 2"_s.arg(columns));
    ASSERT_EQ(source.size(), 1);
    open();
    search();
    clickRow(0); // M001
    // The first pass cancels the card and the second saves it. Inside the card, Tr_Edit1 already
    // counts two M001 rows while the committed table still holds three accounts. The copy is
    // written in that transaction and becomes permanent only through "Kaydet". After the cancel,
    // neither the table nor the list changes.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        int pendingCopies = 0;
        QString copiedCode;
        const auto handler = onCard([&](TFrm_Cari_Kart& card) {
            copiedCode = codeEditorText(card);
            pendingCopies =
                db::scalar(company.Tr_Edit1, u"select count(*) from cari where kodu = 'M001'"_s)
                    .toInt();
            EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 3);
            click(save ? u"Kaydet"_s : u"İptal"_s, &card);
        });
        click(u"Kopyala"_s);
        EXPECT_EQ(copiedCode, u"M001"_s);
        EXPECT_EQ(pendingCopies, 2);
        if (!save) {
            EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 3);
            EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"T001"_s, u"T002"_s}));
        }
    }
    // The saved copy is the M001 row whose id is not 2. It matches the source in all fifteen
    // columns, and the list shows both M001 rows.
    EXPECT_EQ(
        committedColumn(u"select %1 from cari where id <> 2 and kodu = 'M001'"_s.arg(columns)),
        source);
    EXPECT_EQ(shown(), (QStringList{u"M001"_s, u"M001"_s, u"T001"_s, u"T002"_s}));
}

// Each pass restores M001 as id 2 ("update or insert ... matching (id)" makes the pass
// repeatable), opens a fresh list and selects M001. The account is then deleted and committed
// before the command runs. Whatever the command, no card opens and only the information message
// appears. Tbl_Cari_Kart is closed and still modifiable, both Tr_Edit1 and the committed table
// count two accounts, and the list no longer shows M001.
TEST_F(AccountListTest, ACommandOnAnAccountDeletedMeanwhileSaysItIsGoneAndOpensNothing) {
    addSampleAccounts();
    const auto handler = onCard([](TFrm_Cari_Kart&) {});
    const struct {
        QString command;
        QString message;
    } commands[] = {
        {u"Kopyala"_s, u"Kayıt bulunamadı !"_s},
        {u"Düzenle"_s, u"Kayıt bulunumadı !"_s},
        {u"İncele"_s, u"Kayıt bulunumadı !"_s},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command.toStdString());
        executeCommitted(u"update or insert into cari (id, kodu, unvani) values (2, 'M001', "
                         u"'Çınar Market') matching (id)"_s);
        open();
        search();
        clickRow(0); // M001
        messages.clear();
        executeCommitted(u"delete from cari where id = 2"_s); // another copy of the program
        click(c.command);
        EXPECT_EQ(cardsShown, 0);
        EXPECT_EQ(messages.messages(), std::vector{information(u"Bilgi"_s, c.message)});
        // Nothing was left behind to type into, and the list no longer offers the account.
        EXPECT_FALSE(company.Tbl_Cari_Kart.isOpen());
        EXPECT_TRUE(company.Tbl_Cari_Kart.canModify());
        EXPECT_EQ(shown(), (QStringList{u"T001"_s, u"T002"_s}));
        EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from cari"_s).toInt(), 2);
        EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 2);
        screen.reset();
    }
}

// T002 is row 2 in code order and has id 1. The title editor's contents are selected and replaced
// by typing. After "Kaydet", T002 is still current, its row shows the new title, and the change is
// committed.
TEST_F(AccountListTest, DuzenleChangesTheCurrentAccountAndTheListShowsIt) {
    addSampleAccounts();
    open();
    search();
    clickRow(2); // T002
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        EXPECT_EQ(card.mode(), master::CardMode::Editable);
        EXPECT_EQ(codeEditorText(card), u"T002"_s);
        auto* title = card.findChild<QLineEdit*>(u"UNVANI"_s);
        title->setFocus();
        title->selectAll();
        typeText(u"İstanbul Gıda A.Ş."_s);
        click(u"Kaydet"_s, &card);
    });
    click(u"Düzenle"_s);
    EXPECT_EQ(cardsShown, 1);
    EXPECT_EQ(company.Tbl_Cari_Liste.text(u"KODU"_s), u"T002"_s);
    EXPECT_EQ(shown(u"UNVANI"_s)[2], u"İstanbul Gıda A.Ş."_s);
    EXPECT_EQ(committedColumn(u"select unvani from cari where id = 1"_s),
              QStringList{u"İstanbul Gıda A.Ş."_s});
}

// While the card is open in inspect mode, Tbl_Cari_Kart refuses changes. After "İptal" it accepts
// them again, so inspecting leaves no read-only state behind.
TEST_F(AccountListTest, InceleShowsTheAccountForReadingOnly) {
    addSampleAccounts();
    open();
    search();
    clickRow(1); // T001
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        EXPECT_EQ(card.mode(), master::CardMode::Inspect);
        EXPECT_EQ(codeEditorText(card), u"T001"_s);
        EXPECT_FALSE(company.Tbl_Cari_Kart.canModify());
        click(u"İptal"_s, &card);
    });
    click(u"İncele"_s);
    EXPECT_EQ(cardsShown, 1);
    EXPECT_TRUE(company.Tbl_Cari_Kart.canModify());
}

// The handler takes the next modal dialog as the file dialog, switches it to Qt's own non-native
// dialog, selects the target and accepts. An .xlsx file is a zip package, and zip entries begin
// with the bytes "PK".
TEST_F(AccountListTest, ExcelEAktarWritesTheChosenFile) {
    addSampleAccounts();
    open();
    search();
    test::TempFolder folder;
    const QString target = folder.filePath(u"cariler.xlsx"_s);
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    click(u"Excel'e Aktar >>"_s);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(2), QByteArray("PK")); // a spreadsheet package
    EXPECT_TRUE(messages.messages().empty());
}

// Each pass builds a fresh list. Both Esc and "KAPAT" must hide it and also close Tbl_Cari_Liste.
TEST_F(AccountListTest, EscAndKapatCloseTheListAndItsRows) {
    addSampleAccounts();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        open();
        search();
        if (escape)
            press(Qt::Key_Escape);
        else
            click(u"KAPAT"_s);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_FALSE(company.Tbl_Cari_Liste.isOpen());
        screen.reset();
    }
}

} // namespace
