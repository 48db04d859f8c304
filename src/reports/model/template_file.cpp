/*
 * Turns a ReportTemplate into XML bytes and back, and moves those bytes to and from disk. Writer
 * emits the root element with version and title, one page element, the variables, then each band
 * with its objects as child elements, leaving out attributes equal to the defaults of a freshly
 * built struct. Reader fills those same defaults back in when an attribute is absent. It refuses
 * the whole file, by throwing ReportError with the file name and line, on an unknown element among
 * the root's or a band's children, a bad attribute value, an XML parse error or a start element
 * after the root. loadTemplate and saveTemplate wrap readTemplate and writeTemplate with size and
 * file checks.
 */
#include "reports/model/template_file.h"

#include "reports/model/report_error.h"
#include "reports/model/report_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace reports {
namespace {

// Name of the root element; the reader refuses a file whose first element has any other name.
const auto rootElement = u"depo-report"_s;

// Pairs an enum value with its name in template files; the three tables below list every
// enumerator of their enum, so nameOf always finds a name for them.
template <typename Enum, std::size_t N>
using NameTable = std::array<std::pair<Enum, QStringView>, N>;

constexpr NameTable<BarcodeKind, 7> barcodeKinds{{
    {BarcodeKind::Ean13, u"ean13"},
    {BarcodeKind::Ean8, u"ean8"},
    {BarcodeKind::Code128, u"code128"},
    {BarcodeKind::Code39, u"code39"},
    {BarcodeKind::QrCode, u"qr"},
    {BarcodeKind::DataMatrix, u"datamatrix"},
    {BarcodeKind::Gs1_128, u"gs1-128"},
}};
constexpr NameTable<HAlign, 3> hAligns{{
    {HAlign::Left, u"left"},
    {HAlign::Center, u"center"},
    {HAlign::Right, u"right"},
}};
constexpr NameTable<VAlign, 3> vAligns{{
    {VAlign::Top, u"top"},
    {VAlign::Center, u"center"},
    {VAlign::Bottom, u"bottom"},
}};

// Linear search from value to name, giving an empty string for a value the table lacks.
template <typename Enum, std::size_t N>
QString nameOf(const NameTable<Enum, N>& table, Enum value) {
    for (const auto& [v, name] : table) {
        if (v == value) {
            return name.toString();
        }
    }
    return {};
}

// Reverse lookup, exact and case-sensitive, so "Left" finds nothing where "left" is listed;
// callers treat nullopt as an invalid attribute.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const NameTable<Enum, N>& table, QStringView name) {
    for (const auto& [v, n] : table) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

// Up to 12 significant digits in the shortest form: 210 writes "210", 0.2 writes "0.2", and 0.1 +
// 0.2 writes "0.3" rather than its full binary expansion.
QString number(double value) {
    return QString::number(value, 'g', 12);
}

// ---- writing: every attribute only when it differs from the default, in a fixed order

class Writer {
public:
    // The writer appends to the caller's array, which must outlive it; output is indented by two
    // spaces per level.
    explicit Writer(QByteArray& out)
        : m_xml(&out) {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    // Version and title go on the root element, so the reader has them before any child; the page
    // element is written every time, with no attributes when all its values are defaults.
    void write(const ReportTemplate& report) {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(rootElement);
        m_xml.writeAttribute(u"version"_s, QString::number(templateFormatVersion));
        text(u"title"_s, report.title, {});
        // writeEmptyElement leaves the element open for attributes until the next element is
        // written, which is why the numberAttr calls can follow it.
        m_xml.writeEmptyElement(u"page"_s);
        const PageSetup defaults;
        numberAttr(u"width"_s, report.page.width, defaults.width);
        numberAttr(u"height"_s, report.page.height, defaults.height);
        numberAttr(u"margin-left"_s, report.page.marginLeft, defaults.marginLeft);
        numberAttr(u"margin-top"_s, report.page.marginTop, defaults.marginTop);
        numberAttr(u"margin-right"_s, report.page.marginRight, defaults.marginRight);
        numberAttr(u"margin-bottom"_s, report.page.marginBottom, defaults.marginBottom);
        for (const ReportVariable& variable : report.variables) {
            m_xml.writeEmptyElement(u"variable"_s);
            m_xml.writeAttribute(u"name"_s, variable.name);
            m_xml.writeAttribute(u"expression"_s, variable.expression);
        }
        for (const Band& band : report.bands) {
            writeBand(band);
        }
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // These helpers write an attribute only when the value differs from the given default; the
    // reader must fall back to the same defaults, or an omitted attribute would come back changed.
    void text(const QString& name, const QString& value, const QString& defaultValue) {
        if (value != defaultValue) {
            m_xml.writeAttribute(name, value);
        }
    }
    void numberAttr(const QString& name, double value, double defaultValue) {
        if (value != defaultValue) {
            m_xml.writeAttribute(name, number(value));
        }
    }
    void flag(const QString& name, bool value, bool defaultValue) {
        if (value != defaultValue) {
            m_xml.writeAttribute(name, value ? u"true"_s : u"false"_s);
        }
    }
    // An invalid colour is written as none only when the default is valid: fill defaults to
    // invalid, so no fill writes nothing, while an invalid color against the black default writes
    // none. Valid colours go out as #rrggbb, the one form the reader accepts.
    void color(const QString& name, const QColor& value, const QColor& defaultValue) {
        if (value != defaultValue) {
            m_xml.writeAttribute(name, value.isValid() ? value.name(QColor::HexRgb) : u"none"_s);
        }
    }

    // The kind attribute is written in every case because the reader requires it; the band's
    // objects become its child elements.
    void writeBand(const Band& band) {
        const Band defaults;
        m_xml.writeStartElement(u"band"_s);
        m_xml.writeAttribute(u"kind"_s, bandKindName(band.kind));
        text(u"name"_s, band.name, {});
        numberAttr(u"height"_s, band.height, defaults.height);
        text(u"dataset"_s, band.dataset, {});
        text(u"condition"_s, band.condition, {});
        text(u"copies"_s, band.copies, {});
        flag(u"can-grow"_s, band.canGrow, false);
        flag(u"can-shrink"_s, band.canShrink, false);
        flag(u"keep-together"_s, band.keepTogether, false);
        flag(u"new-page"_s, band.startNewPage, false);
        if (band.columns != defaults.columns) {
            m_xml.writeAttribute(u"columns"_s, QString::number(band.columns));
        }
        numberAttr(u"column-gap"_s, band.columnGap, 0);
        numberAttr(u"row-gap"_s, band.rowGap, 0);
        for (const ReportObject& object : band.objects) {
            writeObject(object);
        }
        m_xml.writeEndElement();
    }

    // The element name is the object kind and the object's text becomes its character content, so
    // start versus empty element must be chosen before any attribute is written; the box's four
    // numbers are written even when zero, since the reader requires each of them.
    void writeObject(const ReportObject& object) {
        const ReportObject defaults;
        const QString element = objectKindName(object.kind);
        const bool hasText = !object.text.isEmpty();
        if (hasText) {
            m_xml.writeStartElement(element);
        } else {
            m_xml.writeEmptyElement(element);
        }
        text(u"name"_s, object.name, {});
        m_xml.writeAttribute(u"x"_s, number(object.box.x()));
        m_xml.writeAttribute(u"y"_s, number(object.box.y()));
        m_xml.writeAttribute(u"width"_s, number(object.box.width()));
        m_xml.writeAttribute(u"height"_s, number(object.box.height()));
        text(u"format"_s, object.format, {});
        text(u"font"_s, object.font.family, defaults.font.family);
        numberAttr(u"size"_s, object.font.size, defaults.font.size);
        flag(u"bold"_s, object.font.bold, false);
        flag(u"italic"_s, object.font.italic, false);
        flag(u"underline"_s, object.font.underline, false);
        if (object.hAlign != defaults.hAlign) {
            m_xml.writeAttribute(u"align"_s, nameOf(hAligns, object.hAlign));
        }
        if (object.vAlign != defaults.vAlign) {
            m_xml.writeAttribute(u"valign"_s, nameOf(vAligns, object.vAlign));
        }
        flag(u"wrap"_s, object.wordWrap, false);
        flag(u"can-grow"_s, object.canGrow, false);
        // Frame sides are packed as letters in the fixed order l, t, r, b: left and bottom give
        // "lb"; no sides give an empty string and so no attribute.
        QString sides;
        if (object.frame.left)
            sides += u'l';
        if (object.frame.top)
            sides += u't';
        if (object.frame.right)
            sides += u'r';
        if (object.frame.bottom)
            sides += u'b';
        text(u"frame"_s, sides, {});
        numberAttr(u"frame-width"_s, object.frame.width, defaults.frame.width);
        color(u"frame-color"_s, object.frame.color, defaults.frame.color);
        color(u"fill"_s, object.fill, defaults.fill);
        color(u"color"_s, object.color, defaults.color);
        // Barcode attributes appear only on barcode elements, and type is written even at its
        // default.
        if (object.kind == ObjectKind::Barcode) {
            m_xml.writeAttribute(u"type"_s, nameOf(barcodeKinds, object.barcode));
            flag(u"show-text"_s, object.showText, true);
            if (object.fallback) {
                m_xml.writeAttribute(u"fallback"_s, nameOf(barcodeKinds, *object.fallback));
            }
        }
        // Closes the element opened by writeStartElement above; the empty-element branch needs no
        // end call.
        if (hasText) {
            m_xml.writeCharacters(object.text);
            m_xml.writeEndElement();
        }
    }

    QXmlStreamWriter m_xml;
};

// ---- reading: strict about elements and values, so that a damaged file is refused as a
// whole rather than half read

class Reader {
public:
    // The file name is kept in native separators for messages only; the XML itself comes from
    // memory.
    Reader(const QByteArray& xml, const QString& fileName)
        : m_xml(xml)
        , m_fileName(QDir::toNativeSeparators(fileName)) {}

    // The first start element must be the root, with an integer version of at least 1 and not
    // above templateFormatVersion; lower versions go through the same code. Children of the root
    // may come in any order and number: a second page element overwrites the first, and variables
    // and bands are appended in file order.
    ReportTemplate read() {
        ReportTemplate report;
        if (!m_xml.readNextStartElement()) {
            damaged();
        }
        if (m_xml.name() != rootElement) {
            throw ReportError(u"\"%1\" bir Depo Stok rapor şablonu değil."_s.arg(m_fileName));
        }
        const QString version = m_xml.attributes().value(u"version"_s).toString();
        bool ok = false;
        const int v = version.toInt(&ok);
        if (!ok || v < 1) {
            invalid(u"version"_s, version);
        }
        if (v > templateFormatVersion) {
            throw ReportError(
                u"\"%1\" rapor şablonu programın bu sürümünden yeni bir biçimde (sürüm %2) "
                u"kaydedilmiş; açılamıyor."_s.arg(m_fileName, version));
        }
        report.title = m_xml.attributes().value(u"title"_s).toString();
        // readNextStartElement returns false at the root's end tag and also on a parse error, so
        // the hasError check after the loop tells the two apart.
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == u"page") {
                readPage(report.page);
            } else if (name == u"variable") {
                ReportVariable variable;
                variable.name = required(u"name"_s);
                variable.expression = m_xml.attributes().value(u"expression"_s).toString();
                report.variables.push_back(variable);
                // Variables are all attributes; this moves past the element's end tag, ignoring
                // any content inside it.
                m_xml.skipCurrentElement();
            } else if (name == u"band") {
                report.bands.push_back(readBand());
            } else {
                unknownElement();
            }
        }
        if (m_xml.hasError()) {
            damaged();
        }
        // Nothing but white space and comments may follow the root element.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // A start element here would be a second root after the first has closed.
            if (m_xml.isStartElement() || m_xml.hasError()) {
                damaged();
            }
        }
        return report;
    }

private:
    // Picks the cause from the reader's state: a premature end gives the truncated-file text, any
    // other XML error the broken-structure text with its column, and no error at all the generic
    // text; the line number is added in every case.
    [[noreturn]] void damaged() {
        // The XML reader's own texts are English: the cause is told in the program's words.
        QString reason = u"XML beklenirken başka bir içerik bulundu"_s;
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            reason = u"dosya yarıda kesilmiş"_s;
        } else if (m_xml.hasError()) {
            reason = u"XML yapısı bozuk (sütun %1)"_s.arg(m_xml.columnNumber());
        }
        throw ReportError(u"\"%1\" rapor şablonu bozuk, okunamadı (satır %2): %3"_s.arg(
            m_fileName, QString::number(m_xml.lineNumber()), reason));
    }
    // Throws with the attribute's name, the value as it stood in the file, and the line of the
    // current element.
    [[noreturn]] void invalid(const QString& attribute, const QString& value) {
        throw ReportError(u"\"%1\" rapor şablonu bozuk, okunamadı (satır %2): \"%3\" "
                          u"niteliğinin değeri \"%4\" geçersiz."_s.arg(
                              m_fileName, QString::number(m_xml.lineNumber()), attribute, value));
    }
    [[noreturn]] void unknownElement() {
        throw ReportError(u"\"%1\" rapor şablonu bozuk, okunamadı (satır %2): tanınmayan "
                          u"\"%3\" öğesi."_s.arg(m_fileName, QString::number(m_xml.lineNumber()),
                                                 m_xml.name().toString()));
    }

    // Checks presence only: an empty value such as name="" passes.
    QString required(const QString& attribute) {
        if (!m_xml.attributes().hasAttribute(attribute)) {
            throw ReportError(u"\"%1\" rapor şablonu bozuk, okunamadı (satır %2): \"%3\" "
                              u"niteliği eksik."_s.arg(
                                  m_fileName, QString::number(m_xml.lineNumber()), attribute));
        }
        return m_xml.attributes().value(attribute).toString();
    }
    // Absent attributes take the default; present ones must parse as a double from 0 to 10000, so
    // -1, 10001 and "12mm" are all refused.
    double number(const QString& attribute, double defaultValue) {
        if (!m_xml.attributes().hasAttribute(attribute)) {
            return defaultValue;
        }
        const QString text = m_xml.attributes().value(attribute).toString();
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < 0 || value > 10000) {
            invalid(attribute, text);
        }
        return value;
    }
    // Presence is checked first, so the default of 0 is never used and a missing x throws as
    // missing rather than reading as 0.
    double requiredNumber(const QString& attribute) {
        required(attribute);
        return number(attribute, 0);
    }
    // Only the exact words true and false are accepted; 1, yes or True are invalid.
    bool flag(const QString& attribute, bool defaultValue) {
        if (!m_xml.attributes().hasAttribute(attribute)) {
            return defaultValue;
        }
        const auto text = m_xml.attributes().value(attribute);
        if (text == u"true")
            return true;
        if (text == u"false")
            return false;
        invalid(attribute, text.toString());
    }
    // none reads back as an invalid colour, matching the writer; anything else must be # and six
    // hex digits, so "red" or "#f00" is refused even though QColor::fromString parses both.
    QColor color(const QString& attribute, const QColor& defaultValue) {
        if (!m_xml.attributes().hasAttribute(attribute)) {
            return defaultValue;
        }
        const QString text = m_xml.attributes().value(attribute).toString();
        if (text == u"none") {
            return {};
        }
        const QColor value = QColor::fromString(text);
        if (!value.isValid() || !text.startsWith(u'#') || text.size() != 7) {
            invalid(attribute, text);
        }
        return value;
    }
    // Maps an attribute through a name table: align="center" gives HAlign::Center, align="middle"
    // throws.
    template <typename Enum, std::size_t N>
    Enum choice(const QString& attribute, const NameTable<Enum, N>& table, Enum defaultValue) {
        if (!m_xml.attributes().hasAttribute(attribute)) {
            return defaultValue;
        }
        const auto text = m_xml.attributes().value(attribute);
        const auto value = valueOf(table, text);
        if (!value) {
            invalid(attribute, text.toString());
        }
        return *value;
    }

    // Width and height must each exceed the two margins across them: a width of 20 with left and
    // right margins of 10 is refused.
    void readPage(PageSetup& page) {
        const PageSetup d;
        page.width = number(u"width"_s, d.width);
        page.height = number(u"height"_s, d.height);
        page.marginLeft = number(u"margin-left"_s, d.marginLeft);
        page.marginTop = number(u"margin-top"_s, d.marginTop);
        page.marginRight = number(u"margin-right"_s, d.marginRight);
        page.marginBottom = number(u"margin-bottom"_s, d.marginBottom);
        if (page.width <= page.marginLeft + page.marginRight ||
            page.height <= page.marginTop + page.marginBottom) {
            invalid(u"width"_s, QString::number(page.width));
        }
        // Moves to the page element's end tag so the root loop continues with the next sibling.
        m_xml.skipCurrentElement();
    }

    // The band's kind must be a known template name; every other attribute is optional and falls
    // back to the value of a default-built Band.
    Band readBand() {
        Band band;
        const QString kind = required(u"kind"_s);
        const auto bandKind = bandKindOfXmlName(kind);
        if (!bandKind) {
            invalid(u"kind"_s, kind);
        }
        band.kind = *bandKind;
        const auto attrs = m_xml.attributes();
        band.name = attrs.value(u"name"_s).toString();
        band.height = number(u"height"_s, band.height);
        band.dataset = attrs.value(u"dataset"_s).toString();
        band.condition = attrs.value(u"condition"_s).toString();
        band.copies = attrs.value(u"copies"_s).toString();
        band.canGrow = flag(u"can-grow"_s, false);
        band.canShrink = flag(u"can-shrink"_s, false);
        band.keepTogether = flag(u"keep-together"_s, false);
        band.startNewPage = flag(u"new-page"_s, false);
        // Columns must be a whole number from 1 to 20; 0 or 2.5 is refused.
        if (attrs.hasAttribute(u"columns"_s)) {
            const QString text = attrs.value(u"columns"_s).toString();
            bool ok = false;
            band.columns = text.toInt(&ok);
            if (!ok || band.columns < 1 || band.columns > 20) {
                invalid(u"columns"_s, text);
            }
        }
        band.columnGap = number(u"column-gap"_s, 0);
        band.rowGap = number(u"row-gap"_s, 0);
        // Each child element of a band is read as an object; m_objects runs across all bands of
        // the file, so the 5001st object anywhere stops the read.
        while (m_xml.readNextStartElement()) {
            if (++m_objects > maxTemplateObjects) {
                throw ReportError(u"\"%1\" rapor şablonunda %2 nesneden çok nesne var (satır "
                                  u"%3); bir şablonda en çok %2 nesne olabilir."_s.arg(
                                      m_fileName, QString::number(maxTemplateObjects),
                                      QString::number(m_xml.lineNumber())));
            }
            band.objects.push_back(readObject());
        }
        // The loop also ends on a parse error, caught here so a half-read band is never returned.
        if (m_xml.hasError()) {
            damaged();
        }
        return band;
    }

    // The element name decides the object kind; x, y, width and height are required, and all else
    // defaults to a default-built ReportObject.
    ReportObject readObject() {
        ReportObject object;
        const auto kind = objectKindOfXmlName(m_xml.name());
        if (!kind) {
            unknownElement();
        }
        object.kind = *kind;
        const auto attrs = m_xml.attributes();
        object.name = attrs.value(u"name"_s).toString();
        const double x = requiredNumber(u"x"_s);
        const double y = requiredNumber(u"y"_s);
        const double width = requiredNumber(u"width"_s);
        const double height = requiredNumber(u"height"_s);
        object.box = QRectF(x, y, width, height);
        object.format = attrs.value(u"format"_s).toString();
        // An empty font attribute gives an empty family; only a missing one keeps the default.
        object.font.family =
            attrs.hasAttribute(u"font"_s) ? attrs.value(u"font"_s).toString() : object.font.family;
        object.font.size = number(u"size"_s, object.font.size);
        object.font.bold = flag(u"bold"_s, false);
        object.font.italic = flag(u"italic"_s, false);
        object.font.underline = flag(u"underline"_s, false);
        object.hAlign = choice(u"align"_s, hAligns, object.hAlign);
        object.vAlign = choice(u"valign"_s, vAligns, object.vAlign);
        object.wordWrap = flag(u"wrap"_s, false);
        object.canGrow = flag(u"can-grow"_s, false);
        // Side letters may come in any order and repeat, so "bl" equals "lb"; any other letter
        // refuses the whole value.
        const QString sides = attrs.value(u"frame"_s).toString();
        for (const QChar side : sides) {
            if (side == u'l')
                object.frame.left = true;
            else if (side == u't')
                object.frame.top = true;
            else if (side == u'r')
                object.frame.right = true;
            else if (side == u'b')
                object.frame.bottom = true;
            else
                invalid(u"frame"_s, sides);
        }
        object.frame.width = number(u"frame-width"_s, object.frame.width);
        object.frame.color = color(u"frame-color"_s, object.frame.color);
        object.fill = color(u"fill"_s, object.fill);
        object.color = color(u"color"_s, object.color);
        // Barcode attributes are read only for barcode elements; on other kinds they are ignored,
        // not refused.
        if (object.kind == ObjectKind::Barcode) {
            object.barcode = choice(u"type"_s, barcodeKinds, object.barcode);
            object.showText = flag(u"show-text"_s, true);
            // The attribute is present inside this branch, so the Code128 default passed to choice
            // is never taken; a missing fallback leaves the optional empty.
            if (m_xml.attributes().hasAttribute(u"fallback"_s)) {
                object.fallback = choice(u"fallback"_s, barcodeKinds, BarcodeKind::Code128);
            }
        }
        // Reads the text and moves past the object's end tag, so the band's loop can go on; a
        // child element inside an object is a parse error.
        object.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) {
            damaged();
        }
        return object;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    int m_objects = 0;
};

} // namespace

