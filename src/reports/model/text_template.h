#pragma once

#include "reports/model/expression.h"

#include <QString>

#include <vector>

namespace reports {

// The text of an object: plain text with expressions in square brackets, such as
// "Sayfa [Page#]/[TotalPages#]" or "[Fr_Rapor_Ust.\"STOK_KODU\"]". "[[" writes one "[".
// Inside the brackets, quotes may hold a "]".
class TextTemplate {
public:
    struct Part {
        QString literal;
        Expression expression; // empty for a literal part
    };

    TextTemplate() = default;
    // A fault in an expression throws ReportError naming the object.
    static TextTemplate parse(const QString& text, const QString& objectName);

    const std::vector<Part>& parts() const { return m_parts; }
    bool hasExpressions() const;
    // A template of exactly one expression: its value keeps its type (pictures, check boxes).
    const Expression* single() const;

    // Each expression's value in `format` between the literal parts.
    QString render(const ExpressionContext& context, const QString& format) const;

private:
    std::vector<Part> m_parts;
};

} // namespace reports
