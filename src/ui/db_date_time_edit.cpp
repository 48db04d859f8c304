#include "ui/db_date_time_edit.h"

#include "data/process_formats.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ui {

namespace {

// An empty field shows the editor's lowest value with this text in its place; the text
// must not be empty, or Qt shows the value itself.
QString emptyFieldText() {
    return QStringLiteral(" ");
}

bool isTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

} // namespace

DbDateTimeEdit::DbDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent) {
    setDisplayFormat(data::dateFormat() + u' ' + data::timeFormat());
    connect(&m_link, &FieldLink::valueChanged, this, &DbDateTimeEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this,
            [this](bool writable) { QAbstractSpinBox::setReadOnly(!writable); });
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_showing)
            m_link.write(storedValue());
    });
    QAbstractSpinBox::setReadOnly(!m_link.canWrite());
    showValue();
}

void DbDateTimeEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

bool DbDateTimeEdit::showsDate() const {
    return (displayedSections() & QDateTimeEdit::DateSections_Mask) != 0;
}

QDateTime DbDateTimeEdit::startValue() const {
    // An editor of the time of day only keeps one fixed day of its own.
    return QDateTime(showsDate() ? QDate::currentDate() : date(), QTime(0, 0));
}

QDateTime DbDateTimeEdit::toEditorValue(const QVariant& value) const {
    QDate day;
    QTime time(0, 0);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        day = value.toDate();
        break;
    case QMetaType::QTime:
        day = date();
        time = value.toTime();
        break;
    case QMetaType::QDateTime:
        day = value.toDateTime().date();
        time = value.toDateTime().time();
        break;
    default:
        return {};
    }
    if (!showsDate())
        day = date();
    return day.isValid() && time.isValid() ? QDateTime(day, time) : QDateTime();
}

QTime DbDateTimeEdit::shownTime() const {
    // A time typed as "08:05" is 08:05:00, whatever seconds the field held before.
    const QTime value = time();
    const Sections shown = displayedSections();
    return QTime(value.hour(), value.minute(),
                 (shown & QDateTimeEdit::SecondSection) ? value.second() : 0,
                 (shown & QDateTimeEdit::MSecSection) ? value.msec() : 0);
}

QVariant DbDateTimeEdit::storedValue() const {
    const std::optional<db::Field> field = m_link.fieldInfo();
    switch (field ? field->type : db::FieldType::Timestamp) {
    case db::FieldType::Date:
        return date();
    case db::FieldType::Time:
        return shownTime();
    case db::FieldType::Timestamp:
        return QDateTime(date(), shownTime());
    default:
        return text(); // a text column keeps the date as shown
    }
}

void DbDateTimeEdit::showValue() {
    const QDateTime value = toEditorValue(m_link.value());
    const bool null = !value.isValid();
    // Setting the value just written again would throw the user out of the section being
    // typed ("1" of "15").
    if (null == m_null && (null || value == dateTime()))
        return;
    const QScopedValueRollback showing(m_showing, true);
    m_null = null;
    if (m_null) {
        setSpecialValueText(emptyFieldText());
        setDateTime(minimumDateTime());
    } else {
        // Only an empty field shows the special text: the lowest value is a value again.
        setSpecialValueText({});
        setDateTime(value);
    }
}

void DbDateTimeEdit::startTyping() {
    const QScopedValueRollback showing(m_showing, true);
    m_null = false;
    setSpecialValueText({});
    setDateTime(startValue());
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

void DbDateTimeEdit::takeTypedDate(const QDate& day) {
    if (!m_link.canWrite())
        return;
    const QTime time = m_null ? QTime(0, 0) : dateTime().time();
    if (m_null) {
        const QScopedValueRollback showing(m_showing, true);
        m_null = false;
        setSpecialValueText({});
    }
    setDateTime(QDateTime(day, time)); // written as the user's change
}

void DbDateTimeEdit::stepBy(int steps) {
    if (!m_null) {
        QDateTimeEdit::stepBy(steps);
        return;
    }
    // Stepping from an empty field would start at the lowest date there is.
    if (!m_link.canWrite())
        return;
    startTyping();
    m_link.write(storedValue());
}

bool DbDateTimeEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DbDateTimeEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_link.write(QVariant());
        event->accept();
        return;
    }
    if (m_null && event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    // The first character typed into an empty field goes into the first section of a
    // real value; the field is written once the sections make a valid one.
    if (m_null && isTypedCharacter(*event) && m_link.canWrite())
        startTyping();
    QDateTimeEdit::keyPressEvent(event);
}

bool DbDateTimeEdit::onCalendarButton(const QPoint& position) const {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, position, this) ==
           QStyle::SC_ComboBoxArrow;
}

void DbDateTimeEdit::mousePressEvent(QMouseEvent* event) {
    if (!calendarPopup()) {
        QDateTimeEdit::mousePressEvent(event); // the spin buttons step, see stepBy()
        return;
    }
    if (!onCalendarButton(event->position().toPoint())) {
        // Qt reads a click on the frame beside the text as one on a spin box's down button
        // and steps the date back a day; there is no such button here.
        event->accept();
        return;
    }
    // The calendar of an empty field opens on today, not on the lowest date there is.
    if (m_null && m_link.canWrite())
        startTyping();
    QDateTimeEdit::mousePressEvent(event);
}

void DbDateTimeEdit::focusOutEvent(QFocusEvent* event) {
    QDateTimeEdit::focusOutEvent(event);
    // An empty field the user clicked or typed into without making a valid value is empty
    // again; the calendar popup taking the focus is no leaving.
    if (event->reason() != Qt::PopupFocusReason)
        showValue();
}

} // namespace ui
