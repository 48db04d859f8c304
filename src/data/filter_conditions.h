#pragma once

#include "data/bound_select.h"

#include <QString>
#include <QVariant>

namespace data {

// The letters a to z raised to A to Z and nothing else: codes and barcodes are compared
// with the database's UPPER of the column and only these letters raised on the typed side,
// so "i" meets "I" while Turkish letters stay as typed.
QString upperCaseAsciiLetters(const QString& text);

// The where-part of a list's search, built onto a select: " where " before the first
// condition, " and " before each further one. Every typed text is a bound parameter, so a
// quote is only a character, while "%" and "_" keep their LIKE meaning. A parameter is
// named by the caller, or P1, P2, ... in the order of binding when no name is given.
class FilterConditions {
public:
    explicit FilterConditions(BoundSelect& select)
        : m_select(select) {}

    void add(const QString& condition);
    // Binds the value and returns its placeholder (":NAME").
    QString bind(const QVariant& value, const QString& name = {});

    // A contains-match on a code-like column: its UPPER against the text with a to z
    // raised on this side. Nothing for an empty text. The value is cast to hold the
    // editor's longest text with its two "%": left to itself the server would give it the
    // column's width, and a code typed to the full width would not fit.
    void addUpperLike(const QString& column, const QString& text, int editorLength,
                      const QString& name = {});
    // A contains-match under the Turkish collation, the database raising both sides, so
    // the dotted and the dotless i meet their own capitals. The value is cast into the
    // column's character set, where the collation exists.
    void addTurkishLike(const QString& column, const QString& text, int editorLength,
                        const QString& name = {});

private:
    BoundSelect& m_select;
    int m_bound = 0;
    bool m_any = false;
};

} // namespace data
