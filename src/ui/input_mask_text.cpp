#include "ui/input_mask_text.h"

#include <vector>

namespace ui {

namespace {

constexpr QChar storedBlank = u' ';

// A mask as its display positions: for each, whether the user types there (rather than
// a literal standing there), read the way QLineEdit reads a mask.
struct MaskLayout {
    std::vector<bool> typed;
    QChar blank = u' ';
};

MaskLayout layoutOf(const QString& inputMask) {
    MaskLayout layout;
    // Everything after the first ";" names the blank character.
    const qsizetype delimiter = inputMask.indexOf(u';');
    const QString mask = delimiter < 0 ? inputMask : inputMask.left(delimiter);
    if (delimiter >= 0 && delimiter + 1 < inputMask.size())
        layout.blank = inputMask.at(delimiter + 1);
    const QString typedPositions = QStringLiteral("AaNnXx90Dd#HhBb");
    bool escaped = false;
    for (const QChar c : mask) {
        if (escaped) {
            layout.typed.push_back(false);
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else if (c == u'<' || c == u'>' || c == u'!') {
            // Case switches take no position.
        } else {
            layout.typed.push_back(typedPositions.contains(c));
        }
    }
    return layout;
}

} // namespace

QVariant maskedStoredValue(const QString& displayText, const QString& inputMask) {
    const MaskLayout layout = layoutOf(inputMask);
    QString stored = displayText;
    bool anyTyped = false;
    for (qsizetype i = 0; i < stored.size() && i < static_cast<qsizetype>(layout.typed.size());
         ++i) {
        if (!layout.typed[static_cast<std::size_t>(i)])
            continue;
        if (stored.at(i) == layout.blank)
            stored[i] = storedBlank;
        else if (stored.at(i) != storedBlank)
            anyTyped = true;
    }
    return anyTyped ? QVariant(stored) : QVariant();
}

QString maskedEditorText(const QVariant& stored, const QString& inputMask) {
    if (stored.isNull())
        return {};
    const MaskLayout layout = layoutOf(inputMask);
    QString text = stored.toString();
    for (qsizetype i = 0; i < text.size() && i < static_cast<qsizetype>(layout.typed.size()); ++i) {
        if (layout.typed[static_cast<std::size_t>(i)] && text.at(i) == storedBlank)
            text[i] = layout.blank;
    }
    return text;
}

} // namespace ui
