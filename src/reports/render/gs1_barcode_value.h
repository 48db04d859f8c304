#pragma once

#include <QString>

#include <optional>

namespace reports {

// The value of a GS1-128 barcode object as the encoder takes it: the template writes the
// bracketed form, "(01)[BARKOD](17)[SON_KULLANMA](10)[LOT_NO]", and a label's data may leave
// fields empty or in the program's own forms. So an AI with nothing after it is left out
// (a card without a lot prints its GTIN and expiry only), a GTIN of 8, 12 or 13 digits is
// padded to the 14 of AI 01/02, and a date "dd.MM.yyyy" becomes YYMMDD. The result has each
// AI in square brackets. Empty when nothing is left, the value does not start with an AI or
// its GTIN's check digit is wrong (a code no scanner would take).
std::optional<QString> gs1EncoderInput(const QString& bracketed);

} // namespace reports
