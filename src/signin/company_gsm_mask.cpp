#include "signin/company_gsm_mask.h"

#include <algorithm>

namespace signin {

namespace {

constexpr QChar blankInEditor = u'_';
constexpr QChar blankStored = u' ';

} // namespace

QString gsmInputMask() {
    return QStringLiteral("(000)999-9999;_");
}

QVariant gsmStoredValue(const QString& displayText) {
    if (std::none_of(displayText.cbegin(), displayText.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    QString stored = displayText;
    stored.replace(blankInEditor, blankStored);
    return stored;
}

QString gsmEditorText(const QVariant& stored) {
    QString text = stored.toString();
    text.replace(blankStored, blankInEditor);
    return text;
}

} // namespace signin
