#pragma once

#include "reports/model/expression.h"
#include "reports/render/template_compiler.h"

#include "db/decimal.h"

#include <QVariant>

#include <unordered_map>
#include <vector>

namespace reports {

// The rows an aggregate runs over: those of the main data band or of the detail band.
enum class AggregateTarget { Master, Detail };

// The running values of every SUM, COUNT, AVG, MIN and MAX the template's objects call.
// Each belongs to the band it prints in: a page footer's start again on every page, a group
// header's or footer's with each group of its level, the others run over the whole report.
// Sums of decimal numbers are exact (NUMERIC columns arrive as db::Decimal); a double among
// the values makes that sum a double.
class ReportAggregates {
public:
    // Throws ReportError for a call that names a data band the template lacks.
    explicit ReportAggregates(const CompiledTemplate& compiled);

    void resetPage();
    void resetGroup(int level);
    // Adds the current row of `target` to the aggregates that run over it, evaluating their
    // arguments in `context`.
    void accumulate(AggregateTarget target, const ExpressionContext& context);
    QVariant value(const AggregateCall& call) const;

private:
    static constexpr int pageReset = -2;
    static constexpr int neverReset = -1;

    // A sum kept exact while every value is a decimal or a whole number.
    struct Sum {
        db::Decimal exact;
        double approximate = 0;
        bool isExact = true;
        void add(const QVariant& value);
        QVariant total() const;
        QVariant average(int count) const;
    };

    struct Accumulator {
        const AggregateCall* call = nullptr;
        AggregateTarget target = AggregateTarget::Master;
        int resetLevel = neverReset; // group level, neverReset or pageReset
        Sum sum;
        int count = 0;
        QVariant min;
        QVariant max;
        void reset();
    };

    std::vector<Accumulator> m_accumulators;
    std::unordered_map<const AggregateCall*, std::size_t> m_accumulatorOf;
};

} // namespace reports
