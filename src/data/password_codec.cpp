#include "data/password_codec.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace data {

namespace {

// The one copy of the alphabet. Its symbols are letters, digits, "-" and "_": none of them
// is trimmed, quoted or taken for a comment by an INI reader, so the encoded text survives
// "Acilis.ini" unchanged. Changing it makes every remembered password unreadable.
constexpr std::string_view alphabet =
    "3IfPOYkh749R1-MQudNTnmoewEqiCbtyjK5DH_lWpcZLX26BgvFr8aAzxS0JsGUV";
static_assert(alphabet.size() == 64);

constexpr int notInAlphabet = -1;

constexpr std::array<int, 128> makePositions() {
    std::array<int, 128> positions{};
    positions.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        positions[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return positions;
}

constexpr std::array<int, 128> positions = makePositions();

constexpr bool allDistinct() {
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        if (positions[static_cast<unsigned char>(alphabet[i])] != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(allDistinct(), "the alphabet repeats a symbol");

int positionOf(char16_t symbol) {
    return symbol < positions.size() ? positions[symbol] : notInAlphabet;
}

// Shared by the byte and text decoders: `symbolAt(i)` gives the i-th symbol.
template <typename SymbolAt> QByteArray decodeSymbols(qsizetype count, SymbolAt symbolAt) {
    QByteArray result;
    result.reserve(count * 6 / 8);
    std::uint32_t accumulator = 0; // never more than 13 significant bits
    int bits = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int position = positionOf(symbolAt(i));
        if (position == notInAlphabet)
            break;
        accumulator = accumulator * 64 + static_cast<std::uint32_t>(position);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.append(static_cast<char>((accumulator >> bits) & 0xFF));
            accumulator &= (1u << bits) - 1;
        }
    }
    return result;
}

} // namespace

QString passwordAlphabet() {
    return QString::fromLatin1(alphabet.data(), static_cast<qsizetype>(alphabet.size()));
}

QByteArray encodeBytes(QByteArrayView bytes) {
    QByteArray result;
    result.reserve((bytes.size() * 8 + 5) / 6);
    std::uint32_t accumulator = 0; // never more than 13 significant bits
    int bits = 0;
    for (const char byte : bytes) {
        accumulator = accumulator * 256 + static_cast<unsigned char>(byte);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            result.append(alphabet[accumulator >> bits]);
            accumulator &= (1u << bits) - 1;
        }
    }
    if (bits > 0)
        result.append(alphabet[accumulator << (6 - bits)]);
    return result;
}

QByteArray decodeBytes(QByteArrayView symbols) {
    return decodeSymbols(symbols.size(), [symbols](qsizetype i) {
        return static_cast<char16_t>(static_cast<unsigned char>(symbols.at(i)));
    });
}

QString encodePassword(const QString& password) {
    return QString::fromLatin1(encodeBytes(password.toLatin1()));
}

QString decodePassword(QStringView symbols) {
    return QString::fromLatin1(
        decodeSymbols(symbols.size(), [symbols](qsizetype i) { return symbols.at(i).unicode(); }));
}

} // namespace data
