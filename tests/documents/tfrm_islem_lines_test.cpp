// The line area of the entry screen: header values copied into every line, the grid
// edited in place with its shown-only columns and its look-up cells, deleting lines, the
// picker and the barcode reader on F5 and F10, and the stock card of a line.
#include "entry_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/window_beside.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;
using mastertest::typeText;

class EntryLinesTest : public entrytest::EntryFixture {
protected:
    // The values of one column of the document's lines, as written in Tr_Edit.
    QStringList pendingLineColumn(const QString& column) {
        db::Dataset rows(company.Tr_Edit);
        rows.setSelectSql(u"select %1 from islem_satir where islem_id = %2 order by id"_s.arg(
            column, company.Tbl_Islem.value(u"ID"_s).toString()));
        rows.open();
        rows.fetchAll();
        QStringList values;
        // The null check comes before toString so that a null key and a key of 0 give different
        // strings.
        for (int row = 0; row < rows.recordCount(); ++row)
            values.append(rows.value(row, 0).isNull() ? u"<null>"_s
                                                      : rows.value(row, 0).toString());
        return values;
    }

    // Clicks a cell of the lines grid.
    static void clickCell(ui::DataGrid* lines, int row, const QString& field) {
        const int column = lines->columnIndex(field);
        QTableView* view = lines->view(lines->column(column).band);
        const QModelIndex cell = lines->rowModel().index(row, column);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        // Lets queued events run so that the grid's cursor and any editor have caught up before
        // the caller checks them.
        settle();
    }

    // The editor of the grid cell being edited, if any.
    static QWidget* cellEditor() {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->objectName() == u"hucreEditoru"_s ? focus : nullptr;
    }

    // Lists every entry in index order, empty entries included, so tests can check where an empty
    // entry sits.
    static QStringList items(const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts.append(box.itemText(i));
        return texts;
    }

    static int lines(TFrm_Islem& screen) { return grid(screen)->rowCount(); }
};

// Three lines of 1, 2 and 3 start in depoA and all move to depoB, so after the save depoB holds 6
// and depoA holds 0.
TEST_F(EntryLinesTest, ChangingTheWarehouseWritesTheHeaderFirstAndSetsEveryLine) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        appendLine("2");
        appendLine("3");
        choose(combo(screen, "lk_depo"), u"Şube"_s);
        // The header row is read back through the edit transaction to show that the new warehouse
        // is already written to islem.
        const QString islemId = company.Tbl_Islem.value(u"ID"_s).toString();
        EXPECT_EQ(
            pendingScalar(u"select depo_id from islem where id = %1"_s.arg(islemId)).toLongLong(),
            depoB);
        // Every one of the three lines carries the new warehouse key, and the grid's look-up cell
        // shows its name.
        EXPECT_EQ(pendingLineColumn(u"depo_id"_s), QStringList(3, QString::number(depoB)));
        EXPECT_EQ(grid(screen)->displayText(2, u"DEPO_ID"_s), u"Şube"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("0"));
    EXPECT_EQ(balance(depoB), dec("6"));
}

// With no line yet, the chosen warehouse only reaches the saved header and the later line, which
// books 4 into depoC.
TEST_F(EntryLinesTest, AWarehouseChosenBeforeAnyLineWaitsInTheHeaderForTheLines) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_depo"), u"Atölye"_s);
        // Not written yet: nothing carries it but the header being edited.
        const QString islemId = company.Tbl_Islem.value(u"ID"_s).toString();
        // toLongLong gives 0 for a null or missing value, so this checks only that no warehouse
        // key has been written yet.
        EXPECT_EQ(
            pendingScalar(u"select depo_id from islem where id = %1"_s.arg(islemId)).toLongLong(),
            0);
        appendLine("4");
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoC), dec("4"));
    EXPECT_EQ(committedScalar(u"select depo_id from islem"_s).toLongLong(), depoC);
}

