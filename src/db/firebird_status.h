#pragma once

#include <firebird/Interface.h>

#include <QString>

namespace db::detail {

// A Firebird status vector for one call sequence. check() turns a failure into db::Error
// with the server's formatted message and its status codes.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* get() { return &m_wrapper; }
    bool failed() const;
    void check();
    [[noreturn]] void raise();

private:
    Firebird::IStatus* m_raw;
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace db::detail
