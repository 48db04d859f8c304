#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

namespace import {

// The editor of one spreadsheet column number with the column's letters beside it (3 is
// "C"), so the user can match the number with the sheet's column heads. -1, where allowed,
// means the field is not imported and shows no letter.
class ColumnNumberEdit : public QWidget {
    Q_OBJECT
public:
    ColumnNumberEdit(int minimum, int value, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    QSpinBox* spinBox() const { return m_spinBox; }
    QString letters() const;

signals:
    void valueChanged(int value);

private:
    void showLetters(int value);

    QSpinBox* m_spinBox = nullptr;
    QLabel* m_letters = nullptr;
};

} // namespace import
