/*
 * Keeps one registered dataset per OpenList in a file-wide array, initially all null;
 * registrations nest like a stack.
 */
#include "data/open_lists.h"

#include "db/dataset.h"

#include <array>

namespace data {

namespace {

std::array<db::Dataset*, 3> registered{};

db::Dataset*& slot(OpenList which) {
    return registered.at(static_cast<std::size_t>(which));
}

} // namespace

OpenListRegistration::OpenListRegistration(OpenList which, db::Dataset& list)
    : m_which(which)
    , m_previous(slot(which)) {
    slot(which) = &list;
}

// Restores the dataset this registration replaced, so registrations of one list must end in
// reverse order of creation.
OpenListRegistration::~OpenListRegistration() {
    slot(m_which) = m_previous;
}

void rereadOpenList(OpenList which) {
    db::Dataset* list = slot(which);
    if (list != nullptr && list->isOpen())
        list->fullRefresh();
}

} // namespace data
