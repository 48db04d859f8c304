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

    // Per stock and warehouse: the saved balance of the other documents, what this one's saved
    // lines move as they stand on screen, and what is left as all its lines receive into it
    // and issue out of it one after another.
    struct Running {
        db::Decimal saved;
        db::Decimal document;
        db::Decimal left;
    };
    std::map<std::pair<qint64, qint64>, Running> running;
    const auto counts = [](const BalanceLine& line) {
        return line.stokId != 0 && line.depoId != 0;
    };
    const auto moved = [](const BalanceLine& line) {
        return line.girisCikis == 1 ? line.miktar
                                    : (line.girisCikis == 2 ? -line.miktar : db::Decimal());
    };
    for (const std::size_t index : order) {
        const BalanceLine& line = lines[index];
        if (!counts(line))
            continue;
        const auto key = std::make_pair(line.stokId, line.depoId);
        auto found = running.find(key);
        if (found == running.end()) {
            const db::Decimal saved = savedBalance(line.stokId, line.depoId);
            found = running.emplace(key, Running{saved, db::Decimal(), saved}).first;
        }
        if (line.saved)
            found->second.document = found->second.document + moved(line);
    }
    for (const std::size_t index : order) {
        const BalanceLine& line = lines[index];
        if (!counts(line))
            continue;
        Running& pair = running.at(std::make_pair(line.stokId, line.depoId));
        figures[index].mevcut = pair.saved + pair.document;
        pair.left = pair.left + moved(line);
        if (line.girisCikis == 2 && pair.left.isNegative())
            figures[index].shortAfter = pair.left;
    }
    return figures;
}

} // namespace documents
