#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::BandKind;

namespace {

// A picture kept in a blob field (as the stock card keeps its picture) and a check box
// bound to a flag, drawn onto a page picture.
TEST(PictureAndCheckBoxTest, BlobPictureAndTickedBoxAreDrawn) {
    test::ScratchDatabase db;
    db.run(u"create table kart (id integer not null primary key, resim blob sub_type 0, "
           u"aktif integer)"_s);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    {
        db::Transaction t(db.connection());
        db::execute(t, u"insert into kart values (1, :resim, 1)"_s, {{u"resim"_s, png}});
        db::execute(t, u"insert into kart values (2, null, 0)"_s);
        t.commit();
    }
    db::Transaction read(db.connection());
    db::Dataset rows(read);
    rows.setSelectSql(u"select * from kart order by id"_s);
    rows.open();

    reports::ReportTemplate report;
    reports::ReportObject picture;
    picture.kind = reports::ObjectKind::Picture;
    picture.name = u"Resim"_s;
    picture.box = QRectF(10, 0, 20, 20);
    picture.text = u"[Fr_Rapor_Ust.\"RESIM\"]"_s;
    reports::ReportObject box;
    box.kind = reports::ObjectKind::CheckBox;
    box.name = u"Aktif"_s;
    box.box = QRectF(40, 5, 10, 10);
    box.text = u"[Fr_Rapor_Ust.\"AKTIF\" = 1]"_s;
    box.frame.width = 0.5;
    report.bands.push_back(test::band(BandKind::MasterData, 25, u"Fr_Rapor_Ust"_s, {picture, box}));

    reports::DatasetRowReader reader(rows);
    reports::ReportRunner runner;
    runner.bind(u"Fr_Rapor_Ust"_s, &reader);
    const auto model = runner.run(std::make_shared<reports::ReportTemplate>(report));
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].items[1].checked);
    EXPECT_FALSE(model.pages[0].items[3].checked);
    EXPECT_TRUE(model.pages[0].items[2].picture.isNull());

    const double dpi = 100;
    const QImage page = reports::renderPage(model, 0, dpi);
    auto at = [&](double xMm, double yMm) {
        return page.pixelColor(int(xMm / 25.4 * dpi), int(yMm / 25.4 * dpi));
    };
    // page margins are 10 mm: the first row's picture is red in its middle
    EXPECT_EQ(at(10 + 20, 10 + 10), QColor(Qt::red));
    // the second row has no picture
    EXPECT_EQ(at(10 + 20, 35 + 10), QColor(Qt::white));
    // the ticked box has ink inside, near its centre-bottom; the empty one has none
    auto inkInside = [&](double top) {
        int dark = 0;
        for (double x = 52; x < 58; x += 0.2)
            for (double y = top + 2; y < top + 8; y += 0.2)
                if (at(x, y).lightness() < 128)
                    ++dark;
        return dark;
    };
    EXPECT_GT(inkInside(15), 10);
    EXPECT_EQ(inkInside(40), 0);
}

} // namespace
