#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace reports {

// Objects one template may hold, in all its bands: a file that asks for more is refused
// when it is read and when it is run.
constexpr int maxTemplateObjects = 5000;

// The template document: one page layout with its bands, each band with its objects.
// Lengths are millimetres. The document is plain data; reading and writing it is
// template_file.h, running it over data is the render library.

enum class BandKind {
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // below the page header, on every page with data rows
    GroupHeader,  // when the value of its expression changes
    MasterData,   // once per row (and copy) of its dataset
    DetailData,   // once per row of its dataset, for every master row
    GroupFooter,  // after the last row of a group
    PageFooter,   // at the bottom of every page
    ReportSummary // once, after the last row
};

enum class ObjectKind { Text, Line, Rectangle, Picture, Barcode, CheckBox };

// Gs1_128 prints a value in the bracketed GS1 form, "(01)…(17)…(10)…" (see page_painter.h).
enum class BarcodeKind { Ean13, Ean8, Code128, Code39, QrCode, DataMatrix, Gs1_128 };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Which sides of an object's box are drawn.
struct Frame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // millimetres
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    friend bool operator==(const Frame&, const Frame&) = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF box; // within the band, millimetres
    // Text: a template of plain text and [expressions]. Picture: an expression giving a
    // file path or picture bytes. Barcode: the template of the encoded value. Check box:
    // an expression that is true or false.
    QString text;
    QString format; // display format of the values, see display_format.h
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    bool canGrow = false; // text taller than the box makes the band taller
    Frame frame;
    QColor fill;              // invalid: no fill
    QColor color = Qt::black; // text, line and barcode colour
    BarcodeKind barcode = BarcodeKind::Ean13;
    bool showText = true; // barcode: human-readable text below the bars
    // Barcode: the kind printed instead when the value is not a complete, valid code of
    // `barcode` (an EAN-13 label whose card carries a shop's own code prints Code 128).
    std::optional<BarcodeKind> fallback;
    friend bool operator==(const ReportObject&, const ReportObject&) = default;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;
    QString dataset;   // master and detail data
    QString condition; // group header: the expression whose change starts a group
    QString copies;    // master data: expression giving the copies of a row (labels);
                       // 0, empty or not a number prints the row not at all
    bool canGrow = false;
    bool canShrink = false;
    bool keepTogether = false; // a group is moved whole to the next page when it fits there
    bool startNewPage = false;
    int columns = 1; // master data: rows side by side (labels)
    double columnGap = 0;
    double rowGap = 0;
    std::vector<ReportObject> objects;
    friend bool operator==(const Band&, const Band&) = default;
};

struct PageSetup {
    double width = 210;
    double height = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

struct ReportVariable {
    QString name;
    QString expression;
    friend bool operator==(const ReportVariable&, const ReportVariable&) = default;
};

struct ReportTemplate {
    QString title;
    PageSetup page;
    std::vector<ReportVariable> variables; // defined by the template itself
    std::vector<Band> bands;               // in the order of the file; kinds decide placing
    friend bool operator==(const ReportTemplate&, const ReportTemplate&) = default;

    const Band* firstBand(BandKind kind) const;
    bool isEmpty() const { return bands.empty(); }
};

} // namespace reports