// Two issue lines start with sarf_id 0 rather than null. Once the header gets a place of use, both
// lines take sarfId, and the saved rows keep it.
TEST_F(EntryLinesTest, LinesWithoutAPlaceOfUseCarryZeroUntilTheHeaderGetsOne) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("1");
        appendLine("1");
        EXPECT_EQ(pendingLineColumn(u"sarf_id"_s), QStringList(2, u"0"_s));
        choose(combo(screen, "lk_sarf_yeri"), u"Üretim Hattı"_s);
        EXPECT_EQ(pendingLineColumn(u"sarf_id"_s), QStringList(2, QString::number(sarfId)));
        EXPECT_EQ(grid(screen)->displayText(0, u"SARF_ID"_s), u"Üretim Hattı"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(committedColumn(u"select sarf_id from islem_satir"_s),
              QStringList(2, QString::number(sarfId)));
}

// The banner text and its colour follow the direction combo. The one line of 5 is booked as an
// issue, so depoA ends at -5.
TEST_F(EntryLinesTest, ChangingTheDirectionTurnsEveryLineAndTheBanner) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        auto* banner = screen.findChild<QLabel*>(u"lb_giris_cikis"_s);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->text(), u"( Ürün Giriş İşlemi )"_s);
        // Captured before the switch, so it can be compared with the screen's normal text colour
        // afterwards.
        const QColor receiptColour = banner->palette().color(QPalette::WindowText);
        appendLine("5");
        choose(combo(screen, "cb_giris_cikis"), u"Ürün Çıkış"_s);
        EXPECT_EQ(banner->text(), u"( Ürün Çıkış İşlemi )"_s);
        // A receipt in a light colour, an issue in the normal text colour.
        const QColor normal = screen.palette().color(QPalette::WindowText);
        EXPECT_EQ(banner->palette().color(QPalette::WindowText), normal);
        EXPECT_GT(receiptColour.lightness(), normal.lightness());
        // After the switch each line stores 2 in giris_cikis. With one line, the list holds one
        // entry.
        EXPECT_EQ(pendingLineColumn(u"giris_cikis"_s), QStringList{u"2"_s});
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("-5"));
}

// Only the header's islem_tipi_id is checked, and bt_iptal then leaves without saving.
TEST_F(EntryLinesTest, ChangingTheOperationTypeWritesTheHeaderAndNoLine) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        choose(combo(screen, "lk_islem_tipi"), u"Satın Alma"_s);
        const QString islemId = company.Tbl_Islem.value(u"ID"_s).toString();
        EXPECT_EQ(
            pendingScalar(u"select islem_tipi_id from islem where id = %1"_s.arg(islemId)).toInt(),
            islemTipiId);
        click(screen, "bt_iptal");
    });
}

// Ctrl+A selects the old quantity so that typing 7 replaces it, and Return commits the cell.
TEST_F(EntryLinesTest, ACellChangedInTheGridIsWrittenAndShowsTheDerivedAmount) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        ui::DataGrid* lines = grid(screen);
        clickCell(lines, 0, u"MIKTAR"_s);
        ASSERT_EQ(lines->currentField(), u"MIKTAR"_s);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(u"7"_s);
        press(Qt::Key_Return);
        settle();
        EXPECT_EQ(pendingLineColumn(u"cast(miktar as integer)"_s), QStringList{u"7"_s});
        // The amount cell ends in a space and the footer total does not. With one line, the footer
        // equals that line's amount.
        EXPECT_EQ(lines->displayText(0, u"TUTAR"_s), u"17,50 "_s);
        EXPECT_EQ(lines->footerText(u"TUTAR"_s), u"17,50"_s);
        // Enter passed the unit by, which is only shown.
        EXPECT_EQ(lines->currentField(), u"SARF_ID"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("7"));
}

