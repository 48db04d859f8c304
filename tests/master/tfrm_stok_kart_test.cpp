// The stock card driven with real clicks and keys on a real company database: its pages
// and fields, Enter through the keyboard order, the look-ups and their lists, "Yeni",
// "Kaydet", "İptal", "Depo Durum" and the picture.
#include "stok_kart_fixture.h"

#include "data/open_lists.h"
#include "db/statement.h"
#include "master/tfrm_depo_durum.h"
#include "master/tfrm_stok_kart.h"
#include "ui/data_grid.h"
#include "ui/db_image_edit.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_number_edit.h"
#include "ui/db_rich_edit.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

QImage testPicture() {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    for (int x = 20; x < 180; ++x)
        for (int y = 40; y < 110; ++y)
            image.setPixel(x, y, qRgb(250, 200, 40));
    return image;
}

class StokKartTest : public mastertest::StokKartFixture {
protected:
    // Returns the text of the first label on the card whose buddy is the given editor, or an empty
    // string when no label names it; an editor without a caption therefore appears as an empty
    // entry in the compared caption list.
    static QString captionOf(TFrm_Stok_Kart& card, QWidget* editor) {
        for (QLabel* label : card.findChildren<QLabel*>())
            if (label->buddy() == editor)
                return label->text();
        return {};
    }
};

