/*
 * Builds a read-only picture viewer bound to the URUN_RESMI field of whatever row the given list
 * dataset is on. The "Orjinal Boyut" and "Sığdır" buttons only flip the editor's fit mode, and
 * "Kapat" accepts the dialog. The constructor sizes the window once. It starts from the picture's
 * own size and adds the editor frame, the button row and the layout margins. The result is capped
 * at nine tenths of the primary screen and kept at least 320 by 200.
 */
#include "master/tfrm_resim_goster.h"

#include "db/dataset.h"
#include "ui/db_image_edit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

TFrm_Resim_Goster::TFrm_Resim_Goster(db::Dataset& list, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFrm_Resim_Goster"));
    setWindowTitle(QStringLiteral("Resim Göster"));
    setSizeGripEnabled(true);

    m_picture = new ui::DbImageEdit(this);
    m_picture->setObjectName(QStringLiteral("cxDBImage1"));
    m_picture->setReadOnly(true);
    m_picture->setFitToWindow(false);
    m_picture->bind(list, QStringLiteral("URUN_RESMI"));

    // Each button has autoDefault off, so focusing a button does not make it the one that Enter
    // presses.
    const auto button = [this](const char* objectName, const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    QPushButton* original = button("orjinalBoyut", QStringLiteral("Orjinal &Boyut"));
    QPushButton* fit = button("sigdir", QStringLiteral("&Sığdır"));
    QPushButton* close = button("kapat", QStringLiteral("&Kapat"));
    connect(original, &QPushButton::clicked, this, [this] { m_picture->setFitToWindow(false); });
    connect(fit, &QPushButton::clicked, this, [this] { m_picture->setFitToWindow(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(original);
    buttons->addWidget(fit);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addLayout(buttons);

    // Room for the whole picture at its own size, as far as the screen allows.
    const QSize picture = m_picture->image().isNull() ? QSize(320, 240) : m_picture->image().size();
    const int frame = 2 * m_picture->frameWidth();
    QSize wanted = picture + QSize(frame, frame) +
                   QSize(0, buttons->sizeHint().height() + layout->spacing()) +
                   QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                         layout->contentsMargins().top() + layout->contentsMargins().bottom());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableSize() * 9 / 10);
    // The minimum keeps a tiny picture, such as a 16 by 16 icon, from shrinking the window below
    // the room the three buttons need.
    resize(wanted.expandedTo(QSize(320, 200)));
}

TFrm_Resim_Goster::~TFrm_Resim_Goster() = default;
