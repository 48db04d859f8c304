#pragma once

#include "ui/field_link.h"

#include <QImage>
#include <QScrollArea>

#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace ui {

// A picture editor bound to a blob field of a dataset's current row (a product picture).
// It shows the picture fitted into the editor or at its own size, scrollable. Its
// right-click menu cuts, copies and pastes the picture through the clipboard, clears it,
// loads it from a picture file and saves it to a file. Whatever is loaded or pasted is
// stored as JPEG data; like the other bound editors it brings the row into edit mode and
// sets the field, and leaves posting to the screen. A change the row does not allow (an
// inspected record) is refused silently.
//
// A picture file that cannot be read or written raises db::Error with a Turkish message,
// which the application shows in its error box.
class DbImageEdit : public QScrollArea {
    Q_OBJECT
public:
    enum class FileDialog { Open, Save };
    // Asks for the file to load from or save to; an empty path cancels. The program shows
    // a file dialog, tests answer with a path of their own.
    using FileChooser = std::function<QString(QWidget* parent, FileDialog kind)>;

    explicit DbImageEdit(QWidget* parent = nullptr);
    ~DbImageEdit() override;

    void bind(db::Dataset& dataset, const QString& field);
    FieldLink& link() { return m_link; }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    // Fitted: scaled down or up to the editor keeping its proportions; otherwise shown at
    // its own size with scroll bars where it does not fit.
    void setFitToWindow(bool fit);
    bool fitToWindow() const { return m_fit; }

    // The picture shown; null when the field is empty or holds no readable picture.
    QImage image() const { return m_image; }

    QMenu* menu() const { return m_menu; }

    // The menu's commands. Each writing command returns false when the change was refused
    // or there was nothing to do.
    void copy() const;
    bool cut();
    bool paste();
    bool clear();
    bool load();         // asks for a file
    void saveAs() const; // asks for a file

    // Stores the picture in `path` as JPEG data; throws db::Error when it is no picture.
    bool loadFile(const QString& path);
    // Writes the picture in the format the name's extension names (JPEG without one).
    void saveFile(const QString& path) const;

    // Replaces how files are chosen and returns the chooser it replaces; an empty chooser
    // restores the file dialogs.
    static FileChooser setFileChooser(FileChooser chooser);

    // The bytes stored for a picture: JPEG at the writer's default quality.
    static QByteArray jpegData(const QImage& image);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void showImage();
    void updateActions();
    bool store(const QImage& image);
    QString chooseFile(FileDialog kind) const;

    FieldLink m_link;
    QLabel* m_label = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_load = nullptr;
    QAction* m_save = nullptr;
    QImage m_image;
    bool m_fit = true;
};

} // namespace ui