// The document is saved first, so a second transaction can lock its committed line.
TEST_F(EntryLinesTest, ALineAnotherCopyIsChangingIsRefusedAtOnceAndEditableOnceFree) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_kaydet");
    });
    const qint64 islemId = committedScalar(u"select id from islem"_s).toLongLong();
    const qint64 lineId = committedScalar(u"select id from islem_satir"_s).toLongLong();
    // A separate transaction on the same database plays the other copy of the program. It stays
    // open until its rollback below.
    db::Transaction other(company.IBDatabase);
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // Another copy of the program holds the line, not yet saved.
              db::execute(other,
                          u"update islem_satir set fiyat = fiyat where id = %1"_s.arg(lineId));
              clickCell(grid(screen), 0, u"MIKTAR"_s);
              press(Qt::Key_A, Qt::ControlModifier);
              typeText(u"7"_s);
              press(Qt::Key_Return);
              settle();
              // Told when the edit starts, before anything is typed over the other's work.
              ASSERT_FALSE(messages.messages().empty());
              EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
              EXPECT_TRUE(messages.messages().front().text.startsWith(
                  u"Bu kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor"_s))
                  << messages.messages().front().text.toStdString();
              db::Dataset& lines = company.Tbl_Islem_Satir;
              // The refused edit leaves the dataset out of Edit state, and the quantity stays at
              // its saved 1.
              EXPECT_NE(lines.state(), db::Dataset::State::Edit);
              EXPECT_EQ(lines.value(u"MIKTAR"_s).value<db::Decimal>(), dec("1"));
              // Once the other copy lets go, the change is made and saved.
              other.rollback();
              messages.clear();
              clickCell(grid(screen), 0, u"MIKTAR"_s);
              press(Qt::Key_A, Qt::ControlModifier);
              typeText(u"7"_s);
              press(Qt::Key_Return);
              settle();
              EXPECT_TRUE(messages.messages().empty());
              click(screen, "bt_kaydet");
              EXPECT_TRUE(messages.messages().empty());
          });
    EXPECT_EQ(balance(depoA), dec("7"));
}

// The same steps run twice, leaving once by bt_kaydet and once by bt_iptal while the typed price
// 3,25 is still in the editor. Only one saved line should remain: 2 × 3,25 = 6,50, which is 650 in
// hundredths.
TEST_F(EntryLinesTest, APriceBeingTypedWhenSavingIsSavedAndOneBeingTypedWhenCancellingIsNot) {
    setDefaultWarehouse(depoA);
    for (const char* leave : {"bt_kaydet", "bt_iptal"}) {
        driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
            appendLine("2");
            clickCell(grid(screen), 0, u"FIYAT"_s);
            press(Qt::Key_A, Qt::ControlModifier);
            typeText(u"3,25"_s);
            click(screen, leave);
        });
    }
    // Scaling by 100 and casting to integer compares the amount without depending on decimal
    // formatting.
    EXPECT_EQ(committedColumn(u"select cast(tutar * 100 as integer) from islem_satir"_s),
              QStringList{u"650"_s});
}

// A click on the shown-only STOK_ADI lands on MIKTAR, the next cell that takes input.
TEST_F(EntryLinesTest, TheCursorPassesTheShownOnlyColumnsBy) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        appendLine("2");
        ui::DataGrid* lines = grid(screen);
        clickCell(lines, 0, u"STOK_ADI"_s);
        EXPECT_EQ(lines->currentField(), u"MIKTAR"_s);
        clickCell(lines, 0, u"FIYAT"_s);
        ASSERT_EQ(lines->currentField(), u"FIYAT"_s);
        // From the last cell that takes input Enter goes on to the next line.
        press(Qt::Key_Return);
        settle();
        // Row 0's FIYAT is left by Return, so the cursor moves to MIKTAR on row 1.
        EXPECT_EQ(lines->currentField(), u"MIKTAR"_s);
        EXPECT_EQ(lines->currentRow(), 1);
        click(screen, "bt_iptal");
    });
}

// Delete on a look-up cell empties that cell to SQL null and keeps the line, so the row count
// stays 1.
TEST_F(EntryLinesTest, DeleteEmptiesALookUpCellOfALine) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        ui::DataGrid* lines = grid(screen);
        clickCell(lines, 0, u"DEPO_ID"_s);
        ASSERT_EQ(lines->currentField(), u"DEPO_ID"_s);
        press(Qt::Key_Delete);
        settle();
        EXPECT_EQ(pendingLineColumn(u"depo_id"_s), QStringList{u"<null>"_s});
        EXPECT_EQ(lines->displayText(0, u"DEPO_ID"_s), QString());
        EXPECT_EQ(lines->rowCount(), 1);
        click(screen, "bt_iptal");
    });
}

