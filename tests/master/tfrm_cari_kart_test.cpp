// The account card, opened as its openers open it and driven with real keys and clicks on a
// real company database: captions and keyboard order with Enter as Tab, the description
// shared by two pages, the group look-up and its button, saving and cancelling through
// Tr_Edit1, inspection, and what the card writes back.
#include "master/account_card_openers.h"
#include "master/tfrm_cari_kart.h"
#include "master_fixture.h"

#include "db/statement.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using mastertest::press;
using mastertest::typeText;
using mastertest::warning;

using CardDriver = std::function<void(TFrm_Cari_Kart&)>;

// Each test signs in and writes its rows, then calls an opener while an `onCard` handler is alive.
// The handler drives the card in place of its modal loop. The test then checks what was collected
// and what got committed. `cardsShown` counts the cards the handler received.
class AccountCardTest : public mastertest::MasterFixture {
protected:
    static void activate(QWidget& window) {
        window.activateWindow();
        // An ASSERT here returns only from this helper; the test goes on, already marked as
        // failed.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    }

    // The card that runModal is handed is shown and driven by `drive`; its result is the
    // runner's answer.
    ui::ScopedModalHandler onCard(CardDriver drive) {
        // Tests keep the returned handler in a local for the whole opener call.
        return ui::ScopedModalHandler([this, drive = std::move(drive)](QDialog& dialog) {
            auto* card = qobject_cast<TFrm_Cari_Kart*>(&dialog);
            EXPECT_NE(card, nullptr) << dialog.objectName().toStdString();
            // Any other dialog is a failure and is answered as rejected without being shown or
            // driven.
            if (!card)
                return int(QDialog::Rejected);
            ++cardsShown;
            // Shown and made active before `drive`, so its clicks and keys land on a visible,
            // focused window.
            card->show();
            activate(*card);
            drive(*card);
            // The result the card's own buttons set during `drive`.
            return card->result();
        });
    }

    // An account written and committed before the card opens, with values in the columns
    // the card has no editor for.
    void addAccount(int id, const QString& kodu, const QString& unvani) {
        // `kodu` and `unvani` are placed inside the quotes as given. The risk and credit limits,
        // the discount amount and rate, and the term have no editor on the card. The test that
        // saves a change reads them back to see them kept.
        executeCommitted(
            u"insert into cari (id, kodu, unvani, aciklama, risk_limiti, kredi_limiti, "
            u"indirim_miktar, indirim_oran, vade) values (%1, '%2', '%3', 'Not', 1500.25, "
            u"2500.5, 10.125, 12.5, 30)"_s.arg(id)
                .arg(kodu, unvani));
    }

    static QPushButton* button(QWidget& window, const QString& caption) {
        return test::buttonCaptioned(window, caption);
    }

    static void click(QWidget& window, const QString& caption) {
        test::click(test::buttonCaptioned(window, caption));
    }

    static void clickPage(TFrm_Cari_Kart& card, int index) {
        QTabBar* tabs = card.pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        // Clicks the middle of the tab as a user would, and fails the test when the page did not
        // change.
        ASSERT_EQ(card.pages()->currentIndex(), index);
    }

    // The captions of a page and the fields of their editors, top to bottom.
    static std::vector<std::pair<QString, QString>> captions(TFrm_Cari_Kart& card, int page) {
        std::vector<std::pair<QString, QString>> found;
        // Only the first QFormLayout found on the page is read.
        auto* form = card.pages()->widget(page)->findChild<QFormLayout*>();
        if (!form) {
            ADD_FAILURE() << "page " << page << " has no form";
            // An empty list, so the caller's comparison fails as well.
            return found;
        }
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            // The second member is the buddy's objectName, which names the column, or an empty
            // string for a caption with no buddy.
            found.emplace_back(label->text(),
                               label->buddy() ? label->buddy()->objectName() : QString());
        }
        return found;
    }