// Checks the window itself, the five page titles, the caption of each keyboard-order field, each
// field's shown text and number format, the buttons, the barcode grid, the picture hint and the
// notes, then saves one screenshot per page.
TEST_F(StokKartTest, PagesFieldsAndFormats) {
    // The 3 here lines up with the three rows expected in the barcode grid further down.
    addFilledCard(3);
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        EXPECT_EQ(card.windowTitle(), u"Ürün Kartı"_s);
        EXPECT_FALSE(card.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(card.windowFlags() & Qt::WindowSystemMenuHint);
        // Equal minimum and maximum sizes keep the window at one fixed size.
        EXPECT_EQ(card.minimumSize(), card.maximumSize());
        QStringList pages;
        for (int i = 0; i < card.pages()->count(); ++i)
            pages.append(card.pages()->tabText(i));
        EXPECT_EQ(pages, (QStringList{u"Genel Bilgiler"_s, u"Diğer Bilgiler"_s,
                                      u"Barkod Bilgileri"_s, u"Ürün Resmi"_s, u"Notlar"_s}));
        // The card opens on its first page.
        EXPECT_EQ(card.pages()->currentIndex(), 0);

        // Captions are found through label buddies, so this list fails if a field in the keyboard
        // order has no buddied label or a label points at the wrong editor.
        QStringList captions;
        for (QWidget* editor : card.fieldOrder())
            captions.append(captionOf(card, editor));
        // Compared exactly, so order and wording must both match, including the two spaces in the
        // last caption.
        EXPECT_EQ(captions, (QStringList{u"Ürün Kodu :"_s,
                                         u"Ürün Adı :"_s,
                                         u"Ürün Grubu :"_s,
                                         u"Üretici Kodu :"_s,
                                         u"Barkod Kodu :"_s,
                                         u"Üretici :"_s,
                                         u"Ürün Tipi :"_s,
                                         u"Marka :"_s,
                                         u"Model :"_s,
                                         u"Birim :"_s,
                                         u"Raf :"_s,
                                         u"Kdv :"_s,
                                         u"Alış Fiyatı :"_s,
                                         u"Satış Fiyatı :"_s,
                                         u"Özel Alan 1 :"_s,
                                         u"Özel Alan 2 :"_s,
                                         u"Özel Alan 3 :"_s,
                                         u"Ağırlık :"_s,
                                         u"Göz :"_s,
                                         u"Minimum Miktar :"_s,
                                         u"Maksimum  Miktar :"_s}));

        // What the filled card shows, each value in its format.
        const struct {
            const char* field;
            QString shown;
        } shown[] = {{"STOK_KODU", u"KLM-01"_s},
                     {"STOK_ADI", u"Kurşun Kalem"_s},
                     {"STOK_GRUP_ID", u"Kalemler"_s},
                     {"URETICI_KODU", u"F-1200"_s},
                     {"BARKOD", u"8690000000017"_s},
                     {"URETICI", u"Faber"_s},
                     {"STOK_TIPI", u"Ticari Mal"_s},
                     {"MARKA", u"Arçelik"_s},
                     {"MODEL", u"HB"_s},
                     {"BIRIM", u"Adet"_s},
                     {"RAF", u"A1"_s},
                     {"KDV", u"18"_s},
                     {"ALIS_FIYAT", u"12,500 "_s},
                     {"SATIS_FIYAT", u"19,750 "_s},
                     {"OZELKOD1", u"Özel bir"_s},
                     {"AGIRLIK", u"0,0125 "_s},
                     {"GOZ", u"G3"_s},
                     {"MINIMUM", u"10 "_s},
                     {"MAKSIMUM", u"250 "_s}};
        // Number fields show a comma as the decimal separator and a trailing space, e.g. the
        // buying price as 12,500 and the weight as 0,0125; look-up fields show a name, e.g.
        // STOK_GRUP_ID as "Kalemler" rather than a key.
        for (const auto& s : shown)
            EXPECT_EQ(shownText(card, s.field), s.shown) << s.field;
        // The cast assumes the named field is a DbNumberEdit; only number fields are passed in.
        const auto format = [&](const char* name) {
            return static_cast<ui::DbNumberEdit*>(field(card, name))->format();
        };
        // KDV has no format, while prices and quantities point at the company's shared format
        // objects, compared by address, so a change to those objects reaches these fields.
        EXPECT_EQ(format("KDV"), nullptr);
        EXPECT_EQ(format("ALIS_FIYAT"), &company.para_ondalik_format);
        EXPECT_EQ(format("SATIS_FIYAT"), &company.para_ondalik_format);
        EXPECT_EQ(format("MINIMUM"), &company.miktar_ondalik_format);
        EXPECT_EQ(format("MAKSIMUM"), &company.miktar_ondalik_format);
        // The weight keeps a format of its own with four decimals.
        EXPECT_EQ(format("AGIRLIK")->decimals(), 4);
        // The money format follows the company's setting at once.
        company.para_ondalik_format.setDecimals(2);
        // The 12,500 shown above becomes 12,50 without reopening the card.
        EXPECT_EQ(shownText(card, "ALIS_FIYAT"), u"12,50 "_s);

        // The six list buttons and the generator stay out of the keyboard order.
        for (const char* name : {"grupListesi", "ureticiListesi", "urunTipiListesi", "markaListesi",
                                 "birimListesi", "rafListesi"}) {
            // Each list button is found by object name; a missing one stops the test here instead
            // of crashing on the next line.
            auto* listButton = card.findChild<QToolButton*>(QString::fromLatin1(name));
            ASSERT_NE(listButton, nullptr) << name;
            EXPECT_EQ(listButton->focusPolicy(), Qt::NoFocus) << name;
        }
        // Two buttons carry this same caption; only this one's focus policy is checked.
        EXPECT_EQ(button(card, "otomatikBarkod")->text(), u"Otomatik Barkod Oluştur"_s);
        EXPECT_EQ(button(card, "otomatikBarkod")->focusPolicy(), Qt::NoFocus);
        // Each remaining button is found by object name and its caption compared.
        for (const auto& [name, text] :
             {std::pair{"barkodEkle", u"Barkod Ekle"_s}, std::pair{"barkodSil", u"Barkod Sil"_s},
              std::pair{"ekBarkodOlustur", u"Otomatik Barkod Oluştur"_s},
              std::pair{"yeni", u"Yeni"_s}, std::pair{"depoDurum", u"Depo Durum"_s},
              std::pair{"kaydet", u"Kaydet"_s}, std::pair{"iptal", u"İptal"_s}})
            EXPECT_EQ(button(card, name)->text(), text) << name;

        // The grid has a hidden ID column followed by three visible columns; the unit column uses
        // a look-up and the multiplier uses the company's quantity format.
        ui::DataGrid* grid = card.barcodeGrid();
        ASSERT_EQ(grid->columnCount(), 4);
        EXPECT_EQ(grid->column(0).field, u"ID"_s);
        EXPECT_FALSE(grid->isColumnVisible(0));
        EXPECT_EQ(grid->columnCaption(1), u"Barkod Kodu"_s);
        EXPECT_EQ(grid->columnCaption(2), u"Birim"_s);
        EXPECT_TRUE(grid->column(2).lookup.has_value());
        EXPECT_EQ(grid->columnCaption(3), u"Çarpan"_s);
        EXPECT_EQ(grid->column(3).numberFormat, &company.miktar_ondalik_format);
        // Columns 1 to 3 can be edited but neither sorted nor filtered.
        for (int column = 1; column < 4; ++column) {
            EXPECT_TRUE(grid->column(column).editable);
            EXPECT_FALSE(grid->column(column).sortable);
            EXPECT_FALSE(grid->column(column).filterable);
        }
        EXPECT_FALSE(grid->isFilterRowVisible());
        EXPECT_FALSE(grid->isGroupByBoxVisible());
        ASSERT_EQ(grid->rowCount(), 3);
        // displayText takes a row and a field name; the unit shows a look-up name and the
        // multiplier 12 gets the same trailing space as other quantity values.
        EXPECT_EQ(grid->displayText(0, u"BARKOD"_s), u"8690000010000"_s);
        EXPECT_EQ(grid->displayText(2, u"BIRIM"_s), u"Paket"_s);
        EXPECT_EQ(grid->displayText(1, u"KATSAYI"_s), u"12 "_s);

        auto* hint = card.findChild<QLabel*>(u"resimIpucu"_s);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), u"Ürün resmi eklemek için sağ tıklayıp (Yükle...) tıklayınız."_s);
        EXPECT_EQ(card.notes()->toPlainText(), u"Kutu açılınca tek tek satılır."_s);

        // The picture file lives in a temporary folder that is removed when the folder object goes
        // out of scope; loading it gives the picture page something to show in its screenshot.
        QTemporaryDir folder;
        const QString picture = folder.filePath(u"kalem.png"_s);
        ASSERT_TRUE(testPicture().save(picture));
        ASSERT_TRUE(card.picture()->loadFile(picture));
        // One name per page, in tab order, used as the screenshot file suffix.
        const char* names[] = {"genel", "diger", "barkod", "resim", "notlar"};
        for (int page = 0; page < card.pages()->count(); ++page) {
            showPage(card, page);
            mastertest::saveScreenshot(card, u"stok_kart_"_s + QString::fromLatin1(names[page]));
        }
        // İptal is how each test here closes the card, since neither Esc nor close() does so.
        click(card, "iptal");
    });
}

