#pragma once

#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace master {

// One row of a group table as the tree needs it: its key and the key it names as parent.
struct GroupLink {
    qint64 id = 0;
    std::optional<qint64> parent; // PR_PARENT; none when empty
};

// The shape of a group tree built from the PR_PARENT column after the whole table is loaded.
// A group whose parent names no loaded group (empty, -1, 0, a key that no longer exists, or
// the group itself) stands at the top level. Groups that name each other in a ring would
// otherwise hang nowhere and vanish from the screen: the smallest key of such a ring is
// lifted to the top level, so every group is shown exactly once. Siblings are in ascending
// key order, which is the order of creation since keys come from a generator.
class GroupForest {
public:
    explicit GroupForest(const std::vector<GroupLink>& groups);

    const std::vector<qint64>& topLevel() const { return m_topLevel; }
    // The groups drawn directly under `id`, ascending; empty for a leaf or unknown key.
    const std::vector<qint64>& children(qint64 id) const;
    // The group `id` is drawn under; none for a top-level or unknown group.
    std::optional<qint64> drawnUnder(qint64 id) const;

private:
    std::vector<qint64> m_topLevel;
    std::map<qint64, std::vector<qint64>> m_children;
    std::map<qint64, qint64> m_drawnUnder;
};

} // namespace master
