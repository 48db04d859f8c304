// "Lot Takibi" and "Son Kullanma Takibi" on the stock card, driven with real clicks and keys
// on a real company database: off on a new card, written like the other fields, shown again
// when the card is opened, and left alone by "İptal".
#include "stok_kart_fixture.h"

#include "master/tfrm_stok_kart.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using mastertest::press;

class StokKartTrackingTest : public mastertest::StokKartFixture {
protected:
    static QCheckBox* box(TFrm_Stok_Kart& card, const char* name) {
        auto* found = qobject_cast<QCheckBox*>(field(card, name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A click on the box itself, where a user aims.
    static void tick(QCheckBox* checkBox) {
        ASSERT_NE(checkBox, nullptr);
        QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, checkBox->height() / 2));
    }

    // LOT_TAKIBI and SKT_TAKIBI of the card as committed, NULL as "<null>".
    QStringList committedTracking(qint64 id) {
        return committedColumn(u"select coalesce(cast(lot_takibi as varchar(5)), '<null>') || "
                               "'|' || coalesce(cast(skt_takibi as varchar(5)), '<null>') "
                               "from stok where id = %1"_s.arg(id));
    }
};

TEST_F(StokKartTrackingTest, ANewCardFollowsNeitherAndTheSwitchesComeAfterTheOtherFields) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        showPage(card, 1);
        QCheckBox* lot = box(card, "LOT_TAKIBI");
        QCheckBox* expiry = box(card, "SKT_TAKIBI");
        ASSERT_TRUE(lot && expiry);
        EXPECT_EQ(lot->text(), u"Lot Takibi"_s);
        EXPECT_EQ(expiry->text(), u"Son Kullanma Takibi"_s);
        EXPECT_TRUE(lot->isVisible());
        EXPECT_FALSE(lot->isChecked());
        EXPECT_FALSE(expiry->isChecked());
        EXPECT_EQ(card.trackingSwitches(), (std::vector<QWidget*>{lot, expiry}));
        // Enter goes from "Maksimum Miktar" on to the switches.
        QTest::mouseClick(card.fieldOrder().back(), Qt::LeftButton);
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), lot);
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), expiry);
        click(card, "kaydet");
    });
    const qint64 id = committedScalar(u"select max(id) from stok"_s).toLongLong();
    // Not ticked is not followed: NULL reads as false everywhere.
    EXPECT_EQ(committedTracking(id), QStringList{u"<null>|<null>"_s});
}

TEST_F(StokKartTrackingTest, TickedSwitchesAreSavedAndShownAndCanBeClearedAgain) {
    addFilledCard();
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 1);
        // One with the mouse, one with the space bar.
        tick(box(card, "LOT_TAKIBI"));
        QCheckBox* expiry = box(card, "SKT_TAKIBI");
        expiry->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([expiry] { return expiry->hasFocus(); }));
        press(Qt::Key_Space);
        EXPECT_TRUE(box(card, "LOT_TAKIBI")->isChecked());
        EXPECT_TRUE(expiry->isChecked());
        click(card, "kaydet");
    });
    EXPECT_EQ(committedTracking(1), QStringList{u"TRUE|TRUE"_s});

    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 1);
        EXPECT_TRUE(box(card, "LOT_TAKIBI")->isChecked());
        EXPECT_TRUE(box(card, "SKT_TAKIBI")->isChecked());
        tick(box(card, "LOT_TAKIBI"));
        EXPECT_FALSE(box(card, "LOT_TAKIBI")->isChecked());
        click(card, "kaydet");
    });
    EXPECT_EQ(committedTracking(1), QStringList{u"FALSE|TRUE"_s});

    // "İptal" leaves the card as it was saved.
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 1);
        EXPECT_FALSE(box(card, "LOT_TAKIBI")->isChecked());
        tick(box(card, "SKT_TAKIBI"));
        tick(box(card, "LOT_TAKIBI"));
        mastertest::saveScreenshot(card, u"stok_kart_lot_takibi"_s);
        click(card, "iptal");
    });
    EXPECT_EQ(committedTracking(1), QStringList{u"FALSE|TRUE"_s});
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