    // The editor captioned `caption` on a page.
    static QWidget* editor(TFrm_Cari_Kart& card, int page, const QString& caption) {
        // Searching one page tells apart the captions both pages use, such as "Adres :" and
        // "Telefon 1 :". The caption must match exactly, trailing " :" included, and the first
        // match wins.
        for (QLabel* label : card.pages()->widget(page)->findChildren<QLabel*>())
            if (label->text() == caption)
                return label->buddy();
        ADD_FAILURE() << "no caption " << caption.toStdString();
        return nullptr;
    }

    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        // An empty name when nothing has focus.
        return focus ? focus->objectName() : QString();
    }

    int cardsShown = 0;
};

TEST_F(AccountCardTest, CaptionsPagesAndEnterThroughTheFieldsInOrder) {
    signIn();
    QStringList general;
    QStringList contact;
    QString memoText;
    // All checks run inside the card; the lists filled here are compared after the opener returns.
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        EXPECT_EQ(card.windowTitle(), u"Cari Hesap Kartı"_s);
        // No close button in the title bar; the card is left through its own buttons.
        EXPECT_FALSE(card.windowFlags() & Qt::WindowCloseButtonHint);
        ASSERT_EQ(card.pages()->count(), 3);
        EXPECT_EQ(card.pages()->tabText(0), u"Genel Bilgiler"_s);
        EXPECT_EQ(card.pages()->tabText(1), u"İletişim Bilgisi"_s);
        EXPECT_EQ(card.pages()->tabText(2), u"Notlar"_s);
        EXPECT_EQ(card.pages()->currentIndex(), 0);
        const std::vector<std::pair<QString, QString>> generalCaptions{
            {u"Cari Kodu :"_s, u"KODU"_s},
            {u"Cari Ünvanı :"_s, u"UNVANI"_s},
            {u"Cari Grubu :"_s, u"CARI_GRUP_ID"_s},
            {u"Açıklama :"_s, u"ACIKLAMA"_s},
            {u"Adres :"_s, u"ADRES"_s},
            {u"Adres Devamı :"_s, u"ADRES_DEVAMI"_s},
            {u"Telefon 1 :"_s, u"TELEFON_1"_s},
            {u"Telefon 2 :"_s, u"TELEFON_2"_s},
            {u"Vergi Dairesi :"_s, u"VERGI_DAIRESI"_s},
            {u"Vergi No :"_s, u"VERGI_NO"_s}};
        EXPECT_EQ(captions(card, 0), generalCaptions);
        const std::vector<std::pair<QString, QString>> contactCaptions{
            {u"İsim :"_s, u"I_ISIM"_s},           {u"Adres :"_s, u"I_ADRES"_s},
            {u"Telefon 1 :"_s, u"I_TELEFON_1"_s}, {u"Telefon 2 :"_s, u"I_TELEFON_2"_s},
            {u"Faks :"_s, u"I_FAKS"_s},           {u"E-Posta :"_s, u"I_EPOSTA"_s},
            {u"Web Sitesi :"_s, u"I_WEB"_s}};
        EXPECT_EQ(captions(card, 1), contactCaptions);

        // Enter moves on everywhere, in the multi-line description too, which keeps no
        // line break; the group button is passed by.
        general.append(focusName());
        // Nine presses walk the ten editors of "Genel Bilgiler" starting from KODU, so `general`
        // ends with ten names. The group button between CARI_GRUP_ID and ACIKLAMA is not among
        // them.
        for (int i = 0; i < 9; ++i) {
            // Text is typed into the description on the way through, to show that Enter leaves no
            // line break there: it must hold exactly "ab".
            if (focusName() == u"ACIKLAMA"_s)
                typeText(u"ab"_s);
            press(Qt::Key_Return);
            general.append(focusName());
        }
        memoText = qobject_cast<QPlainTextEdit*>(editor(card, 0, u"Açıklama :"_s))->toPlainText();

        clickPage(card, 1);
        // The contact page starts from "İsim :" set by hand. Six presses reach "Web Sitesi :",
        // seven names in all.
        editor(card, 1, u"İsim :"_s)->setFocus();
        contact.append(focusName());
        for (int i = 0; i < 6; ++i) {
            press(Qt::Key_Return);
            contact.append(focusName());
        }
        click(card, u"İptal"_s);
    });
    // Runs the card through the handler above, with no parent widget.
    master::newAccountCard(master, company, nullptr);
    // Exactly one card reached the handler.
    EXPECT_EQ(cardsShown, 1);
    EXPECT_EQ(general, (QStringList{u"KODU"_s, u"UNVANI"_s, u"CARI_GRUP_ID"_s, u"ACIKLAMA"_s,
                                    u"ADRES"_s, u"ADRES_DEVAMI"_s, u"TELEFON_1"_s, u"TELEFON_2"_s,
                                    u"VERGI_DAIRESI"_s, u"VERGI_NO"_s}));
    EXPECT_EQ(memoText, u"ab"_s);
    EXPECT_EQ(contact, (QStringList{u"I_ISIM"_s, u"I_ADRES"_s, u"I_TELEFON_1"_s, u"I_TELEFON_2"_s,
                                    u"I_FAKS"_s, u"I_EPOSTA"_s, u"I_WEB"_s}));
}