// The keyboard order holds 21 fields: indices 0 to 13 on the first page and 14 to 20 on the
// second, with Enter moving focus one field at a time.
TEST_F(StokKartTest, EnterMovesThroughTheFieldsInKeyboardOrder) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        const std::vector<QWidget*>& order = card.fieldOrder();
        ASSERT_EQ(order.size(), 21u);
        // The first page's fields, from "Ürün Kodu :" where the card starts.
        EXPECT_EQ(QApplication::focusWidget(), order[0]);
        // Starting from index 0, thirteen presses reach index 13, the last field on the first
        // page.
        for (std::size_t i = 1; i < 14; ++i) {
            press(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
        }
        // Focus is put on the second page's first field by a click, and Enter then walks the
        // remaining six fields up to index 20.
        showPage(card, 1);
        QTest::mouseClick(order[14], Qt::LeftButton);
        for (std::size_t i = 15; i < order.size(); ++i) {
            press(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
        }
        // The notes too: Enter leaves them instead of breaking the line.
        showPage(card, 4);
        // Clicking the viewport is what gives the rich edit its focus.
        QTest::mouseClick(card.notes()->viewport(), Qt::LeftButton);
        ASSERT_TRUE(card.notes()->hasFocus());
        typeText(u"Not"_s);
        press(Qt::Key_Return);
        EXPECT_FALSE(card.notes()->hasFocus());
        EXPECT_EQ(card.notes()->toPlainText(), u"Not"_s);
        // A single block shows that Enter added no line break to the text.
        EXPECT_EQ(card.notes()->document()->blockCount(), 1);
        click(card, "iptal");
    });
}

