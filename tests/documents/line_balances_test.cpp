// The figures of the balance column worked out from the lines and the saved balances.
#include "line_fixture.h"

#include "documents/line_balances.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using documents::BalanceLine;
using linetest::dec;

// Stock and warehouse ids used only as lookup keys. They are distinct and nonzero because a 0
// stock or warehouse means the line has none.
constexpr qint64 vida = 1;
constexpr qint64 somun = 2;
constexpr qint64 merkez = 10;
constexpr qint64 sube = 20;

// One table case: the lines handed to lineBalances in row order and, per row, the expected shown
// figure and shortfall.
struct Case {
    std::string name;
    std::vector<BalanceLine> lines;
    // Per line: the figure shown ("" for none) and what is left after a marked line
    // ("" for an unmarked one).
    std::vector<std::pair<std::string, std::string>> expected;
};

// Builds an unsaved line: id, stock, warehouse, direction (1 receipt, 2 issue) and quantity.
BalanceLine line(qint64 id, qint64 stok, qint64 depo, int direction, const char* miktar) {
    return {id, stok, depo, direction, dec(miktar)};
}

// A line of a reopened document that is saved (as it now stands on screen).
BalanceLine savedLine(qint64 id, qint64 stok, qint64 depo, int direction, const char* miktar) {
    return {id, stok, depo, direction, dec(miktar), true};
}

TEST(LineBalances, MarkIssuesThatTakeTheBalanceBelowZeroCountingEarlierLines) {
    // Saved balances without this document: 5 screws and no nuts in Merkez, 2 in Şube.
    const std::map<std::pair<qint64, qint64>, db::Decimal> saved{
        {{vida, merkez}, dec("5")}, {{vida, sube}, dec("2")}, {{somun, merkez}, dec("0")}};
    // Worked examples: "one line too many" shows 5 on both rows, and the second issue leaves 5 − 3
    // − 3 = −1. In "order of entry", id 3 is counted first (5 − 2 = 3), so id 7 leaves −1. A saved
    // receipt of 81 shows 5 + 81 = 86. Saved lines give 5 − 2 + 0.5 = 3.5 on every row.
    const std::vector<Case> cases{
        {"within the balance", {line(1, vida, merkez, 2, "5")}, {{"5", ""}}},
        {"one line too many",
         {line(1, vida, merkez, 2, "3"), line(2, vida, merkez, 2, "3")},
         {{"5", ""}, {"5", "-1"}}},
        {"a receipt is never marked", {line(1, somun, merkez, 1, "-4")}, {{"0", ""}}},
        {"a receipt in the document makes room",
         {line(1, somun, merkez, 1, "2"), line(2, somun, merkez, 2, "2")},
         {{"0", ""}, {"0", ""}}},
        {"each warehouse on its own",
         {line(1, vida, merkez, 2, "4"), line(2, vida, sube, 2, "3")},
         {{"5", ""}, {"2", "-1"}}},
        {"each stock on its own",
         {line(1, vida, merkez, 2, "1"), line(2, somun, merkez, 2, "0.5")},
         {{"5", ""}, {"0", "-0.5"}}},
        {"counted in the order of entry, not of the rows",
         {line(7, vida, merkez, 2, "4"), line(3, vida, merkez, 2, "2")},
         {{"5", "-1"}, {"5", ""}}},
        {"a line without stock or warehouse shows nothing",
         {line(1, 0, merkez, 2, "9"), line(2, vida, 0, 2, "9"), line(3, vida, merkez, 2, "5")},
         {{"", ""}, {"", ""}, {"5", ""}}},
        {"an unknown stock has nothing", {line(1, 99, merkez, 2, "1")}, {{"0", "-1"}}},
        {"a reopened receipt shows what the warehouse holds with it",
         {savedLine(1, vida, merkez, 1, "81")},
         {{"86", ""}}},
        {"a saved line counts in every line's figure, a new one in none",
         {savedLine(1, vida, merkez, 2, "2"), line(2, vida, merkez, 2, "1"),
          savedLine(3, vida, merkez, 1, "0.5")},
         {{"3.5", ""}, {"3.5", ""}, {"3.5", ""}}},
        {"a saved issue beyond the balance is marked",
         {savedLine(1, somun, merkez, 2, "1")},
         {{"-1", "-1"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::map<std::pair<qint64, qint64>, int> asked;
        // The lookup returns saved balances that leave this document out, and it counts each call
        // per stock and warehouse pair.
        const auto figures = documents::lineBalances(each.lines, [&](qint64 stok, qint64 depo) {
            ++asked[{stok, depo}];
            const auto found = saved.find({stok, depo});
            // A missing pair returns a default Decimal. "an unknown stock has nothing" expects it
            // to read as 0, so one issue is marked −1.
            return found == saved.end() ? db::Decimal() : found->second;
        });
        ASSERT_EQ(figures.size(), each.expected.size());
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& [mevcut, shortAfter] = each.expected[i];
            // Presence is compared first; the value is compared only when both sides have one, so
            // an empty optional is never dereferenced.
            EXPECT_EQ(figures[i].mevcut.has_value(), !mevcut.empty());
            if (figures[i].mevcut && !mevcut.empty()) {
                EXPECT_EQ(*figures[i].mevcut, dec(mevcut.c_str()));
            }
            EXPECT_EQ(figures[i].shortAfter.has_value(), !shortAfter.empty());
            if (figures[i].shortAfter && !shortAfter.empty()) {
                EXPECT_EQ(*figures[i].shortAfter, dec(shortAfter.c_str()));
            }
        }
        // Each pair that was asked for must be asked exactly once, so lineBalances has to look a
        // balance up once per pair, not once per line.
        for (const auto& [pair, times] : asked)
            EXPECT_EQ(times, 1) << "stock " << pair.first << " in " << pair.second;
    }
}

} // namespace
