/*
 * Builds one accumulator for each aggregate call in the compiled objects' texts and marks it with
 * the rows it runs over (master or detail) and when it starts again (each page, each group of a
 * level, or never). Layout code drives it: resetPage() and resetGroup() at the matching
 * boundaries, accumulate() once for each row of a target, and value() when an object prints.
 * value() finds the accumulator by the call's address, so the AggregateCall objects must stay
 * where they were when the constructor ran. A sum stays an exact db::Decimal until a double or an
 * overflow turns it into a double.
 */
#include "reports/render/report_aggregates.h"

#include "reports/model/report_error.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// A band named in the call wins: it is compared without regard to case, first with the detail band
// and then with the master band, and an unknown name throws. With no name, a call whose argument
// reads any field of the detail band's dataset runs over detail rows; every other call runs over
// master rows.
AggregateTarget targetOf(const CompiledTemplate& compiled, const AggregateCall& call,
                         const ReportObject& object, const Band& band) {
    const CompiledBand* detail = compiled.detail;
    const CompiledBand* master = compiled.master;
    if (!call.band.isEmpty()) {
        if (detail && detail->band->name.compare(call.band, Qt::CaseInsensitive) == 0)
            return AggregateTarget::Detail;
        if (master && master->band->name.compare(call.band, Qt::CaseInsensitive) == 0)
            return AggregateTarget::Master;
        throw ReportError(
            u"\"%1\" nesnesi \"%2\" bandı üzerinden toplam alıyor; şablonda "
            u"bu adda bir veri bandı yok."_s.arg(objectLabel(object, band), call.band));
    }
    if (detail && call.argument) {
        // an aggregate of a detail field runs over the detail rows
        const QString detailSet = detail->band->dataset;
        for (const FieldReference& ref : Expression::fieldsOf(*call.argument)) {
            if (ref.dataset.compare(detailSet, Qt::CaseInsensitive) == 0)
                return AggregateTarget::Detail;
        }
    }
    return AggregateTarget::Master;
}

// Only these integer types are added exactly through Decimal::fromInteger; any other non-Decimal
// type ends the exactness of the sum.
bool isWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

} // namespace

ReportAggregates::ReportAggregates(const CompiledTemplate& compiled) {
    for (const CompiledBand& band : compiled.bands) {
        // A page footer's aggregates start again on each page, and a group band's with each group
        // of its level; those in all other bands run over the whole report.
        int reset = neverReset;
        if (band.band->kind == BandKind::PageFooter)
            reset = pageReset;
        if (band.band->kind == BandKind::GroupFooter || band.band->kind == BandKind::GroupHeader)
            reset = compiled.groupLevelOf(band);
        for (const CompiledObject& object : band.objects) {
            for (const auto& part : object.text.parts()) {
                for (const AggregateCall* call : part.expression.aggregates()) {
                    Accumulator a;
                    a.call = call;
                    a.resetLevel = reset;
                    a.target = targetOf(compiled, *call, *object.object, *band.band);
                    // An index rather than a pointer, because later push_back calls may move the
                    // vector's elements; the index is read before the push, so it is the new
                    // element's position.
                    m_accumulatorOf[call] = m_accumulators.size();
                    m_accumulators.push_back(a);
                }
            }
        }
    }
}

void ReportAggregates::resetPage() {
    for (Accumulator& a : m_accumulators) {
        if (a.resetLevel == pageReset)
            a.reset();
    }
}

void ReportAggregates::resetGroup(int level) {
    for (Accumulator& a : m_accumulators) {
        if (a.resetLevel == level)
            a.reset();
    }
}

void ReportAggregates::accumulate(AggregateTarget target, const ExpressionContext& context) {
    for (Accumulator& a : m_accumulators) {
        if (a.target != target)
            continue;
        // COUNT counts every row of its target, whatever its argument holds.
        if (a.call->function == AggregateCall::Function::Count) {
            ++a.count;
            continue;
        }
        const QVariant value = Expression::evaluate(*a.call->argument, context);
        // Other functions skip null values, so AVG divides by the non-null values only: 2, null
        // and 4 give count 2 and an average of 3.
        if (value.isNull() || !value.isValid())
            continue;
        const bool numeric = isNumber(value);
        if (numeric)
            a.sum.add(value);
        ++a.count;
        // Whether the comparison is numeric or by text is decided by the new value alone.
        auto less = [numeric](const QVariant& x, const QVariant& y) {
            return numeric ? toNumber(x) < toNumber(y) : x.toString() < y.toString();
        };
        if (!a.min.isValid() || less(value, a.min))
            a.min = value;
        if (!a.max.isValid() || less(a.max, value))
            a.max = value;
    }
}

QVariant ReportAggregates::value(const AggregateCall& call) const {
    const auto found = m_accumulatorOf.find(&call);
    if (found == m_accumulatorOf.end())
        return {};
    const Accumulator& a = m_accumulators[found->second];
    switch (call.function) {
    case AggregateCall::Function::Sum:
        return a.sum.total();
    case AggregateCall::Function::Count:
        return a.count;
    case AggregateCall::Function::Avg:
        // With no values counted there is nothing to divide, and an invalid value prints empty.
        return a.count ? a.sum.average(a.count) : QVariant();
    case AggregateCall::Function::Min:
        return a.min;
    case AggregateCall::Function::Max:
        return a.max;
    }
    return {};
}

void ReportAggregates::Accumulator::reset() {
    sum = {};
    count = 0;
    min = {};
    max = {};
}

void ReportAggregates::Sum::add(const QVariant& value) {
    // The double total is kept even while the sum is exact, so it is ready when a double or an
    // overflow ends the exactness.
    approximate += toNumber(value);
    if (!isExact)
        return;
    try {
        if (value.typeId() == qMetaTypeId<db::Decimal>())
            exact = exact + value.value<db::Decimal>();
        else if (isWholeNumber(value))
            exact = exact + db::Decimal::fromInteger(value.toLongLong());
        else
            isExact = false; // a double has no exact decimal value to add
    } catch (const std::overflow_error&) {
        isExact = false;
    }
}

QVariant ReportAggregates::Sum::total() const {
    return isExact ? QVariant::fromValue(exact) : QVariant(approximate);
}

QVariant ReportAggregates::Sum::average(int count) const {
    // Tries the widest scale first and narrows it until the quotient fits. A sum of 5.00 over 2
    // rows tries scale 8, which gives 2.50000000 and is normalized to 2.5.
    if (!isExact)
        return approximate / count;
    // A few decimals more than the values have, as many as fit; 2.5000 prints as 2.5.
    for (int scale = std::min(db::Decimal::maxScale, exact.scale() + 6); scale >= 0; --scale) {
        try {
            return QVariant::fromValue(
                db::Decimal::quotient(exact, db::Decimal::fromInteger(count), scale).normalized());
        } catch (const std::overflow_error&) {
        }
    }
    // When no scale fits, the double total is divided instead.
    return approximate / count;
}

} // namespace reports
