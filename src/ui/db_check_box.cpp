#include "ui/db_check_box.h"

namespace ui {

namespace {

QString trueText() {
    return QStringLiteral("True");
}

QString falseText() {
    return QStringLiteral("False");
}

} // namespace

DbCheckBox::DbCheckBox(QWidget* parent)
    : DbCheckBox(QString(), parent) {}

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbCheckBox::showValue);
}

void DbCheckBox::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbCheckBox::nextCheckState() {
    // A refused change shows the stored value again; a written one shows the new value.
    m_link.write(isChecked() ? falseText() : trueText());
}

void DbCheckBox::showValue() {
    const QVariant value = m_link.value();
    const bool ticked =
        value.metaType().id() == QMetaType::Bool ? value.toBool() : value.toString() == trueText();
    setChecked(ticked);
}

} // namespace ui
