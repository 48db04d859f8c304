#include "ui/date_typing.h"

#include "data/messages.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

bool isSeparator(QChar character) {
    return character == u'.' || character == u'/' || character == u'-' || character == u',';
}

// The keys of a date: digits and separators, with no modifier beyond Shift (a separator
// on some keyboards) or the keypad's.
QChar typedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.size() != 1 ||
        (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return {};
    return text.at(0);
}

} // namespace

bool TypedDate::type(QChar character) {
    if (isSeparator(character)) {
        // A separator ends the part typed, once it has a digit; the last part has no end.
        if (m_parts[m_part].isEmpty() || m_part == 2)
            return false;
        ++m_part;
        return true;
    }
    if (character < u'0' || character > u'9')
        return false;
    if (m_part < 2 && m_parts[m_part].size() == 2)
        ++m_part;
    if (m_part == 2 && m_parts[2].size() == 4)
        return false;
    m_parts[m_part] += character;
    return true;
}

void TypedDate::removeLast() {
    if (!m_parts[m_part].isEmpty())
        m_parts[m_part].chop(1);
    else if (m_part > 0)
        --m_part; // the separator
}

QString TypedDate::text() const {
    QString shown = m_parts[0];
    for (int part = 1; part <= m_part; ++part)
        shown += u'.' + m_parts[part];
    return shown;
}

QDate TypedDate::toDate(const QDate& base) const {
    if (m_parts[0].isEmpty())
        return {};
    const int day = m_parts[0].toInt();
    const int month = m_parts[1].isEmpty() ? base.month() : m_parts[1].toInt();
    int year = base.year();
    switch (m_parts[2].size()) {
    case 0:
        break;
    case 2:
        year = 2000 + m_parts[2].toInt();
        break;
    case 4:
        year = m_parts[2].toInt();
        break;
    default:
        return {};
    }
    return QDate(year, month, day); // null unless the day exists
}

DateTyping::DateTyping(QDateTimeEdit& editor, Access access)
    : QObject(&editor)
    , m_editor(editor)
    , m_access(std::move(access)) {
    // Before every filter of the screen (Enter searches, Esc closes): the date typed so far
    // is taken before anyone reads the editor.
    qApp->installEventFilter(this);
}

DateTyping* DateTyping::install(QDateTimeEdit& editor, Access access) {
    return new DateTyping(editor, std::move(access)); // owned by the editor
}

DateTyping* DateTyping::install(QDateTimeEdit& editor) {
    return install(editor, {[&editor] { return editor.date(); },
                            [&editor](const QDate& date) { editor.setDate(date); }});
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_editor) {
        // A click anywhere else (a button that takes no focus, "Sorgula" on a tool bar)
        // acts on the date typed so far.
        if (m_typing && (event->type() == QEvent::MouseButtonPress ||
                         event->type() == QEvent::MouseButtonDblClick))
            finish();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
        if (m_typing)
            finish();
        return false;
    default:
        return false;
    }
}

bool DateTyping::handleKey(const QKeyEvent& key) {
    const QChar character = typedCharacter(key);
    if (!character.isNull() && character.isPrint()) {
        if (m_editor.isReadOnly() || !m_editor.isEnabled())
            return false;
        if (!m_typing) {
            if (!character.isDigit())
                return true; // a separator or letter alone is no date
            begin();
        }
        if (m_typed.type(character)) {
            show();
            if (m_typed.isComplete())
                finish();
        }
        return true; // a letter has no place in a date
    }
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
        if (m_typing)
            cancel();
        if (!m_access.empty)
            return false; // the editor empties itself, where it can be empty
        m_access.empty();
        return true;
    }
    if (!m_typing)
        return false;
    switch (key.key()) {
    case Qt::Key_Backspace:
        m_typed.removeLast();
        show();
        return true;
    case Qt::Key_Escape:
        cancel();
        return true;
    default:
        // Enter, Tab, the arrows...: the date is complete as typed.
        finish();
        return false;
    }
}

void DateTyping::begin() {
    m_typing = true;
    m_typed = TypedDate();
    const QDate shown = m_access.shown();
    m_base = shown.isValid() ? shown : QDate::currentDate();
    m_before = m_editor.dateTime();
    m_specialBefore = m_editor.specialValueText();
}

void DateTyping::show() {
    // The editor shows its text for the lowest value in place of a date: there the typed
    // text shows as it is, with no section of Qt's own to fill. Nobody is told of the
    // lowest value, which is no date the user made.
    const QSignalBlocker blocker(&m_editor);
    // An empty text would show the lowest value itself.
    m_editor.setSpecialValueText(m_typed.isEmpty() ? u" "_s : m_typed.text());
    m_editor.setDateTime(m_editor.minimumDateTime());
}

void DateTyping::cancel() {
    m_typing = false;
    const QSignalBlocker blocker(&m_editor);
    m_editor.setSpecialValueText(m_specialBefore);
    m_editor.setDateTime(m_before);
}

void DateTyping::finish() {
    const TypedDate typed = m_typed;
    const QDate date = typed.toDate(m_base);
    cancel();
    if (typed.isEmpty())
        return;
    if (!date.isValid() || date < m_editor.minimumDate() || date > m_editor.maximumDate()) {
        data::showMessage({u"Uyarı"_s, u"'%1' geçerli bir tarih değil."_s.arg(typed.text()),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    if (date != m_access.shown())
        m_access.take(date);
}

} // namespace ui
