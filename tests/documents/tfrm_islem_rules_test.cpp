// The company's document rules on the entry screen, driven with real keys and clicks:
// numbers given on saving (a number typed by hand kept, copies numbered anew), the question
// about a number another document of the kind carries, and the negative stock rule - with
// a second desk through the server saving the last units first.
#include "entry_fixture.h"

#include "data/document_settings.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_save_rules.h"
#include "documents/tfrm_islem.h"
#include "support/test_server.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using data::NegativeStock;
using documents::DocumentKind;
using linetest::dec;
using mastertest::typeText;

// The placeholder the number editor shows while a number is still to be given on saving; the tests
// expect it with automatic numbers on, on new documents and automatic-numbered copies, and expect
// an empty placeholder on a document opened for change or with numbers off.
const QString placeholder = u"Kaydedilince verilecek"_s;

// Runs `answer` on the next message box once it is shown (the box runs its own event loop).
void whenMessageBoxShows(const std::function<void(QMessageBox&)>& answer, int triesLeft = 500) {
    // Retries every 10 ms, up to 500 times. The click that raises the box does not return until
    // the box closes, so the timer has to fire from inside the box's own event loop and answer
    // from there.
    QTimer::singleShot(10, [answer, triesLeft] {
        // activeModalWidget can be null or some other modal window; the cast then gives null and
        // the check is tried again rather than answered.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible())
            answer(*box);
        else if (triesLeft > 0)
            whenMessageBoxShows(answer, triesLeft - 1);
        else
            ADD_FAILURE() << "no message box was shown";
    });
}

// Gives the rule tests one place to set the numbering and negative-stock rules, to reach the
// number editor, and to write documents straight into the database without the screen and its
// rules.
class DocumentRulesTest : public entrytest::EntryFixture {
protected:
    // The settings row with the rules, as the settings screen saves it and the main window
    // reads it.
    void setRules(bool automaticNumbers, NegativeStock negativeStock) {
        // Every document the tests start on the screen opens in depoA, the warehouse the
        // negative-stock messages name as Merkez.
        setDefaultWarehouse(depoA);
        // Receipts get GR- with the year and six digits, issues CK- with the year and six digits,
        // and transfers TR- with four digits and no year. The first receipt of a year is therefore
        // GR-<year>-000001 and the first transfer TR-0001. The negative-stock rule is stored as
        // the enum's integer.
        executeCommitted(u"update tanimlar set evrak_no_otomatik = %1, "
                         "evrak_onek_giris = 'GR-', evrak_yil_giris = true, evrak_hane_giris = 6, "
                         "evrak_onek_cikis = 'CK-', evrak_yil_cikis = true, evrak_hane_cikis = 6, "
                         "evrak_onek_transfer = 'TR-', evrak_yil_transfer = false, "
                         "evrak_hane_transfer = 4, eksi_stok = %2"_s
                             .arg(automaticNumbers ? u"true"_s : u"false"_s)
                             .arg(static_cast<int>(negativeStock)));
        // The row is read again here, so the screen opened next works under these rules and not
        // under the ones loaded before.
        company.openSettingsAndApplyFormats();
    }

    static QLineEdit* numberEditor(TFrm_Islem& screen) {
        // findChild returns null when no child carries this object name; the callers use the
        // result at once.
        return screen.findChild<QLineEdit*>(u"ed_evrak_no"_s);
    }

    void typeNumber(TFrm_Islem& screen, const QString& number) {
        // Focus comes first so that the typed keys reach the number editor and not whichever
        // widget held focus.
        focus(numberEditor(screen));
        typeText(number);
    }

    // The expected automatic numbers for documents dated today are built from the current year, so
    // the tests pass in any year.
    static QString year() { return QString::number(QDate::currentDate().year()); }

