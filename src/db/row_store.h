#pragma once

#include "db/huge_page_memory.h"

#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

namespace db {

class Statement;

// One row of a dataset: as fetched, packed by its statement (Statement::pack) and decoded
// only when looked at; once it is written, refreshed or edited, as its values.
struct DatasetRow {
    const char* raw = nullptr;    // as fetched, in the store's blocks
    std::vector<QVariant> values; // filled once the row is written or refreshed
};

// The rows of a dataset. Fetched rows are kept as the server wrote them, packed into large
// blocks: a list of millions of rows costs no allocation per row.
class RowStore {
public:
    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    DatasetRow& operator[](std::size_t row) { return m_rows[row]; }
    const DatasetRow& operator[](std::size_t row) const { return m_rows[row]; }

    // Packs `buffer`, a row as `statement` fetched it, into the store's blocks; the packed
    // row lives as long as the store is not cleared.
    const char* keep(const Statement& statement, const char* buffer);
    void append(DatasetRow row) { m_rows.push_back(std::move(row)); }
    void append(std::vector<DatasetRow>&& rows);
    void insert(std::size_t position, DatasetRow row);
    void erase(std::size_t position);
    void clear();

private:
    struct FreeBlock {
        std::size_t size;
        void operator()(char* block) const noexcept { freeRowMemory(block, size); }
    };
    std::vector<DatasetRow, RowAllocator<DatasetRow>> m_rows;
    std::vector<std::unique_ptr<char[], FreeBlock>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_free = 0;
};

} // namespace db
