#pragma once

#include "ui/field_link.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// A look-up bound to a key field (DEPO_ID of the settings row): the list offers the rows
// of a look-up dataset by a name column (DEPO_ADI) and a choice stores that row's key
// (ID). A key that names no row of the list shows as an empty choice. The list follows
// its dataset: it is filled when that dataset opens or changes and emptied when it closes.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& field);
    void setLookup(db::Dataset* list, const QString& keyField, const QString& displayField);
    FieldLink& link() { return m_link; }

    // The key of the chosen row; NULL when nothing is chosen.
    QVariant currentKey() const;

    // An optional look-up can be emptied: its list starts with an empty entry, and Delete
    // empties it as well. Either stores NULL.
    void setOptional(bool optional);
    bool isOptional() const { return m_optional; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadItems();
    void showValue();

    FieldLink m_link;
    QPointer<db::Dataset> m_list;
    QString m_keyField;
    QString m_displayField;
    std::vector<QMetaObject::Connection> m_listConnections;
    bool m_optional = false;
    bool m_showing = false;   // our own change of the choice is no user change
    bool m_reloading = false; // fetching the whole list adds rows: one reload is enough
};

} // namespace ui
