#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class QListWidgetItem;

namespace ui {

class DataGrid;

// Which screen opened the column chooser: the caller sets its code just before opening it,
// and the code stays until the next caller sets another.
namespace column_chooser_caller {
inline constexpr int stokDurumRaporu = 1; // stock status report, "Kolon Göster" over "Gizle"
inline constexpr int stokHareket = 2;     // stock movement list, "Kolon Göster/Gizle"
inline constexpr int stokListesi = 3;     // stock list, "Kolon Göster/Gizle"
inline constexpr int anaFormIhtiyac = 4;  // main window's needs list, "Kolon Göster/Gizle"
} // namespace column_chooser_caller

void setColumnChooserCaller(int code);
int columnChooserCaller();

// Sets the caller's code and shows the chooser on its grid, modally.
void showColumnChooser(int callerCode, DataGrid& grid, QWidget* parent);

} // namespace ui

// The column chooser "Kolon Gizle/Göster": one tick per column of the caller's grid, in the
// order the user sees them; a tick shows its column at once and clearing it hides the
// column. Nothing is saved here: the visibility reaches the layout file when the calling
// screen saves its layout.
class TFrm_Kolon_Ayarla : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Kolon_Ayarla(ui::DataGrid& grid, QWidget* parent = nullptr);

    QListWidget* checkList() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void ticked(QListWidgetItem* item);

    QPointer<ui::DataGrid> m_grid;
    QListWidget* m_list;
    bool m_filling = false;
};
