#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QDateTimeEdit;
class QKeyEvent;

namespace ui {

// The day, month and year of a date as typed so far: digits, and a separator ("." "/" "-"
// ",") that ends a day or month of one digit. A day or month is full at two digits, so
// the next digit starts the next part and a separator right after is no second step.
class TypedDate {
public:
    // False when the character was not taken (a fifth digit of the year, a letter).
    bool type(QChar character);
    void removeLast();
    bool isEmpty() const { return m_parts[0].isEmpty(); }
    // The year has its four digits: nothing more can follow.
    bool isComplete() const { return m_parts[2].size() == 4; }
    // As shown while typing: "1.11.2", "01.11.2026".
    QString text() const;
    // The date, with what was left out taken from `base`; null when there is none.
    QDate toDate(const QDate& base) const;

private:
    QString m_parts[3]; // day, month, year
    int m_part = 0;     // the part being typed
};

// Typing a whole date into a date editor ("dd.MM.yyyy"), as users type dates on paper:
// "01.11.2026", "1.11.2026", "01112026", "1.11.26" and "011126" all give 01.11.2026.
//
// Qt's own section typing jumps a section at each "." after a day or month that already
// filled its two digits, so "01.11.2026" ended as 01.12.2026 with "2026" typed into the
// next field, and typing over a filled date went into whatever section held the cursor.
// Here the first digit typed starts a new date from the left, whatever the editor showed;
// the editor shows what has been typed so far, and takes the date as soon as a four-digit
// year (or eight digits) completes it, or when the user leaves the editor, clicks
// elsewhere, or presses Enter, Tab or any other key. A month or year left out comes from
// the date shown (today in an empty editor), a two-digit year is one of this century. A
// date that does not exist (31.02.2026) is refused with a message and the editor keeps its
// date. Escape gives the date back as it was; Delete and every other key work as the
// editor's own.
class DateTyping : public QObject {
    Q_OBJECT
public:
    struct Access {
        std::function<QDate()> shown;    // the date shown; null while empty
        std::function<void(QDate)> take; // puts a typed date into the editor
        // Empties the editor on Delete; without it Delete goes to the editor itself.
        std::function<void()> empty = {};
    };

    // Types dates into `editor` through `access` (owned by the editor).
    static DateTyping* install(QDateTimeEdit& editor, Access access);
    // A plain date editor: it shows and takes its own date.
    static DateTyping* install(QDateTimeEdit& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTyping(QDateTimeEdit& editor, Access access);

    bool handleKey(const QKeyEvent& key);
    void begin();
    void show();
    // Ends typing: takes the typed date, or refuses it and shows the date as before.
    void finish();
    // Ends typing and shows the date as before.
    void cancel();

    QDateTimeEdit& m_editor;
    Access m_access;
    bool m_typing = false;
    TypedDate m_typed;
    QDate m_base;            // the date shown when typing began, or today
    QDateTime m_before;      // the editor's own value then
    QString m_specialBefore; // and its text for the lowest value
};

} // namespace ui
