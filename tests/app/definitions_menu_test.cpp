// The start page's "Genel Tanımlar" drop-down: each of its nine entries opens its
// definition screen modally over the main window, for any user, and the screen is gone
// when the command returns.
#include "app/tfrm_ana_form.h"

#include "installation_fixture.h"
#include "ui/modal_runner.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct EntryCase {
    int index;
    const char16_t* entry;
    const char* screen;
    const char16_t* caption;
    const char* leaveButton;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.screen;
}

class DefinitionsMenuTest : public apptest::InstallationFixture,
                            public ::testing::WithParamInterface<EntryCase> {
protected:
    void open(const QString& user) {
        signIn(user);
        window = std::make_unique<TFrm_Ana_Form>(master, company);
        // The offscreen screen is small; the toolbar needs a common desktop's width.
        window->setFixedSize(1366, 728);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Drops down the start page's "Genel Tanımlar" menu and clicks the entry.
    void chooseEntry() {
        auto* button = window->findChild<QToolButton*>(u"btnGenelTanimlar"_s);
        ASSERT_NE(button, nullptr);
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->actions().value(GetParam().index);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf16(GetParam().entry));
        EXPECT_TRUE(action->isEnabled());
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    std::unique_ptr<TFrm_Ana_Form> window;
};

TEST_P(DefinitionsMenuTest, EntryOpensItsScreenModallyAndFreesIt) {
    // No right is needed to open a definition screen: the screens check their own commands.
    open(limited());
    QStringList shown;
    QPointer<QDialog> opened;
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        opened = &screen;
        EXPECT_EQ(screen.objectName(), QString::fromLatin1(GetParam().screen));
        EXPECT_EQ(screen.windowTitle(), QString::fromUtf16(GetParam().caption));
        EXPECT_EQ(screen.parentWidget(), window.get());
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        // Left the way a user leaves it: through its cancel button.
        auto* leave = screen.findChild<QPushButton*>(QString::fromLatin1(GetParam().leaveButton));
        EXPECT_NE(leave, nullptr);
        if (leave)
            QTest::mouseClick(leave, Qt::LeftButton);
        EXPECT_FALSE(screen.isVisible());
        return screen.result();
    });
    chooseEntry();
    EXPECT_EQ(shown, QStringList{QString::fromLatin1(GetParam().screen)});
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DefinitionsMenuTest,
    ::testing::Values(
        EntryCase{0, u"Depo", "TFrm_Depo", u"Depo Tanımları", "cxButton2"},
        EntryCase{1, u"Ürün Grubu", "TFrm_Stok_Grup", u"Ürün Grupları - İşlemler", "vazgec"},
        EntryCase{2, u"Cari Grup", "TFrm_Cari_Grup", u"Cari Grup - İşlemler", "vazgec"},
        EntryCase{3, u"Üretici", "TFrm_Uretici", u"Üretici Tanımları", "cxButton2"},
        EntryCase{4, u"Ürün Tipi", "TFrm_Urun_Tipi", u"Ürün Tipi Tanımları", "cxButton2"},
        EntryCase{5, u"Marka", "TFrm_Marka", u"Marka Tanımları", "cxButton2"},
        EntryCase{6, u"Birim", "TFrm_Birim", u"Birim Tanımları", "cxButton2"},
        EntryCase{7, u"Raf", "TFrm_Raf", u"Raf Tanımları", "cxButton2"},
        EntryCase{8, u"Sarf Yeri", "TFrm_Sarfyeri", u"Sarf Yeri Tanımları", "cxButton2"}),
    [](const auto& info) { return std::string(info.param.screen); });

} // namespace
