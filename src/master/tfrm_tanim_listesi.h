#pragma once

#include "master/definition_list_description.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// The definition-list screen shared by the nine short lists (warehouse types, warehouses,
// operation types, manufacturers, product types, brands, units, shelves, places of use).
// One editable grid works straight on the shared dataset inside Tr_Tanim: "Kayıt Ekle"
// posts an empty row at once and the name is typed in place, "Kayıt Sil" deletes after a
// question, "Kaydet" commits and "İptal" rolls back everything pending in Tr_Tanim. It has
// no close box, a fixed size, and ignores Esc: it is left only through those two buttons.
class TFrm_Tanim_Listesi : public QDialog {
    Q_OBJECT
public:
    TFrm_Tanim_Listesi(master::DefinitionListDescription description, TFrm_DataModule_Firma& master,
                       TFrm_DataModule& company, QWidget* parent = nullptr);
    ~TFrm_Tanim_Listesi() override;

    const master::DefinitionListDescription& description() const { return m_description; }
    ui::DataGrid* grid() const { return m_grid; }
    db::Dataset& dataset() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

    // A member with a command of its own puts its button beside "Kayıt Sil".
    void addButton(QPushButton* button);
    TFrm_DataModule_Firma& masterModule() const { return m_master; }
    TFrm_DataModule& companyModule() const { return m_company; }
    // Writes a cell still being edited; false when the database refused its value.
    bool commitGridEdit();

private:
    // Closes a cell being edited without writing it.
    void discardGridEdit();
    void rereadRows();
    void kayitEkle();
    void kayitSil();
    void kaydet();
    void iptal();

    master::DefinitionListDescription m_description;
    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    ui::DataGrid* m_grid = nullptr;
    QHBoxLayout* m_leftButtons = nullptr;
    bool m_shownOnce = false;
};
