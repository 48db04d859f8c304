#include "master/group_forest.h"

#include <algorithm>
#include <set>

namespace master {

GroupForest::GroupForest(const std::vector<GroupLink>& groups) {
    std::map<qint64, std::optional<qint64>> parentOf;
    for (const GroupLink& group : groups)
        parentOf[group.id] = group.parent;

    // Candidate edges: every group under an existing group other than itself.
    std::map<qint64, std::vector<qint64>> candidates;
    std::vector<qint64> roots;
    for (const auto& [id, parent] : parentOf) { // ascending keys
        if (parent && *parent != id && parentOf.contains(*parent))
            candidates[*parent].push_back(id);
        else
            roots.push_back(id);
    }

    std::set<qint64> reached;
    const auto hang = [&](qint64 root) {
        std::vector<qint64> pending{root};
        reached.insert(root);
        while (!pending.empty()) {
            const qint64 id = pending.back();
            pending.pop_back();
            const auto found = candidates.find(id);
            if (found == candidates.end())
                continue;
            for (const qint64 child : found->second) {
                if (!reached.insert(child).second)
                    continue;
                m_children[id].push_back(child);
                m_drawnUnder[child] = id;
                pending.push_back(child);
            }
        }
    };
    for (const qint64 root : roots) {
        m_topLevel.push_back(root);
        hang(root);
    }
    // What is left hangs in a ring or below one. Following the parents from such a group
    // comes round to the ring; its smallest key is lifted to the top level and the others
    // hang below it as they name each other.
    for (const auto& [id, parent] : parentOf) {
        if (reached.contains(id))
            continue;
        std::vector<qint64> path;
        qint64 current = id;
        while (std::find(path.begin(), path.end(), current) == path.end()) {
            path.push_back(current);
            current = *parentOf.at(current); // unreached: its parent exists
        }
        const auto ring = std::find(path.begin(), path.end(), current);
        const qint64 lifted = *std::min_element(ring, path.end());
        m_topLevel.push_back(lifted);
        hang(lifted);
    }
    std::sort(m_topLevel.begin(), m_topLevel.end());
    for (auto& [id, children] : m_children)
        std::sort(children.begin(), children.end());
}

const std::vector<qint64>& GroupForest::children(qint64 id) const {
    static const std::vector<qint64> none;
    const auto found = m_children.find(id);
    return found == m_children.end() ? none : found->second;
}

std::optional<qint64> GroupForest::drawnUnder(qint64 id) const {
    const auto found = m_drawnUnder.find(id);
    if (found == m_drawnUnder.end())
        return std::nullopt;
    return found->second;
}

} // namespace master
