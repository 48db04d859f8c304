/*
 * Shows and edits a picture held as bytes in a bound field. When the FieldLink reports a new
 * value, showValue decodes it into m_image and showImage draws it into the label, either scaled to
 * the viewport or at its own size. The menu actions and the standard keys call copy, cut, paste,
 * clear, load and saveAs. Each change is written back through the link, as JPEG bytes from store
 * or as NULL, and the picture is redrawn only from the value the link then reports. Files are
 * chosen through one process-wide chooser, which falls back to the Qt dialogs when it is empty.
 */
#include "ui/db_image_edit.h"

#include "db/error.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>

#include <utility>

namespace ui {

namespace {

// A function-local static shared by every editor; it starts empty, so the dialogs are used until
// setFileChooser installs a chooser.
DbImageEdit::FileChooser& fileChooser() {
    static DbImageEdit::FileChooser chooser;
    return chooser;
}

// Open gives an open dialog with picture filters and Save gives a save dialog; a cancelled dialog
// yields an empty path, which callers treat as cancel.
QString dialogChoice(QWidget* parent, DbImageEdit::FileDialog kind) {
    if (kind == DbImageEdit::FileDialog::Open)
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("Resim Yükle"), {},
            QStringLiteral("Resim Dosyaları (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm Dosyalar (*)"));
    return QFileDialog::getSaveFileName(
        parent, QStringLiteral("Resmi Farklı Kaydet"), {},
        QStringLiteral("JPEG Resmi (*.jpg);;PNG Resmi (*.png);;Bitmap Resmi (*.bmp)"));
}

// Only the first three bytes are tested against the JPEG start marker, so damaged data that begins
// like JPEG still passes.
bool isJpeg(const QByteArray& data) {
    return data.startsWith("\xFF\xD8\xFF");
}

} // namespace

DbImageEdit::DbImageEdit(QWidget* parent)
    : QScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Base);
    m_label = new QLabel;
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setBackgroundRole(QPalette::Base);
    setWidget(m_label);

    m_menu = new QMenu(this);
    // Each action gets an object name so it can be found by name, and the pointer is kept for
    // updateActions.
    const auto command = [this](const char* name, const QString& caption, auto slot) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_cut = command("cut", QStringLiteral("Ke&s"), [this] { cut(); });
    m_copy = command("copy", QStringLiteral("&Kopyala"), [this] { copy(); });
    m_paste = command("paste", QStringLiteral("Ya&pıştır"), [this] { paste(); });
    m_clear = command("clear", QStringLiteral("&Sil"), [this] { clear(); });
    m_menu->addSeparator();
    m_load = command("load", QStringLiteral("&Yükle ..."), [this] { load(); });
    m_save = command("saveAs", QStringLiteral("Farklı &Kaydet ..."), [this] { saveAs(); });

    // A new value redraws the picture and refreshes the actions; a change of writability only
    // refreshes the actions.
    connect(&m_link, &FieldLink::valueChanged, this, &DbImageEdit::showValue);
    connect(&m_link, &FieldLink::writableChanged, this, &DbImageEdit::updateActions);
    setFitToWindow(true);
    // This must come after every action is created, because updateActions dereferences all six
    // pointers.
    updateActions();
}

DbImageEdit::~DbImageEdit() = default;

void DbImageEdit::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void DbImageEdit::setFitToWindow(bool fit) {
    m_fit = fit;
    setWidgetResizable(fit);
    // Fitted, the picture follows the editor's size and never asks for scroll bars.
    const QSizePolicy::Policy policy = fit ? QSizePolicy::Ignored : QSizePolicy::Preferred;
    m_label->setSizePolicy(policy, policy);
    showImage();
}

void DbImageEdit::showValue() {
    const QVariant value = m_link.value();
    m_image = value.isNull() ? QImage() : QImage::fromData(value.toByteArray());
    showImage();
    updateActions();
}

void DbImageEdit::showImage() {
    // With no picture at its own size, the label is sized to the viewport so the blank area fills
    // it without scroll bars.
    if (m_image.isNull()) {
        m_label->setPixmap({});
        if (!m_fit)
            m_label->resize(viewport()->size());
        return;
    }
    if (m_fit) {
        // Scaled both up and down while keeping proportions: a 400x200 picture in a 300x300
        // viewport is drawn at 300x150.
        const QSize room = viewport()->size();
        m_label->setPixmap(QPixmap::fromImage(
            m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        m_label->setPixmap(QPixmap::fromImage(m_image));
        m_label->adjustSize();
    }
}

void DbImageEdit::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Only a fitted picture depends on the editor's size; at its own size the scroll area handles
    // a resize.
    if (m_fit)
        showImage();
}

void DbImageEdit::contextMenuEvent(QContextMenuEvent* event) {
    // Refreshed just before the popup because Paste depends on the clipboard, which can change
    // without this editor being told.
    updateActions();
    m_menu->popup(event->globalPos());
    event->accept();
}

void DbImageEdit::keyPressEvent(QKeyEvent* event) {
    // Keys are matched against the platform's standard sequences; any other key, such as an arrow
    // that scrolls, goes to the scroll area.
    if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::Cut)
        cut();
    else if (event == QKeySequence::Paste)
        paste();
    else if (event == QKeySequence::Delete)
        clear();
    else
        QScrollArea::keyPressEvent(event);
}