// Fills a new card field by field with Enter; partial text in look-ups is completed from their
// lists, names are stored as text and the group as its key.
TEST_F(StokKartTest, TypedCardIsSavedWithNamesAndTheGroupKey) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        // The new record's ID is 100 in this database.
        const qint64 id = stok().value(u"ID"_s).toLongLong();
        EXPECT_EQ(id, 100);
        // The empty card is already written, inside the card's transaction only.
        EXPECT_EQ(pendingCount(u"select count(*) from stok where id = 100"_s), 1);
        EXPECT_EQ(committedScalar(u"select count(*) from stok"_s).toInt(), 0);

        // Each typeText followed by Enter fills the next field, in the order of the captions
        // checked above.
        typeText(u"SLG-İ2"_s);
        press(Qt::Key_Return);
        typeText(u"Silgi"_s);
        press(Qt::Key_Return);
        // The group is saved as its key, 6, in the committed row below.
        typeText(u"Kal"_s); // group
        press(Qt::Key_Return);
        typeText(u"R-77"_s);
        press(Qt::Key_Return);
        typeText(u"1234567890128"_s);
        press(Qt::Key_Return);
        // The committed row shows how partial texts are completed: Rot to Rotring, Ham to
        // Hammadde, Ves to Vestel, Kol to Koli and B to B2.
        typeText(u"Rot"_s); // manufacturer
        press(Qt::Key_Return);
        typeText(u"Ham"_s); // product type
        press(Qt::Key_Return);
        typeText(u"Ves"_s); // brand
        press(Qt::Key_Return);
        typeText(u"Beyaz"_s);
        press(Qt::Key_Return);
        typeText(u"Kol"_s); // unit
        press(Qt::Key_Return);
        typeText(u"B"_s); // shelf
        press(Qt::Key_Return);
        typeText(u"8"_s);
        press(Qt::Key_Return);
        // A dot as thousands separator and a comma as decimal separator; stored as 1234.500000.
        typeText(u"1.234,5"_s);
        press(Qt::Key_Return);
        // The selling price is still in its editor when Kaydet is clicked, yet 2000.000000 reaches
        // the record.
        typeText(u"2000"_s);
        // Saved without leaving the last field.
        click(card, "kaydet");
        EXPECT_FALSE(card.isVisible());
        // Kaydet hides the card and ends it with Accepted.
        EXPECT_EQ(card.result(), QDialog::Accepted);
    });
    // No message box appears while typing or saving.
    EXPECT_TRUE(messages.messages().empty());
    // One concatenated column checks fourteen fields at once; kdv comes back with four decimals
    // and the prices with six.
    EXPECT_EQ(committedColumn(
                  u"select stok_kodu || '|' || stok_adi || '|' || stok_grup_id || '|' || "
                  "uretici_kodu || '|' || barkod || '|' || uretici || '|' || stok_tipi || '|' || "
                  "marka || '|' || model || '|' || birim || '|' || raf || '|' || kdv || '|' || "
                  "alis_fiyat || '|' || satis_fiyat from stok"_s),
              QStringList{u"SLG-İ2|Silgi|6|R-77|1234567890128|Rotring|Hammadde|Vestel|Beyaz|"
                          "Koli|B2|8.0000|1234.500000|2000.000000"_s});
    // Closing leaves only the group list open.
    EXPECT_FALSE(stok().isOpen());
    // The stock and barcode datasets and five of the look-up lists are closed, while the group
    // list stays open.
    EXPECT_FALSE(barcodes().isOpen());
    for (db::Dataset* list : {&company.Tbl_Uretici, &company.Tbl_Stok_Tipi, &company.Tbl_Marka,
                              &company.Tbl_Birim, &company.Tbl_Raf})
        EXPECT_FALSE(list->isOpen()) << list->objectName().toStdString();
    EXPECT_TRUE(company.Tbl_Stok_Grup.isOpen());
}

