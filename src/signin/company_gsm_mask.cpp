/*
 * Gives the Gsm No mask a single definition and passes it to the generic masked-text conversions
 * in both directions, so storing and editing always use the same mask.
 */
#include "signin/company_gsm_mask.h"

#include "ui/input_mask_text.h"

namespace signin {

QString gsmInputMask() {
    return QStringLiteral("(000)999-9999;_");
}

QVariant gsmStoredValue(const QString& displayText) {
    return ui::maskedStoredValue(displayText, gsmInputMask());
}

QString gsmEditorText(const QVariant& stored) {
    return ui::maskedEditorText(stored, gsmInputMask());
}

} // namespace signin
