#pragma once

namespace db {
class Dataset;
}

namespace data {

// The list screens that a card or a document re-reads after it was saved, so that the
// list behind it shows the saved state without another search. A list screen registers its
// result dataset for as long as it is open; the saving screen asks for a re-read, which
// happens only while the registered list is open (a list not yet searched stays closed).
enum class OpenList { StockList, AccountList, DocumentList };

class OpenListRegistration {
public:
    OpenListRegistration(OpenList which, db::Dataset& list);
    ~OpenListRegistration();
    OpenListRegistration(const OpenListRegistration&) = delete;
    OpenListRegistration& operator=(const OpenListRegistration&) = delete;

private:
    OpenList m_which;
    db::Dataset* m_previous;
};

// Re-reads the registered list in full, back on the same row, when one is open.
void rereadOpenList(OpenList which);

} // namespace data
