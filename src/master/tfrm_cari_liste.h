#pragma once

#include "master/account_list_query.h"
#include "master/card_commands.h"
#include "ui/list_screen_frame.h"

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

// The current-account list: finds accounts by code, title and group into the shared
// Tbl_Cari_Liste, and creates, copies, changes, inspects and deletes them through the
// account card. The grid stays empty until the first search; Enter in the filters does not
// search, only "Sorgula" does. Esc and the close box close it; it keeps no grid layout.
class TFrm_Cari_Liste : public QDialog {
    Q_OBJECT
public:
    TFrm_Cari_Liste(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                    QWidget* parent = nullptr);
    ~TFrm_Cari_Liste() override;

    ui::DataGrid* grid() const { return &m_frame.grid(); }
    // What the filters hold now, as a search would use it.
    master::AccountListFilter filter() const;
    // How "<< Excel'den Aktar" opens the account import over this screen once the "Ekle"
    // right is proven; the import screens stand above the cards (they write them), so the
    // caller hands it in. Without one the button does nothing.
    using ImportOpener = std::function<void(QWidget* parent)>;
    void setImportOpener(ImportOpener opener) { m_importOpener = std::move(opener); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    QWidget* createFilters();
    static QPushButton* wide(QPushButton* button);
    QPushButton* commandButton(const char* objectName, const QString& caption,
                               void (TFrm_Cari_Liste::*command)());
    // The command row under the grid, with its buttons in keyboard order.
    struct Commands {
        QHBoxLayout* row;
        std::vector<QWidget*> keyboardOrder;
    };
    Commands createCommands();
    void reloadGroups();
    void clearOrdering();
    // Re-reads the rows in full, back on the same account, when a search has opened them.
    void rereadRows();

    void sorgula();
    master::CardCommandTarget cardCommandTarget();
    void yeni();
    void kopyala();
    void duzenle();
    void incele();
    void sil();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    // Enter presses the button that has the focus and never searches from a filter; a
    // search the database refuses keeps the rows found before.
    ui::ListScreenFrame m_frame;
    QLineEdit* m_kodu = nullptr;
    QLineEdit* m_unvani = nullptr;
    QComboBox* m_grup = nullptr;
    QButtonGroup* m_sirala = nullptr;
    ImportOpener m_importOpener;
};
