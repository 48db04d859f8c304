#pragma once

#include <QString>
#include <QTreeWidget>

#include <vector>

namespace reports::designer {

// A report dataset as the designer offers it: its name ("Fr_Rapor_Alt") and the columns
// of the screen dataset bound to it, each with the caption a header shows.
struct DataField {
    QString name;
    QString caption;
};
struct DataSource {
    QString name;
    std::vector<DataField> fields;
};

// A caption made from a column name: "STOK_ADI" -> "Stok Adi".
QString captionOfField(const QString& fieldName);

// The bound datasets with their fields and the variables a template can print. A field or
// variable dragged onto the page carries its expression and its caption.
class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(const std::vector<DataSource>& sources, QWidget* parent = nullptr);
    // The item of a field ("Fr_Rapor_Alt", "STOK_ADI") or of a variable ({}, "Baslangic").
    QTreeWidgetItem* itemOf(const QString& dataset, const QString& name) const;
    // What dragging the item carries (owned by the caller); null for a group.
    QMimeData* dragData(QTreeWidgetItem* item) const { return mimeData({item}); }

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

} // namespace reports::designer
