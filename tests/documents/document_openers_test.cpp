// The three ways the entry screen is opened: what a new document starts with, the one
// document a change or an inspection opens (never every document of the company), a
// document that is not there, and the inspection permission given back.
#include "entry_fixture.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "documents/tfrm_islem.h"
#include "ui/modal_runner.h"

#include <QDate>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;

struct NewCase {
    const char* name;
    DocumentKind kind;
    int girisCikis;
    bool transfer;
    int settings; // 0: no settings row, 1: row without a warehouse, 2: warehouse B
    // When false, the header's depo_id must be null, which toLongLong reads as 0.
    bool expectB;
};

// Lets gtest print a failing case by its name rather than by the struct's bytes.
void PrintTo(const NewCase& c, std::ostream* out) {
    *out << c.name;
}

class NewDocumentTest : public entrytest::EntryFixture,
                        public ::testing::WithParamInterface<NewCase> {};

// The new header is not committed yet, so every check reads it through pendingScalar, in the
// screen's own transaction.
TEST_P(NewDocumentTest, StartsPostedWithItsKindTodayAndTheDefaultWarehouse) {
    const NewCase& c = GetParam();
    // Setting 1 gives a settings row that has no warehouse. Setting 0 leaves the table empty.
    if (c.settings == 1)
        executeCommitted(u"insert into tanimlar (id, para_ondalik) values (1, 2)"_s);
    if (c.settings == 2)
        setDefaultWarehouse(depoB);
    // Settings are reloaded after the rows are written, so the opener works from this case's
    // settings.
    company.openSettingsAndApplyFormats();
    driveNew(c.kind, [&](TFrm_Islem& screen) {
        db::Dataset& header = company.Tbl_Islem;
        EXPECT_EQ(header.state(), db::Dataset::State::Edit);
        const QString id = header.value(u"ID"_s).toString();
        EXPECT_EQ(pendingScalar(u"select giris_cikis from islem where id = %1"_s.arg(id)).toInt(),
                  c.girisCikis);
        const QVariant transfer =
            pendingScalar(u"select transfer from islem where id = %1"_s.arg(id));
        EXPECT_EQ(transfer.isNull(), !c.transfer);
        EXPECT_TRUE(
            pendingScalar(u"select transfer_depo from islem where id = %1"_s.arg(id)).isNull());
        EXPECT_EQ(pendingScalar(u"select tarih from islem where id = %1"_s.arg(id)).toDate(),
                  QDate::currentDate());
        EXPECT_EQ(pendingScalar(u"select depo_id from islem where id = %1"_s.arg(id)).toLongLong(),
                  c.expectB ? depoB : 0);
        EXPECT_TRUE(pendingScalar(u"select saat from islem where id = %1"_s.arg(id)).isNull());
        EXPECT_TRUE(
            pendingScalar(u"select kayit_tarihi from islem where id = %1"_s.arg(id)).isNull());
        // The screen is closed through its cancel button, because drive fails any screen left
        // open.
        click(screen, "bt_iptal");
    });
}

