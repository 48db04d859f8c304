// The shipped label templates printed through the template screen over a real label
// queue: each page, written as a PNG by the preview's own export, is cut into its labels
// and every label read back with zbarimg. Each queued barcode comes out as many times as
// its copies (none for 0 or no copies), a code that is no EAN-13 as Code 128, the texts
// in the company's money format, and the roll gives one label a page.
#include "template_fixture.h"

#include "data/ean13_check_digit.h"
#include "reports/print/report_preview.h"
#include "reports/render/output_readers.h"
#include "reports/templates/tfrm_sablon.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QImage>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace templatetest {
namespace {

struct Sheet {
    int row; // in the template list
    const char* file;
    int labelsPerPage;
};

void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.file;
}

const QString tea = data::withEan13CheckDigit(u"869000000001");
const QString sugar = data::withEan13CheckDigit(u"869000000002");
const QString salt = data::withEan13CheckDigit(u"869000000003");
const QString oil = data::withEan13CheckDigit(u"869000000004");

class ShippedLabelsTest : public TemplateFixture, public ::testing::WithParamInterface<Sheet> {
protected:
    // The template's preview over the queue, through "Yazdır" of the template screen.
    reports::PageModel printed() {
        registerShippedTemplates();
        openScreen();
        screen->findChild<ui::DataGrid*>(u"cxGrid1"_s)->focusCell(GetParam().row, u"ACIKLAMA"_s);
        reports::PageModel model;
        ui::ScopedModalHandler preview([&](QDialog& dialog) {
            auto* shown = qobject_cast<reports::ReportPreview*>(&dialog);
            EXPECT_NE(shown, nullptr);
            if (!shown)
                return int(QDialog::Rejected);
            // The preview lays the pages out as it shows them; these checks read them all.
            EXPECT_TRUE(shown->completeLayout());
            model = shown->model();
            shown->show();
            QTest::qWait(20);
            if (!screenshotName.isEmpty())
                mastertest::saveScreenshot(*shown, screenshotName);
            const QString png = program.filePath(u"etiket.png"_s);
            shown->exportPng(png);
            pagePngs.clear();
            for (int page = 0; page < shown->pageCount(); ++page) {
                pagePngs << (shown->pageCount() == 1
                                 ? png
                                 : program.filePath(u"etiket-%1.png"_s.arg(page + 1)));
            }
            return int(QDialog::Accepted);
        });
        click(*screen, "btnYazdir");
        return model;
    }

    // The barcodes of every label of a page: each label's barcode cut out of the page's
    // PNG and read on its own, so a code printed twice is read twice.
    QStringList decodedLabels(const reports::PageModel& model, int page) {
        const QImage image(pagePngs.value(page));
        EXPECT_FALSE(image.isNull()) << pagePngs.value(page).toStdString();
        const double pixelsPerMm = image.width() / model.page.width;
        QStringList decoded;
        for (const reports::PageItem& item : model.pages[std::size_t(page)].items) {
            if (item.object->kind != reports::ObjectKind::Barcode)
                continue;
            const QRectF box = item.box.adjusted(-3, -1, 3, 1);
            const QRect pixels(
                QPointF(box.left() * pixelsPerMm, box.top() * pixelsPerMm).toPoint(),
                QPointF(box.right() * pixelsPerMm, box.bottom() * pixelsPerMm).toPoint());
            const QStringList found = test::decodeBarcodes(image.copy(pixels));
            EXPECT_EQ(found.size(), 1) << item.text.toStdString();
            decoded << found;
        }
        return decoded;
    }

    static QStringList texts(const reports::PageModel& model, const QString& objectName) {
        QStringList result;
        for (const reports::Page& page : model.pages) {
            for (const reports::PageItem& item : page.items) {
                if (item.object->name == objectName)
                    result << item.text.trimmed();
            }
        }
        return result;
    }

    QStringList pagePngs;
    QString screenshotName;
};

