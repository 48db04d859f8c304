/*
 * Tests data::hashPassword and data::checkPassword together. Each call makes a fresh salted
 * Argon2id string that contains no part of the password and verifies only the exact text. A stored
 * value that is not a hash is compared as plain text and, on a match, asks for an upgrade. A hash
 * built with weaker limits still verifies but asks to be renewed.
 */
#include "data/password_hash.h"
#include "support/text.h"

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

using test::q;

TEST(PasswordHashTest, HashVerifiesOnlyTheSamePassword) {
    const QString hash = data::hashPassword(q("Gizli şifre"));
    EXPECT_TRUE(hash.startsWith(q("$argon2id$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(q("Gizli")));
    // crypto_pwhash_STRBYTES counts the terminating NUL, so the stored text must be strictly
    // shorter to fit libsodium's buffer.
    EXPECT_LT(hash.size(), crypto_pwhash_STRBYTES);

    const data::PasswordCheck right = data::checkPassword(hash, q("Gizli şifre"));
    EXPECT_TRUE(right.ok);
    EXPECT_FALSE(right.needsUpgrade);
    // Each wrong text differs from the right one only in letter case, a missing cedilla, a
    // trailing space, being empty, or being the hash's own prefix.
    for (const char* wrong : {"gizli şifre", "Gizli sifre", "Gizli şifre ", "", "$argon2id$"})
        EXPECT_FALSE(data::checkPassword(hash, q(wrong)).ok) << wrong;
}

TEST(PasswordHashTest, SamePasswordHashesDifferentlyEachTime) {
    const QString first = data::hashPassword(q("gizli"));
    const QString second = data::hashPassword(q("gizli"));
    EXPECT_NE(first, second); // salted
    EXPECT_TRUE(data::checkPassword(second, q("gizli")).ok);
}

struct LegacyCase {
    const char* stored;
    const char* typed;
    bool ok;
};

class LegacyPasswordTest : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyPasswordTest, PlainPasswordMatchesExactlyAndAsksForItsHash) {
    const LegacyCase& c = GetParam();
    const data::PasswordCheck check = data::checkPassword(q(c.stored), q(c.typed));
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_EQ(check.needsUpgrade, c.ok); // a matching plain password is replaced at once
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyPasswordTest,
    ::testing::Values(LegacyCase{"gizli", "gizli", true}, LegacyCase{"şifreİ", "şifreİ", true},
                      LegacyCase{"gizli", "Gizli", false}, LegacyCase{"GİZLİ", "GIZLI", false},
                      LegacyCase{"gizli", "gizli ", false}, LegacyCase{"gizli", "", false},
                      LegacyCase{"", "", false}, LegacyCase{"", "gizli", false},
                      // A hash string typed as the password does not
                      // open the account it belongs to.
                      LegacyCase{"$argon2id$bozuk", "$argon2id$bozuk", false}));

TEST(PasswordHashTest, HashWithWeakerLimitsIsRenewed) {
    char weak[crypto_pwhash_STRBYTES];
    const char password[] = "gizli";
    // Builds a hash with libsodium's minimum limits; sizeof password - 1 leaves out the
    // terminating NUL.
    ASSERT_EQ(crypto_pwhash_str_alg(weak, password, sizeof password - 1, crypto_pwhash_OPSLIMIT_MIN,
                                    crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13),
              0);
    const data::PasswordCheck check = data::checkPassword(QString::fromLatin1(weak), q("gizli"));
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.needsUpgrade);
    // A wrong password is not flagged for upgrade, even against this weak hash.
    EXPECT_FALSE(data::checkPassword(QString::fromLatin1(weak), q("yanlış")).needsUpgrade);
}

} // namespace
