#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace data {

// The 6-bit text encoding of the remembered password in "Acilis.ini": the character codes
// are packed most significant bit first into 6-bit groups, each written as one symbol of
// the program's own 64-symbol alphabet, without closing filler symbols. k bytes give
// ceil(8k / 6) symbols. Decoding stops at the first symbol outside the alphabet (a
// hand-edited file) and returns what was decoded up to there; bits left over are dropped.

// The 64 symbols, in the order of their 6-bit values.
QString passwordAlphabet();

QByteArray encodeBytes(QByteArrayView bytes); // returns the symbols, all ASCII
QByteArray decodeBytes(QByteArrayView symbols);

// Text versions: each character stands for its code, which must be below 256 (Latin-1).
// A character beyond that cannot be held in 8 bits and is encoded as "?", which is why the
// remembered password is encoded from bytes, not from its characters.
QString encodePassword(const QString& password);
QString decodePassword(QStringView symbols);

} // namespace data
