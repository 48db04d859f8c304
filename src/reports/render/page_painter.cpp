/*
 * Paints laid-out pages with QPainter: paintPage walks one page's items and paintItem draws each
 * according to its template object's kind, turning millimetre boxes into painter units through
 * unitsPerMm. scaleToDevice sets the painter's scale so those units land on a device of a given
 * dpi. Text is drawn with reportFont, and textHeight measures with the same font, flags and
 * padding, so a box grown during layout fits what is painted. Barcodes go through zint:
 * printedBarcodeKind may swap an incomplete EAN for the object's fallback kind, paintBarcode
 * encodes the value and draws zint's vector output, and a value that cannot be encoded shows a red
 * message in its box.
 */
#include "reports/render/page_painter.h"

#include "reports/render/gs1_barcode_value.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <zint.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace reports {
namespace {

// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre; reportFont divides
// a point size by it.
constexpr double pointsPerMm = 72.0 / 25.4;

QRectF toUnits(const QRectF& mm) {
    return {mm.x() * unitsPerMm, mm.y() * unitsPerMm, mm.width() * unitsPerMm,
            mm.height() * unitsPerMm};
}

// Shared by paintItem's drawText and by textHeight, so text wraps the same way when measured and
// when painted.
int textFlags(const ReportObject& object) {
    int flags = 0;
    switch (object.hAlign) {
    case HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (object.vAlign) {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (object.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Text keeps a small inner margin from its frame, as on a printed form.
constexpr double textPaddingMm = 0.5;

// The fill goes first so the frame lines lie on top of it.
void paintFrame(QPainter& painter, const ReportObject& object, const QRectF& box) {
    if (object.fill.isValid()) {
        painter.fillRect(box, object.fill);
    }
    if (!object.frame.any())
        return;
    QPen pen(object.frame.color, object.frame.width * unitsPerMm);
    // Square caps extend each side by half the pen width, so two sides that meet close the corner
    // instead of leaving a notch.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (object.frame.left)
        painter.drawLine(box.topLeft(), box.bottomLeft());
    if (object.frame.top)
        painter.drawLine(box.topLeft(), box.topRight());
    if (object.frame.right)
        painter.drawLine(box.topRight(), box.bottomRight());
    if (object.frame.bottom)
        painter.drawLine(box.bottomLeft(), box.bottomRight());
}

// A complete EAN-13 or EAN-8: all digits, the last the check digit of the others (weights
// 3 and 1 alternating from the right).
bool isCompleteEan(const QString& value, qsizetype length) {
    if (value.size() != length)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < length; ++i) {
        // isDigit also accepts digits of other scripts, so the bound on '9' keeps only ASCII
        // digits, whose values the sum below relies on.
        if (!value[i].isDigit() || value[i].unicode() > u'9')
            return false;
        if (i + 1 < length)
            sum += (value[i].unicode() - u'0') * ((length - 1 - i) % 2 == 1 ? 3 : 1);
    }
    // The outer modulo gives 0, not 10, when the sum ends in 0. Example, EAN-8 "96385074":
    // 9·3+6+3·3+8+5·3+0+7·3 = 86, and (10-6)%10 = 4, the last digit.
    return (10 - sum % 10) % 10 == value[length - 1].unicode() - u'0';
}

// Both EAN kinds map to one zint symbology, which tells them apart by the length of the data. The
// return after the switch covers a value outside the enum.
int zintSymbology(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
    case BarcodeKind::Ean8:
        return BARCODE_EANX;
    case BarcodeKind::Code128:
        return BARCODE_CODE128;
    case BarcodeKind::Code39:
        return BARCODE_CODE39;
    case BarcodeKind::QrCode:
        return BARCODE_QRCODE;
    case BarcodeKind::DataMatrix:
        return BARCODE_DATAMATRIX;
    case BarcodeKind::Gs1_128:
        return BARCODE_GS1_128;
    }
    return BARCODE_CODE128;
}

// Lets a unique_ptr free the zint symbol on each of paintBarcode's early returns.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

void paintItem(QPainter& painter, const PageItem& item) {
    const ReportObject& object = *item.object;
    const QRectF box = toUnits(item.box);
    switch (object.kind) {
    case ObjectKind::Text: {
        paintFrame(painter, object, box);
        if (item.text.isEmpty())
            return;
        painter.setFont(reportFont(object.font));
        painter.setPen(object.color);
        const double pad = textPaddingMm * unitsPerMm;
        // The item is const, so a copy gets the ellipsis in place of the mark.
        if (item.text.contains(totalPagesMark)) {
            // a page shown while the later ones are still being laid out
            QString text = item.text;
            painter.drawText(box.adjusted(pad, 0, -pad, 0), textFlags(object),
                             text.replace(totalPagesMark, u"…"_s));
            return;
        }
        painter.drawText(box.adjusted(pad, 0, -pad, 0), textFlags(object), item.text);
        return;
    }
    case ObjectKind::Line: {
        QPen pen(object.color, object.frame.width * unitsPerMm);
        painter.setPen(pen);
        painter.drawLine(box.topLeft(), box.bottomRight());
        return;
    }
    case ObjectKind::Rectangle: {
        if (object.fill.isValid())
            painter.fillRect(box, object.fill);
        QPen pen(object.frame.color, object.frame.width * unitsPerMm);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        return;
    }
    case ObjectKind::Picture: {
        paintFrame(painter, object, box);
        if (item.picture.isNull())
            return;
        QSizeF size = item.picture.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.x() + (box.width() - size.width()) / 2,
                            box.y() + (box.height() - size.height()) / 2, size.width(),
                            size.height());
        painter.drawImage(target, item.picture);
        return;
    }
    case ObjectKind::Barcode:
        paintFrame(painter, object, box);
        // When the value cannot be encoded, the box shows a small red message naming the value, so
        // a bad code is visible on the page rather than left blank.
        if (!item.text.isEmpty() &&
            !paintBarcode(painter, box, printedBarcodeKind(object, item.text), item.text,
                          object.showText, object.color)) {
            QFont font = reportFont({u"DejaVu Sans"_s, 6});
            painter.setFont(font);
            painter.setPen(Qt::red);
            painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                             u"Barkod basılamıyor: %1"_s.arg(item.text));
        }
        return;
    case ObjectKind::CheckBox: {
        // The box is square, its side the shorter of the box's sides, at the top left. The pen is
        // at least 0.2 mm so a zero frame width still draws.
        const double side = std::min(box.width(), box.height());
        const QRectF square(box.x(), box.y(), side, side);
        QPen pen(object.color, std::max(0.2, object.frame.width) * unitsPerMm);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square);
        if (item.checked) {
            // The tick keeps a margin of a fifth of the side, runs from the middle of the left
            // edge down to 42% across the bottom, then up to the top right.
            const double m = side * 0.2;
            QPainterPath tick;
            tick.moveTo(square.left() + m, square.center().y());
            tick.lineTo(square.left() + side * 0.42, square.bottom() - m);
            tick.lineTo(square.right() - m, square.top() + m);
            painter.drawPath(tick);
        }
        return;
    }
    }
}

