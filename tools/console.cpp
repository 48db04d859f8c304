/*
 * Writes UTF-8 text to standard output or standard error, flushing after each write, and reads one
 * line from standard input. On Unix terminals the EchoOff guard turns echo off while the line is
 * read and restores the saved terminal settings when it goes out of scope.
 */
#include "console.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace tool {

namespace {

#ifdef Q_OS_UNIX
// Turns terminal echo off for its lifetime.
class EchoOff {
public:
    EchoOff() {
        // The guard is active only when standard input is a terminal and its settings could be
        // read; otherwise nothing is changed and the destructor does nothing.
        m_active = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        // Only ECHO is cleared, so line editing and Enter still work; TCSAFLUSH discards any input
        // already typed but not yet read.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (m_active)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    bool active() const { return m_active; }

private:
    termios m_saved{};
    bool m_active = false;
};
#endif

} // namespace

void printOut(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    // Each write is flushed so that text on the two streams keeps its order when both go to the
    // same terminal.
    std::fflush(stdout);
}

void printError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

bool readSecretLine(const QString& prompt, QString& line) {
#ifdef Q_OS_UNIX
    EchoOff echoOff;
    // On Unix the prompt appears only on a terminal, so a password piped in, as in the help
    // example, produces no prompt; on other systems it is always shown.
    if (echoOff.active())
        printError(prompt);
#else
    printError(prompt);
#endif
    std::string raw;
    const bool got = static_cast<bool>(std::getline(std::cin, raw));
#ifdef Q_OS_UNIX
    // Enter was not echoed, so a newline is written to move the cursor past the hidden input.
    if (echoOff.active())
        printError(QStringLiteral("\n"));
#endif
    if (!got)
        return false;
    // A Windows line end leaves a trailing '\r' after getline; it is removed so it does not become
    // part of the password.
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    line = QString::fromStdString(raw);
    return true;
}

} // namespace tool
