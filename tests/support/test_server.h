#pragma once

#include <QString>

#include <gtest/gtest.h>

namespace test {

// The Firebird server the tests may use: DEPO_TEST_SERVER names it as a connection
// prefix ("localhost/3051"), and ISC_USER/ISC_PASSWORD carry its credentials (scripts/test.sh
// starts one). Empty when no server is configured; tests that need one then skip.
QString testServer();

// `localFile` as the server opens it: "localhost/3051:/tmp/x/FIRMA.FDB". The server must
// be on this machine, since the file is one of the test's own.
QString throughServer(const QString& localFile);

// True when the suite is run again with DEPO_TEST_VIA_SERVER=1: the scratch databases are
// then created and opened through the server instead of the embedded engine.
bool databasesViaServer();

} // namespace test

// Skips the current test, with the reason, when no server is configured.
#define DEPO_REQUIRE_SERVER()                                                                      \
    do {                                                                                           \
        if (::test::testServer().isEmpty())                                                        \
            GTEST_SKIP()                                                                           \
                << "sunucu-yok: Firebird sunucusu tanımlı değil (DEPO_TEST_SERVER, ISC_USER, "  \
                   "ISC_PASSWORD); scripts/test.sh bir sunucu başlatır.";                          \
    } while (false)
