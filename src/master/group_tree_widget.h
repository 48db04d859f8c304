#pragma once

#include <QTreeWidget>

namespace master {

// The tree of a group screen: one column of names, edited in place, without a header.
// Its open name editor can be settled from outside, so that "Kaydet" keeps what is being
// typed and "Vazgeç" drops it, whatever has the focus.
class GroupTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit GroupTreeWidget(QWidget* parent = nullptr);

    static constexpr int idRole = Qt::UserRole; // PR_ID of the group an item shows

    // True while a name editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // An open name editor writes its text to the item and closes.
    void commitPendingEdit();
    // An open name editor closes without writing.
    void discardPendingEdit();

private:
    QWidget* openEditor() const;
};

} // namespace master