TEST_P(ShippedLabelsTest, EveryQueuedBarcodeReadsBackAsOftenAsItsCopies) {
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, tea, u"12.5"_s);
    addCard(2, u"STK-2"_s, u"Şeker 1 kg"_s, sugar, u"30"_s);
    addCard(3, u"ÖZEL-42"_s, u"Dökme Pirinç"_s, u"STK-0042/a"_s, u"1234.5"_s);
    addCard(4, u"STK-4"_s, u"Tuz"_s, salt, u"5"_s);
    addCard(5, u"STK-5"_s, u"Mercimek"_s, u"869000000005"_s, u"40"_s); // 12 digits
    addCard(6, u"STK-6"_s, u"Ayçiçek Yağı 1 L"_s, oil, u"99.9"_s);
    queue(1, 1, 3, u"Raf A"_s);
    queue(2, 2, 0); // no labels
    queue(3, 3, 2);
    queue(4, 4, QVariant()); // no copies given
    queue(5, 5, 1);
    queue(6, 6, 1);
    queue(7, 1, 1); // the same card queued twice

    screenshotName =
        u"etiket_onizleme_"_s + QString::fromLatin1(GetParam().file).section(u'.', 0, 0);
    const reports::PageModel model = printed();
    ASSERT_FALSE(model.pages.empty());
    const int labels = 3 + 2 + 1 + 1 + 1;
    EXPECT_EQ(int(model.pages.size()),
              (labels + GetParam().labelsPerPage - 1) / GetParam().labelsPerPage);
    QStringList decoded;
    for (int page = 0; page < int(model.pages.size()); ++page) {
        const QStringList onPage = decodedLabels(model, page);
        EXPECT_EQ(onPage.size(), std::min(GetParam().labelsPerPage, labels - int(decoded.size())));
        decoded << onPage;
    }
    decoded.sort();
    QStringList expected{u"CODE-128:869000000005"_s, u"CODE-128:STK-0042/a"_s,
                         u"CODE-128:STK-0042/a"_s, u"EAN-13:"_s + oil};
    for (int i = 0; i < 4; ++i)
        expected << u"EAN-13:"_s + tea;
    expected.sort();
    EXPECT_EQ(decoded, expected);

    const QStringList prices = texts(model, u"Fiyat"_s);
    EXPECT_EQ(prices.count(u"1.234,50 TL"_s), 2);
    EXPECT_EQ(prices.count(u"12,50 TL"_s), 4);
    EXPECT_EQ(texts(model, u"StokKodu"_s).count(u"ÖZEL-42"_s), 2);
    EXPECT_EQ(texts(model, u"StokAdi"_s).count(u"Ayçiçek Yağı 1 L"_s), 1);
    EXPECT_FALSE(texts(model, u"StokAdi"_s).contains(u"Şeker 1 kg"_s));
    EXPECT_TRUE(texts(model, u"OzelAlan"_s).join(u' ').contains(u"Raf A"_s));
}

TEST_P(ShippedLabelsTest, AFullSheetThenTheNextPage) {
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, tea, u"12.5"_s);
    queue(1, 1, GetParam().labelsPerPage + 1);
    const reports::PageModel model = printed();
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(decodedLabels(model, 0), QStringList(GetParam().labelsPerPage, u"EAN-13:"_s + tea));
    EXPECT_EQ(decodedLabels(model, 1), QStringList{u"EAN-13:"_s + tea});
    // every label lies inside the page
    for (const reports::PageItem& item : model.pages[0].items) {
        EXPECT_LE(item.box.bottom(), model.page.height + 1e-9) << item.object->name.toStdString();
        EXPECT_LE(item.box.right(), model.page.width + 1e-9) << item.object->name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedLabelsTest,
    ::testing::Values(Sheet{0, "Etiket_3x8_70x37.dsr", 24}, Sheet{1, "Etiket_2x7_99x38.dsr", 14},
                      Sheet{2, "Etiket_Rulo_50x30.dsr", 1}),
    [](const ::testing::TestParamInfo<Sheet>& info) {
        return std::string(QString::fromLatin1(info.param.file).section(u'.', 0, 0).toLatin1());
    });

} // namespace
} // namespace templatetest
