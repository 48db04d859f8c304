#pragma once

#include "master/group_tree_description.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTreeWidgetItem;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace master {
class GroupTreeWidget;
}

// The group tree screen shared by product groups (TFrm_Stok_Grup) and account groups
// (TFrm_Cari_Grup). The whole group table is loaded and drawn as a tree from PR_PARENT;
// groups are added, renamed in place and deleted straight in the shared dataset inside
// Tr_Tanim, and "Kaydet" commits or "Vazgeç" rolls back everything pending there at once.
// It has no close box and ignores Esc: it is left only through those two buttons.
class TFrm_Grup_Agaci : public QDialog {
    Q_OBJECT
public:
    TFrm_Grup_Agaci(master::GroupTreeDescription description, TFrm_DataModule_Firma& master,
                    TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Grup_Agaci() override;

    const master::GroupTreeDescription& description() const { return m_description; }
    master::GroupTreeWidget* tree() const { return m_tree; }
    QMenu* groupMenu() const { return m_menu; }

    // The menu commands, as the menu and the drop-down button run them.
    void grupEkle();
    void altGrupEkle();
    void grupSil();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Dataset& groups() const;
    void kaydet();
    void vazgec();

    // The tree is drawn again from the dataset, keeping the focused group and what was
    // expanded. Changes the dataset makes by itself (a group found deleted by another
    // copy drops out when re-read) are drawn after the event that caused them, never
    // from inside the tree's own handling of that event.
    void rebuildTree();
    void scheduleRebuild();
    void updateName(int row);
    QTreeWidgetItem* itemOf(qint64 id) const;

    void nameEdited(QTreeWidgetItem* item, int column);
    void focusedGroupChanged(QTreeWidgetItem* current);
    void focusDatasetRow();
    void postPending();
    void moveTo(qint64 id);
    bool focusedGroup(qint64& id) const;
    void startNaming(qint64 id);
    void addGroup(const QVariant& parent, bool post);
    bool anyRow(const QString& sql, const QString& parameter, qint64 value);

    master::GroupTreeDescription m_description;
    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    master::GroupTreeWidget* m_tree = nullptr;
    QMenu* m_menu = nullptr;
    QPushButton* m_menuButton = nullptr;
    bool m_drawing = false; // the tree is being filled: its signals are ours
    bool m_rebuildPending = false;
    bool m_shownOnce = false;
};
