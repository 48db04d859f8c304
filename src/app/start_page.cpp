/*
 * Builds the start page widget. A grid of fixed-size buttons each triggers a shared QAction and
 * follows its enabled state. A definitions button drops a menu, and the page also holds a hidden
 * expiry line, a help panel and two picture buttons. The page keeps only the expiry line and the
 * counting function as members, while Qt parents own everything else. refreshExpiryLine() calls
 * the counter and shows the line only for a positive count, and showEvent() runs it on every show,
 * so the count is never read at construction.
 */
#include "app/start_page.h"

#include "app/drawn_icons.h"
#include "app/main_commands.h"
#include "db/error.h"
#include "expiry/expiry_query.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Works on a copy because the font is taken by value: a 9 pt font with factor 2.0 comes back as 18
// pt, bold if asked, and the caller's font is unchanged.
QFont scaled(QFont font, qreal factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// A big button that starts `command`, enabled whenever the command is.
QToolButton* bigButton(QWidget& parent, const char* objectName, const QString& firstLine,
                       const QString& secondLine, QAction* command) {
    // The enabled state is copied once here, and the enabledChanged connection keeps it in step
    // afterwards, so a command disabled later also greys its big button.
    auto* button = new QToolButton(&parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(firstLine + u'\n' + secondLine);
    button->setIcon(command->icon());
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(132, 86);
    button->setEnabled(command->isEnabled());
    QObject::connect(button, &QToolButton::clicked, command, &QAction::trigger);
    QObject::connect(command, &QAction::enabledChanged, button, &QWidget::setEnabled);
    return button;
}

// Unlike bigButton, this button has no text and does not follow the command's enabled state; it
// borrows only the icon and tooltip.
QToolButton* picture(QWidget& parent, const char* objectName, QAction* command) {
    auto* button = new QToolButton(&parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoRaise(true);
    button->setIcon(command->icon());
    button->setIconSize(QSize(48, 48));
    button->setToolTip(command->toolTip());
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, command, &QAction::trigger);
    return button;
}

} // namespace

QString StartPage::helpText() {
    return QStringLiteral(
        "Ürün kartlarını aramak, yeni ürün tanımlamak ve ürünleri düzenlemek için "
        "\"Stok Listesi\" düğmesini kullanınız.\n\n"
        "Tedarikçi ve müşterilerinizin kartları için \"Cari Hesap Listesi\" düğmesini "
        "kullanınız.\n\n"
        "Depoya gelen ürünleri \"Stok Giriş\", depodan çıkan ürünleri \"Stok Çıkış\", depolar "
        "arasında taşınan ürünleri \"Depo Transfer\" düğmesiyle kaydediniz.\n\n"
        "Kaydedilmiş fişler için \"Giriş/Çıkış Listesi\", ürünlerin tek tek hareketleri için "
        "\"Stok Hareket Listesi\" düğmesini kullanınız.\n\n"
        "Ürünlerin depolardaki miktarlarını \"Stok Durum Raporu\", barkod etiketlerini "
        "\"Barkod Yazdırma\" düğmesiyle alınız.\n\n"
        "Depo, ürün grubu, marka, birim gibi tanımlar \"Genel Tanımlar\" düğmesindedir.\n\n"
        "Eksilen ve tamamlanması gereken ürünleri \"İhtiyaç Olan Stoklar\" sayfasında "
        "görebilirsiniz.");
}

// %1 takes expiry::defaultDays and %2 takes count, in that order. Zero gives a valid text too, but
// the line is hidden then.
QString StartPage::expiryLineText(int count) {
    return QStringLiteral("%1 gün içinde miadı dolacak %2 parti")
        .arg(expiry::defaultDays)
        .arg(count);
}

// The counter is only stored here and is first called when the page is shown.
StartPage::StartPage(const MainCommands& commands, std::function<int()> expiringLots,
                     QWidget* parent)
    : QWidget(parent)
    , m_expiringLots(std::move(expiringLots)) {
    setObjectName(QStringLiteral("genelIslemler"));

    auto* title = new QLabel(QStringLiteral("VIZO RUVA ZAZIVIZ 1.0.4"), this);
    title->setObjectName(QStringLiteral("baslik"));
    title->setFont(scaled(title->font(), 2.0, true));
    title->setStyleSheet(QStringLiteral("color: #1f4e8c;"));

    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    const struct {
        const char* objectName;
        const char16_t* first;
        const char16_t* second;
        QAction* command;
    } big[] = {
        {"btnStokListesi", u"Stok", u"Listesi", commands.urunler},
        {"btnCariHesapListesi", u"Cari Hesap", u"Listesi", commands.cariHesaplar},
        {"btnBarkodYazdirma", u"Barkod", u"Yazdırma", commands.barkod},
        {"btnStokGiris", u"Stok", u"Giriş", commands.urunGiris},
        {"btnStokCikis", u"Stok", u"Çıkış", commands.urunCikis},
        {"btnDepoTransfer", u"Depo", u"Transfer", commands.depoTransfer},
        {"btnGirisCikisListesi", u"Giriş/Çıkış", u"Listesi", commands.girisCikis},
        {"btnStokHareketListesi", u"Stok Hareket", u"Listesi", commands.hareketler},
        {"btnStokDurumRaporu", u"Stok Durum", u"Raporu", commands.rapor},
    };
    // Nine entries, three per row: index / 3 is the row and index % 3 the column. Index 4 lands in
    // row 1, column 1, and index 8 in row 2, column 2, which leaves row 3 for the buttons added
    // below.
    int index = 0;
    for (const auto& entry : big) {
        buttons->addWidget(bigButton(*this, entry.objectName, QString::fromUtf16(entry.first),
                                     QString::fromUtf16(entry.second), entry.command),
                           index / 3, index % 3);
        ++index;
    }

    // Built by hand because it has no single command: InstantPopup makes a click open the menu at
    // once. The fixed and icon sizes match bigButton so the grid stays even.
    auto* definitions = new QToolButton(this);
    definitions->setObjectName(QStringLiteral("btnGenelTanimlar"));
    definitions->setText(QStringLiteral("Genel\nTanımlar"));
    definitions->setIcon(commandIcon(CommandIcon::Definitions));
    definitions->setIconSize(QSize(32, 32));
    definitions->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    definitions->setFixedSize(132, 86);
    definitions->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(definitions);
    menu->setObjectName(QStringLiteral("genelTanimlarMenu"));
    for (QAction* action : commands.definitions)
        menu->addAction(action);
    definitions->setMenu(menu);
    buttons->addWidget(definitions, 3, 0);
    buttons->addWidget(bigButton(*this, "btnStokSayimi", QStringLiteral("Stok"),
                                 QStringLiteral("Sayımı"), commands.stokSayimi),
                       3, 1);
    buttons->addWidget(bigButton(*this, "btnSonKullanmaTakibi", QStringLiteral("Son Kullanma"),
                                 QStringLiteral("Takibi"), commands.sonKullanmaTakibi),
                       3, 2);

    // Starts hidden, so the line never appears before a positive count. A click runs the same
    // command as the expiry tracking button.
    m_expiryLine = new QPushButton(this);
    m_expiryLine->setObjectName(QStringLiteral("btnMiadUyarisi"));
    m_expiryLine->setFlat(true);
    m_expiryLine->setCursor(Qt::PointingHandCursor);
    m_expiryLine->setStyleSheet(
        QStringLiteral("QPushButton { color: #b00000; font-weight: bold; text-align: left; "
                       "text-decoration: underline; border: none; padding: 4px 0; }"));
    m_expiryLine->setVisible(false);
    connect(m_expiryLine, &QPushButton::clicked, commands.sonKullanmaTakibi, &QAction::trigger);

    auto* help = new QFrame(this);
    help->setObjectName(QStringLiteral("yardimPaneli"));
    help->setFrameShape(QFrame::StyledPanel);
    help->setStyleSheet(
        QStringLiteral("#yardimPaneli { background: #fbfbf3; border: 1px solid #c9c9b8; }"));
    auto* helpHeading = new QLabel(QStringLiteral("Genel Kullanım Bilgisi :"), help);
    helpHeading->setObjectName(QStringLiteral("yardimBaslik"));
    helpHeading->setFont(scaled(helpHeading->font(), 1.15, true));
    auto* helpBody = new QLabel(helpText(), help);
    helpBody->setObjectName(QStringLiteral("yardimMetni"));
    helpBody->setWordWrap(true);
    helpBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(helpHeading);
    helpLayout->addWidget(helpBody, 1);

    auto* pictures = new QHBoxLayout;
    pictures->addStretch(1);
    pictures->addWidget(picture(*this, "webResmi", commands.webSite));
    pictures->addWidget(picture(*this, "hakkindaResmi", commands.about));

    // The stretch under the expiry line keeps the grid and the line at the top when the page is
    // taller.
    auto* left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(m_expiryLine);
    left->addStretch(1);

    // Lines of help stay short enough to read on a wide desktop.
    help->setMaximumWidth(660);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addSpacing(16);
    middle->addWidget(help, 1);
    middle->addStretch(0);

    // The middle row gets stretch 1, so the title stays at the top and the pictures at the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addLayout(middle, 1);
    layout->addLayout(pictures);
}

// An empty counter and a db::Error both give zero. The text is set for every count, but the line
// is shown only above zero; other exception types are not caught here.
void StartPage::refreshExpiryLine() {
    int count = 0;
    try {
        count = m_expiringLots ? m_expiringLots() : 0;
    } catch (const db::Error&) {
        // A page being drawn cannot stop for a message: the line waits for the next count.
        count = 0;
    }
    m_expiryLine->setText(expiryLineText(count));
    m_expiryLine->setVisible(count > 0);
}

// The base handler runs first, then the count is read again on each show event the page receives.
void StartPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshExpiryLine();
}

} // namespace app