// The quantity decimals are committed and the formats reloaded before the screen opens, so 12 is
// shown as "12,00" both in the cell and in its editor.
TEST_F(EntryLinesTest, CellEditorsShowTheCompanysDecimalsAndEmptyKeysAsEmpty) {
    setDefaultWarehouse(depoA);
    executeCommitted(u"update tanimlar set miktar_ondalik = 2"_s);
    company.openSettingsAndApplyFormats();
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("12");
        settle();
        ui::DataGrid* lines = grid(screen);
        EXPECT_EQ(lines->displayText(0, u"MIKTAR"_s).trimmed(), u"12,00"_s);

        clickCell(lines, 0, u"MIKTAR"_s);
        // F2 opens the cell editor without typing, so its text is the formatted value and not a
        // keystroke.
        press(Qt::Key_F2);
        auto* quantity = qobject_cast<QLineEdit*>(cellEditor());
        ASSERT_NE(quantity, nullptr);
        EXPECT_EQ(quantity->text(), u"12,00"_s);
        // Escape closes the editor without committing, and the sarf_id check below confirms that
        // nothing was written.
        press(Qt::Key_Escape);
        settle();

        // A line without a place of use carries 0: its editor shows it empty and offers
        // the empty entry and the places, no "0".
        ASSERT_EQ(pendingLineColumn(u"sarf_id"_s), QStringList{u"0"_s});
        clickCell(lines, 0, u"SARF_ID"_s);
        press(Qt::Key_F2);
        auto* place = qobject_cast<QComboBox*>(cellEditor());
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->currentText(), QString());
        // The first entry is the empty one, which stands for both 0 and null, so no "0" entry
        // appears.
        EXPECT_EQ(items(*place), (QStringList{QString(), u"Üretim Hattı"_s}));
        press(Qt::Key_Escape);
        settle();
        // Passing through wrote nothing.
        EXPECT_EQ(pendingLineColumn(u"sarf_id"_s), QStringList{u"0"_s});
        click(screen, "bt_iptal");
    });
}

// The optional header look-ups start with an empty entry, and lk_depo has none.
TEST_F(EntryLinesTest, OptionalHeaderLookUpsOfferAnEmptyEntryAndDeleteEmptiesThem) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        EXPECT_EQ(items(*combo(screen, "lk_cari")), (QStringList{QString(), u"Yıldız Ticaret"_s}));
        EXPECT_EQ(items(*combo(screen, "lk_sarf_yeri")),
                  (QStringList{QString(), u"Üretim Hattı"_s}));
        EXPECT_EQ(items(*combo(screen, "lk_islem_tipi")),
                  (QStringList{QString(), u"Satın Alma"_s}));
        // The warehouse is no optional look-up.
        EXPECT_FALSE(items(*combo(screen, "lk_depo")).contains(QString()));
        EXPECT_EQ(combo(screen, "lk_cari")->currentText(), QString());

        choose(combo(screen, "lk_cari"), u"Yıldız Ticaret"_s);
        EXPECT_EQ(company.Tbl_Islem.value(u"CARI_ID"_s).toLongLong(), cariId);
        // Delete goes to the focused combo, which sets CARI_ID to null and clears the shown text.
        focus(combo(screen, "lk_cari"));
        press(Qt::Key_Delete);
        EXPECT_TRUE(company.Tbl_Islem.value(u"CARI_ID"_s).isNull());
        EXPECT_EQ(combo(screen, "lk_cari")->currentText(), QString());

        appendLine("1");
        choose(combo(screen, "lk_sarf_yeri"), u"Üretim Hattı"_s);
        EXPECT_EQ(pendingLineColumn(u"sarf_id"_s), QStringList{QString::number(sarfId)});
        // Emptied through its empty entry, the lines follow.
        choose(combo(screen, "lk_sarf_yeri"), QString());
        EXPECT_TRUE(company.Tbl_Islem.value(u"SARF_ID"_s).isNull());
        EXPECT_EQ(lines(screen), 1);
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(committedScalar(u"select cari_id from islem"_s).isNull());
    // coalesce turns null into 0, so the check passes whether the saved line holds null or 0.
    EXPECT_EQ(committedColumn(u"select coalesce(sarf_id, 0) from islem_satir"_s),
              QStringList{u"0"_s});
}

TEST_F(EntryLinesTest, DeletingTheOnlyLineLeavesTheFooterAtZero) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("3");
        // The answer is queued before the click because the question is asked during the click and
        // takes the first queued answer.
        messages.queueAnswer(data::MessageAnswer::Yes);
        click(screen, "bt_sil");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::question(
                                           u"Seçili kaydı silmek istiyor musunuz ?"_s)});
        EXPECT_EQ(grid(screen)->rowCount(), 0);
        // With no line left, the STOK_KODU footer count shows 0 and the amount total shows 0,00.
        EXPECT_EQ(grid(screen)->footerText(u"STOK_KODU"_s), u"Satır: 0"_s);
        EXPECT_EQ(grid(screen)->footerText(u"TUTAR"_s), u"0,00"_s);
        EXPECT_TRUE(pendingLineColumn(u"id"_s).isEmpty());
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 0);
}