    // A saved receipt carrying a number (none when empty), dated.
    qint64 savedReceipt(const QString& number, const QDate& tarih, int girisCikis = 1) {
        // Writes the header and one line of quantity 1 of stokId in depoA in a transaction of its
        // own and commits it, so the document is there before any screen opens. girisCikis 1 is a
        // receipt and 2 an issue.
        db::Transaction transaction(company.IBDatabase);
        // The ID comes from the same generator the program uses. Documents the screen saves later
        // therefore get higher IDs, and "order by id" lists rows in the order they were made.
        const qint64 id = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
        // An empty number is written as SQL null, which committedColumn reports as "<null>".
        db::execute(transaction,
                    u"insert into islem (id, giris_cikis, depo_id, evrak_no, tarih) "
                    u"values (:ID, :GC, :D, :N, :T)"_s,
                    {{u"ID"_s, id},
                     {u"GC"_s, girisCikis},
                     {u"D"_s, depoA},
                     {u"N"_s, number.isEmpty() ? QVariant() : QVariant(number)},
                     {u"T"_s, tarih}});
        // The line repeats the header's direction and warehouse.
        db::execute(transaction,
                    u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                    u"values (:ID, :S, 1, :GC, :D)"_s,
                    {{u"ID"_s, id}, {u"S"_s, stokId}, {u"GC"_s, girisCikis}, {u"D"_s, depoA}});
        transaction.commit();
        return id;
    }

    // The question asked when another document of the kind already carries the number: Yes/No with
    // No as the default, which the real-box test confirms as the box's default button.
    static data::Message duplicateQuestion(const QString& text) {
        return {u"Onay"_s, text, data::MessageIcon::Question, data::MessageButtons::YesNo,
                data::MessageAnswer::No};
    }
};

// --- numbers --------------------------------------------------------------------------

TEST_F(DocumentRulesTest, NumbersAreGivenOnSavingPerKindAndATypedOneIsKept) {
    // Three receipts started with Yeni on one screen. The first and third have no typed number and
    // draw 000001 and 000002 in that order. The second keeps EL-5 and draws nothing, so the
    // counter does not move for it.
    setRules(true, NegativeStock::Allow);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // Nothing is drawn while the document is open: the editor stays empty and only shows the
        // placeholder.
        EXPECT_EQ(numberEditor(screen)->text(), QString());
        EXPECT_EQ(numberEditor(screen)->placeholderText(), placeholder);
        appendLine("5");
        // Yeni starts the second receipt, which again waits for a number on saving.
        click(screen, "bt_yeni");
        EXPECT_EQ(numberEditor(screen)->placeholderText(), placeholder);
        appendLine("1");
        typeNumber(screen, u"EL-5"_s);
        click(screen, "bt_yeni");
        appendLine("2");
        // One Kaydet saves all three documents started on this screen.
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(
        committedColumn(u"select evrak_no from islem order by id"_s),
        (QStringList{u"GR-%1-000001"_s.arg(year()), u"EL-5"_s, u"GR-%1-000002"_s.arg(year())}));

    // Issues and transfers have counters of their own, so each begins at 1 whatever the receipts
    // drew.
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_kaydet");
    });
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendLine("1");
        click(screen, "bt_kaydet");
    });
    // The transfer header is written with giris_cikis 2, so the issue and the transfer both match,
    // the issue first by ID.
    EXPECT_EQ(committedColumn(u"select evrak_no from islem where giris_cikis = 2 order by id"_s),
              (QStringList{u"CK-%1-000001"_s.arg(year()), u"TR-0001"_s}));
    // The GR, CK and TR series never clash, so no duplicate question is asked.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentRulesTest, ACancelledDocumentTakesNoNumberAndAChangedOneKeepsItsOwn) {
    setRules(true, NegativeStock::Allow);
    // Cancelled before saving; the check after the next save shows the receipt counter was not
    // moved.
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) { click(screen, "bt_iptal"); });
    // Written directly with no number, so it never went through the screen's numbering.
    const qint64 old = savedReceipt(QString(), QDate(2026, 1, 5));
    // A document saved before, without a number, is no new one: it is left as it was.
    drive([&] { documents::openDocumentForChange(master, company, old, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // A document opened for change gets no number on saving, so no placeholder is shown.
              EXPECT_EQ(numberEditor(screen)->placeholderText(), QString());
              click(screen, "bt_kaydet");
          });
    // Saved unchanged, its number stays null.
    EXPECT_EQ(committedColumn(u"select evrak_no from islem"_s), QStringList{u"<null>"_s});
    // Saved with no line at all, the new receipt still takes a number.
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) { click(screen, "bt_kaydet"); });
    // The cancelled document drew nothing: the counter was drawn on saving only.
    EXPECT_EQ(committedColumn(u"select evrak_no from islem order by id"_s),
              (QStringList{u"<null>"_s, u"GR-%1-000001"_s.arg(year())}));
}

