#pragma once

#include <QString>

namespace data {

// Protects the password remembered in "Acilis.ini". The settings folder lies beside the
// program and may be read by anyone using the machine, so the password is sealed
// (libsodium secretbox: encrypted and authenticated) under a random key that lives in the
// user's private configuration folder ("depo-stok/acilis.anahtar", folder 0700, file 0600),
// created at first use. The sealed bytes (nonce followed by ciphertext) are written with
// the 6-bit encoding of the remembered password.

// The value to store for `plain` (UTF-8 inside, so Turkish letters survive); empty for an
// empty password, and empty when no key can be kept (the password is then not remembered).
QString sealRememberedPassword(const QString& plain);

// The remembered password, or empty when the value is empty, does not decode, was altered,
// or was sealed under another key (another user, another machine, a lost key file).
QString openRememberedPassword(const QString& stored);

// Where the key is kept.
QString rememberedPasswordKeyPath();

} // namespace data
