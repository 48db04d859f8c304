// The report-source marks and the variables "Baslangic" and "Bitis": which screen's dates
// a template gets, by the marks' order, letter case, empty dates, and what closing a screen
// takes away.
#include "reports/print/report_marks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using reports::DateFilterRegistration;
using reports::ReportSource;
using reports::reportVariable;

constexpr ReportSource allSources[] = {ReportSource::StockStatus, ReportSource::MovementList,
                                       ReportSource::DocumentList};

class ReportMarks : public ::testing::Test {
protected:
    void SetUp() override { clearMarks(); }
    void TearDown() override { clearMarks(); }
    static void clearMarks() {
        for (ReportSource source : allSources)
            reports::setMarked(source, false);
    }

    // A screen open with these two dates in its filters.
    static std::unique_ptr<DateFilterRegistration> open(ReportSource source, QDate from, QDate to) {
        return std::make_unique<DateFilterRegistration>(source,
                                                        [from, to] { return std::pair(from, to); });
    }
};

const QDate jan1(2024, 1, 1);
const QDate jan31(2024, 1, 31);
const QDate feb1(2024, 2, 1);
const QDate feb29(2024, 2, 29);
const QDate mar5(2024, 3, 5);
const QDate mar9(2024, 3, 9);

TEST_F(ReportMarks, AMarkedOpenScreenGivesItsDatesInTheShortForm) {
    for (ReportSource source : allSources) {
        reports::setMarked(source, true);
        const auto screen = open(source, jan1, feb29);
        EXPECT_EQ(reportVariable(u"Baslangic"_s), u"01.01.2024"_s);
        EXPECT_EQ(reportVariable(u"Bitis"_s), u"29.02.2024"_s);
    }
}

TEST_F(ReportMarks, NamesAreComparedWithoutRegardToCaseAndOthersHaveNoValue) {
    reports::setMarked(ReportSource::MovementList, true);
    const auto screen = open(ReportSource::MovementList, jan1, jan31);
    EXPECT_EQ(reportVariable(u"BASLANGIC"_s), u"01.01.2024"_s);
    EXPECT_EQ(reportVariable(u"baslangic"_s), u"01.01.2024"_s);
    EXPECT_EQ(reportVariable(u"bItIs"_s), u"31.01.2024"_s);
    for (const QString& other : {u"Başlangıç"_s, u"Baslangic "_s, u"Bitiş"_s, u""_s, u"Tarih"_s})
        EXPECT_EQ(reportVariable(other), std::nullopt) << other.toStdString();
}

TEST_F(ReportMarks, AnOpenScreenWithoutItsMarkGivesNothing) {
    // The movement list opened from the stock list: open, but not marked.
    const auto screen = open(ReportSource::MovementList, jan1, jan31);
    EXPECT_FALSE(reports::isMarked(ReportSource::MovementList));
    EXPECT_EQ(reportVariable(u"Baslangic"_s), std::nullopt);
    EXPECT_EQ(reportVariable(u"Bitis"_s), std::nullopt);
}

TEST_F(ReportMarks, AMarkWhoseScreenIsNotOpenGivesNothing) {
    reports::setMarked(ReportSource::DocumentList, true);
    EXPECT_EQ(reportVariable(u"Baslangic"_s), std::nullopt);
}

TEST_F(ReportMarks, TheLastMarkedScreenInTheOrderWins) {
    // Whatever order they were opened in, the order of consulting is status report,
    // movement list, document list.
    struct Case {
        bool status, movements, documents;
        std::optional<QString> baslangic;
    };
    const Case cases[] = {
        {true, false, false, u"01.01.2024"_s}, {false, true, false, u"01.02.2024"_s},
        {false, false, true, u"05.03.2024"_s}, {true, true, false, u"01.02.2024"_s},
        {true, false, true, u"05.03.2024"_s},  {false, true, true, u"05.03.2024"_s},
        {true, true, true, u"05.03.2024"_s},   {false, false, false, std::nullopt},
    };
    const auto documents = open(ReportSource::DocumentList, mar5, mar9);
    const auto movements = open(ReportSource::MovementList, feb1, feb29);
    const auto status = open(ReportSource::StockStatus, jan1, jan31);
    for (const Case& c : cases) {
        reports::setMarked(ReportSource::StockStatus, c.status);
        reports::setMarked(ReportSource::MovementList, c.movements);
        reports::setMarked(ReportSource::DocumentList, c.documents);
        EXPECT_EQ(reportVariable(u"Baslangic"_s), c.baslangic)
            << c.status << c.movements << c.documents;
    }
}

TEST_F(ReportMarks, AnEmptyDateOfTheDecidingScreenLeavesTheVariableEmpty) {
    reports::setMarked(ReportSource::StockStatus, true);
    const auto status = open(ReportSource::StockStatus, jan1, jan31);
    // Its first date only: "Bitis" stays empty, not the earlier screen's.
    reports::setMarked(ReportSource::MovementList, true);
    const auto movements = open(ReportSource::MovementList, feb1, QDate());
    EXPECT_EQ(reportVariable(u"Baslangic"_s), u"01.02.2024"_s);
    EXPECT_EQ(reportVariable(u"Bitis"_s), std::nullopt);
}

TEST_F(ReportMarks, TheScreenIsReadWhenTheVariableIsAsked) {
    QDate from = jan1;
    reports::setMarked(ReportSource::MovementList, true);
    const DateFilterRegistration screen(ReportSource::MovementList,
                                        [&from] { return std::pair(from, jan31); });
    EXPECT_EQ(reportVariable(u"Baslangic"_s), u"01.01.2024"_s);
    from = feb1; // the user changed the editor
    EXPECT_EQ(reportVariable(u"Baslangic"_s), u"01.02.2024"_s);
}

TEST_F(ReportMarks, ClosingAScreenClearsItsMarkAndItsDates) {
    reports::setMarked(ReportSource::StockStatus, true);
    const auto status = open(ReportSource::StockStatus, jan1, jan31);
    {
        // The movement list opened from the status report's movement button: not marked
        // itself, so a template printed there gets the status report's dates.
        const auto movements = open(ReportSource::MovementList, feb1, feb29);
        EXPECT_EQ(reportVariable(u"Baslangic"_s), u"01.01.2024"_s);
    }
    EXPECT_TRUE(reports::isMarked(ReportSource::StockStatus));
    EXPECT_EQ(reportVariable(u"Bitis"_s), u"31.01.2024"_s);

    reports::setMarked(ReportSource::DocumentList, true);
    auto documents = open(ReportSource::DocumentList, mar5, mar9);
    EXPECT_EQ(reportVariable(u"Bitis"_s), u"09.03.2024"_s);
    documents.reset();
    EXPECT_FALSE(reports::isMarked(ReportSource::DocumentList));
    EXPECT_EQ(reportVariable(u"Bitis"_s), u"31.01.2024"_s);
    // Opened again, this time not from the menu: the earlier mark does not come back.
    documents = open(ReportSource::DocumentList, mar5, mar9);
    EXPECT_EQ(reportVariable(u"Bitis"_s), u"31.01.2024"_s);
}

} // namespace