TEST_F(StokKartTest, OtherPageFieldsAndNotesAreSaved) {
    addFilledCard();
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        showPage(card, 1);
        QWidget* agirlik = field(card, "AGIRLIK");
        QTest::mouseClick(agirlik, Qt::LeftButton);
        // Ctrl+A selects the old weight so typing replaces it; 1,23456 is stored rounded to four
        // decimals as 1.2346.
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(u"1,23456"_s);
        press(Qt::Key_Return);
        typeText(u"R9"_s); // Göz, after selecting the old text
        press(Qt::Key_Return);
        // Enter has moved on to the minimum quantity, which replaces 10 and is stored as 5.0000.
        typeText(u"5"_s);
        showPage(card, 4);
        QTest::mouseClick(card.notes()->viewport(), Qt::LeftButton);
        // Ctrl+A in the notes replaces the whole old note.
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(u"Yeni not"_s);
        click(card, "kaydet");
    });
    EXPECT_EQ(committedColumn(u"select agirlik || '|' || goz || '|' || \"MINIMUM\" from stok"_s),
              QStringList{u"1.2346|R9|5.0000"_s});
    // The notes are stored as rich text, so the check is only that the stored text looks like rich
    // text and contains the typed words.
    const QString notes = committedScalar(u"select notlar from stok"_s).toString();
    EXPECT_TRUE(Qt::mightBeRichText(notes));
    EXPECT_TRUE(notes.contains(u"Yeni not"_s));
}

// A user without the Ekle right gets a warning from Yeni, and the card stays on the same single
// pending record with ID 100.
TEST_F(StokKartTest, YeniNeedsTheEkleRight) {
    signIn(withoutEkle());
    withNewCard([&](TFrm_Stok_Kart& card) {
        typeText(u"İLK"_s);
        click(card, "yeni");
        // Exactly one message, and it is this warning.
        EXPECT_EQ(messages.messages(), std::vector{warning(u"Yetkiniz Yok !"_s)});
        EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 1);
        EXPECT_EQ(stok().value(u"ID"_s).toLongLong(), 100);
        click(card, "iptal");
    });
}

// Yeni on a changed card keeps its change, then starts an empty record with ID 100 on the first
// page, with focus on the code field and no barcode rows.
TEST_F(StokKartTest, YeniSavesTheCardAndStartsAnEmptyOne) {
    addFilledCard(2);
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        // The change is made on the second page and Yeni is clicked from the third, so the return
        // to page 0 is visible.
        showPage(card, 1);
        QTest::mouseClick(field(card, "GOZ"), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(u"Z9"_s);
        showPage(card, 2);
        click(card, "yeni");
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(card.pages()->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), field(card, "STOK_KODU"));
        EXPECT_EQ(stok().value(u"ID"_s).toLongLong(), 100);
        EXPECT_EQ(shownText(card, "STOK_KODU"), QString());
        EXPECT_EQ(shownText(card, "MARKA"), QString());
        EXPECT_EQ(card.barcodeGrid()->rowCount(), 0);
        // Two rows pending: the changed card 1 and the new record 100.
        EXPECT_EQ(pendingCount(u"select count(*) from stok"_s), 2);
        EXPECT_EQ(pendingCount(u"select goz from stok where id = 1"_s), 0);
        typeText(u"İKİ"_s);
        click(card, "kaydet");
    });
    // coalesce turns a NULL into an empty string, since concatenating with NULL would make the
    // whole value NULL; the new card has no Göz.
    EXPECT_EQ(committedColumn(u"select coalesce(stok_kodu, '') || '|' || coalesce(goz, '') from "
                              "stok order by id"_s),
              (QStringList{u"KLM-01|Z9"_s, u"İKİ|"_s}));
    // Card 1's two barcode rows survive Yeni and the later Kaydet.
    EXPECT_EQ(committedScalar(u"select count(*) from barkod where stok_id = 1"_s).toInt(), 2);
}