TEST_F(EntryLinesTest, DeletingAsksFirstAndSaysSoWhenThereIsNoLine) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // With no line, the click only gives the information message and no question, so no answer
        // needs queueing.
        click(screen, "bt_sil");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                           u"Bilgi"_s, u"Silinecek kayıt bulunamadı !"_s)});
        messages.clear();
        appendLine("3");
        // Answering No keeps the line and its quantity of 3.
        messages.queueAnswer(data::MessageAnswer::No);
        click(screen, "bt_sil");
        EXPECT_EQ(grid(screen)->rowCount(), 1);
        EXPECT_EQ(pendingLineColumn(u"cast(miktar as integer)"_s), QStringList{u"3"_s});
        click(screen, "bt_iptal");
    });
}

// Each nested dialog is rejected without touching it, so only the order of the classes that opened
// is recorded: F5 first, then F10.
TEST_F(EntryLinesTest, F5OpensTheStockPickerAndF10TheBarcodeReader) {
    QStringList opened;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F5);
            // Focus is set again before F10, so the key reaches the screen after the first dialog
            // has closed.
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F10);
            click(screen, "bt_iptal");
        },
        [&](QDialog& nested) {
            opened.append(QString::fromLatin1(nested.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    EXPECT_EQ(opened, (QStringList{u"TFrm_Stok_Sec"_s, u"TFrm_Barkod_Okut"_s}));
}

// Shows a screen opened over the entry screen and waits until the keys go to it.
void activateNested(QDialog& nested) {
    // QTest sends keys to the active window, so the dialog must become active before anything is
    // typed into it. On failure, the ASSERT returns only from this function.
    nested.show();
    nested.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&nested] { return QApplication::activeWindow() == &nested; }));
}

// Typing VIDA filters the picker, and two clicks on bt_sec add two lines. Because the dialog is
// then rejected, the lines come from the clicks and not from accepting it. The two lines book 2
// into depoA.
TEST_F(EntryLinesTest, StocksPickedWithF5BecomeLinesOfTheDocument) {
    setDefaultWarehouse(depoA);
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F5);
            settle();
            EXPECT_EQ(grid(screen)->rowCount(), 2);
            EXPECT_EQ(grid(screen)->displayText(1, u"STOK_KODU"_s), u"VIDA-6"_s);
            EXPECT_EQ(grid(screen)->footerText(u"TUTAR"_s), u"5,00"_s);
            click(screen, "bt_kaydet");
        },
        [&](QDialog& picker) {
            EXPECT_STREQ(picker.metaObject()->className(), "TFrm_Stok_Sec");
            activateNested(picker);
            focus(picker.findChild<QWidget*>(u"STOK_KODU"_s));
            typeText(u"VIDA"_s);
            press(Qt::Key_Return);
            auto* pick = picker.findChild<QPushButton*>(u"bt_sec"_s);
            EXPECT_NE(pick, nullptr);
            if (pick) {
                QTest::mouseClick(pick, Qt::LeftButton);
                QTest::mouseClick(pick, Qt::LeftButton);
            }
            picker.reject();
            return picker.result();
        });
    EXPECT_EQ(balance(depoA), dec("2"));
}

