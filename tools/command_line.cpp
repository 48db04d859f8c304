/*
 * Parses one command's argument list in a single pass into positionals, single-value options,
 * repeatable options and switches, and throws UsageError for any "--" name the command did not
 * declare. The accessors only read the stored containers. single, required and count add checks on
 * top of the parsed values and throw UsageError when the command's expectations are not met.
 */
#include "command_line.h"

namespace tool {

CommandLine::CommandLine(const QStringList& arguments, const QStringList& valueOptions,
                         const QStringList& switches, const QStringList& repeatableOptions) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The help forms are recognised before any option checks, so they work even for a command
        // that declares no options; they are stored as the "help" switch.
        if (argument == u"-h" || argument == u"--help" || argument == u"--yardim") {
            m_switches.insert(QStringLiteral("help"));
            continue;
        }
        // A lone "--" and anything not starting with "--" (a short form such as "-x" too) is kept
        // as a positional; "--" does not end option parsing.
        if (!argument.startsWith(u"--") || argument == u"--") {
            m_positionals << argument;
            continue;
        }
        QString name = argument.mid(2);
        QString value;
        // The split is at the first '=': "--ad=a=b" gives name "ad" and value "a=b", and "--ad="
        // gives an empty value.
        const qsizetype equals = name.indexOf(u'=');
        const bool inlineValue = equals >= 0;
        if (inlineValue) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        // Repeatable options are checked before value options, so a name declared in both lists is
        // treated as repeatable.
        if (repeatableOptions.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= arguments.size())
                    throw UsageError(QStringLiteral("--%1 seçeneği bir değer ister.").arg(name));
                // Without an inline value the next argument is always consumed as the value, even
                // when it starts with "--".
                value = arguments.at(++i);
            }
            m_repeated[name].append(value);
        } else if (valueOptions.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= arguments.size())
                    throw UsageError(QStringLiteral("--%1 seçeneği bir değer ister.").arg(name));
                value = arguments.at(++i);
            }
            if (m_values.contains(name))
                throw UsageError(QStringLiteral("--%1 seçeneği birden fazla verilmiş.").arg(name));
            m_values.insert(name, value);
        } else if (switches.contains(name) && !inlineValue) {
            m_switches.insert(name);
        } else {
            throw UsageError(QStringLiteral("Bilinmeyen seçenek: %1").arg(argument));
        }
    }
}

bool CommandLine::isSet(const QString& name) const {
    return m_switches.contains(name) || m_values.contains(name) || m_repeated.contains(name);
}

QString CommandLine::value(const QString& name) const {
    return m_values.value(name);
}

QString CommandLine::single(const QString& what) const {
    if (m_positionals.isEmpty())
        throw UsageError(QStringLiteral("%1 verilmedi.").arg(what));
    if (m_positionals.size() > 1)
        throw UsageError(QStringLiteral("Fazla argüman: %1").arg(m_positionals.at(1)));
    return m_positionals.first();
}

QString CommandLine::required(const QString& name) const {
    // A value of only spaces counts as missing, but a non-blank value is returned untrimmed.
    const QString result = value(name);
    if (result.trimmed().isEmpty())
        throw UsageError(QStringLiteral("--%1 seçeneği gerekli.").arg(name));
    return result;
}

int CommandLine::count(const QString& name) const {
    bool ok = false;
    // For example "--stok 12" gives 12, while "--stok -1" or "--stok abc" is refused; a missing
    // option already fails inside required.
    const int result = required(name).toInt(&ok);
    if (!ok || result < 0)
        throw UsageError(QStringLiteral("--%1 sıfır ya da daha büyük bir tam sayı olmalı: %2")
                             .arg(name, value(name)));
    return result;
}

} // namespace tool
