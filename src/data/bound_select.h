#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class Dataset;
}

namespace data {

// A select statement with the values of its ":NAME" parameters, as the statement builders
// of the list screens return it: every typed value travels as a parameter, never inside
// the text.
struct BoundSelect {
    QString sql;
    QVariantMap params;
};

// Makes `select` the dataset's statement: closes the dataset, sets the text and replaces
// every select parameter by those of `select`. A parameter the statement names but
// `select` does not bind is NULL, never a value left over from an earlier statement.
// The dataset stays closed; the caller opens it.
void applySelect(db::Dataset& dataset, const BoundSelect& select);

} // namespace data