TEST_F(AccountCardTest, TheDescriptionTypedOnGenelBilgilerShowsOnNotlar) {
    signIn();
    QString onNotes;
    QString backOnGeneral;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        editor(card, 0, u"Cari Kodu :"_s)->setFocus();
        typeText(u"C1"_s);
        editor(card, 0, u"Açıklama :"_s)->setFocus();
        typeText(u"Ödeme peşin"_s);
        clickPage(card, 2);
        // The "Notlar" page has its own plain-text editor showing the same description. Text typed
        // on "Genel Bilgiler" shows there, and text added there shows back on the first page.
        auto* notes = card.pages()->widget(2)->findChild<QPlainTextEdit*>();
        ASSERT_NE(notes, nullptr);
        onNotes = notes->toPlainText();
        notes->setFocus();
        // The cursor goes to the end, so the typed text is appended.
        notes->moveCursor(QTextCursor::End);
        typeText(u", 30 gün"_s);
        clickPage(card, 0);
        backOnGeneral =
            qobject_cast<QPlainTextEdit*>(editor(card, 0, u"Açıklama :"_s))->toPlainText();
        click(card, u"Kaydet"_s);
    });
    master::newAccountCard(master, company, nullptr);
    EXPECT_EQ(onNotes, u"Ödeme peşin"_s);
    EXPECT_EQ(backOnGeneral, u"Ödeme peşin, 30 gün"_s);
    // A single account is committed, and its description holds both parts.
    EXPECT_EQ(committedColumn(u"select aciklama from cari"_s),
              QStringList{u"Ödeme peşin, 30 gün"_s});
}

