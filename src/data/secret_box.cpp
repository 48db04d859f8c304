#include "data/secret_box.h"

#include "data/password_codec.h"
#include "data/paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sodium.h>

#include <algorithm>
#include <array>

namespace data {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

constexpr QFile::Permissions ownerReadWrite =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Wipes the key when it goes out of scope, so it does not linger in freed memory.
class KeyHolder {
public:
    KeyHolder() = default;
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    Key key{};
};

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool readKey(const QString& path, Key& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(static_cast<qint64>(key.size()) + 1);
    const bool complete = bytes.size() == static_cast<qsizetype>(key.size());
    if (complete)
        std::copy(bytes.cbegin(), bytes.cend(), key.begin());
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    if (complete && (file.permissions() & ~(ownerReadWrite | QFile::ExeOwner | QFile::ExeUser)))
        file.setPermissions(ownerReadWrite);
    return complete;
}

// Writes a fresh key next to its final place and renames it there, so another copy of the
// program never reads half a key; the temporary file is created readable by the user only.
bool createKey(const QString& folder, const QString& path, Key& key) {
    // A file too short or too long to be a key is of no use to anyone: replace it.
    if (QFileInfo::exists(path) && !readKey(path, key))
        QFile::remove(path);
    randombytes_buf(key.data(), key.size());
    QTemporaryFile file(joinPath(folder, QStringLiteral("acilis.anahtar.XXXXXX")));
    if (!file.open())
        return false;
    file.setPermissions(ownerReadWrite);
    const bool written =
        file.write(reinterpret_cast<const char*>(key.data()), static_cast<qint64>(key.size())) ==
            static_cast<qint64>(key.size()) &&
        file.flush();
    if (!written)
        return false;
    // Renaming never replaces a file: when another copy of the program made the key at the
    // same moment, theirs is used.
    if (file.rename(path)) {
        file.setAutoRemove(false);
        return true;
    }
    return readKey(path, key);
}

// The key, created when `create` is set and no usable key exists.
bool loadKey(Key& key, bool create) {
    const QString folder = userConfigFolder(create);
    if (folder.isEmpty())
        return false;
    const QString path = joinPath(folder, QStringLiteral("acilis.anahtar"));
    if (readKey(path, key))
        return true;
    return create && createKey(folder, path, key);
}

} // namespace

QString rememberedPasswordKeyPath() {
    const QString folder = userConfigFolder(false);
    return folder.isEmpty() ? QString() : joinPath(folder, QStringLiteral("acilis.anahtar"));
}

QString sealRememberedPassword(const QString& plain) {
    if (plain.isEmpty() || !sodiumReady())
        return {};
    KeyHolder holder;
    if (!loadKey(holder.key, true))
        return {};
    QByteArray message = plain.toUtf8();
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    QByteArray sealed(overhead + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          holder.key.data());
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return QString::fromLatin1(encodeBytes(sealed));
}

QString openRememberedPassword(const QString& stored) {
    if (stored.isEmpty() || !sodiumReady())
        return {};
    const QByteArray sealed = decodeBytes(stored.toLatin1());
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead)
        return {};
    KeyHolder holder;
    if (!loadKey(holder.key, false))
        return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    QByteArray message(sealed.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), box,
                                   static_cast<unsigned long long>(sealed.size()) -
                                       crypto_secretbox_NONCEBYTES,
                                   nonce, holder.key.data()) != 0)
        return {};
    QString plain = QString::fromUtf8(message);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return plain;
}

} // namespace data
