#include "ui/grid_text_match.h"

#include <QLocale>

namespace ui {

QString foldForSearch(const QString& text) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString folded = turkish.toLower(text);
    folded.replace(u'ı', u'i');
    // Lowering "İ" outside the Turkish rules leaves a combining dot behind.
    folded.remove(QChar(0x0307));
    return folded;
}

} // namespace ui