TEST_F(AccountCardTest, AFilledAccountShowsEveryColumnOnItsPage) {
    signIn();
    executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (3, -1, "
                     u"'Toptancılar')"_s);
    // The column name and the text of each editor. The same list is inserted and then compared, in
    // this order, with what the card shows.
    const std::vector<std::pair<QString, QString>> columns{
        {u"KODU"_s, u"T-0042"_s},
        {u"UNVANI"_s, u"Şimşek Gıda Pazarlama Ltd. Şti."_s},
        {u"ACIKLAMA"_s, u"Ödeme 30 gün vadeli, teslimat salı ve cuma."_s},
        {u"ADRES"_s, u"Atatürk Cad. No: 118/3"_s},
        {u"ADRES_DEVAMI"_s, u"Çankaya / Ankara"_s},
        {u"TELEFON_1"_s, u"0312 444 12 34"_s},
        {u"TELEFON_2"_s, u"0312 444 12 35"_s},
        {u"VERGI_DAIRESI"_s, u"Kavaklıdere"_s},
        {u"VERGI_NO"_s, u"8120345678"_s},
        {u"I_ISIM"_s, u"Ayşe Öztürk"_s},
        {u"I_ADRES"_s, u"Gazi Mustafa Kemal Bulvarı 27, Kızılay / Ankara"_s},
        {u"I_TELEFON_1"_s, u"0532 111 22 33"_s},
        {u"I_TELEFON_2"_s, u"0312 444 12 40"_s},
        {u"I_FAKS"_s, u"0312 444 12 99"_s},
        {u"I_EPOSTA"_s, u"ayse.ozturk@simsekgida.example"_s},
        {u"I_WEB"_s, u"www.simsekgida.example"_s}};
    // ID 8 in group 3; every other value is quoted as text.
    QStringList names{u"id"_s, u"cari_grup_id"_s};
    QStringList values{u"8"_s, u"3"_s};
    for (const auto& [field, value] : columns) {
        names.append(field);
        values.append(u"'%1'"_s.arg(value));
    }
    executeCommitted(
        u"insert into cari (%1) values (%2)"_s.arg(names.join(u", "_s), values.join(u", "_s)));

    std::vector<std::pair<QString, QString>> shown;
    QString group;
    QString notes;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        for (const auto& [field, value] : columns) {
            // Each editor is named after its column, so findChild with the column name finds it. A
            // line editor and a plain-text editor give their text in different ways.
            QWidget* box = card.findChild<QWidget*>(field);
            if (auto* line = qobject_cast<QLineEdit*>(box))
                shown.emplace_back(field, line->text());
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
                shown.emplace_back(field, memo->toPlainText());
            else
                ADD_FAILURE() << "no editor for " << field.toStdString();
        }
        // The group shows its name "Toptancılar", not the key 3.
        group = qobject_cast<QComboBox*>(editor(card, 0, u"Cari Grubu :"_s))->currentText();
        notes = card.pages()->widget(2)->findChild<QPlainTextEdit*>()->toPlainText();
        // A picture of each page is kept; the card is then cancelled, so nothing changes.
        mastertest::saveScreenshot(card, u"cari_kart_genel"_s);
        clickPage(card, 1);
        mastertest::saveScreenshot(card, u"cari_kart_iletisim"_s);
        clickPage(card, 2);
        mastertest::saveScreenshot(card, u"cari_kart_notlar"_s);
        click(card, u"İptal"_s);
    });
    master::changeAccountCard(master, company, 8, nullptr);
    EXPECT_EQ(shown, columns);
    EXPECT_EQ(group, u"Toptancılar"_s);
    EXPECT_EQ(notes, u"Ödeme 30 gün vadeli, teslimat salı ve cuma."_s);
}

TEST_F(AccountCardTest, KaydetCommitsTheNewAccountAndClosesTheCard) {
    signIn();
    // With the generator restarted at 40, the new account takes the next value, 41, which the
    // committed row below shows.
    executeCommitted(u"alter sequence GEN_CARI_ID restart with 40"_s);
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        EXPECT_EQ(focusName(), u"KODU"_s);
        // Focus starts on KODU, so the code is typed without a click.
        typeText(u"T-01"_s);
        press(Qt::Key_Return);
        typeText(u"Şimşek Gıda"_s);
        clickPage(card, 1);
        editor(card, 1, u"Web Sitesi :"_s)->setFocus();
        typeText(u"simsek.example"_s);
        // Enter goes on from the last field to the buttons, and presses the one it reaches.
        clickPage(card, 0);
        editor(card, 0, u"Vergi No :"_s)->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(focusName(), u"yeni"_s);
        // Tab moves on from Yeni to Kaydet; Enter there presses Kaydet, which commits and hides
        // the card.
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), u"kaydet"_s);
        press(Qt::Key_Return);
        EXPECT_FALSE(card.isVisible());
    });
    master::newAccountCard(master, company, nullptr);
    // The one row has the code and title from the first page and the web site from the second.
    EXPECT_EQ(committedColumn(u"select id || ' ' || kodu || ' ' || unvani || ' ' || i_web "
                              u"from cari"_s),
              QStringList{u"41 T-01 Şimşek Gıda simsek.example"_s});
    // The card closes its dataset when it is done.
    EXPECT_FALSE(company.Tbl_Cari_Kart.isOpen());
}