TEST_F(DocumentRulesTest, WithNumbersOffTheNumberIsWhatTheUserTyped) {
    setRules(false, NegativeStock::Allow);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // With numbers off nothing is given on saving, so no placeholder; the first document is
        // saved with a null number.
        EXPECT_EQ(numberEditor(screen)->placeholderText(), QString());
        appendLine("1");
        click(screen, "bt_yeni");
        // Typed on the second document, after Yeni.
        typeNumber(screen, u"17"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(committedColumn(u"select evrak_no from islem order by id"_s),
              (QStringList{u"<null>"_s, u"17"_s}));
}

// --- copies ---------------------------------------------------------------------------

struct CopyCase {
    // Becomes the suffix of the test name.
    const char* name;
    // The numbering rule set for the case.
    bool automaticNumbers;
};

// Runs the copy test once with automatic numbers and once without.
class CopyNumberTest : public DocumentRulesTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyNumberTest, ACopyIsNumberedAnewOnlyWhenNumbersAreGiven) {
    const bool automatic = GetParam().automaticNumbers;
    setRules(automatic, NegativeStock::Allow);
    // The source is dated 03.11.2025 and carries a number in the GR series of that year.
    const qint64 source = savedReceipt(u"GR-2025-000031"_s, QDate(2025, 11, 3));
    // openDocumentCopy starts a new document from the source, lines included, as the count of two
    // lines below shows.
    drive([&] { documents::openDocumentCopy(master, company, source, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // With automatic numbers the copy's number is cleared and given on saving. Otherwise
              // it keeps the source's number, which then meets the duplicate question.
              EXPECT_EQ(numberEditor(screen)->text(), automatic ? QString() : u"GR-2025-000031"_s);
              EXPECT_EQ(numberEditor(screen)->placeholderText(),
                        automatic ? placeholder : QString());
              // The kept number is another document's: the user is asked.
              if (!automatic)
                  messages.queueAnswer(data::MessageAnswer::Yes);
              click(screen, "bt_kaydet");
          });
    // The automatic number takes its year from the copy's date, 2025, not from today. It starts at
    // 000001 although GR-2025-000031 exists, because that number was written directly and never
    // drawn from the counter.
    const QString copyNumber =
        automatic ? u"GR-2025-000001"_s : u"GR-2025-000031"_s; // the copy keeps its date
    EXPECT_EQ(committedColumn(u"select evrak_no from islem order by id"_s),
              (QStringList{u"GR-2025-000031"_s, copyNumber}));
    // One line is the source's, the other the copy's.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 2);
    if (automatic)
        EXPECT_TRUE(messages.messages().empty());
    else
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{duplicateQuestion(
                      u"Bu evrak numarası başka bir belgede de kullanılmış (GR-2025-000031: "
                      u"03.11.2025 tarihli belge). Yine de kaydedilsin mi?"_s)});
}

