#pragma once

#include "data/bound_select.h"
#include "data/open_lists.h"
#include "ui/grid_column.h"
#include "ui/window_kind.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace data {
class NumberFormat;
}

namespace db {
class Dataset;
}

namespace ui {

class DataGrid;

// What happens to the list when the database refuses a search (a value the server cannot
// take, found only when the first rows are read).
enum class RefusedSearch {
    LeavesListClosed, // the list is closed, the grid empty
    KeepsFormerRows,  // the former statement is read again, back on the same row
};

// Where Esc closes the window from.
enum class EscapeKey {
    ClosesFromEveryControl, // even from a grid that has a search typed
    ControlsFirst,          // a control with a use for Esc (the grid's search) takes it first
};

// What Enter does in the screen's filter editors and on its buttons.
enum class EnterKey {
    SearchesInFilters,    // Enter in a filter editor searches; buttons ignore it
    PressesFocusedButton, // no search; Enter presses the button that has the focus
};

struct ListScreenOptions {
    // The grid's layout file ("\\Ayarlar\\Stok"): restored when the screen first shows,
    // saved when it closes, both skipped while Shift is held. Empty: no layout kept.
    QString layoutFile;
    // The list is this open list while the screen lives: a card saved elsewhere re-reads it.
    std::optional<data::OpenList> openList;
    // The column chooser's caller code (ui::column_chooser_caller); 0: no chooser.
    int columnChooserCaller = 0;
    std::optional<WindowKind> windowKind; // none: the window's flags stay as they are
    EnterKey enter = EnterKey::SearchesInFilters;
    EscapeKey escape = EscapeKey::ControlsFirst;
    RefusedSearch refusedSearch = RefusedSearch::LeavesListClosed;
    QString keyField = QStringLiteral("ID"); // a re-read comes back to the row of this key
};

// The common part of every list screen: a heading, filter editors and command buttons,
// the grid over the list's dataset, the layout file, the open-list registration, the
// column chooser, the spreadsheet export, the keys (Enter, Esc, Shift) and the search.
// It is composed into the screen's dialog, which keeps its own class name, layout and
// commands:
//
//   ui::ListScreenOptions frameOptions() {   // in the screen's .cpp
//       ui::ListScreenOptions options;
//       options.layoutFile = u"\\Ayarlar\\X"_s;
//       options.openList = data::OpenList::DocumentList;
//       options.windowKind = ui::WindowKind::FixedCloseBox;
//       return options;
//   }
//   TFrm_X_Liste::TFrm_X_Liste(..., QWidget* parent)
//       : QDialog(parent), Tbl_X_Liste(company.Tr_List),
//         m_frame(*this, Tbl_X_Liste, frameOptions()) {   // m_frame declared after Tbl_X_Liste
//       QLabel* heading = m_frame.heading(u"BAŞLIK"_s, u"baslik"_s);
//       m_kod = m_frame.filterEdit(*this, u"edKod"_s, 50); // Enter here searches
//       m_frame.setSearch([this] { sorgula(); });
//       ui::DataGrid& grid = m_frame.grid();
//       grid.setColumns({ui::ListScreenFrame::column(u"KOD"_s, u"Kod"_s, 100), ...});
//       QPushButton* yeni = m_frame.command(*this, u"btnYeni"_s, u"Yeni"_s, this, &X::yeni);
//       QPushButton* kolon = m_frame.columnChooserButton(*this, u"btnKolon"_s, u"Kolon"_s);
//       ... lay the pieces out with the window's own layouts ...
//   }
//   void TFrm_X_Liste::sorgula() { m_frame.search(Tbl_X_Liste, x::listSelect(filter())); }
//
// The frame watches the window: on its first show it restores the layout and puts the
// focus into the first filter editor; when the dialog finishes it saves the layout and
// closes the list. A screen needs no showEvent, done or eventFilter of its own for these.
class ListScreenFrame : public QObject {
    Q_OBJECT
public:
    ListScreenFrame(QDialog& window, db::Dataset& list, ListScreenOptions options);
    ~ListScreenFrame() override;
    ListScreenFrame(const ListScreenFrame&) = delete;
    ListScreenFrame& operator=(const ListScreenFrame&) = delete;

    QDialog& window() const { return m_window; }
    db::Dataset& list() const { return m_list; }
    // The grid over the list ("cxGrid1", searching as the user types), a child of the window.
    // It is made on the first call and takes that place in the keyboard order: a screen
    // asks for it first where its controls reach the grid.
    DataGrid& grid() const;
    const ListScreenOptions& options() const { return m_options; }

    // The bold heading above the filters, its font `scale` times the window's.
    QLabel* heading(const QString& text, const QString& objectName, qreal scale = 1.3);

    // A filter editor of `maxLength` characters; Enter in it searches.
    QLineEdit* filterEdit(QWidget& parent, const QString& objectName, int maxLength);
    // Makes Enter in `editor` (a combo box, ...) search too. The first filter added takes the
    // focus when the screen shows.
    void addFilter(QWidget* editor);
    // What Enter in a filter runs: the screen's "Sorgula".
    void setSearch(std::function<void()> search) { m_search = std::move(search); }

    // A command button that Enter never presses by itself (Enter searches in the filters).
    QPushButton* button(QWidget& parent, const QString& objectName, const QString& caption);
    template <typename Screen>
    QPushButton* command(QWidget& parent, const QString& objectName, const QString& caption,
                         Screen* screen, void (Screen::*action)());
    // The column chooser for this list's caller code, the export of the grid with its save
    // dialog, and closing the window.
    QPushButton* columnChooserButton(QWidget& parent, const QString& objectName,
                                     const QString& caption);
    QPushButton* exportButton(QWidget& parent, const QString& objectName, const QString& caption);
    QPushButton* closeButton(QWidget& parent, const QString& objectName, const QString& caption);
    void showColumnChooser();
    void exportGrid();

    // A read-only grid column; a money or quantity column names its shared format.
    static GridColumn column(const QString& field, const QString& caption, int width,
                             const data::NumberFormat* format = nullptr);

    // Replaces the statement and every parameter of `dataset` by `select` and opens it. A
    // search the database refuses throws its error (shown by the error box) after leaving
    // the dataset as options().refusedSearch says.
    void search(db::Dataset& dataset, const data::BoundSelect& select);
    void search(const data::BoundSelect& select) { search(m_list, select); }
    // Re-reads the list in full, back on the same row, when a search has opened it.
    void rereadList();
    // The key of the list's current row for a command on it: none, silently, before the
    // first search; none, after telling the user `emptyMessage` ("Bilgi"), when the search
    // found nothing.
    std::optional<qint64> currentKey(const QString& emptyMessage) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstShow();
    void finished();
    bool keyPressed(QObject* watched, const QKeyEvent& key);

    QDialog& m_window;
    db::Dataset& m_list;
    ListScreenOptions m_options;
    mutable DataGrid* m_grid = nullptr; // made on first use
    std::optional<data::OpenListRegistration> m_registration;
    std::vector<QPointer<QWidget>> m_filters;
    std::function<void()> m_search;
    bool m_shownOnce = false;
};

template <typename Screen>
QPushButton* ListScreenFrame::command(QWidget& parent, const QString& objectName,
                                      const QString& caption, Screen* screen,
                                      void (Screen::*action)()) {
    QPushButton* result = button(parent, objectName, caption);
    connect(result, &QPushButton::clicked, screen, action);
    return result;
}

} // namespace ui
