#pragma once

#include <QString>

#include <stdexcept>

namespace reports {

// A failure of the report engine with a Turkish message for the user: a template file that
// cannot be read, an expression that does not parse, a dataset or field a template names
// but nobody bound. The screens show message() as it stands.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace reports
