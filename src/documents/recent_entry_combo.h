#pragma once

#include "ui/field_link.h"

#include <QComboBox>

namespace documents {

class RecentEntries;

// A text editor bound to one text field of the document header with a drop-down of the
// recently used entries ("Teslim Eden :", "Teslim Alan :"). Every keystroke is written to
// the header at once, as in the other text editors, so a save never misses what was
// typed. A text is confirmed, put at the top of the list, when the user chooses it in the
// drop-down, presses Enter or leaves the editor (or saves while in it); the drop-down then
// offers the list in its new order.
class RecentEntryCombo : public QComboBox {
    Q_OBJECT
public:
    explicit RecentEntryCombo(QWidget* parent = nullptr);

    void bind(db::Dataset& dataset, const QString& field);
    void setEntries(RecentEntries* entries); // not owned; the list the drop-down offers
    ui::FieldLink& link() { return m_link; }

    // Confirms the text being typed, as leaving the editor does.
    void confirm();
    // Shows the list again, after it was loaded.
    void reloadEntries();

    void showPopup() override;
    void hidePopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void writeText(const QString& text);

    ui::FieldLink m_link;
    RecentEntries* m_entries = nullptr;
    bool m_showing = false;      // our own change of the text is no user's
    bool m_fromDropDown = false; // a choice now comes from the open drop-down
};

} // namespace documents
