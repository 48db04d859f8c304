#pragma once

#include <array>

class QAction;

namespace app {

// The commands of the main window. The toolbar, the start page's big buttons and the needs
// page's buttons all trigger these same actions, so a command behaves alike wherever it is
// started and is enabled or disabled in one place. The actions belong to the main window.
struct MainCommands {
    QAction* urunler = nullptr;
    QAction* cariHesaplar = nullptr;
    QAction* barkod = nullptr;
    QAction* urunGiris = nullptr;
    QAction* urunCikis = nullptr;
    QAction* depoTransfer = nullptr;
    QAction* girisCikis = nullptr;
    QAction* hareketler = nullptr;
    QAction* rapor = nullptr;
    QAction* stokSayimi = nullptr;        // "Stok Sayımı"
    QAction* sonKullanmaTakibi = nullptr; // "Son Kullanma Takibi", a stock list like "Rapor"
    QAction* ayarlar = nullptr;
    QAction* tanimlar = nullptr; // the drop-down of the five entries below
    QAction* kullaniciTanimlari = nullptr;
    QAction* sireketim = nullptr;
    QAction* yedekle = nullptr;           // backup of the company, administrators only
    QAction* geriYukle = nullptr;         // restore of the company, administrators only
    QAction* degisiklikGecmisi = nullptr; // the change history, administrators only
    QAction* firmaDegistir = nullptr;
    QAction* programdanCikis = nullptr;
    // "Depo", "Ürün Grubu", "Cari Grup", "Üretici", "Ürün Tipi", "Marka", "Birim", "Raf",
    // "Sarf Yeri": the menu of the start page's "Genel Tanımlar" button.
    std::array<QAction*, 9> definitions{};
    QAction* webSite = nullptr;
    QAction* about = nullptr;
};

} // namespace app