// Renames a brand through the brand list opened from the card; the card keeps its stored text
// while its combo offers the new name.
TEST_F(StokKartTest, RenamingABrandLeavesTheCardsText) {
    addFilledCard();
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        QStringList nested;
        {
            // While this handler exists, each modal dialog is passed to the lambda, and the value
            // it returns is used as the dialog's result; the block limits it to the one button
            // click.
            const ui::ScopedModalHandler brands([&](QDialog& screen) {
                nested.append(screen.objectName());
                screen.show();
                activate(screen);
                // The rename goes through the company's brand dataset directly, and the screen is
                // then closed with its button named cxButton1.
                db::Dataset& list = company.Tbl_Marka;
                EXPECT_TRUE(list.locate(u"MARKA"_s, u"Arçelik"_s));
                list.edit();
                list.setValue(u"MARKA"_s, u"Arçelik A.Ş."_s);
                list.post();
                // When the button is missing, the failure is recorded and the screen's current
                // result is returned.
                auto* kaydet = screen.findChild<QPushButton*>(u"cxButton1"_s);
                EXPECT_NE(kaydet, nullptr);
                if (kaydet)
                    QTest::mouseClick(kaydet, Qt::LeftButton);
                return screen.result();
            });
            QTest::mouseClick(card.findChild<QToolButton*>(u"markaListesi"_s), Qt::LeftButton);
        }
        // Exactly one nested screen opened, the brand list.
        EXPECT_EQ(nested, QStringList{u"TFrm_Marka"_s});
        activate(card);
        EXPECT_EQ(stok().text(u"MARKA"_s), u"Arçelik"_s);
        // The new name is offered for a new choice.
        auto* marka = static_cast<QComboBox*>(field(card, "MARKA"));
        // The combo's list now includes the renamed brand.
        EXPECT_GE(marka->findText(u"Arçelik A.Ş."_s), 0);
        click(card, "kaydet");
    });
    EXPECT_EQ(committedScalar(u"select marka from stok"_s).toString(), u"Arçelik"_s);
    // Ordered by id, the renamed entry comes first and Vestel second.
    EXPECT_EQ(committedColumn(u"select marka from marka order by id"_s),
              (QStringList{u"Arçelik A.Ş."_s, u"Vestel"_s}));
}

TEST_F(StokKartTest, ListButtonsOpenTheirLists) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        // Each list button paired with the object name of the screen it should open.
        const std::pair<const char*, QString> buttons[] = {
            {"grupListesi", u"TFrm_Stok_Grup"_s},     {"ureticiListesi", u"TFrm_Uretici"_s},
            {"urunTipiListesi", u"TFrm_Urun_Tipi"_s}, {"markaListesi", u"TFrm_Marka"_s},
            {"birimListesi", u"TFrm_Birim"_s},        {"rafListesi", u"TFrm_Raf"_s}};
        // opened and parent are reset for each button, so a button that opens nothing shows up as
        // an empty name and a null parent.
        for (const auto& [name, screenName] : buttons) {
            QString opened;
            QWidget* parent = nullptr;
            {
                const ui::ScopedModalHandler handler([&](QDialog& screen) {
                    opened = screen.objectName();
                    parent = screen.parentWidget();
                    // Rejecting each screen leaves the lists unchanged.
                    return int(QDialog::Rejected);
                });
                QTest::mouseClick(card.findChild<QToolButton*>(QString::fromLatin1(name)),
                                  Qt::LeftButton);
            }
            EXPECT_EQ(opened, screenName) << name;
            EXPECT_EQ(parent, &card) << name;
        }
        click(card, "iptal");
    });
}

