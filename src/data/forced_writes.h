#pragma once

#include <QString>

namespace data {

// Firebird's "forced writes": every page is written through to the disk at once. Safe for
// daily work, but it makes writing millions of rows several times slower, because pages
// leave the cache one synchronous write at a time. Bulk loads switch it off for their
// duration with this guard, which switches it back on when it goes (also after a failure)
// if it was on before. A process killed in between leaves the database with asynchronous
// writes; restoreForcedWrites() puts them back on the next time the program or the tool
// opens that database.
// Only where this process holds no other attachment to the database: the engine switches
// the mode by reopening the file, which fails now and then under an open attachment and
// leaves that attachment unable to write.
class ForcedWritesOff {
public:
    explicit ForcedWritesOff(const QString& databasePath);
    ~ForcedWritesOff();
    ForcedWritesOff(const ForcedWritesOff&) = delete;
    ForcedWritesOff& operator=(const ForcedWritesOff&) = delete;

    // Switches forced writes back on now, reporting a failure (the destructor cannot).
    void restore();

private:
    QString m_path;
    bool m_restore = false;
};

// Switches forced writes back on for a database an interrupted bulk load left without
// them; a database this process has switched off itself (a load running now) is left
// alone. Called before every connection of the program and the tool opens a database.
void restoreForcedWrites(const QString& databasePath);

} // namespace data
