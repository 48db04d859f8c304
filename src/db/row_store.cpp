/*
 * Keeps a dataset's rows, with fetched rows packed one after another into large blocks from a
 * moving pointer; the row list itself uses huge-page memory. Packed rows never move and are freed
 * all together by clear().
 */
#include "db/row_store.h"

#include "db/statement.h"

#include <algorithm>
#include <iterator>

namespace db {

namespace {

constexpr std::size_t blockSize = std::size_t{8} << 20; // four huge pages

} // namespace

const char* RowStore::keep(const Statement& statement, const char* buffer) {
    const std::size_t limit = statement.keptSizeLimit();
    // A new block starts when the statement's largest packed row might not fit in what is left.
    // For example, with 100 bytes free and a limit of 300, a fresh 8 MiB block begins and the 100
    // bytes stay unused.
    if (limit > m_free) {
        const std::size_t block = std::max(limit, blockSize);
        m_blocks.emplace_back(static_cast<char*>(allocateRowMemory(block)), FreeBlock{block});
        m_next = m_blocks.back().get();
        m_free = block;
    }
    char* kept = m_next;
    const std::size_t size = statement.keep(buffer, kept);
    m_next += size;
    m_free -= size;
    return kept;
}

void RowStore::append(std::vector<DatasetRow>&& rows) {
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
}

void RowStore::insert(std::size_t position, DatasetRow row) {
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
}

void RowStore::erase(std::size_t position) {
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(position));
}

void RowStore::clear() {
    m_rows.clear();
    // The blocks go only with the rows, since every raw pointer points into them.
    m_blocks.clear();
    m_next = nullptr;
    m_free = 0;
}

} // namespace db
