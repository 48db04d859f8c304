#pragma once

#include <QString>
#include <QTemporaryDir>

namespace test {

// A folder of one's own for a test, removed with everything in it when it goes.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Fresh copies of the empty databases. Each template is built from its script once per
// test process and then only copied, which is much faster than running the script for
// every test. The copy is written to `target` (which must not exist) and its path
// returned.
QString copyOfCompanyDatabase(const QString& target);
QString copyOfMasterDatabase(const QString& target);

} // namespace test
