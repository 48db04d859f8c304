/*
 * Runs a list screen's card command as one fixed sequence: the right check comes first and stops
 * everything when refused. New then opens without a row key, since it opens no existing row. Every
 * other command fetches the current row's key before choosing its opener in card_openers. The list
 * is read again last, through the target's reread callback, unless the command stopped earlier.
 */
#include "master/card_commands.h"

#include "data/rights.h"
#include "data/tfrm_datamodule_firma.h"
#include "master/card_openers.h"
#include "ui/list_screen_frame.h"

#include <optional>

namespace master {

namespace {

// The return after the switch handles a value outside the four enumerators, which an enum class
// does not rule out; it asks for the inspect right.
const QString& requiredRight(CardCommand command) {
    switch (command) {
    case CardCommand::New:
    case CardCommand::Copy:
        return data::rightColumn::ekle;
    case CardCommand::Change:
        return data::rightColumn::degistir;
    case CardCommand::Inspect:
        return data::rightColumn::incele;
    }
    return data::rightColumn::incele;
}

// "Kopyala" says it one way, the other card commands another: both are the texts users
// know.
QString emptyListMessage(CardCommand command) {
    return command == CardCommand::Copy ? QStringLiteral("Kayıt bulunamadı !")
                                        : QStringLiteral("Kayıt bulunumadı !");
}

} // namespace

void runCardCommand(CardCommand command, const CardCommandTarget& target) {
    if (!data::checkRight(target.master.Tbl_Kullanicilar, requiredRight(command)))
        return;
    if (command == CardCommand::New) {
        newCard(target.card, target.master, target.company, target.parent);
        target.reread();
        return;
    }
    // currentKey is given the text for an empty result; no key ends the command here, without a
    // reread.
    const std::optional<qint64> id = target.list.currentKey(emptyListMessage(command));
    if (!id)
        return;
    switch (command) {
    case CardCommand::Copy:
        copyCard(target.card, target.master, target.company, *id, target.parent);
        break;
    case CardCommand::Change:
        changeCard(target.card, target.master, target.company, *id, target.parent);
        break;
    case CardCommand::Inspect:
        if (inspectCard(target.card, target.master, target.company, *id, target.parent))
            return;
        break;
    // New has already returned above; this case only keeps the switch complete.
    case CardCommand::New:
        break;
    }
    // Copy and Change reach this even when their opener returned false, so a row deleted elsewhere
    // also leaves the list.
    target.reread();
}

} // namespace master
