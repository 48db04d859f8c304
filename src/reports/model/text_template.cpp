/*
 * Splits an object's text once into literal and expression parts kept in text order, so that
 * rendering only evaluates and formats. parse does the scanning and throws ReportError for an
 * unclosed bracket or a faulty expression. hasExpressions and single inspect the parts. render
 * joins the literals with each expression's value, formatted in one shared format with the
 * context's number settings.
 */
#include "reports/model/text_template.h"

#include "reports/model/report_error.h"

using namespace Qt::StringLiterals;

namespace reports {

// Scans left to right and collects plain characters into `literal`. Example: "A[[B[x]" gives the
// literal part "A[B" and then the expression part "x".
TextTemplate TextTemplate::parse(const QString& text, const QString& objectName) {
    TextTemplate result;
    QString literal;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        // Looks for the closing "]". After a ' or " opens a quote, every "]" belongs to the
        // expression until the same quote character comes again. An unclosed quote runs to the end
        // of the text and is reported as an unclosed bracket.
        int j = i + 1;
        QChar quote;
        while (j < n && (!quote.isNull() || text[j] != u']')) {
            if (quote.isNull() && (text[j] == u'\'' || text[j] == u'"')) {
                quote = text[j];
            } else if (!quote.isNull() && text[j] == quote) {
                quote = QChar();
            }
            ++j;
        }
        if (j >= n) {
            // The reported position counts from 1: in "ab[x" the "[" is at position 3.
            throw ReportError(u"\"%1\" nesnesinin metni hatalı: konum %2'de açılan \"[\" "
                              u"kapanmıyor."_s.arg(objectName, QString::number(i + 1)));
        }
        // The pending literal is stored before the expression so that the parts keep text order
        // and two literals never sit side by side.
        if (!literal.isEmpty()) {
            result.m_parts.push_back({literal, {}});
            literal.clear();
        }
        // Only the text between the brackets reaches Expression::parse, which may throw. "[]"
        // passes an empty string.
        result.m_parts.push_back({{}, Expression::parse(text.mid(i + 1, j - i - 1), objectName)});
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        result.m_parts.push_back({literal, {}});
    }
    return result;
}

bool TextTemplate::hasExpressions() const {
    for (const Part& part : m_parts) {
        if (!part.expression.isEmpty())
            return true;
    }
    return false;
}

const Expression* TextTemplate::single() const {
    // The single part must be an expression. "x[a]" has two parts and yields nullptr, so it
    // renders as text.
    if (m_parts.size() == 1 && !m_parts.front().expression.isEmpty()) {
        return &m_parts.front().expression;
    }
    return nullptr;
}

QString TextTemplate::render(const ExpressionContext& context, const QString& format) const {
    QString out;
    for (const Part& part : m_parts) {
        if (part.expression.isEmpty()) {
            out += part.literal;
        } else {
            out += formatValue(part.expression.evaluate(context), format, context.numberSettings());
        }
    }
    return out;
}

} // namespace reports