// Parses bytes already in memory; fileName appears only in error messages.
ReportTemplate readTemplate(const QByteArray& xml, const QString& fileName) {
    return Reader(xml, fileName).read();
}

// Checks before opening: a path that exists but is not a file, such as a directory, is refused, as
// is one larger than 16 MiB; a missing path passes both, its size reading as 0, and fails at open
// with the system's reason.
ReportTemplate loadTemplate(const QString& path) {
    // A template is a few hundred kilobytes at most; a pipe or a device is never one.
    constexpr qint64 maxTemplateSize = 16 * 1024 * 1024;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        throw ReportError(u"\"%1\" rapor şablonu açılamadı: bir dosya değil."_s.arg(
            QDir::toNativeSeparators(path)));
    }
    if (info.size() > maxTemplateSize) {
        throw ReportError(u"\"%1\" rapor şablonu açılamadı: %2 bayt, bir şablon en çok %3 MB "
                          u"olabilir."_s.arg(QDir::toNativeSeparators(path))
                              .arg(info.size())
                              .arg(maxTemplateSize / (1024 * 1024)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(u"\"%1\" rapor şablonu açılamadı: %2"_s.arg(
            QDir::toNativeSeparators(path), file.errorString()));
    }
    // The read is capped at the same limit, so a file that grew after the size check is not read
    // past 16 MiB.
    return readTemplate(file.read(maxTemplateSize), path);
}

QByteArray writeTemplate(const ReportTemplate& report) {
    QByteArray out;
    Writer(out).write(report);
    return out;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
// open, write or commit leaves an existing template as it was; the checks run in that order and
// the first failure throws with the file's error text.
void saveTemplate(const ReportTemplate& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(report)) < 0 ||
        !file.commit()) {
        throw ReportError(u"\"%1\" rapor şablonu kaydedilemedi: %2"_s.arg(
            QDir::toNativeSeparators(path), file.errorString()));
    }
}

} // namespace reports
