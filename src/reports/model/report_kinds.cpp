/*
 * Answers questions about band and object kinds by looking them up in bandKindTable and
 * objectKindTable, each lookup a linear search over a handful of rows. rowOf goes from a kind to
 * its row, and kindOfXmlName goes the other way, from a template-file name to a kind. Each getter
 * below reads one column of the row that bandKindInfo or objectKindInfo returns.
 */
#include "reports/model/report_kinds.h"

#include <algorithm>

namespace reports {

namespace {

// Every enumerator of both enums has a row in its table, so the first-row fallback is not reached;
// it only gives release builds, where Q_ASSERT does nothing, a reference to return.
template <typename Table, typename Kind> const auto& rowOf(const Table& table, Kind kind) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [kind](const auto& row) { return row.kind == kind; });
    // every enumerator has its row; a missing one is a fault of this file
    Q_ASSERT(found != table.end());
    return found != table.end() ? *found : table.front();
}

// Exact, case-sensitive match on the file name: "Master-Data" gives nullopt where "master-data"
// gives MasterData.
template <typename Table>
auto kindOfXmlName(const Table& table, QStringView name)
    -> std::optional<decltype(table.front().kind)> {
    for (const auto& row : table) {
        if (row.xmlName == name)
            return row.kind;
    }
    return std::nullopt;
}

} // namespace

const BandKindInfo& bandKindInfo(BandKind kind) {
    return rowOf(bandKindTable, kind);
}

const ObjectKindInfo& objectKindInfo(ObjectKind kind) {
    return rowOf(objectKindTable, kind);
}

std::optional<BandKind> bandKindOfXmlName(QStringView name) {
    return kindOfXmlName(bandKindTable, name);
}

std::optional<ObjectKind> objectKindOfXmlName(QStringView name) {
    return kindOfXmlName(objectKindTable, name);
}

QString bandKindName(BandKind kind) {
    return bandKindInfo(kind).xmlName.toString();
}

QString objectKindName(ObjectKind kind) {
    return objectKindInfo(kind).xmlName.toString();
}

QString bandKindCaption(BandKind kind) {
    return bandKindInfo(kind).caption.toString();
}

QString objectKindCaption(ObjectKind kind) {
    return objectKindInfo(kind).caption.toString();
}

QString bandNamePrefix(BandKind kind) {
    return bandKindInfo(kind).namePrefix.toString();
}

QString objectNamePrefix(ObjectKind kind) {
    return objectKindInfo(kind).namePrefix.toString();
}

int printOrder(BandKind kind) {
    return bandKindInfo(kind).printOrder;
}

bool isDataBand(BandKind kind) {
    return bandKindInfo(kind).dataBand;
}

} // namespace reports
