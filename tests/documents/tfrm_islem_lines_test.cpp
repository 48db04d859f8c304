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

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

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
        settle();
    }
};

TEST_F(EntryLinesTest, ChangingTheWarehouseWritesTheHeaderFirstAndSetsEveryLine) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        appendLine("2");
        appendLine("3");
        choose(combo(screen, "lk_depo"), u"Şube"_s);
        const QString islemId = company.Tbl_Islem.value(u"ID"_s).toString();
        EXPECT_EQ(
            pendingScalar(u"select depo_id from islem where id = %1"_s.arg(islemId)).toLongLong(),
            depoB);
        EXPECT_EQ(pendingLineColumn(u"depo_id"_s), QStringList(3, QString::number(depoB)));
        EXPECT_EQ(grid(screen)->displayText(2, u"DEPO_ID"_s), u"Şube"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("0"));
    EXPECT_EQ(balance(depoB), dec("6"));
}

TEST_F(EntryLinesTest, AWarehouseChosenBeforeAnyLineWaitsInTheHeaderForTheLines) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_depo"), u"Atölye"_s);
        // Not written yet: nothing carries it but the header being edited.
        const QString islemId = company.Tbl_Islem.value(u"ID"_s).toString();
        EXPECT_EQ(
            pendingScalar(u"select depo_id from islem where id = %1"_s.arg(islemId)).toLongLong(),
            0);
        appendLine("4");
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoC), dec("4"));
    EXPECT_EQ(committedScalar(u"select depo_id from islem"_s).toLongLong(), depoC);
}

TEST_F(EntryLinesTest, LinesWithoutAPlaceOfUseCarryZeroUntilTheHeaderGetsOne) {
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

TEST_F(EntryLinesTest, ChangingTheDirectionTurnsEveryLineAndTheBanner) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        auto* banner = screen.findChild<QLabel*>(u"lb_giris_cikis"_s);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->text(), u"( Ürün Giriş İşlemi )"_s);
        const QColor receiptColour = banner->palette().color(QPalette::WindowText);
        appendLine("5");
        choose(combo(screen, "cb_giris_cikis"), u"Ürün Çıkış"_s);
        EXPECT_EQ(banner->text(), u"( Ürün Çıkış İşlemi )"_s);
        // A receipt in a light colour, an issue in the normal text colour.
        const QColor normal = screen.palette().color(QPalette::WindowText);
        EXPECT_EQ(banner->palette().color(QPalette::WindowText), normal);
        EXPECT_GT(receiptColour.lightness(), normal.lightness());
        EXPECT_EQ(pendingLineColumn(u"giris_cikis"_s), QStringList{u"2"_s});
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("-5"));
}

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
        EXPECT_EQ(lines->displayText(0, u"TUTAR"_s), u"17,50 "_s);
        EXPECT_EQ(lines->footerText(u"TUTAR"_s), u"17,50"_s);
        // Enter passed the unit by, which is only shown.
        EXPECT_EQ(lines->currentField(), u"SARF_ID"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("7"));
}

TEST_F(EntryLinesTest, ALineAnotherCopyIsChangingIsRefusedAtOnceAndEditableOnceFree) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_kaydet");
    });
    const qint64 islemId = committedScalar(u"select id from islem"_s).toLongLong();
    const qint64 lineId = committedScalar(u"select id from islem_satir"_s).toLongLong();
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
    EXPECT_EQ(committedColumn(u"select cast(tutar * 100 as integer) from islem_satir"_s),
              QStringList{u"650"_s});
}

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
        EXPECT_EQ(lines->currentField(), u"MIKTAR"_s);
        EXPECT_EQ(lines->currentRow(), 1);
        click(screen, "bt_iptal");
    });
}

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

TEST_F(EntryLinesTest, DeletingTheOnlyLineLeavesTheFooterAtZero) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("3");
        messages.queueAnswer(data::MessageAnswer::Yes);
        click(screen, "bt_sil");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::question(
                                           u"Seçili kaydı silmek istiyor musunuz ?"_s)});
        EXPECT_EQ(grid(screen)->rowCount(), 0);
        EXPECT_EQ(grid(screen)->footerText(u"STOK_KODU"_s), u"Satır: 0"_s);
        EXPECT_EQ(grid(screen)->footerText(u"TUTAR"_s), u"0,00"_s);
        EXPECT_TRUE(pendingLineColumn(u"id"_s).isEmpty());
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 0);
}

TEST_F(EntryLinesTest, DeletingAsksFirstAndSaysSoWhenThereIsNoLine) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        click(screen, "bt_sil");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                           u"Bilgi"_s, u"Silinecek kayıt bulunamadı !"_s)});
        messages.clear();
        appendLine("3");
        messages.queueAnswer(data::MessageAnswer::No);
        click(screen, "bt_sil");
        EXPECT_EQ(grid(screen)->rowCount(), 1);
        EXPECT_EQ(pendingLineColumn(u"cast(miktar as integer)"_s), QStringList{u"3"_s});
        click(screen, "bt_iptal");
    });
}

TEST_F(EntryLinesTest, F5OpensTheStockPickerAndF10TheBarcodeReader) {
    QStringList opened;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F5);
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
    nested.show();
    nested.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&nested] { return QApplication::activeWindow() == &nested; }));
}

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

TEST_F(EntryLinesTest, BarcodesReadWithF10BecomeLinesOfTheDocument) {
    setDefaultWarehouse(depoA);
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
            cardStock = company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong();
            // Another copy of the program renames the stock meanwhile.
            executeCommitted(u"update stok set stok_adi = 'Vida 8 mm' where id = %1"_s.arg(stokId));
            return int(QDialog::Rejected);
        });
    EXPECT_EQ(cardStock, stokId);
}

} // namespace