// The case names become the test-name suffixes Otomatik and ElleYazilan.
INSTANTIATE_TEST_SUITE_P(Numbers, CopyNumberTest,
                         ::testing::Values(CopyCase{"Otomatik", true},
                                           CopyCase{"ElleYazilan", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the duplicate number question ------------------------------------------------------

class DuplicateNumberTest : public DocumentRulesTest,
                            public ::testing::WithParamInterface<CopyCase> {};

TEST_P(DuplicateNumberTest, KaydetAsksAndNoKeepsTheScreenOpenUnsaved) {
    setRules(GetParam().automaticNumbers, NegativeStock::Allow);
    // Two documents carry A-17: a receipt of 12.03 and an issue of 14.03.
    savedReceipt(u"A-17"_s, QDate(2026, 3, 12));
    // The question names only the receipt's date, 12.03.2026, so the issue, being of another kind,
    // is not counted as a duplicate.
    savedReceipt(u"A-17"_s, QDate(2026, 3, 14), 2); // an issue: another kind
    const QString question = u"Bu evrak numarası başka bir belgede de kullanılmış (A-17: "
                             u"12.03.2026 tarihli belge). Yine de kaydedilsin mi?"_s;
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // A typed number is kept even with automatic numbers on, so both cases are asked the same
        // question.
        typeNumber(screen, u"A-17"_s);
        appendLine("1");
        // No cancels the save: the screen stays open and the committed count stays at the two
        // direct documents.
        messages.queueAnswer(data::MessageAnswer::No);
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{duplicateQuestion(question)});
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 2);
        // The screen goes on as before: another line, then saved all the same.
        appendLine("2");
        // Cleared so the second check sees only the question asked by the second Kaydet.
        messages.clear();
        messages.queueAnswer(data::MessageAnswer::Yes);
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{duplicateQuestion(question)});
    });
    // Three documents carry A-17. The balance is 1 from the direct receipt, minus 1 from the
    // direct issue, plus the lines of 1 and 2 on the screen's receipt: 3.
    EXPECT_EQ(committedScalar(u"select count(*) from islem where evrak_no = 'A-17'"_s).toInt(), 3);
    EXPECT_EQ(balance(depoA), dec("3"));

    // Saved again unchanged, the number is not asked about a second time.
    const qint64 saved =
        committedScalar(u"select max(id) from islem where evrak_no = 'A-17'"_s).toLongLong();
    messages.clear();
    // Reopened and saved with its number unchanged, so no question is expected.
    drive([&] { documents::openDocumentForChange(master, company, saved, mainWindow.get()); },
          [&](TFrm_Islem& screen) { click(screen, "bt_kaydet"); });
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, DuplicateNumberTest,
                         ::testing::Values(CopyCase{"Otomatik", true},
                                           CopyCase{"ElleYazilan", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentRulesTest, TheDuplicateQuestionDefaultsToNoInARealMessageBox) {
    setRules(false, NegativeStock::Allow);
    savedReceipt(u"A-17"_s, QDate(2026, 3, 12));
    // Shows real QMessageBox windows instead of recording messages. The scoped registration below
    // puts it in place only for the block around the click.
    ui::MessageBoxSink boxes;
    bool answered = false;
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        typeNumber(screen, u"A-17"_s);
        appendLine("1");
        {
            const data::ScopedMessageSink realBoxes(boxes);
            // Armed before the click, because the click only returns once the box is closed.
            whenMessageBoxShows([&](QMessageBox& box) {
                EXPECT_TRUE(box.text().startsWith(u"Bu evrak numarası başka bir belgede"_s));
                EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
                mastertest::saveScreenshot(box, u"evrak_no_ayni"_s);
                // Enter takes the default: No.
                QTest::keyClick(&box, Qt::Key_Return);
                answered = true;
            });
            click(screen, "bt_kaydet");
        }
        // Set inside the callback, so it proves the box appeared during the click.
        EXPECT_TRUE(answered);
        EXPECT_TRUE(screen.isVisible());
        // Cancelled, so only the receipt written directly stays committed.
        click(screen, "bt_iptal");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 1);
}

// --- negative stock ----------------------------------------------------------------------

struct NegativeCase {
    // Becomes the suffix of the test name.
    const char* name;
    // The rule set before the document is driven.
    NegativeStock rule;
    // Empty for Allow and Refuse, which ask no question.
    std::optional<data::MessageAnswer> answer; // to the question of "Uyar"
    // Whether Kaydet is expected to commit and close the screen.
    bool saved;
};