TEST_F(AccountCardTest, YeniThenIptalLeavesNoAccount) {
    signIn();
    int shownAfterYeni = 0;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        // Focus starts on KODU, so this is the first account's code.
        typeText(u"İLK"_s);
        click(card, u"Yeni"_s);
        EXPECT_EQ(focusName(), u"KODU"_s);
        // Yeni starts a new record with an empty code and focus back on KODU.
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor(card, 0, u"Cari Kodu :"_s))->text(), QString());
        typeText(u"İKİNCİ"_s);
        // The dataset holds both records, and the card's transaction already counts two rows in
        // the table, none of them committed.
        shownAfterYeni = company.Tbl_Cari_Kart.recordCount();
        EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from cari"_s).toInt(), 2);
        click(card, u"İptal"_s);
        EXPECT_FALSE(card.isVisible());
    });
    master::newAccountCard(master, company, nullptr);
    EXPECT_EQ(shownAfterYeni, 2);
    // İptal undoes both: neither account is committed, and Tr_Edit1 no longer sees either.
    EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 0);
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from cari"_s).toInt(), 0);
}

TEST_F(AccountCardTest, YeniPostsTheChangedAccountFirstAndKaydetKeepsBoth) {
    signIn();
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        typeText(u"A1"_s);
        click(card, u"Yeni"_s);
        typeText(u"A2"_s);
        // Kaydet commits the record Yeni posted together with the one being typed.
        click(card, u"Kaydet"_s);
    });
    master::newAccountCard(master, company, nullptr);
    // Ordered by ID, so A1, written first, comes first.
    EXPECT_EQ(committedColumn(u"select kodu from cari order by id"_s),
              (QStringList{u"A1"_s, u"A2"_s}));
}

TEST_F(AccountCardTest, SavingAChangeWritesBackTheColumnsWithoutEditors) {
    signIn();
    addAccount(5, u"K5"_s, u"Eski Ünvan"_s);
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        auto* unvani = qobject_cast<QLineEdit*>(editor(card, 0, u"Cari Ünvanı :"_s));
        EXPECT_EQ(unvani->text(), u"Eski Ünvan"_s);
        unvani->setFocus();
        // All is selected, so the typed title replaces the old one.
        unvani->selectAll();
        typeText(u"Yeni Ünvan"_s);
        click(card, u"Kaydet"_s);
    });
    master::changeAccountCard(master, company, 5, nullptr);
    // The numbers come back as they were inserted, shown with each column's own count of decimals;
    // only the title differs from the inserted row.
    EXPECT_EQ(committedColumn(u"select unvani || '|' || aciklama || '|' || risk_limiti || '|' || "
                              u"kredi_limiti || '|' || indirim_miktar || '|' || indirim_oran || "
                              u"'|' || vade from cari"_s),
              QStringList{u"Yeni Ünvan|Not|1500.250000|2500.500000|10.125000|12.5000|30"_s});
}

TEST_F(AccountCardTest, TheGroupLookUpStoresTheKeyAndShowsTheName) {
    signIn();
    executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (7, -1, "
                     u"'Bayiler')"_s);
    executeCommitted(u"insert into cari_grup (pr_id, pr_parent, pr_name) values (9, -1, "
                     u"'Üreticiler')"_s);
    addAccount(5, u"K5"_s, u"Ünvan"_s);
    // The account starts in group 9.
    executeCommitted(u"update cari set cari_grup_id = 9 where id = 5"_s);
    QString shownAtFirst;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        auto* grup = qobject_cast<QComboBox*>(editor(card, 0, u"Cari Grubu :"_s));
        ASSERT_NE(grup, nullptr);
        shownAtFirst = grup->currentText();
        grup->setFocus();
        // Up moves the drop-down from "Üreticiler" to the entry above it, "Bayiler".
        press(Qt::Key_Up);
        EXPECT_EQ(grup->currentText(), u"Bayiler"_s);
        click(card, u"Kaydet"_s);
    });
    master::changeAccountCard(master, company, 5, nullptr);
    EXPECT_EQ(shownAtFirst, u"Üreticiler"_s);
    // The key of the chosen group is stored, not its name.
    EXPECT_EQ(committedColumn(u"select cari_grup_id from cari"_s), QStringList{u"7"_s});
}

