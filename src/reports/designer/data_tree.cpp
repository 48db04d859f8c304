/*
 * Builds the designer's drag source tree: one bold group per bound dataset holding its fields,
 * then a group of report variables. Each draggable item stores three values under custom roles:
 * the expression the report evaluates, the caption and the bare name; groups store no expression.
 * itemOf finds items by the stored names, and mimeData packs an item's expression and caption into
 * the private MIME type that the page reads on drop.
 */
#include "reports/designer/data_tree.h"

#include "reports/designer/designer_view.h"

#include <QHeaderView>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// These roles sit beside the display text; a group has no expressionRole value, and that is how
// mimeData tells a group from a field.
constexpr int expressionRole = Qt::UserRole;
constexpr int captionRole = Qt::UserRole + 1;
constexpr int nameRole = Qt::UserRole + 2;

struct Variable {
    const char16_t* name;
    const char16_t* caption;
};

// The variables the program answers and the built-in ones of the engine.
constexpr Variable variables[] = {
    {u"Baslangic", u"Başlangıç Tarihi"}, {u"Bitis", u"Bitiş Tarihi"}, {u"Page#", u"Sayfa No"},
    {u"TotalPages#", u"Sayfa Sayısı"},   {u"Date", u"Tarih"},
};

} // namespace

QString captionOfField(const QString& fieldName) {
    // SkipEmptyParts drops empty pieces, so "STOK__ADI" or a trailing underscore still gives "Stok
    // Adi".
    QStringList words = fieldName.split(u'_', Qt::SkipEmptyParts);
    for (QString& word : words) {
        // ASCII lower case: the columns are written without Turkish letters.
        QString lower;
        for (QChar c : word)
            lower += c.unicode() < 128 ? QChar(QLatin1Char(char(std::tolower(c.toLatin1())))) : c;
        word = lower.left(1).toUpper() + lower.mid(1);
    }
    return words.join(u' ');
}

DataTree::DataTree(const std::vector<DataSource>& sources, QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(u"veriAgaci"_s);
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    for (const DataSource& source : sources) {
        auto* top = new QTreeWidgetItem(this, {source.name});
        top->setFlags(Qt::ItemIsEnabled);
        // The group keeps its dataset name under nameRole so itemOf can match it; the variables
        // group below stores none.
        top->setData(0, nameRole, source.name);
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        for (const DataField& field : source.fields) {
            auto* item = new QTreeWidgetItem(top, {field.name});
            item->setToolTip(0, field.caption);
            item->setData(0, nameRole, field.name);
            // For example, source "Fr_Rapor_Alt" and field "STOK_ADI" give
            // [Fr_Rapor_Alt."STOK_ADI"].
            item->setData(0, expressionRole, u"[%1.\"%2\"]"_s.arg(source.name, field.name));
            item->setData(0, captionRole, field.caption);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        top->setExpanded(true);
    }
    auto* top = new QTreeWidgetItem(this, {u"Değişkenler"_s});
    // Groups are enabled but can be neither selected nor dragged.
    top->setFlags(Qt::ItemIsEnabled);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    for (const Variable& variable : variables) {
        const QString name = QString::fromUtf16(variable.name);
        auto* item = new QTreeWidgetItem(top, {name});
        item->setToolTip(0, QString::fromUtf16(variable.caption));
        item->setData(0, nameRole, name);
        // A variable's expression is its bare name in brackets, for example [Baslangic].
        item->setData(0, expressionRole, u'[' + name + u']');
        item->setData(0, captionRole, QString::fromUtf16(variable.caption));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    top->setExpanded(true);
}

QTreeWidgetItem* DataTree::itemOf(const QString& dataset, const QString& name) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        // The variables group is the only top item with no stored name, so an empty dataset
        // searches only that group and any other dataset searches only the group of that name.
        const bool variablesGroup = !top->data(0, nameRole).isValid();
        if (dataset.isEmpty() ? !variablesGroup : top->data(0, nameRole).toString() != dataset) {
            continue;
        }
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->data(0, nameRole).toString() == name)
                return top->child(j);
        }
    }
    return nullptr;
}

QStringList DataTree::mimeTypes() const {
    return {QString::fromLatin1(fieldMimeType)};
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // Only the first item is packed; a group has no expression, so it yields no drag.
    if (items.isEmpty() || !items.front()->data(0, expressionRole).isValid())
        return nullptr;
    auto* data = new QMimeData;
    const QTreeWidgetItem* item = items.front();
    // The payload is the expression, a newline and the caption, in UTF-8; the plain text carries
    // only the expression, for drop targets that take text.
    data->setData(
        QString::fromLatin1(fieldMimeType),
        (item->data(0, expressionRole).toString() + u'\n' + item->data(0, captionRole).toString())
            .toUtf8());
    data->setText(item->data(0, expressionRole).toString());
    return data;
}

} // namespace reports::designer
