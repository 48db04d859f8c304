#pragma once

#include <QString>

namespace data {

// Passwords of the users (KULLANICI.SIFRE) are stored as Argon2id hash strings
// ("$argon2id$..."), so reading the master database does not reveal them. Rows written
// before hashing hold the password in plain text: they still sign in, once, and the caller
// then stores the hash instead.

// The Argon2id hash string of `password` (libsodium, interactive limits; at most 127
// characters). Throws std::runtime_error when the hash cannot be made (out of memory).
QString hashPassword(const QString& password);

struct PasswordCheck {
    bool ok = false;           // the typed password is the user's password
    bool needsUpgrade = false; // ok, and the stored value should be replaced by hashPassword()
};

// A stored hash is verified; any other stored text is a plain password compared exactly
// (letter case counts). An empty stored value never matches.
PasswordCheck checkPassword(const QString& stored, const QString& typed);

// True when `stored` is an Argon2id hash string rather than a plain password.
bool isPasswordHash(const QString& stored);

} // namespace data