// Cut, Paste, Clear and Load need a writable link; Copy and Save need only a picture.
void DbImageEdit::updateActions() {
    const bool writable = m_link.canWrite();
    const bool hasImage = !m_image.isNull();
    m_cut->setEnabled(writable && hasImage);
    m_copy->setEnabled(hasImage);
    m_paste->setEnabled(writable && !QApplication::clipboard()->image().isNull());
    m_clear->setEnabled(writable && hasImage);
    m_load->setEnabled(writable);
    m_save->setEnabled(hasImage);
}

// A pixel that is half transparent ends up blended onto white. A failed encoding throws rather
// than storing empty bytes.
QByteArray DbImageEdit::jpegData(const QImage& image) {
    // JPEG has no transparency: transparent parts go onto white, as they were seen.
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "JPG"))
        throw db::Error(QStringLiteral("Resim JPEG biçimine çevrilemedi."));
    return data;
}

// Returns false when the change is refused, and jpegData may throw. The editor then shows the
// picture decoded back from the JPEG, not the image passed in.
bool DbImageEdit::store(const QImage& image) {
    if (image.isNull() || !m_link.canWrite())
        return false;
    return m_link.write(jpegData(image));
}

void DbImageEdit::copy() const {
    if (!m_image.isNull())
        QApplication::clipboard()->setImage(m_image);
}

// The writability check comes first, so a refused cut leaves the clipboard untouched.
bool DbImageEdit::cut() {
    if (m_image.isNull() || !m_link.canWrite())
        return false;
    copy();
    return clear();
}

bool DbImageEdit::paste() {
    return store(QApplication::clipboard()->image());
}

// This tests the stored value, not m_image, so Delete can empty a field whose bytes are no
// readable picture even though the menu item is disabled then.
bool DbImageEdit::clear() {
    if (m_link.value().isNull())
        return false;
    return m_link.write(QVariant());
}

// Returns false on a refusal or a cancelled chooser; loadFile may throw.
bool DbImageEdit::load() {
    if (!m_link.canWrite())
        return false;
    const QString path = chooseFile(FileDialog::Open);
    return !path.isEmpty() && loadFile(path);
}

void DbImageEdit::saveAs() const {
    if (m_image.isNull())
        return;
    const QString path = chooseFile(FileDialog::Save);
    if (!path.isEmpty())
        saveFile(path);
}

// Writability is checked again because this can be called without load().
bool DbImageEdit::loadFile(const QString& path) {
    if (!m_link.canWrite())
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(true); // a photo taken upright stays upright
    const QImage image = reader.read();
    if (image.isNull())
        throw db::Error(QStringLiteral("\"%1\" dosyası resim olarak okunamadı: %2")
                            .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return store(image);
}

void DbImageEdit::saveFile(const QString& path) const {
    if (m_image.isNull())
        return;
    // "Photo.PNG" gives "png". A missing or unsupported suffix falls back to JPEG, and the path
    // keeps its name.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "jpg";
    const QByteArray stored = m_link.value().toByteArray();
    // Only bytes that are already JPEG are copied as they are; anything else is encoded from
    // m_image.
    if ((format == "jpg" || format == "jpeg") && isJpeg(stored)) {
        // The stored JPEG data as it is: saving again would lose quality for nothing.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(stored) != stored.size() ||
            !file.commit())
            throw db::Error(QStringLiteral("\"%1\" dosyasına yazılamadı: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QImageWriter writer(path, format);
    if (!writer.write(m_image))
        throw db::Error(QStringLiteral("\"%1\" dosyasına yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(path), writer.errorString()));
}

QString DbImageEdit::chooseFile(FileDialog kind) const {
    // Dialogs are parented to the top-level window.
    QWidget* parent = window();
    if (const FileChooser& chooser = fileChooser())
        return chooser(parent, kind);
    return dialogChoice(parent, kind);
}

DbImageEdit::FileChooser DbImageEdit::setFileChooser(FileChooser chooser) {
    // Returns the previous chooser; an empty one makes chooseFile's test fail, which restores the
    // dialogs.
    return std::exchange(fileChooser(), std::move(chooser));
}

} // namespace ui
