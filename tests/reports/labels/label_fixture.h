#pragma once

// The label screen's fixture: a company with categories and stock cards whose names,
// barcodes and orderings tell every search apart, and a screen driven with real events.
#include "master_fixture.h"
#include "reports/labels/tfrm_barkod_yazdir.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace labeltest {

class LabelFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the screen, active, on the company as it is now.
    void open();
    void close();

    template <typename Widget = QWidget> Widget* child(const char* name) const {
        auto* found = screen->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* buttonName);
    // Types into a search editor and presses Enter there, which searches.
    void searchBy(const char* editor, const QString& text);
    // Moves a closed drop-down with the arrow keys until it shows `text`.
    void choose(const char* comboName, const QString& text);
    // Makes the product list's current row the card with that name.
    void goToProduct(const QString& stokAdi);
    // Types `text` into a queue cell and presses Enter.
    void typeIntoQueueCell(int row, const QString& field, const QString& text);

    // The queue as committed: "STOK_KART_ID:BASIM_ADEDI" per row, in queue order.
    QStringList committedQueue();
    // The names of the product list's rows, in the list's order.
    QStringList listedNames() const;
    // A card, committed.
    void card(int id, const QString& stokKodu, const QString& barkod, const QString& stokAdi,
              const QString& grupId);
    // A saved document with one line per (card, quantity), committed; returns nothing.
    void document(int id, int girisCikis, const QString& evrakNo, const QString& tarih,
                  const std::vector<std::pair<int, QString>>& lines, int transfer = 0);

    static void settle();
    // Shows a window and waits until the application takes it as the active one, so that
    // keys go to its focus (a dialog shown from a click over another window included).
    static void activate(QWidget& window);

    std::unique_ptr<TFrm_Barkod_Yazdir> screen;

private:
    int m_nextLine = 1;
};

} // namespace labeltest