// The picker opens twice over two lines. The first time the test moves it, and the second opening
// must come up where it was left, kept on the screen.
TEST_F(EntryLinesTest, ThePickerOpensClearOfTheLinesAndWhereTheUserLeftIt) {
    setDefaultWarehouse(depoA);
    std::vector<QRect> opened;
    QRect lines;
    QRect leftAt;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            appendLine("2");
            appendLine("3");
            settle();
            ui::DataGrid* grid = this->grid(screen);
            lines = QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size());
            // Before each F5 the screen is made active again, because the picker just closed may
            // still hold activation.
            for (int time = 0; time < 2; ++time) {
                screen.activateWindow();
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }));
                focus(widget(screen, "ed_evrak_no"));
                press(Qt::Key_F5);
            }
            click(screen, "bt_iptal");
        },
        [&](QDialog& picker) {
            activateNested(picker);
            // Placed again once the window manager has told the frame.
            QTest::qWait(250);
            opened.push_back(picker.frameGeometry());
            const QRect area = picker.screen()->availableGeometry();
            EXPECT_TRUE(area.contains(picker.frameGeometry()));
            // Placement beside the lines is checked only on the first opening, because the second
            // opening must follow the user's move instead.
            if (opened.size() == 1) {
                const QSize size = picker.frameGeometry().size();
                // Where the screen leaves room beside or below the lines, none of them is
                // covered.
                if (!ui::spotBeside(size, size / 2, lines, area).intersects(lines)) {
                    EXPECT_FALSE(picker.frameGeometry().intersects(lines));
                }
                mastertest::saveScreenshot(picker, u"stok_sec_satirlarin_yaninda"_s);
                // The user moves it elsewhere before closing it.
                picker.move(area.topLeft() + QPoint(10, 10));
                QTest::qWait(100);
                // Where it was left, as far as it lies on the screen.
                leftAt = picker.frameGeometry();
                // The frame is pulled back inside the screen's available area, first against its
                // right and bottom edges, then against its left and top edges. For example, with
                // an area from x 0 to 1919 and a frame 600 wide at x 1500, the left becomes
                // min(1500, 1919 - 600 + 1) = 1320.
                leftAt.moveLeft(std::min(leftAt.left(), area.right() - leftAt.width() + 1));
                leftAt.moveTop(std::min(leftAt.top(), area.bottom() - leftAt.height() + 1));
                leftAt.moveTopLeft(QPoint(std::max(leftAt.left(), area.left()),
                                          std::max(leftAt.top(), area.top())));
            }
            picker.reject();
            return picker.result();
        });
    // Both F5 presses must have opened the picker, and the second frame must equal the clamped
    // spot where the first was left.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], leftAt);
}

TEST_F(EntryLinesTest, BarcodesReadWithF10BecomeLinesOfTheDocument) {
    setDefaultWarehouse(depoA);
    // The barcode is committed before the screen opens, so the reader can find the stock through
    // it.
    executeCommitted(u"update stok set barkod = '8690001' where id = %1"_s.arg(stokId));
    driveNew(
        DocumentKind::Issue,
        [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F10);
            settle();
            EXPECT_EQ(grid(screen)->rowCount(), 2);
            EXPECT_EQ(grid(screen)->displayText(0, u"STOK_ADI"_s), u"Vida 6 mm"_s);
            click(screen, "bt_kaydet");
        },
        [&](QDialog& reader) {
            EXPECT_STREQ(reader.metaObject()->className(), "TFrm_Barkod_Okut");
            activateNested(reader);
            // Reading the same barcode twice gives two lines, and as an issue they book -2 into
            // depoA.
            for (int i = 0; i < 2; ++i) {
                typeText(u"8690001"_s);
                press(Qt::Key_Return);
            }
            auto* close = reader.findChild<QPushButton*>(u"bt_kapat"_s);
            EXPECT_NE(close, nullptr);
            if (close)
                QTest::mouseClick(close, Qt::LeftButton);
            return reader.result();
        });
    EXPECT_EQ(balance(depoA), dec("-2"));
}

// While the card opened from cxButton6 is up, the stock's name is changed and committed. The grid
// then shows the new name, so the lines have been read again after the card closed.
TEST_F(EntryLinesTest, TheStockCardOfALineOpensOnItsStockAndTheLinesAreReadAgain) {
    qint64 cardStock = 0;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            appendLine("1");
            click(screen, "cxButton6");
            EXPECT_EQ(grid(screen)->displayText(0, u"STOK_ADI"_s), u"Vida 8 mm"_s);
            click(screen, "bt_iptal");
        },
        [&](QDialog& card) {
            EXPECT_STREQ(card.metaObject()->className(), "TFrm_Stok_Kart");
            // Read while the card is open, to show that the card is placed on the line's stock.
            cardStock = company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong();
            // Another copy of the program renames the stock meanwhile.
            executeCommitted(u"update stok set stok_adi = 'Vida 8 mm' where id = %1"_s.arg(stokId));
            return int(QDialog::Rejected);
        });
    EXPECT_EQ(cardStock, stokId);
}

} // namespace
