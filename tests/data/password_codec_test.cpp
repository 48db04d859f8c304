/*
 * Checks the password codec. encodeBytes and encodePassword group bits exactly as Base64 does, 6
 * bits per symbol with no '=' filler, but write each group with the symbol at that position in
 * data::passwordAlphabet. Decoding reverses this, stops at the first symbol outside the alphabet
 * and drops leftover bits that do not fill a byte. Password characters must fit in Latin-1, and
 * the round trip turns others into '?'. asStandardBase64 moves each symbol to the standard
 * alphabet by position, so Qt's toBase64 can serve as the reference.
 */
#include "data/password_codec.h"
#include "support/text.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using test::q;

// Standard Base64 symbols in value order, so index n is the symbol for the 6-bit value n.
const QByteArray standardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The same symbols written with the standard Base64 alphabet: the encoding must be exactly
// Base64's bit grouping without the closing "=", only the symbols differ.
QByteArray asStandardBase64(const QByteArray& symbols) {
    // A symbol missing from the password alphabet becomes '?', which is not a standard symbol, so
    // the comparison fails where it occurred.
    const QString alphabet = data::passwordAlphabet();
    QByteArray standard;
    for (const char symbol : symbols) {
        const qsizetype position = alphabet.indexOf(QLatin1Char(symbol));
        standard.append(position < 0 ? '?' : standardAlphabet.at(position));
    }
    return standard;
}

// Every symbol must be printable ASCII from 0x21 to 0x7E, none may be one that INI parsing
// mangles, all 64 must be distinct, and the order must differ from the standard one.
TEST(PasswordCodecTest, AlphabetIsSixtyFourDistinctPrintableSymbolsOfItsOwnOrder) {
    const QString alphabet = data::passwordAlphabet();
    ASSERT_EQ(alphabet.size(), 64);
    QSet<QChar> distinct;
    for (const QChar symbol : alphabet) {
        EXPECT_TRUE(symbol.unicode() > 0x20 && symbol.unicode() < 0x7F) << int(symbol.unicode());
        // Symbols an INI reader would trim, unquote or take for a comment start are unsafe.
        EXPECT_FALSE(QStringLiteral(" \"';#=[]").contains(symbol)) << int(symbol.unicode());
        distinct.insert(symbol);
    }
    EXPECT_EQ(distinct.size(), 64);
    EXPECT_NE(alphabet.toLatin1(), standardAlphabet);
}

struct LengthCase {
    const char* password;
    qsizetype symbols;
};

class PasswordCodecLengthTest : public ::testing::TestWithParam<LengthCase> {};

// The length is the number of 6-bit groups needed for 8 bits per character, rounded up: 1 byte
// gives 2 symbols, 3 give 4, 4 give 6, and 7 (56 bits) give 10.
TEST_P(PasswordCodecLengthTest, GivesOneSymbolPerSixBitsWithoutFiller) {
    const QString password = q(GetParam().password);
    const QString encoded = data::encodePassword(password);
    EXPECT_EQ(encoded.size(), GetParam().symbols);
    EXPECT_EQ(data::decodePassword(encoded), password);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordCodecLengthTest,
                         ::testing::Values(LengthCase{"", 0}, LengthCase{"a", 2},
                                           LengthCase{"ab", 3}, LengthCase{"abc", 4},
                                           LengthCase{"abcd", 6}, LengthCase{"abcdef", 8},
                                           LengthCase{"1234567", 10}));

TEST(PasswordCodecTest, PacksBitsExactlyAsBase64WithTheSystemsAlphabet) {
    // Lengths 0 to 40 cover every length remainder mod 3, so each kind of partial last group is
    // compared against Qt's Base64.
    QRandomGenerator random(104); // fixed seed: the same cases every run
    for (int length = 0; length <= 40; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        const QByteArray encoded = data::encodeBytes(bytes);
        EXPECT_EQ(asStandardBase64(encoded), bytes.toBase64(QByteArray::OmitTrailingEquals))
            << "length " << length;
        EXPECT_EQ(data::decodeBytes(encoded), bytes) << "length " << length;
    }
}

// Pins one encoding; any change to the alphabet or its order fails here.
TEST(PasswordCodecTest, StoredValuesStayReadable) {
    // Values written by earlier runs must decode the same forever: this pins the alphabet.
    EXPECT_EQ(data::encodePassword(q("abc")), q("wo4D"));
    EXPECT_EQ(data::decodePassword(q("wo4D")), q("abc"));
}

// Every code from 0 to 255, including 0, survives both as one long string and as one-character
// strings.
TEST(PasswordCodecTest, EveryCharacterCodeBelow256RoundTrips) {
    QString all;
    for (int code = 0; code < 256; ++code)
        all.append(QChar(code));
    EXPECT_EQ(data::decodePassword(data::encodePassword(all)), all);
    for (int code = 0; code < 256; ++code) {
        const QString one(QChar{code});
        EXPECT_EQ(data::decodePassword(data::encodePassword(one)), one) << code;
    }
}

// A symbol is inserted at a given place. Only the symbols before it decode, and only whole bytes
// count: 2 symbols (12 bits) give "a", 4 give "abc", 7 (42 bits) give "abcde". '+', '/' and '='
// are standard Base64 symbols but count as foreign here.
TEST(PasswordCodecTest, DecodingStopsAtTheFirstForeignSymbol) {
    const QString encoded = data::encodePassword(q("abcdef")); // 8 symbols, 6 bits each
    const struct {
        qsizetype at;
        const char* foreign;
        const char* expected;
    } cases[] = {
        {0, "!", ""},    {1, "=", ""},      {2, "+", "a"},      {4, " ", "abc"},
        {4, "ş", "abc"}, {7, "/", "abcde"}, {8, "=", "abcdef"},
    };
    for (const auto& c : cases) {
        QString edited = encoded;
        edited.insert(c.at, q(c.foreign));
        EXPECT_EQ(data::decodePassword(edited), q(c.expected)) << c.at << c.foreign;
        // The byte decoder sees the same text as UTF-8, so the two-byte 'ş' is foreign there as
        // well.
        EXPECT_EQ(data::decodeBytes(edited.toUtf8()), q(c.expected).toLatin1())
            << c.at << c.foreign;
    }
}

// One symbol holds 6 bits, too few for a byte; two hold 12, giving one byte with 4 left over; five
// hold 30, giving three bytes with 6 dropped.
TEST(PasswordCodecTest, LeftoverBitsAreDropped) {
    const QString alphabet = data::passwordAlphabet();
    EXPECT_EQ(data::decodePassword(alphabet.left(1)), QString()); // 6 bits: no character
    EXPECT_EQ(data::decodePassword(alphabet.right(2)).size(), 1); // 12 bits: one
    EXPECT_EQ(data::decodePassword(alphabet.left(5)).size(), 3);  // 30 bits: three
}

// 'ş' has no Latin-1 code, so after the round trip it comes back as '?' while its neighbours are
// kept.
TEST(PasswordCodecTest, CharactersBeyondLatin1BecomeQuestionMarks) {
    EXPECT_EQ(data::decodePassword(data::encodePassword(q("aşb"))), q("a?b"));
}

} // namespace
