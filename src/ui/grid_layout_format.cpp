/*
 * Turns a grid layout state into an indented JSON object and reads one back. Writing stamps the
 * format name and version, then the columns, a sort array of zero or one key, and the groups.
 * Reading rejects text that is not a JSON object carrying the same name and version, then drops
 * each column entry or key that fails its checks, clamps positions to at least 0 and widths to
 * 0..widestColumn, and uses only the first sort entry.
 */
#include "ui/grid_layout_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui {

namespace {

const QString formatName = QStringLiteral("depo-stok-grid-layout");
constexpr int formatVersion = 1;
// Upper limit for a width read back: 20000 becomes 10000 and -5 becomes 0.
constexpr int widestColumn = 10000;

// Middle, and any value not named here, is written as "middle".
QString bandName(GridBand band) {
    switch (band) {
    case GridBand::Left:
        return QStringLiteral("left");
    case GridBand::Right:
        return QStringLiteral("right");
    case GridBand::Middle:
        break;
    }
    return QStringLiteral("middle");
}

// The match is exact and case-sensitive; an unknown or missing name gives nothing, and the column
// entry is dropped.
std::optional<GridBand> bandOf(const QString& name) {
    if (name == u"left")
        return GridBand::Left;
    if (name == u"middle")
        return GridBand::Middle;
    if (name == u"right")
        return GridBand::Right;
    return std::nullopt;
}

// Any order other than descending is written as ascending.
QString orderName(Qt::SortOrder order) {
    return order == Qt::DescendingOrder ? QStringLiteral("descending")
                                        : QStringLiteral("ascending");
}

std::optional<GridLayoutState::Key> keyOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const QString field = object.value(u"field").toString();
    const QString order = object.value(u"order").toString();
    // A key needs a non-empty field and one of the two order words exactly; a value that is not an
    // object fails here too.
    if (field.isEmpty() || (order != u"ascending" && order != u"descending"))
        return std::nullopt;
    return GridLayoutState::Key{field,
                                order == u"descending" ? Qt::DescendingOrder : Qt::AscendingOrder};
}

QJsonObject keyObject(const GridLayoutState::Key& key) {
    return {{QStringLiteral("field"), key.field}, {QStringLiteral("order"), orderName(key.order)}};
}

} // namespace

QByteArray writeGridLayout(const GridLayoutState& state) {
    QJsonArray columns;
    for (const GridLayoutState::Column& column : state.columns) {
        columns.append(QJsonObject{{QStringLiteral("field"), column.field},
                                   {QStringLiteral("band"), bandName(column.band)},
                                   {QStringLiteral("position"), column.position},
                                   {QStringLiteral("visible"), column.visible},
                                   {QStringLiteral("width"), column.width}});
    }
    QJsonArray sort;
    // The sort is written as an array of one key, or empty when there is no sort.
    if (state.sort)
        sort.append(keyObject(*state.sort));
    QJsonArray groups;
    for (const GridLayoutState::Key& group : state.groups)
        groups.append(keyObject(group));
    const QJsonObject root{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), formatVersion},
                           {QStringLiteral("columns"), columns},
                           {QStringLiteral("sort"), sort},
                           {QStringLiteral("groups"), groups}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<GridLayoutState> readGridLayout(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A parse error, or a root that is an array, refuses the whole text.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // A missing version reads as -1, so it never equals the format version.
    if (root.value(u"format").toString() != formatName ||
        root.value(u"version").toInt(-1) != formatVersion)
        return std::nullopt;

    GridLayoutState state;
    const QJsonArray columns = root.value(u"columns").toArray();
    for (const QJsonValue& value : columns) {
        const QJsonObject object = value.toObject();
        const QJsonValue field = object.value(u"field");
        const QJsonValue position = object.value(u"position");
        const QJsonValue visible = object.value(u"visible");
        const QJsonValue width = object.value(u"width");
        const std::optional<GridBand> band = bandOf(object.value(u"band").toString());
        // Every member must be present with the right JSON type; a missing band fails through
        // bandOf.
        if (!field.isString() || field.toString().isEmpty() || !band || !position.isDouble() ||
            !visible.isBool() || !width.isDouble())
            continue;
        state.columns.push_back({field.toString(), *band, std::max(position.toInt(), 0),
                                 visible.toBool(), std::clamp(width.toInt(), 0, widestColumn)});
    }
    const QJsonArray sort = root.value(u"sort").toArray();
    // Only the first sort entry is read; if it is invalid, there is no sort.
    if (!sort.isEmpty())
        state.sort = keyOf(sort.first());
    for (const QJsonValue& value : root.value(u"groups").toArray()) {
        // Invalid group keys are skipped; duplicates are kept here.
        if (const std::optional<GridLayoutState::Key> key = keyOf(value))
            state.groups.push_back(*key);
    }
    return state;
}

} // namespace ui
