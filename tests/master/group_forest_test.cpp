// How a group table becomes a tree: parents that name no loaded group put a group at the
// top level, siblings follow their keys, and groups naming each other in a ring are still
// shown, each once.
#include "master/group_forest.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using master::GroupForest;
using master::GroupLink;

// The forest as text: "1(2(4),3),5" - children in parentheses after their parent.
QString shape(const GroupForest& forest) {
    const auto describe = [&](const auto& self, qint64 id) -> QString {
        QString text = QString::number(id);
        QStringList children;
        for (const qint64 child : forest.children(id))
            children.append(self(self, child));
        if (!children.isEmpty())
            text += u'(' + children.join(u',') + u')';
        return text;
    };
    QStringList top;
    for (const qint64 id : forest.topLevel())
        top.append(describe(describe, id));
    return top.join(u',');
}

struct ForestCase {
    const char* name;
    std::vector<GroupLink> groups;
    const char* expected;
};

void PrintTo(const ForestCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupForestTest : public ::testing::TestWithParam<ForestCase> {};

TEST_P(GroupForestTest, PlacesEveryGroupOnce) {
    const GroupForest forest(GetParam().groups);
    EXPECT_EQ(shape(forest), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupForestTest,
    ::testing::Values(
        ForestCase{"empty", {}, ""}, ForestCase{"rootValueMinusOne", {{1, -1}, {2, -1}}, "1,2"},
        ForestCase{"emptyZeroMissingAndVanishedParents",
                   {{1, std::nullopt}, {2, 0}, {3, 77}, {4, -1}},
                   "1,2,3,4"},
        ForestCase{"nestedToAnyDepth", {{1, -1}, {2, 1}, {3, 2}, {4, 3}}, "1(2(3(4)))"},
        // Rows come unordered from the select; siblings still follow their keys.
        ForestCase{"siblingsByKey", {{9, 1}, {1, -1}, {4, 1}, {7, 1}, {3, -1}}, "1(4,7,9),3"},
        ForestCase{"childListedBeforeItsParent", {{5, 8}, {8, -1}}, "8(5)"},
        ForestCase{"groupNamingItself", {{1, 1}, {2, 1}}, "1(2)"},
        // A ring would hang nowhere: its smallest key is lifted, a group below it stays
        // below it.
        ForestCase{"ringOfTwo", {{5, 6}, {6, 5}, {2, 5}}, "5(2,6)"},
        ForestCase{
            "ringBesideATree", {{1, -1}, {2, 1}, {10, 12}, {11, 10}, {12, 11}}, "1(2),10(11(12))"}),
    [](const ::testing::TestParamInfo<ForestCase>& info) { return info.param.name; });

TEST(GroupForestTest, TellsWhereAGroupIsDrawn) {
    const GroupForest forest({{1, -1}, {2, 1}, {3, 404}});
    EXPECT_EQ(forest.drawnUnder(2), std::optional<qint64>(1));
    EXPECT_EQ(forest.drawnUnder(1), std::nullopt);
    EXPECT_EQ(forest.drawnUnder(3), std::nullopt);
    EXPECT_TRUE(forest.children(3).empty());
    EXPECT_TRUE(forest.children(12345).empty());
}

} // namespace
