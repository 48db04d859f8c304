#include "documents/line_balances.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace documents {

std::vector<LineBalance> lineBalances(const std::vector<BalanceLine>& lines,
                                      const SavedBalance& savedBalance) {
    std::vector<LineBalance> figures(lines.size());
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&lines](std::size_t a, std::size_t b) { return lines[a].id < lines[b].id; });

    // Per stock and warehouse: the saved balance, then what is left as the document's lines
    // receive into it and issue out of it one after another.
    std::map<std::pair<qint64, qint64>, std::pair<db::Decimal, db::Decimal>> running;
    for (const std::size_t index : order) {
        const BalanceLine& line = lines[index];
        if (line.stokId == 0 || line.depoId == 0)
            continue;
        const auto key = std::make_pair(line.stokId, line.depoId);
        auto found = running.find(key);
        if (found == running.end()) {
            const db::Decimal saved = savedBalance(line.stokId, line.depoId);
            found = running.emplace(key, std::make_pair(saved, saved)).first;
        }
        auto& [saved, left] = found->second;
        figures[index].mevcut = saved;
        if (line.girisCikis == 1) {
            left = left + line.miktar;
        } else if (line.girisCikis == 2) {
            left = left - line.miktar;
            if (left.isNegative())
                figures[index].shortAfter = left;
        }
    }
    return figures;
}

} // namespace documents