// Runs each negative-stock test under the four rule cases.
class NegativeStockTest : public DocumentRulesTest,
                          public ::testing::WithParamInterface<NegativeCase> {
protected:
    // What the user is shown for the stock left at `left` in Merkez.
    static std::vector<data::Message> expectedMessages(NegativeStock rule, const QString& left) {
        // Each product line gives code, name, warehouse and the balance after saving.
        const QString list = u"Bu belge aşağıdaki ürünlerin stoğunu eksiye düşürüyor:\n\n"
                             u"VIDA-6 Vida 6 mm (Merkez): %1\n\n"_s.arg(left);
        // Allow expects no message, Warn a Yes/No warning that defaults to No, and Refuse an
        // OK-only warning that nothing was saved. Refuse leaves the switch and reaches the return
        // below it.
        switch (rule) {
        case NegativeStock::Allow:
            return {};
        case NegativeStock::Warn:
            return {{u"Uyarı"_s, list + u"Yine de kaydedilsin mi?"_s, data::MessageIcon::Warning,
                     data::MessageButtons::YesNo, data::MessageAnswer::No}};
        case NegativeStock::Refuse:
            break;
        }
        return {{u"Uyarı"_s, list + u"Eksi stoğa izin verilmiyor; belge kaydedilmedi."_s,
                 data::MessageIcon::Warning, data::MessageButtons::Ok}};
    }

    // Leaves the screen: saved, or still open and then cancelled.
    void kaydetAndLeave(TFrm_Islem& screen) {
        // Only the Warn cases queue an answer.
        if (GetParam().answer)
            messages.queueAnswer(*GetParam().answer);
        click(screen, "bt_kaydet");
        // A save closes the screen; a refusal or a No leaves it open.
        EXPECT_EQ(screen.isVisible(), !GetParam().saved);
        // The open document is cancelled so that the balance checked afterwards holds only
        // committed rows.
        if (screen.isVisible())
            click(screen, "bt_iptal");
    }
};

TEST_P(NegativeStockTest, AnIssueBelowZero) {
    setRules(false, GetParam().rule);
    // 3 received, then lines of 2 and 3 issued: 3 - 5 = -2, the figure the message shows.
    receive(depoA, "3");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("2");
        appendLine("3");
        kaydetAndLeave(screen);
    });
    EXPECT_EQ(messages.messages(), expectedMessages(GetParam().rule, u"-2"_s));
    // Without the save the received 3 is untouched.
    EXPECT_EQ(balance(depoA), GetParam().saved ? dec("-2") : dec("3"));
}

TEST_P(NegativeStockTest, ATransferOutOfAWarehouseBelowZero) {
    setRules(false, GetParam().rule);
    // 1 received and 4 transferred out leave Merkez at 1 - 4 = -3. Only the issuing warehouse is
    // listed, since Şube only gains.
    receive(depoA, "1");
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendLine("4");
        kaydetAndLeave(screen);
    });
    EXPECT_EQ(messages.messages(), expectedMessages(GetParam().rule, u"-3"_s));
    EXPECT_EQ(balance(depoA), GetParam().saved ? dec("-3") : dec("1"));
    // Şube gets the 4 only when the transfer is saved.
    EXPECT_EQ(balance(depoB), GetParam().saved ? dec("4") : dec("0"));
}

TEST_P(NegativeStockTest, AnIssueWithinTheBalanceIsSavedWithoutAWord) {
    setRules(false, GetParam().rule);
    receive(depoA, "3");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // Issuing all 3 leaves exactly 0, which is not below zero, so no rule speaks, not even
        // Refuse.
        appendLine("3");
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(balance(depoA), dec("0"));
}

