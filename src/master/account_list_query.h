#pragma once

#include "data/filter_conditions.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace master {

// What the account list's filters hold when a search starts.
struct AccountListFilter {
    static constexpr int koduLength = 50; // the editors' widths
    static constexpr int unvaniLength = 250;
    QString kodu;                 // empty: any code
    QString unvani;               // empty: any title
    std::optional<qint64> grupId; // none: any group
    int sirala = 1;               // 1: by code, 2: by title, anything else: unordered
};

// The select of the account list with the values the user typed (parameters KODU, UNVANI,
// GRUP_ID), which are bound, never spliced into the text: a quote is just a character and
// cannot end a literal, while "%" and "_" keep their LIKE meaning.
// Codes are upper-cased by the client before they are compared with upper(kodu): a to z
// become A to Z, every other character, Turkish letters included, stays as typed.
data::BoundSelect accountListStatement(const AccountListFilter& filter);

} // namespace master
