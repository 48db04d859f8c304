#include "support/test_server.h"

#include <QtGlobal>

namespace test {

QString testServer() {
    return qEnvironmentVariable("DEPO_TEST_SERVER");
}

QString throughServer(const QString& localFile) {
    return testServer() + u':' + localFile;
}

bool databasesViaServer() {
    return qEnvironmentVariable("DEPO_TEST_VIA_SERVER") == u"1" && !testServer().isEmpty();
}

} // namespace test

namespace {

// The server variant of a suite (DEPO_TEST_VIA_SERVER=1) skips every test, with the reason,
// when no server is configured, rather than running the embedded tests a second time.
class ServerVariantEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariable("DEPO_TEST_VIA_SERVER") == u"1" && test::testServer().isEmpty())
            GTEST_SKIP()
                << "sunucu-yok: Firebird sunucusu tanımlı değil (DEPO_TEST_SERVER, ISC_USER, "
                   "ISC_PASSWORD); scripts/test.sh bir sunucu başlatır.";
    }
};

// gtest owns the environment once added.
[[maybe_unused]] ::testing::Environment* const serverVariantEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerVariantEnvironment);

} // namespace
