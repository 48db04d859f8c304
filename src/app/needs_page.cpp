#include "app/needs_page.h"

#include "app/main_commands.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* button(QWidget& parent, const char* objectName, const QString& caption) {
    auto* result = new QPushButton(caption, &parent);
    result->setObjectName(QString::fromLatin1(objectName));
    result->setMinimumHeight(30);
    return result;
}

} // namespace

NeedsPage::NeedsPage(const MainCommands& commands, QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QTabBar(this)) {
    setObjectName(QStringLiteral("ihtiyacOlanStoklar"));

    // "Ürün Giriş " keeps its trailing blank: it is the caption the users know.
    QPushButton* giris = button(*this, "btnIhtiyacUrunGiris", QStringLiteral("Ürün Giriş "));
    giris->setIcon(commands.urunGiris->icon());
    connect(giris, &QPushButton::clicked, commands.urunGiris, &QAction::trigger);
    QPushButton* cikis = button(*this, "btnIhtiyacUrunCikis", QStringLiteral("Ürün Çıkış"));
    cikis->setIcon(commands.urunCikis->icon());
    connect(cikis, &QPushButton::clicked, commands.urunCikis, &QAction::trigger);

    // Export and column chooser work on the needs list; they are off until it is there.
    QPushButton* export_ = button(*this, "btnExcelAktar", QStringLiteral("Excel'e Aktar >>"));
    export_->setEnabled(false);
    QPushButton* columns =
        button(*this, "btnKolonGosterGizle", QStringLiteral("Kolon Göster/Gizle"));
    columns->setEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(giris);
    row->addWidget(cikis);
    row->addStretch(1);
    row->addWidget(export_);
    row->addWidget(columns);

    m_tabs->setObjectName(QStringLiteral("ihtiyacSekmeleri"));
    m_tabs->addTab(QStringLiteral("Maksimum Stok Değerine İçin İhtiyaç"));
    m_tabs->addTab(QStringLiteral("Minimum Stok Değerine İçin İhtiyaç"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(row);
    layout->addWidget(m_tabs);
    layout->addStretch(1);
}

} // namespace app
