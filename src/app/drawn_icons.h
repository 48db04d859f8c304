#pragma once

#include <QIcon>

namespace app {

// The pictures of the main window's commands, drawn in code so that the program ships no
// image files: simple shapes in a few colours, legible at toolbar size.
enum class CommandIcon {
    Products,      // "Ürünler": a box
    Accounts,      // "Cari Hesaplar": two people
    Barcode,       // "Barkod"
    Receipt,       // "Ürün Giriş": an arrow into a box
    Issue,         // "Ürün Çıkış": an arrow out of a box
    Transfer,      // "Depo Transfer": an arrow from one box to another
    DocumentList,  // "Giriş/Çıkış": a page of lines
    Movements,     // "Hareketler": lines with in and out arrows
    Report,        // "Rapor": a bar chart
    Settings,      // "Ayarlar": a gear
    Definitions,   // "Tanımlar": a stack of cards
    CompanySwitch, // "Firma Değiştir": a building with an arrow
    Exit,          // "Programdan Çıkış": the power sign
    Expiry,        // "Son Kullanma Takibi": a calendar page with a clock
};

QIcon commandIcon(CommandIcon icon);
QIcon webIcon();   // a globe: the web address
QIcon aboutIcon(); // an "i" in a circle: the about box

} // namespace app
