/*
 * Builds the where-part of a list's search onto a BoundSelect. add() appends each condition after
 * " where " or " and ". bind() stores a value in the select's parameter map and returns its
 * placeholder. The two LIKE helpers wrap the typed text in "%", bind it, and cast it to a VARCHAR
 * wide enough for the editor's text. One object counts its bindings and remembers whether any
 * condition was added, so all conditions made through it belong to one where-part.
 */
#include "data/filter_conditions.h"

#include <algorithm>

namespace data {

namespace {

QString contains(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The editor's longest text with its two "%"; a longer text from elsewhere is taken whole.
QString castLength(const QString& pattern, int editorLength) {
    // With an editor length of 20 and the pattern "%ABC%" (5 characters), the cast is VARCHAR(22).
    // A 30-character text from elsewhere gives a 32-character pattern, so the cast is VARCHAR(32).
    return QString::number(std::max<qsizetype>(editorLength + 2, pattern.size()));
}

} // namespace

QString upperCaseAsciiLetters(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}

void FilterConditions::add(const QString& condition) {
    m_select.sql += m_any ? QStringLiteral(" and ") : QStringLiteral(" where ");
    m_select.sql += condition;
    m_any = true;
}

QString FilterConditions::bind(const QVariant& value, const QString& name) {
    ++m_bound;
    // The counter rises for named bindings too, so an unnamed parameter is numbered by its place
    // among all bindings: a named bind followed by an unnamed one gives P2, not P1.
    const QString parameter = name.isEmpty() ? QStringLiteral("P%1").arg(m_bound) : name;
    m_select.params.insert(parameter, value);
    return QLatin1Char(':') + parameter;
}

void FilterConditions::addUpperLike(const QString& column, const QString& text, int editorLength,
                                    const QString& name) {
    // An empty text adds no condition and binds nothing, so it uses up no P-number.
    if (text.isEmpty())
        return;
    const QString pattern = contains(upperCaseAsciiLetters(text));
    add(QStringLiteral("upper(%1) LIKE CAST(%2 AS VARCHAR(%3) CHARACTER SET WIN1254)")
            .arg(column, bind(pattern, name), castLength(pattern, editorLength)));
}

void FilterConditions::addTurkishLike(const QString& column, const QString& text, int editorLength,
                                      const QString& name) {
    if (text.isEmpty())
        return;
    const QString pattern = contains(text);
    add(QStringLiteral("upper(%1 collate pxw_turk) LIKE UPPER(CAST(%2 AS VARCHAR(%3) "
                       "CHARACTER SET WIN1254) collate pxw_Turk)")
            .arg(column, bind(pattern, name), castLength(pattern, editorLength)));
}

} // namespace data
