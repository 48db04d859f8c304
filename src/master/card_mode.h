#pragma once

namespace master {

// How a card screen (stock card, account card) is opened. Inspect disables "Yeni" and
// "Kaydet"; its opener has made the card's datasets refuse changes of existing rows, and
// the card gives them that permission back when it closes.
enum class CardMode { Editable, Inspect };

} // namespace master
