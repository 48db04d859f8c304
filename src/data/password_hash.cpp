/*
 * Hashes and checks user passwords with libsodium's Argon2id string functions. hashPassword and
 * the hash branch of checkPassword hold the plain password's UTF-8 bytes in WipedBytes, which
 * zeroes them when the function leaves, including by throwing. checkPassword routes stored values
 * by isPasswordHash: a hash is verified and then tested against today's limits, while other text
 * is compared as plain text without libsodium.
 */
#include "data/password_hash.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace data {

namespace {

void requireSodium() {
    // The function-local static runs sodium_init once across all calls; a failure is cached, so
    // each later call throws again without retrying.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Şifre kitaplığı başlatılamadı.");
}

// Overwrites the bytes of a password before the array is freed.
class WipedBytes {
public:
    explicit WipedBytes(const QString& text)
        : bytes(text.toUtf8()) {}
    ~WipedBytes() { sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size())); }
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    QByteArray bytes;
};

} // namespace

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(QStringLiteral(crypto_pwhash_argon2id_STRPREFIX));
}

QString hashPassword(const QString& password) {
    requireSodium();
    const WipedBytes plain(password);
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(
            hash, plain.bytes.constData(), static_cast<unsigned long long>(plain.bytes.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
            crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Şifre özeti hesaplanamadı: bellek yetersiz.");
    return QString::fromLatin1(hash);
}

PasswordCheck checkPassword(const QString& stored, const QString& typed) {
    // An empty stored value gives {false, false} before libsodium is touched.
    if (stored.isEmpty())
        return {};
    if (!isPasswordHash(stored)) {
        // A plain password from before hashing: the caller replaces it once it has matched.
        const bool ok = stored == typed;
        return {ok, ok};
    }
    requireSodium();
    // Argon2id hash strings are ASCII, so the Latin-1 bytes match what hashPassword produced.
    const QByteArray hash = stored.toLatin1();
    const WipedBytes plain(typed);
    const bool ok =
        crypto_pwhash_str_verify(hash.constData(), plain.bytes.constData(),
                                 static_cast<unsigned long long>(plain.bytes.size())) == 0;
    // A hash made with weaker limits than today's is renewed too.
    const bool weaker =
        ok && crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
    return {ok, weaker};
}

} // namespace data
