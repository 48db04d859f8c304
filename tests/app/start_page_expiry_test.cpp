// The start page's count of lots that expire within 30 days, and "Son Kullanma Takibi"
// opened from it and from its button, on a signed-in installation.
#include "app/start_page.h"
#include "app/tfrm_ana_form.h"

#include "installation_fixture.h"
#include "ui/modal_runner.h"

#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class StartPageExpiryTest : public apptest::InstallationFixture {
protected:
    // Signed in first: the company's data file is open from then on.
    void SetUp() override {
        InstallationFixture::SetUp();
        signIn(administrator());
    }

    void open() {
        window = std::make_unique<TFrm_Ana_Form>(master, company);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->setFixedSize(1366, 728);
    }

    QPushButton* line() const {
        auto* found = window->findChild<QPushButton*>(u"btnMiadUyarisi"_s);
        EXPECT_NE(found, nullptr);
        return found;
    }

    // A receipt line of a tracked card into the main warehouse, committed.
    void receive(int id, const QString& lotNo, int daysFromToday) {
        executeOnCompany(u"insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, "
                         u"depo_id, lot_no, son_kullanma) values (%1, 1, 1, 5, 1, 1, '%2', "
                         u"dateadd(%3 day to current_date))"_s.arg(id)
                             .arg(lotNo)
                             .arg(daysFromToday));
    }

    void trackLots() {
        executeOnCompany(u"insert into stok (id, stok_kodu, stok_adi, lot_takibi, skt_takibi) "
                         u"values (1, 'SUT', 'Süt', true, true)"_s);
        executeOnCompany(u"update or insert into depo (id, depo_adi) values (1, 'Merkez') "
                         u"matching (id)"_s);
        executeOnCompany(u"insert into islem (id, giris_cikis, depo_id, tarih) values (1, 1, 1, "
                         u"current_date)"_s);
    }

    std::unique_ptr<TFrm_Ana_Form> window;
};

TEST_F(StartPageExpiryTest, ACompanyWithoutLotsSeesNoLine) {
    executeOnCompany(u"insert into stok (id, stok_kodu, stok_adi) values (1, 'K', 'Kalem')"_s);
    open();
    EXPECT_FALSE(line()->isVisible());
}

TEST_F(StartPageExpiryTest, ALotFarFromItsDateShowsNoLine) {
    trackLots();
    receive(1, u"L1"_s, 90);
    open();
    EXPECT_FALSE(line()->isVisible());
}

TEST_F(StartPageExpiryTest, TheLineCountsTheLotsAndOpensTheScreen) {
    trackLots();
    receive(1, u"GECTI"_s, -1);
    receive(2, u"YAKIN"_s, 30);
    receive(3, u"UZAK"_s, 31);
    open();
    ASSERT_TRUE(line()->isVisible());
    EXPECT_EQ(line()->text(), u"30 gün içinde miadı dolacak 2 parti"_s);
    apptest::saveScreenshot(*window, u"ana_form_miad"_s);

    QStringList shown;
    const ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        // Received meanwhile: the line counts it once the screen is closed.
        receive(10 + int(shown.size()), u"YENI%1"_s.arg(shown.size()), 5);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(line(), Qt::LeftButton);
    EXPECT_EQ(line()->text(), u"30 gün içinde miadı dolacak 3 parti"_s);
    QTest::mouseClick(window->findChild<QToolButton*>(u"btnSonKullanmaTakibi"_s), Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{u"TFrm_Son_Kullanma"_s, u"TFrm_Son_Kullanma"_s}));
    EXPECT_EQ(line()->text(), u"30 gün içinde miadı dolacak 4 parti"_s);
}

// Like the movement list and the report, the screen needs no right beyond signing in.
TEST_F(StartPageExpiryTest, AUserWithoutRightsOpensTheScreenToo) {
    // The user without a right is the one signed in.
    ASSERT_TRUE(master.Tbl_Kullanicilar.locate(u"KULLANICI_ADI"_s, limited()));
    window = std::make_unique<TFrm_Ana_Form>(master, company);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QStringList shown;
    const ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    window->commands().sonKullanmaTakibi->trigger();
    EXPECT_EQ(shown, QStringList{u"TFrm_Son_Kullanma"_s});
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