// Allow, Warn answered Yes, Warn answered No, and Refuse.
INSTANTIATE_TEST_SUITE_P(
    Rules, NegativeStockTest,
    ::testing::Values(NegativeCase{"IzinVer", NegativeStock::Allow, std::nullopt, true},
                      NegativeCase{"UyarEvet", NegativeStock::Warn, data::MessageAnswer::Yes, true},
                      NegativeCase{"UyarHayir", NegativeStock::Warn, data::MessageAnswer::No,
                                   false},
                      NegativeCase{"IzinVerme", NegativeStock::Refuse, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentRulesTest, TheWarningScreenshot) {
    setRules(false, NegativeStock::Warn);
    // 1 received and 3 issued give -2, the figure the box must show.
    receive(depoA, "1");
    ui::MessageBoxSink boxes;
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("3");
        const data::ScopedMessageSink realBoxes(boxes);
        whenMessageBoxShows([&](QMessageBox& box) {
            EXPECT_TRUE(box.text().contains(u"VIDA-6 Vida 6 mm (Merkez): -2"_s));
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            mastertest::saveScreenshot(box, u"eksi_stok_uyari"_s);
            // Yes is pressed with the mouse over the default No, so the issue is saved and the
            // balance goes to -2.
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("-2"));
}

// --- two desks through the server ------------------------------------------------------------

class TwoDesksNegativeStockTest : public DocumentRulesTest,
                                  public ::testing::WithParamInterface<NegativeCase> {};

// Both desks have an issue of the last four units open; the other desk saves first. This
// desk's "Kaydet" then counts the other's saved issue and is warned or refused.
TEST_P(TwoDesksNegativeStockTest, TheSecondToSaveTheLastUnitsIsStopped) {
    DEPO_REQUIRE_SERVER();
    // Both desks open the same database through the path this returns, each on a connection of its
    // own.
    const QString shared = test::throughServer(databaseFolder());
    company.openCompany(shared, u"DEMO"_s);
    setRules(false, GetParam().rule);
    receive(depoA, "4");

    // A second data module standing for the other desk; its Tr_Edit holds that desk's issue.
    TFrm_DataModule otherDesk;
    otherDesk.openCompany(shared, u"DEMO"_s);
    db::Transaction& otherEdit = otherDesk.Tr_Edit;
    // The other desk's issue of all 4 units from depoA, written into its edit transaction and not
    // yet committed.
    const qint64 otherIssue = db::nextGeneratorValue(otherEdit, u"GEN_ISLEM_ID"_s);
    db::execute(otherEdit, u"insert into islem (id, giris_cikis, depo_id) values (:ID, 2, :D)"_s,
                {{u"ID"_s, otherIssue}, {u"D"_s, depoA}});
    db::execute(otherEdit,
                u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                u"values (:ID, :S, 4, 2, :D)"_s,
                {{u"ID"_s, otherIssue}, {u"S"_s, stokId}, {u"D"_s, depoA}});

    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("4");
        // The other desk saves first, with the rule that "Kaydet" applies: nothing of this
        // desk's is saved yet, so its issue passes.
        EXPECT_TRUE(documents::negativeStockAllowsSaving(otherDesk, {otherIssue}, GetParam().rule));
        // Commits while keeping the transaction open, so this desk's check counts the other desk's
        // issue.
        otherEdit.commitRetaining();
        if (GetParam().answer)
            messages.queueAnswer(*GetParam().answer);
        // This desk now counts 4 received, 4 issued by the other desk and its own 4: 4 - 8 = -4.
        click(screen, "bt_kaydet");
        // One message: the Warn question answered No, or the Refuse notice.
        EXPECT_EQ(messages.messages().size(), 1u);
        if (!messages.messages().empty()) {
            EXPECT_TRUE(
                messages.messages().front().text.contains(u"VIDA-6 Vida 6 mm (Merkez): -4"_s));
        }
        // Neither case saves, so the screen stays open and is cancelled.
        EXPECT_TRUE(screen.isVisible());
        click(screen, "bt_iptal");
    });
    // The 4 received less the other desk's committed 4; this desk's issue was undone by İptal.
    EXPECT_EQ(balance(depoA), dec("0"));
    otherDesk.IBDatabase.close();
}

// Only the cases that stop the second save; with Allow or Yes it would go through.
INSTANTIATE_TEST_SUITE_P(Rules, TwoDesksNegativeStockTest,
                         ::testing::Values(NegativeCase{"UyarHayir", NegativeStock::Warn,
                                                        data::MessageAnswer::No, false},
                                           NegativeCase{"IzinVerme", NegativeStock::Refuse,
                                                        std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
