#pragma once

#include <functional>

class QWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class ListScreenFrame;
}

namespace master {

struct CardDescription;

// The card commands of a list screen ("Yeni", "Kopyala", "Düzenle", "İncele").
enum class CardCommand { New, Copy, Change, Inspect };

// A list screen as its card commands see it.
struct CardCommandTarget {
    TFrm_DataModule_Firma& master;
    TFrm_DataModule& company;
    const CardDescription& card;
    const ui::ListScreenFrame& list;
    QWidget* parent;
    // Reads the list (and what else the card may have changed) again.
    std::function<void()> reread;
};

// One card command on the list's current row: the user's right for it ("Yeni" and
// "Kopyala" need EKLE, "Düzenle" DEGISTIR, "İncele" INCELE), the current row's key ("Kayıt
// bulunamadı !" for "Kopyala", "Kayıt bulunumadı !" for the others on an empty result), the
// card, and the list read again: after an inspection only when the card was gone, since
// looking changes nothing.
void runCardCommand(CardCommand command, const CardCommandTarget& target);

} // namespace master
