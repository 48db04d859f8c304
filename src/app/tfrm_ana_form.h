#pragma once

#include "app/main_commands.h"
#include "documents/document_openers.h"

#include <QMainWindow>

#include <array>

class QLabel;
class QTabWidget;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace app {
class NeedsPage;
class StartPage;
} // namespace app

// The main window of the working state: it opens every other screen, starts new stock
// documents and shows the active company and the signed-in user in its status bar.
// Closing it ends the program. It covers the desktop work area with a fixed size; Enter
// acts as Tab in it.
class TFrm_Ana_Form : public QMainWindow {
    Q_OBJECT
public:
    TFrm_Ana_Form(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                  QWidget* parent = nullptr);
    ~TFrm_Ana_Form() override;

    static constexpr int statusPanelCount = 8;
    QLabel* statusPanel(int index) const { return m_panels.at(static_cast<std::size_t>(index)); }
    const app::MainCommands& commands() const { return m_commands; }

    // Panels 4 and 5 from the active company's code and the signed-in user's name, each
    // 10 pixels per character plus `extraWidth` wide (100 when shown, 50 after a switch).
    void fillUserPanels(int extraWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommands();
    void buildToolBar();
    void buildStatusBar();

    void newDocument(documents::DocumentKind kind);
    void ayarlar();
    void kullaniciTanimlari();
    void sireketim();
    void firmaDegistir();
    void yedekle();
    void geriYukle();
    void programdanCikis();
    void openWebSite();
    void showAbout();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    app::MainCommands m_commands;
    QTabWidget* m_pages = nullptr;
    app::StartPage* m_startPage = nullptr;
    app::NeedsPage* m_needsPage = nullptr;
    std::array<QLabel*, statusPanelCount> m_panels{};
};
