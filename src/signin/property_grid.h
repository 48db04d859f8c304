#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace db {
class Dataset;
}

namespace signin {

// A vertical property grid over the current row of a dataset: one row per field, the
// caption on the left and its editor on the right, as the company and user screens show
// one record. Each editor shows the current row's value and follows the dataset when the
// row moves, changes, is re-read or closes. A change the user makes puts the row into edit
// mode (when it is browsing) and sets the field; posting, committing and cancelling are
// left to the screen's own save and cancel.
//
// Enter and Tab move to the next visible row (Enter stays in the notes editor, where it
// starts a new line). The grid is enabled or disabled as a whole with setEnabled(); rows
// may be kept but hidden.
class PropertyGrid : public QScrollArea {
    Q_OBJECT
public:
    explicit PropertyGrid(db::Dataset& dataset, QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // Plain text; an emptied editor stores NULL.
    QLineEdit* addTextRow(const QString& caption, const QString& field);
    // Text typed through an input mask; `toField` turns the editor's display text (blanks
    // included) into the stored value, `toEditor` a stored value into the editor's text.
    QLineEdit* addMaskedRow(const QString& caption, const QString& field, const QString& inputMask,
                            std::function<QVariant(const QString&)> toField,
                            std::function<QString(const QVariant&)> toEditor);
    // Multi-line text.
    QPlainTextEdit* addMemoRow(const QString& caption, const QString& field);
    // A check box writing "True" or "False"; only the exact text "True" shows it ticked.
    QCheckBox* addCheckRow(const QString& caption, const QString& field);
    // A drop-down list of fixed items; the field stores the chosen item's data (see
    // setLookupItems). A stored value that no item carries shows no item.
    QComboBox* addLookupRow(const QString& caption, const QString& field);
    // A secret: the editor is masked and never shows what the field holds (a placeholder
    // tells that something is stored). Typing puts the row into edit mode but writes
    // nothing: the screen reads the editor when it saves. The editor empties when the row
    // is posted, cancelled or left.
    QLineEdit* addSecretRow(const QString& caption, const QString& field);

    struct LookupItem {
        QString text;
        QVariant value; // NULL for "none"
        QString toolTip;
    };
    void setLookupItems(const QString& field, const std::vector<LookupItem>& items);

    void setRowHidden(const QString& field, bool hidden);
    bool isRowHidden(const QString& field) const;

    QStringList fields() const; // in the order of the rows, hidden ones included
    QWidget* editor(const QString& field) const;
    QLabel* captionLabel(const QString& field) const;

    // Puts the focus on a row's editor, ready for typing.
    void focusRow(const QString& field);
    // Moves the focus to the next visible row after the one holding `editor`.
    void focusNextRow(const QWidget* editor);

    // Shows the current row's values again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString field;
        QLabel* caption = nullptr;
        QWidget* cell = nullptr; // the editor, or the widget holding it
        QWidget* editor = nullptr;
        std::function<void()> show; // the dataset's value into the editor
    };

    void addRow(const QString& caption, const QString& field, QWidget* editor,
                std::function<void()> show);
    const Row* findRow(const QString& field) const;
    const Row* rowOfEditor(const QObject* editor) const;
    void markFocusedRow(const QObject* editor, bool focused);
    QVariant currentValue(const QString& field) const;
    bool hasCurrentRow() const;
    bool isEditing() const;
    void beginEdit();
    void write(const QString& field, const QVariant& value);

    db::Dataset& m_dataset;
    QWidget* m_table = nullptr; // the rows; its background shows as the grid lines
    QGridLayout* m_layout = nullptr;
    std::vector<Row> m_rows;
    int m_rowHeight = 0;
    bool m_showing = false; // editors are being filled from the dataset
    bool m_writing = false; // a user's change is being written to the dataset
};

} // namespace signin