QFont reportFont(const FontSpec& spec) {
    QFont font(spec.family);
    // Points become millimetres, then painter units, rounded and at least 1: 10 pt is 10 / 2.835 ≈
    // 3.53 mm. No hinting and no kerning keep text widths in proportion on every device, so
    // layout's measurements hold when printed.
    font.setPixelSize(std::max(1, int(std::lround(spec.size / pointsPerMm * unitsPerMm))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double textHeight(const ReportObject& object, const QString& text) {
    const QFontMetricsF metrics(reportFont(object.font));
    // The width excludes the padding on both sides, as paintItem's adjusted box does; at least one
    // unit so an object narrower than its padding still measures. The 1e7 height leaves the height
    // unbounded; the result is converted back to millimetres.
    const double width = std::max(1.0, (object.box.width() - 2 * textPaddingMm) * unitsPerMm);
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e7), textFlags(object), text);
    return needed.height() / unitsPerMm;
}

void scaleToDevice(QPainter& painter, double dpiX, double dpiY) {
    // dpi / 25.4 is device pixels per millimetre, divided by units per millimetre to give pixels
    // per unit; 300 dpi gives about 11.81 pixels per millimetre.
    painter.scale(dpiX / 25.4 / unitsPerMm, dpiY / 25.4 / unitsPerMm);
}

void paintPage(QPainter& painter, const PageModel& model, int pageIndex) {
    // An index outside the model paints nothing; save and restore keep the render hints from
    // leaking to the caller's painter.
    if (pageIndex < 0 || pageIndex >= int(model.pages.size()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : model.pages[std::size_t(pageIndex)].items) {
        paintItem(painter, item);
    }
    painter.restore();
}

BarcodeKind printedBarcodeKind(const ReportObject& object, const QString& value) {
    // Only the EAN kinds are checked against the value, trimmed as paintBarcode trims it; every
    // other kind, and any object without a fallback, prints as set.
    if (!object.fallback)
        return object.barcode;
    const QString code = value.trimmed();
    switch (object.barcode) {
    case BarcodeKind::Ean13:
        return isCompleteEan(code, 13) ? object.barcode : *object.fallback;
    case BarcodeKind::Ean8:
        return isCompleteEan(code, 8) ? object.barcode : *object.fallback;
    case BarcodeKind::Code128:
    case BarcodeKind::Code39:
    case BarcodeKind::QrCode:
    case BarcodeKind::DataMatrix:
    case BarcodeKind::Gs1_128:
        break;
    }
    return object.barcode;
}

bool paintBarcode(QPainter& painter, const QRectF& box, BarcodeKind kind, const QString& value,
                  bool showText, const QColor& color) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return false;
    symbol->symbology = zintSymbology(kind);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    const QString data = value.trimmed();
    // An EAN-13 takes 12 digits (check digit computed) or 13 (check digit given), an EAN-8 7 or 8;
    // any other length is refused before zint sees it.
    if ((kind == BarcodeKind::Ean13 && data.size() != 12 && data.size() != 13) ||
        (kind == BarcodeKind::Ean8 && data.size() != 7 && data.size() != 8)) {
        return false;
    }
    // A value with its check digit is checked, not read as a longer code: eight digits
    // would otherwise print as an EAN-13 padded with zeros.
    if ((kind == BarcodeKind::Ean13 && data.size() == 13) ||
        (kind == BarcodeKind::Ean8 && data.size() == 8)) {
        symbol->symbology = BARCODE_EANX_CHK;
    }
    QByteArray utf8 = data.toUtf8();
    // The template's bracketed form goes through gs1EncoderInput; GS1_MODE tells zint that square
    // brackets mark the AIs.
    if (kind == BarcodeKind::Gs1_128) {
        const std::optional<QString> input = gs1EncoderInput(data);
        if (!input)
            return false;
        symbol->input_mode = GS1_MODE;
        utf8 = input->toUtf8();
    }
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    // Warnings below ZINT_ERROR still draw; the vector buffer gives shapes in zint's own units,
    // scaled to the box below.
    if (result >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR) {
        return false;
    }
    const zint_vector* vector = symbol->vector;
    if (!vector || vector->width <= 0 || vector->height <= 0)
        return false;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Matrix codes keep their squares square; linear codes fill the box.
    double sx = box.width() / vector->width;
    double sy = box.height() / vector->height;
    double ox = box.x();
    double oy = box.y();
    if (kind == BarcodeKind::QrCode || kind == BarcodeKind::DataMatrix) {
        // Example: a 40 × 20 box and a 21 × 21 symbol give sx ≈ 1.905 and sy ≈ 0.952; both become
        // 0.952 and the symbol is centred, offset about 10 from the left.
        const double s = std::min(sx, sy);
        ox += (box.width() - vector->width * s) / 2;
        oy += (box.height() - vector->height * s) / 2;
        sx = sy = s;
    }
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7)
            continue; // only the bars, not the white
        painter.drawRect(QRectF(ox + r->x * sx, oy + r->y * sy, r->width * sx, r->height * sy));
    }
    for (const zint_vector_hexagon* h = vector->hexagons; h; h = h->next) {
        painter.drawEllipse(QPointF(ox + h->x * sx, oy + h->y * sy), h->diameter * sx / 2,
                            h->diameter * sy / 2);
    }
    for (const zint_vector_circle* c = vector->circles; c; c = c->next) {
        painter.drawEllipse(QPointF(ox + c->x * sx, oy + c->y * sy), c->diameter * sx / 2,
                            c->diameter * sy / 2);
    }
    painter.setPen(color);
    for (const zint_vector_string* s = vector->strings; s; s = s->next) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        QFont font(u"DejaVu Sans"_s);
        // The font follows zint's size, scaled by the smaller of the horizontal scale and 1.4
        // times the vertical one, so a linear code stretched tall does not get oversized text.
        font.setPixelSize(std::max(1, int(std::lround(s->fsize * std::min(sx, sy * 1.4)))));
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        double x = ox + s->x * sx;
        // zint gives x as the centre for halign 0 and as the right end for 2; otherwise as the
        // left end. The y is the text's baseline.
        if (s->halign == 0)
            x -= width / 2;
        else if (s->halign == 2)
            x -= width;
        painter.drawText(QPointF(x, oy + s->y * sy), text);
    }
    painter.restore();
    return true;
}

} // namespace reports
