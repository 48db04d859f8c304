#pragma once

#include "master_fixture.h"

#include "master/tfrm_stok_kart.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;
class QWidget;

namespace mastertest {

// The stock card opened through its openers over a stand-in for the calling screen, with
// the definition lists, groups and one filled card written beforehand. The card's modal
// loop is replaced: the test's steps run while it is shown, and the card is left through
// its own buttons.
class StokKartFixture : public MasterFixture {
protected:
    using Steps = std::function<void(TFrm_Stok_Kart& card)>;

    void SetUp() override;
    void TearDown() override;

    // The committed card "KLM-01" (ID 1) with a group, every name, prices, limits and
    // notes; `extraBarcodes` extra barcodes with their units and multipliers.
    void addFilledCard(int extraBarcodes = 0);

    // Runs `open` (one of the openers), and `steps` while the card it shows is on screen.
    // Fails when the opener shows no card.
    void withCard(const std::function<void()>& open, const Steps& steps);

    // The usual ways in.
    void withNewCard(const Steps& steps);
    void withChangedCard(qint64 stokId, const Steps& steps);

    db::Dataset& stok() { return company.Tbl_Stok_Kart; }
    db::Dataset& barcodes() { return company.Tbl_Stok_Barkod; }

    // Controls of the card, found by name.
    static QWidget* field(TFrm_Stok_Kart& card, const char* name);
    static QPushButton* button(TFrm_Stok_Kart& card, const char* name);
    static void click(TFrm_Stok_Kart& card, const char* name);
    // The text a line editor or a drop-down of the card shows.
    static QString shownText(TFrm_Stok_Kart& card, const char* name);
    // Clicks the tab of a page.
    static void showPage(TFrm_Stok_Kart& card, int page);
    // Waits until the keys go to the window.
    static void activate(QWidget& window);

    // Counts in the card's own transaction, which sees what is not yet saved.
    qint64 pendingCount(const QString& sql);

    std::unique_ptr<QWidget> mainWindow;
    bool cardShown = false;
};

} // namespace mastertest
