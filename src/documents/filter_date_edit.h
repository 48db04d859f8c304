#pragma once

#include <QDate>
#include <QDateEdit>

namespace documents {

// A date editor of a filter record, "dd.MM.yyyy" with a calendar, that may also be empty:
// an empty editor filters nothing. Delete empties it; typing a date (ui::DateTyping) or
// choosing a day fills it.
class FilterDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit FilterDateEdit(QWidget* parent = nullptr);

    // The date shown; a null date while empty.
    QDate value() const;
    // A null date empties the editor.
    void setValue(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QDate emptyMark();
};

} // namespace documents