// The last argument names each instance after its case, for example Kinds/NewDocumentTest.receipt.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewDocumentTest,
    ::testing::Values(NewCase{"receipt", DocumentKind::Receipt, 1, false, 2, true},
                      NewCase{"issue", DocumentKind::Issue, 2, false, 2, true},
                      NewCase{"transfer", DocumentKind::Transfer, 2, true, 2, true},
                      NewCase{"no_settings_row", DocumentKind::Receipt, 1, false, 0, false},
                      NewCase{"no_default_warehouse", DocumentKind::Issue, 2, false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DocumentOpenersTest : public entrytest::EntryFixture {};

// Six hundred documents are inserted so that a screen reading the whole table would show in the
// record count and in allFetched. Only E-450 should be read.
TEST_F(DocumentOpenersTest, ChangingADocumentReadsThatOneDocumentOnly) {
    {
        db::Transaction transaction(company.IBDatabase);
        for (int i = 0; i < 600; ++i)
            db::execute(transaction,
                        u"insert into islem (id, giris_cikis, depo_id, evrak_no) values "
                        "(gen_id(gen_islem_id, 1), 1, %1, 'E-%2')"_s.arg(depoA)
                            .arg(i));
        transaction.commit();
    }
    const qint64 islemId =
        committedScalar(u"select id from islem where evrak_no = 'E-450'"_s).toLongLong();
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              db::Dataset& header = company.Tbl_Islem;
              EXPECT_EQ(header.state(), db::Dataset::State::Edit);
              EXPECT_EQ(header.value(u"ID"_s).toLongLong(), islemId);
              // DEPO_ADI is the name of depoA, which shows the header's statement brings the
              // warehouse name along with the row.
              EXPECT_EQ(header.value(u"DEPO_ADI"_s).toString(), u"Merkez"_s);
              EXPECT_TRUE(header.allFetched());
              EXPECT_EQ(header.recordCount(), 1);
              EXPECT_EQ(widget(screen, "ed_evrak_no")->property("text").toString(), u"E-450"_s);
              // "Yeni" adds its documents to what the screen holds.
              click(screen, "bt_yeni");
              // After "Yeni", the one opened document and the new one are both held, giving a
              // count of 2.
              EXPECT_EQ(header.recordCount(), 2);
              click(screen, "bt_iptal");
          });
    // The shared statement is the data module's again.
    EXPECT_EQ(company.Tbl_Islem.selectSql(), TFrm_DataModule::islemSelectSql());
    EXPECT_EQ(company.Tbl_Islem_Satir.selectSql(), TFrm_DataModule::islemSatirSelectSql());
}

TEST_F(DocumentOpenersTest, ADocumentAnotherCopyIsChangingOpensForInspectionWithAMessage) {
    executeCommitted(u"insert into islem (id, giris_cikis, depo_id, evrak_no) values "
                     "(gen_id(gen_islem_id, 1), 1, %1, 'E-1')"_s.arg(depoA));
    const qint64 islemId =
        committedScalar(u"select id from islem where evrak_no = 'E-1'"_s).toLongLong();
    // The other copy: its own attachment, with the document open for change.
    db::Connection other;
    other.setDatabaseName(companyDatabase());
    other.open();
    db::Transaction otherEdit(other);
    // "with lock" holds the row locked for as long as otherEdit stays open.
    db::execute(otherEdit, u"select id from islem where id = %1 with lock"_s.arg(islemId));

    bool inspected = false;
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              inspected = screen.forInspection();
              // Inspection makes the header read-only while the screen is open.
              EXPECT_FALSE(company.Tbl_Islem.canModify());
              EXPECT_EQ(company.Tbl_Islem.value(u"ID"_s).toLongLong(), islemId);
              click(screen, "bt_iptal");
          });
    EXPECT_TRUE(inspected);
    // Exactly one message is expected: the notice that another user has the document open.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages().front().text.startsWith(
        u"Bu belge başka bir kullanıcı tarafından değiştirilmek üzere açık."_s));
    // After the screen closes, the header can be modified again.
    EXPECT_TRUE(company.Tbl_Islem.canModify());

    // Once the other copy has closed it, it opens for change again.
    otherEdit.rollback();
    bool changing = false;
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              changing = !screen.forInspection();
              EXPECT_EQ(company.Tbl_Islem.state(), db::Dataset::State::Edit);
              click(screen, "bt_iptal");
          });
    EXPECT_TRUE(changing);
}

// Id 4711 is not in the table. Neither opener may show a dialog, leave the header open or take
// away the right to modify either dataset.
TEST_F(DocumentOpenersTest, ADocumentThatIsNotThereOpensNothing) {
    bool shown = false;
    // Any dialog shown is recorded and rejected at once, so a wrong modal cannot block the test.
    ui::ScopedModalHandler handler([&](QDialog&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    documents::openDocumentForChange(master, company, 4711, mainWindow.get());
    documents::openDocumentForInspection(master, company, 4711, mainWindow.get());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(company.Tbl_Islem.isOpen());
    EXPECT_TRUE(company.Tbl_Islem.canModify());
    EXPECT_TRUE(company.Tbl_Islem_Satir.canModify());
}

} // namespace
