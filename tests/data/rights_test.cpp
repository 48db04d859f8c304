/*
 * Tests data's permission checks. A right column grants only when it holds the exact text True. An
 * empty company column allows every company, while a value allows only that company. Each failed
 * check posts a message to the installed sink. The parameterized cases call the value functions
 * directly; the fixture builds a real kullanici table, moves to one user's row with locate, and
 * checks that the dataset overloads read that current row.
 */
#include "data/messages.h"
#include "data/recording_message_sink.h"
#include "data/rights.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "support/scratch_database.h"
#include "support/text.h"

#include <gtest/gtest.h>

namespace {

using test::q;

// The three refusal messages the checks are expected to post, compared whole against what the sink
// records.
const data::Message refused{q("Uyarı"), q("Yetkiniz Yok !"), data::MessageIcon::Warning,
                            data::MessageButtons::Ok};
const data::Message notAdministrator{q("Uyarı"), q("Giriş Yetkiniz Yok !"),
                                     data::MessageIcon::Warning, data::MessageButtons::Ok};
const data::Message otherCompany{q("Uyarı"), q("Şirket Yetkiniz Yok !"), data::MessageIcon::Error,
                                 data::MessageButtons::Ok};

struct RightCase {
    QVariant value;
    bool granted;
};

class RightValueTest : public ::testing::TestWithParam<RightCase> {};

// Only a QString equal to True grants; other case, added spaces, a bool true, an int 1 and null
// values are all refused.
TEST_P(RightValueTest, OnlyTheExactTextTrueGrants) {
    const RightCase& c = GetParam();
    EXPECT_EQ(data::rightGranted(c.value), c.granted) << c.value.toString().toStdString();

    data::RecordingMessageSink sink;
    const data::ScopedMessageSink installed(sink);
    // checkRightValue and checkAdministratorValue each post one message on refusal, so two
    // refusals leave exactly two, in call order.
    EXPECT_EQ(data::checkRightValue(c.value), c.granted);
    EXPECT_EQ(data::checkAdministratorValue(c.value), c.granted);
    if (c.granted) {
        EXPECT_TRUE(sink.messages().empty());
    } else {
        ASSERT_EQ(sink.messages().size(), 2u);
        EXPECT_EQ(sink.messages()[0], refused);
        EXPECT_EQ(sink.messages()[1], notAdministrator);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightValueTest,
    ::testing::Values(RightCase{q("True"), true}, RightCase{q("true"), false},
                      RightCase{q("TRUE"), false}, RightCase{q("1"), false},
                      RightCase{q("EVET"), false}, RightCase{q(" True"), false},
                      RightCase{q("True "), false}, RightCase{q("False"), false},
                      RightCase{q(""), false}, RightCase{QVariant(), false},
                      RightCase{QVariant(QMetaType::fromType<QString>()), false},
                      RightCase{QVariant(true), false}, RightCase{QVariant(1), false}));

struct CompanyCase {
    QVariant sirketSec;
    qint64 companyId;
    bool allowed;
};

class CompanyRightTest : public ::testing::TestWithParam<CompanyCase> {};

TEST_P(CompanyRightTest, EmptyAllowsEveryCompanyAValueOnlyItsOwn) {
    const CompanyCase& c = GetParam();
    EXPECT_EQ(data::companyAllowed(c.sirketSec, c.companyId), c.allowed);

    data::RecordingMessageSink sink;
    const data::ScopedMessageSink installed(sink);
    EXPECT_EQ(data::checkCompanyRight(c.sirketSec, c.companyId), c.allowed);
    if (c.allowed) {
        EXPECT_TRUE(sink.messages().empty());
    } else {
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.messages()[0], otherCompany);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyRightTest,
    ::testing::Values(CompanyCase{QVariant(qlonglong{5}), 6, false},
                      CompanyCase{QVariant(qlonglong{5}), 5, true},
                      CompanyCase{QVariant(5), 5, true}, CompanyCase{QVariant(), 6, true},
                      CompanyCase{QVariant(QMetaType::fromType<qlonglong>()), 5, true},
                      CompanyCase{q(""), 6, true}, CompanyCase{q("5"), 5, true},
                      CompanyCase{q("5"), 6, false}, CompanyCase{q("beş"), 5, false}));

// The checks on the signed-in user's row of a real master table.
class SignedInUserRightsTest : public ::testing::Test {
protected:
    // Row yonetici holds null, True, true, 1 and True from ekle to yonetici and no company; row
    // depocu holds True, False, True, EVET and False and company 5.
    void SetUp() override {
        database.run(q("create table kullanici (id integer not null primary key, "
                       "kullanici_adi varchar(30), ekle varchar(5), sil varchar(5), "
                       "degistir varchar(5), incele varchar(5), yonetici varchar(5), "
                       "sirket_sec integer)"));
        database.run(q("insert into kullanici values (1, 'yonetici', null, 'True', 'true', "
                       "'1', 'True', null)"));
        database.run(q("insert into kullanici values (2, 'depocu', 'True', 'False', 'True', "
                       "'EVET', 'False', 5)"));
        users.setSelectSql(q("select * from kullanici"));
        users.open();
    }

    // Moves the dataset's current row to the named user; the checks read whichever row is current.
    void signIn(const char* name) { ASSERT_TRUE(users.locate(q("KULLANICI_ADI"), q(name))); }

    test::ScratchDatabase database;
    db::Transaction transaction{database.connection()};
    db::Dataset users{transaction};
    data::RecordingMessageSink sink;
    // Declared after sink, so it is destroyed before the sink it refers to.
    data::ScopedMessageSink installed{sink};
};

TEST_F(SignedInUserRightsTest, AdministratorWithoutEkleCannotAddButMayAdminister) {
    signIn("yonetici");
    EXPECT_FALSE(data::checkRight(users, data::rightColumn::ekle));
    EXPECT_TRUE(data::checkRight(users, data::rightColumn::sil));
    EXPECT_FALSE(data::checkRight(users, data::rightColumn::degistir));
    EXPECT_FALSE(data::checkRight(users, data::rightColumn::incele));
    EXPECT_TRUE(data::checkAdministrator(users));
    EXPECT_TRUE(data::checkCompanyRight(users, 7));
    // Three refused rights give three refused messages; the administrator and company checks pass
    // and post nothing.
    EXPECT_EQ(sink.messages(), (std::vector<data::Message>{refused, refused, refused}));
}

TEST_F(SignedInUserRightsTest, ChecksReadTheRowTheUserIsOn) {
    signIn("depocu");
    EXPECT_TRUE(data::checkRight(users, data::rightColumn::ekle));
    EXPECT_FALSE(data::checkRight(users, data::rightColumn::sil));
    EXPECT_TRUE(data::checkRight(users, data::rightColumn::degistir));
    EXPECT_FALSE(data::checkAdministrator(users));
    EXPECT_TRUE(data::checkCompanyRight(users, 5));
    EXPECT_FALSE(data::checkCompanyRight(users, 6));
    // Each failed check posts its own message, in call order: a right, the administrator check and
    // the company check.
    EXPECT_EQ(sink.messages(),
              (std::vector<data::Message>{refused, notAdministrator, otherCompany}));
}

} // namespace
