#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tool {

// A mistake in how the tool was called: the message is shown with a hint to --help.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The arguments of one command: positional arguments, "--name value" (or "--name=value")
// options and "--name" switches. Anything not declared is refused.
class CommandLine {
public:
    CommandLine(const QStringList& arguments, const QStringList& valueOptions,
                const QStringList& switches, const QStringList& repeatableOptions = {});

    const QStringList& positionals() const { return m_positionals; }
    bool isSet(const QString& name) const;
    QString value(const QString& name) const; // empty when not given
    // Every value of an option that may be given several times, in order.
    QStringList values(const QString& name) const { return m_repeated.value(name); }
    bool helpRequested() const { return isSet(QStringLiteral("help")); }

    // The one positional argument the command takes; refuses none or more.
    QString single(const QString& what) const;
    // A value the command cannot do without.
    QString required(const QString& name) const;
    // A whole number of at least zero.
    int count(const QString& name) const;

private:
    QStringList m_positionals;
    QHash<QString, QString> m_values;
    QHash<QString, QStringList> m_repeated;
    QSet<QString> m_switches;
};

} // namespace tool