TEST_F(AccountCardTest, TheGroupButtonChecksEkleThenOpensTheGroupScreen) {
    // Runs once without the Ekle right and once with every right. Messages are cleared each round
    // so each round checks its own.
    for (const QString& user : {withoutEkle(), everyRight()}) {
        SCOPED_TRACE(user.toStdString());
        signIn(user);
        messages.clear();
        QStringList nested;
        bool outsideTabOrder = false;
        const auto handler = onCard([&](TFrm_Cari_Kart& card) {
            auto* groupButton = card.findChild<QToolButton*>(u"cariGrup"_s);
            ASSERT_NE(groupButton, nullptr);
            // NoFocus keeps the button out of the Enter and Tab order.
            outsideTabOrder = groupButton->focusPolicy() == Qt::NoFocus;
            {
                // A second handler, scoped to the click, takes the group screen the button opens,
                // records its name and rejects it. It ends before İptal closes the card.
                ui::ScopedModalHandler groups([&](QDialog& screen) {
                    nested.append(screen.objectName());
                    EXPECT_EQ(screen.parentWidget(), &card);
                    return int(QDialog::Rejected);
                });
                QTest::mouseClick(groupButton, Qt::LeftButton);
            }
            click(card, u"İptal"_s);
        });
        master::newAccountCard(master, company, nullptr);
        EXPECT_TRUE(outsideTabOrder);
        // Without Ekle, the screen never opens and one warning is shown; with it, TFrm_Cari_Grup
        // opens over the card and nothing is said.
        if (user == withoutEkle()) {
            EXPECT_TRUE(nested.isEmpty());
            EXPECT_EQ(messages.messages(), std::vector{warning(u"Yetkiniz Yok !"_s)});
        } else {
            EXPECT_EQ(nested, QStringList{u"TFrm_Cari_Grup"_s});
            EXPECT_TRUE(messages.messages().empty());
        }
    }
}

TEST_F(AccountCardTest, YeniWithoutEkleIsRefused) {
    signIn(withoutEkle());
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        typeText(u"B1"_s);
        click(card, u"Yeni"_s);
        // Yeni is refused: the dataset keeps its one record, B1.
        EXPECT_EQ(company.Tbl_Cari_Kart.recordCount(), 1);
        // Kaydet still saves B1; the refusal's warning is the test's only message.
        click(card, u"Kaydet"_s);
    });
    master::newAccountCard(master, company, nullptr);
    EXPECT_EQ(messages.messages(), std::vector{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_EQ(committedColumn(u"select kodu from cari"_s), QStringList{u"B1"_s});
}

TEST_F(AccountCardTest, AnInspectedAccountCannotBeChangedOrSaved) {
    signIn();
    addAccount(5, u"K5"_s, u"Ünvan"_s);
    bool yeniEnabled = true;
    bool kaydetEnabled = true;
    bool canModifyWhileShown = true;
    QString codeAfterTyping;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        // The inspect opener puts the card in Inspect mode.
        EXPECT_EQ(card.mode(), master::CardMode::Inspect);
        yeniEnabled = button(card, u"Yeni"_s)->isEnabled();
        kaydetEnabled = button(card, u"Kaydet"_s)->isEnabled();
        // While inspecting, the dataset's permission to change is taken away.
        canModifyWhileShown = company.Tbl_Cari_Kart.canModify();
        auto* kodu = qobject_cast<QLineEdit*>(editor(card, 0, u"Cari Kodu :"_s));
        kodu->setFocus();
        // Typing into the code leaves it at K5.
        typeText(u"X"_s);
        codeAfterTyping = kodu->text();
        // A click on a disabled button does nothing.
        click(card, u"Kaydet"_s);
        EXPECT_TRUE(card.isVisible());
        click(card, u"İptal"_s);
    });
    master::inspectAccountCard(master, company, 5, nullptr);
    EXPECT_FALSE(yeniEnabled);
    EXPECT_FALSE(kaydetEnabled);
    EXPECT_FALSE(canModifyWhileShown);
    EXPECT_EQ(codeAfterTyping, u"K5"_s);
    EXPECT_EQ(committedColumn(u"select kodu from cari"_s), QStringList{u"K5"_s});
    // The card gives the dataset its permission back.
    EXPECT_TRUE(company.Tbl_Cari_Kart.canModify());
    // The card also closes the dataset.
    EXPECT_FALSE(company.Tbl_Cari_Kart.isOpen());
}

