#pragma once

namespace data {

// A question whose Yes has to be chosen on purpose (saving a document that breaks one of the
// company's rules): while a guard lives, the questions shown have No as their default button,
// so that a careless Enter does not go on. The message box sink asks questionDefaultsToNo().
// One user-interface thread: the guard is not meant to be shared between threads.
class NoByDefault {
public:
    NoByDefault();
    ~NoByDefault();
    NoByDefault(const NoByDefault&) = delete;
    NoByDefault& operator=(const NoByDefault&) = delete;
};

bool questionDefaultsToNo();

} // namespace data
