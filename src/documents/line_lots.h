#pragma once

#include "lots/lots_on_hand.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class TFrm_DataModule;

namespace documents {

// The lots of the document lines on the entry screen. A line of a card that follows lots or
// expiry dates carries its lot ("Lot No") and expiry date ("Son Kullanma"): on a receipt the
// user gives them; on an issue or a transfer they are those of what the line's warehouse
// holds, taken first-expiring-first for a card that follows expiry dates and
// first-received-first otherwise. Lines of other cards carry neither.
//
// Every function here works on the current line of Tbl_Islem_Satir and writes through it,
// so the grid shows at once what was written; the lines it adds come after the last one.
// An expired lot is used on an issue only when the user says so; the answer holds for the
// rest of the screen's life (see forgetLotAnswers).

// Puts lot `lotNo` with expiry `sonKullanma` on the current line, as the user or a scanned
// barcode names it (an empty lot or an invalid date: that part is not given). On a receipt
// the line takes what is given. On an issue or a transfer the lot is taken from the line's
// warehouse with the expiry recorded there, and a quantity larger than the lot holds goes
// on over the next lots in new lines (spreadCurrentLineOverLots). False when nothing was
// put: no current line, a card that follows nothing, an expired lot refused, a lot the
// warehouse does not hold.
bool putLotOnCurrentLine(TFrm_DataModule& company, const QString& lotNo, const QDate& sonKullanma);

// On an issue or a transfer of a card that follows lots or expiry dates: the current line's
// quantity taken from the lots its warehouse holds (without the line itself), beginning with
// the line's own lot when it has one. The line keeps the first lot's part; each further lot
// gets a new line with its part; what no lot covers goes on a last line without a lot. A
// line nothing is on hand for stays without a lot. Nothing happens on a receipt or to a
// line of another card.
void spreadCurrentLineOverLots(TFrm_DataModule& company);

// The lots the current line may take by hand, in the order an issue takes them, with what
// the line's warehouse holds of each besides the line itself; none (no list at all) for a
// line that takes no lots from a warehouse: a receipt, a card that follows nothing.
std::optional<std::vector<lots::LotOnHand>> lotsOfferedToCurrentLine(TFrm_DataModule& company);

// Whether the current line changed its stock, warehouse, quantity, lot or expiry since the
// lot functions last looked at it (or has never been looked at): what the entry screen
// asks after every post before it spreads the line again.
bool currentLineChangedSinceSpread(TFrm_DataModule& company);

// Whether the lot functions are writing lines now: their own posts need no answer.
bool writingLineLots(TFrm_DataModule& company);

// Forgets the answers about expired lots and what was seen of each line: a screen starts
// afresh.
void forgetLotAnswers(TFrm_DataModule& company);

} // namespace documents