TEST_F(AccountCardTest, NeitherEscNorTheWindowManagerClosesTheCard) {
    signIn();
    bool stillShown = false;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        // Neither Esc nor a close request takes the card off screen; İptal then closes it so the
        // opener returns.
        press(Qt::Key_Escape);
        card.close();
        stillShown = card.isVisible();
        click(card, u"İptal"_s);
    });
    master::newAccountCard(master, company, nullptr);
    EXPECT_TRUE(stillShown);
}

TEST_F(AccountCardTest, KaydetRereadsTheOpenListsAtOnce) {
    signIn();
    addAccount(5, u"K5"_s, u"Eski"_s);
    db::Dataset& list = company.Tbl_Cari_Liste;
    list.setSelectSql(u"SELECT cari.*,cari_grup.pr_name from CARI left outer join cari_grup on "
                      u"(cari.cari_grup_id = cari_grup.pr_id)  order by kodu collate pxw_turk"_s);
    // The list and the look-up are both opened before the card, so they are open when Kaydet runs.
    list.open();
    company.Tbl_Cari_Lkp.open();
    QString listTitle;
    QString lookUpTitle;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        auto* unvani = qobject_cast<QLineEdit*>(editor(card, 0, u"Cari Ünvanı :"_s));
        unvani->setFocus();
        unvani->selectAll();
        typeText(u"Yeni"_s);
        click(card, u"Kaydet"_s);
        // Read inside the card right after Kaydet, before the opener returns: both already show
        // the new title.
        listTitle = list.text(u"UNVANI"_s);
        lookUpTitle = company.Tbl_Cari_Lkp.text(u"UNVANI"_s);
    });
    master::changeAccountCard(master, company, 5, nullptr);
    EXPECT_EQ(listTitle, u"Yeni"_s);
    EXPECT_EQ(lookUpTitle, u"Yeni"_s);
}

TEST_F(AccountCardTest, AFailedSaveKeepsTheCardOpenAndIptalDiscardsIt) {
    signIn();
    bool openAfterError = false;
    const auto handler = onCard([&](TFrm_Cari_Kart& card) {
        // Focus starts on KODU, so this is the account's code.
        typeText(u"UZUN"_s);
        // The description holds 250 characters; the box itself takes more.
        editor(card, 0, u"Açıklama :"_s)->setFocus();
        typeText(QString(251, u'a'));
        // The save fails. One error message is shown, and the card stays open with what was typed.
        click(card, u"Kaydet"_s);
        openAfterError = card.isVisible();
        // İptal drops the unsaved account.
        click(card, u"İptal"_s);
    });
    master::newAccountCard(master, company, nullptr);
    EXPECT_TRUE(openAfterError);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    // Nothing was committed.
    EXPECT_EQ(committedScalar(u"select count(*) from cari"_s).toInt(), 0);
}

} // namespace
