/*
 * Tests the remembered-password seal against a private config folder from the fixture. Each seal
 * should produce text drawn only from the password alphabet, with a fresh nonce each time. Opening
 * should give back the password, or an empty string for altered, foreign or wrongly keyed input.
 * The 32-byte key file is made at the first non-empty seal with owner-only access. A seal replaces
 * a damaged key, and an open removes group and other access from a key that has it.
 */
#include "data/password_codec.h"
#include "data/secret_box.h"
#include "private_config_fixture.h"
#include "support/text.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using test::q;

// The masks keep only owner, group and other bits, so Qt's current-user flags never affect the
// permission comparisons.
constexpr QFile::Permissions ownerBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions groupOtherBits = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;

class SecretBoxTest : public PrivateConfigTest {
protected:
    QString keyPath() const { return programConfigFolder() + q("/acilis.anahtar"); }

    // Truncate drops any longer old content, so the file holds exactly these bytes. A failed
    // assertion only returns from this helper, not from the calling test.
    void replaceKey(const QByteArray& bytes) const {
        QFile file(keyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(SecretBoxTest, RoundTripsPasswordsIncludingTurkishLetters) {
    for (const char* password : {"a", "gizli", "şğıİ", "ŞĞÜÖÇ şğüöç ıİ", "boşluk ve = ; #",
                                 "uzun şifre uzun şifre uzun şifre uzun şifre uzun şifre"}) {
        const QString sealed = data::sealRememberedPassword(q(password));
        ASSERT_FALSE(sealed.isEmpty()) << password;
        EXPECT_EQ(data::openRememberedPassword(sealed), q(password)) << password;
        if (q(password).size() > 4) { // a short one may turn up among random symbols
            EXPECT_FALSE(sealed.contains(q(password))) << password;
        }
        // Every symbol of the sealed text must come from the password alphabet.
        for (const QChar symbol : sealed)
            EXPECT_TRUE(data::passwordAlphabet().contains(symbol)) << password;
    }
}

TEST_F(SecretBoxTest, SealingTwiceGivesDifferentTexts) {
    const QString first = data::sealRememberedPassword(q("gizli"));
    const QString second = data::sealRememberedPassword(q("gizli"));
    EXPECT_NE(first, second); // a fresh nonce each time
    EXPECT_EQ(data::openRememberedPassword(first), q("gizli"));
    EXPECT_EQ(data::openRememberedPassword(second), q("gizli"));
}

TEST_F(SecretBoxTest, EmptyStaysEmpty) {
    EXPECT_EQ(data::sealRememberedPassword({}), QString());
    EXPECT_EQ(data::openRememberedPassword({}), QString());
    EXPECT_FALSE(QFileInfo::exists(keyPath())); // nothing to seal, no key made
}

TEST_F(SecretBoxTest, KeyIsCreatedOnceAndReadableOnlyByTheUser) {
    ASSERT_FALSE(data::sealRememberedPassword(q("gizli")).isEmpty());
    EXPECT_EQ(data::rememberedPasswordKeyPath(), keyPath());
    const QFileInfo key(keyPath());
    ASSERT_TRUE(key.exists());
    // The key file is 32 bytes, and only the owner may read and write it; the config folder itself
    // is owner-only rwx.
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (ownerBits | groupOtherBits),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(programConfigFolder()).permissions() & (ownerBits | groupOtherBits),
              ownerBits);

    // The key bytes are taken before a second seal, to show that sealing again reuses the key
    // instead of rewriting it.
    QFile file(keyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(data::sealRememberedPassword(q("başka")).isEmpty());
    QFile again(keyPath());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(SecretBoxTest, AlteredOrForeignValuesRestoreAnEmptyPassword) {
    const QString sealed = data::sealRememberedPassword(q("gizli"));
    ASSERT_FALSE(sealed.isEmpty());
    const QString alphabet = data::passwordAlphabet();

    QString flipped = sealed;
    const qsizetype middle = sealed.size() / 2;
    // The middle symbol moves to the next alphabet symbol, wrapping after index 63 to 0, so the
    // changed text stays inside the alphabet. The foreign case below puts a symbol outside it.
    flipped[middle] = alphabet.at((alphabet.indexOf(sealed.at(middle)) + 1) % 64);

    QString foreign = sealed;
    foreign[middle] = u'!';

    // The cases are: cut by one symbol, cut to ten, three extra symbols, a plainly encoded
    // password, and short unsealed text. Each one must open to empty.
    for (const QString& stored :
         {flipped, foreign, sealed.left(sealed.size() - 1), sealed.left(10),
          sealed + alphabet.left(3), data::encodePassword(q("gizli")), q("!!!!"), q("şifre")}) {
        EXPECT_EQ(data::openRememberedPassword(stored), QString()) << stored.toStdString();
    }
}

TEST_F(SecretBoxTest, AnotherKeyCannotOpenIt) {
    const QString sealed = data::sealRememberedPassword(q("gizli"));
    // A different key of the same 32-byte length, so only its content differs.
    replaceKey(QByteArray(32, '\x5A'));
    EXPECT_EQ(data::openRememberedPassword(sealed), QString());

    ASSERT_TRUE(QFile::remove(keyPath()));
    EXPECT_EQ(data::openRememberedPassword(sealed), QString());
    EXPECT_FALSE(QFileInfo::exists(keyPath())); // opening never makes a key
}

TEST_F(SecretBoxTest, DamagedKeyIsReplacedAtTheNextSeal) {
    ASSERT_FALSE(data::sealRememberedPassword(q("gizli")).isEmpty());
    // A four-byte key file; the next seal must replace it with a new 32-byte key that opens what
    // it seals.
    replaceKey(QByteArray("kısa"));
    const QString sealed = data::sealRememberedPassword(q("yeni"));
    EXPECT_EQ(QFileInfo(keyPath()).size(), 32);
    EXPECT_EQ(data::openRememberedPassword(sealed), q("yeni"));
}

TEST_F(SecretBoxTest, KeyReadableByOthersIsTightened) {
    const QString sealed = data::sealRememberedPassword(q("gizli"));
    // Loosening the key to group and other read must not stop opening, and the open must take
    // those bits away again.
    ASSERT_TRUE(QFile::setPermissions(keyPath(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(data::openRememberedPassword(sealed), q("gizli"));
    EXPECT_EQ(QFileInfo(keyPath()).permissions() & groupOtherBits, QFile::Permissions());
}

} // namespace