// Depo Durum opens a balances window parented to the card, and does not open a second one while a
// balances window already exists.
TEST_F(StokKartTest, DepoDurumShowsTheCardsBalancesOnce) {
    addFilledCard();
    withChangedCard(1, [&](TFrm_Stok_Kart& card) {
        int shown = 0;
        {
            const ui::ScopedModalHandler handler([&](QDialog& screen) {
                ++shown;
                EXPECT_NE(qobject_cast<TFrm_Depo_Durum*>(&screen), nullptr);
                EXPECT_EQ(screen.parentWidget(), &card);
                return int(QDialog::Rejected);
            });
            click(card, "depoDurum");
            EXPECT_EQ(shown, 1);
            // While a balances window exists, no second one is opened.
            TFrm_Depo_Durum open(company, 1);
            click(card, "depoDurum");
            EXPECT_EQ(shown, 1);
        }
        click(card, "iptal");
    });
}

// A stock list registered as open is reread after Kaydet, so the new code appears in it without
// reopening it.
TEST_F(StokKartTest, KaydetRereadsAnOpenStockList) {
    db::Dataset list(company.Tr_List);
    list.setSelectSql(u"select stok_kodu from stok order by id"_s);
    list.open();
    // The registration outlives the card, so the list is still registered when Kaydet runs.
    const data::OpenListRegistration registration(data::OpenList::StockList, list);
    withNewCard([&](TFrm_Stok_Kart& card) {
        typeText(u"LİSTEDE"_s);
        click(card, "kaydet");
    });
    // Nothing was committed to stok before the card, so exactly one record is expected.
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.text(u"STOK_KODU"_s), u"LİSTEDE"_s);
}

// Neither Esc nor close() hides the card; only İptal does.
TEST_F(StokKartTest, EscAndTheWindowManagerDoNotCloseTheCard) {
    withNewCard([&](TFrm_Stok_Kart& card) {
        press(Qt::Key_Escape);
        EXPECT_TRUE(card.isVisible());
        card.close();
        EXPECT_TRUE(card.isVisible());
        click(card, "iptal");
        EXPECT_FALSE(card.isVisible());
    });
}

// Loads a PNG through the picture's context menu and checks that it is stored as JPEG at the same
// size.
TEST_F(StokKartTest, PictureLoadedThroughTheMenuIsSavedAsJpeg) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"urun.png"_s);
    ASSERT_TRUE(testPicture().save(path));
    // The file chooser is replaced so the load action gets this path without showing a dialog; the
    // previous chooser is put back after the card closes.
    const ui::DbImageEdit::FileChooser previous = ui::DbImageEdit::setFileChooser(
        [&](QWidget*, ui::DbImageEdit::FileDialog) { return path; });
    withNewCard([&](TFrm_Stok_Kart& card) {
        showPage(card, 3);
        ui::DbImageEdit* picture = card.picture();
        // The right click and the explicit context menu event both land at the viewport's centre,
        // which opens the picture's menu.
        const QPoint where = picture->viewport()->rect().center();
        QTest::mouseClick(picture->viewport(), Qt::RightButton, {}, where);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where,
                                picture->viewport()->mapToGlobal(where));
        QApplication::sendEvent(picture->viewport(), &event);
        // The action is found by object name; the menu must be closed before the picture is
        // checked.
        mastertest::clickInMenu(*picture->menu(), picture->menu()->findChild<QAction*>(u"load"_s));
        QTRY_VERIFY(!picture->menu()->isVisible());
        EXPECT_EQ(picture->image().size(), QSize(200, 150));
        click(card, "kaydet");
    });
    ui::DbImageEdit::setFileChooser(previous);
    const QByteArray stored = committedScalar(u"select urun_resmi from stok"_s).toByteArray();
    // The stored bytes begin with the JPEG start-of-image marker even though a PNG was loaded, and
    // decoding them as JPEG gives back 200 by 150.
    EXPECT_TRUE(stored.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(stored, "JPG").size(), QSize(200, 150));
}

} // namespace
