#pragma once

#include "reports/model/display_format.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace reports {

// The expression language of templates (TEMPLATE_FORMAT.md, "Expressions"):
//   Dataset."FIELD"  Dataset.FIELD      a field of the current row of a report dataset
//   Name  Page#  TotalPages#  Date ...  a variable (case does not matter)
//   12  12.5  'text'  true  false       literals
//   - * / + (numbers; + joins text when either side is text)
//   = <> < > <= >=  and  or  not
//   IIF(c, a, b)  UPPER(x)  LOWER(x)  TRIM(x)  FORMAT(x, 'format')
//   SUM(x[, Band])  AVG(x[, Band])  MIN(x[, Band])  MAX(x[, Band])  COUNT([Band])
// Aggregates run over the rows of a data band (by default the band the report decides);
// the runner accumulates them and hands back their values through the context.

struct Node;

struct AggregateCall {
    enum class Function { Sum, Count, Avg, Min, Max };
    Function function = Function::Sum;
    std::shared_ptr<const Node> argument; // none for COUNT
    QString band;                         // empty: the runner chooses
};

struct FieldReference {
    QString dataset;
    QString field;
};

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant field(const QString& dataset, const QString& field) const = 0;
    virtual QVariant variable(const QString& name) const = 0;
    virtual QVariant aggregate(const AggregateCall& call) const = 0;
    // The company's decimals, for FORMAT(x, 'para') and the like.
    virtual NumberSettings numberSettings() const { return {}; }
};

class Expression {
public:
    Expression() = default;
    // Parses `text`; a fault throws ReportError naming `objectName` and the position (1 is
    // the first character of the expression).
    static Expression parse(const QString& text, const QString& objectName);

    bool isEmpty() const { return !m_root; }
    QString text() const { return m_text; }
    QVariant evaluate(const ExpressionContext& context) const;
    static QVariant evaluate(const Node& node, const ExpressionContext& context);

    // What the expression refers to, for checking bindings before a run.
    std::vector<FieldReference> fields() const;
    std::vector<QString> variables() const;
    std::vector<const AggregateCall*> aggregates() const;
    static std::vector<FieldReference> fieldsOf(const Node& node);

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
};

// Numbers of any kind the engine meets (db::Decimal, integers, doubles) as a double;
// false in `ok` for anything else.
double toNumber(const QVariant& value, bool* ok = nullptr);
bool isNumber(const QVariant& value);
bool toBool(const QVariant& value);

} // namespace reports
