/*
 * Pairs a spin box for a spreadsheet column number with a label showing that column's letters. The
 * spin box's valueChanged keeps the label in step and re-emits the widget's own signal.
 */
#include "import/column_number_edit.h"

#include "import/cell_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace import {

namespace {
constexpr int maxColumn = 16384; // XFD, the last column a spreadsheet has
}

ColumnNumberEdit::ColumnNumberEdit(int minimum, int value, QWidget* parent)
    : QWidget(parent) {
    m_spinBox = new QSpinBox(this);
    // The upper end is the last column; the lower end is the caller's, -1 where a field may be
    // left out.
    m_spinBox->setRange(minimum, maxColumn);
    m_spinBox->setValue(value);
    m_spinBox->setMinimumWidth(70);
    m_letters = new QLabel(this);
    m_letters->setMinimumWidth(fontMetrics().horizontalAdvance(u"WWW"_s));
    m_letters->setToolTip(u"Kolonun harfi"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_letters);
    setFocusProxy(m_spinBox);
    connect(m_spinBox, &QSpinBox::valueChanged, this, [this](int changed) {
        showLetters(changed);
        emit valueChanged(changed);
    });
    showLetters(value);
}

int ColumnNumberEdit::value() const {
    return m_spinBox->value();
}

void ColumnNumberEdit::setValue(int value) {
    m_spinBox->setValue(value);
}

QString ColumnNumberEdit::letters() const {
    return m_letters->text();
}

void ColumnNumberEdit::showLetters(int value) {
    // Any value below 1, such as the -1 of a field left out, shows an empty label.
    m_letters->setText(value >= 1 ? u"(%1)"_s.arg(columnLetters(value)) : QString());
}

} // namespace import
