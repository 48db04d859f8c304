/*
 * Builds the property panel as three stacked form pages, for the selected objects, the current
 * band and the page, and keeps them in step with a DesignerDocument. refresh runs on each changed
 * or selectionChanged signal of the document: it picks the page to show (objects first, then band,
 * then page setup) and copies the document's values into the widgets with their signals blocked.
 * The widgets' handlers go through changeObjects, changeBand or changePage, which copy the model
 * value, apply a small lambda and hand the result back to the document in one call. m_refreshing
 * and the signal blockers stop refresh's own writes from coming back as document changes.
 */
#include "reports/designer/property_panel.h"

#include "reports/model/report_kinds.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::designer {

namespace {

// A paper size offered in the paper combo box, in millimetres.
struct Paper {
    const char16_t* name;
    double width;
    double height;
};
// Each entry is given upright (width not above height): refresh compares the page's shorter side
// with width and its longer side with height, and the paper handler swaps the pair for a landscape
// page. The combo box lists these in this order and then one extra item, so an index equal to the
// array size means none of them.
constexpr Paper papers[] = {
    {u"A4", 210, 297}, {u"A5", 148, 210}, {u"A3", 297, 420}, {u"Letter", 215.9, 279.4}};

// The display formats offered by name; any other can be typed.
struct FormatChoice {
    // Shown in the combo box; the format is kept as the item's data.
    const char16_t* caption;
    const char16_t* format;
};
// The first entry's format is empty. refresh finds an object's format among these by item data, so
// two entries must not share a format.
constexpr FormatChoice formats[] = {
    {u"Genel", u""},
    {u"Para (şirketin para biçimi)", u"para"},
    {u"Miktar (şirketin miktar biçimi)", u"miktar"},
    {u"Sayı 1.234,56", u"n:,0.00;-,0.00"},
    {u"Tam sayı 1.234", u"n:,0;-,0"},
    {u"Tarih 31.12.2026", u"d:dd.MM.yyyy"},
    {u"Tarih 31 Aralık 2026", u"d:d MMMM yyyy"},
};

// Lays the given widgets side by side with no margins; the trailing stretch keeps them packed to
// the left instead of spread over the row.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return box;
}

// A form at the top of its page, the rest of the page left empty.
QFormLayout* topForm(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    // DontWrapRows keeps each label beside its field even when the panel is narrow.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);
    column->addStretch(1);
    return form;
}

// A check box with an object name, so it can be found by that name.
QCheckBox* check(const QString& objectName, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(objectName);
    return box;
}

// A valid colour shows its #rrggbb name; an invalid one shows a fixed caption instead.
QString colourText(const QColor& colour) {
    return colour.isValid() ? colour.name() : u"yok"_s;
}

} // namespace

// The three build calls must run in this order: the stack indices 0, 1 and 2 that refresh and
// currentPage use come from the order the pages are added.
PropertyPanel::PropertyPanel(DesignerDocument& document, const QStringList& datasets,
                             QWidget* parent)
    : QWidget(parent)
    , m_document(document) {
    setObjectName(u"ozellikPaneli"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    m_pages = new QStackedWidget(this);
    // Only vertical scrolling: with the horizontal bar off, the pages are held to the dock's
    // width.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_pages);
    layout->addWidget(scroll);
    buildObjectPage();
    buildBandPage(datasets);
    buildPagePage();
    // Long entries (format names, fonts) must not widen the panel beyond its dock.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
    }
    connect(&m_document, &DesignerDocument::changed, this, &PropertyPanel::refresh);
    connect(&m_document, &DesignerDocument::selectionChanged, this, &PropertyPanel::refresh);
    // Fills the widgets once before any document signal arrives.
    refresh();
}

int PropertyPanel::currentPage() const {
    return m_pages->currentIndex();
}

// A millimetre box from 0 to maximum in 0.1 mm steps of display. With keyboard tracking off,
// valueChanged fires when the edit is finished or the arrows are used, not at each typed digit, so
// a typed value becomes one document change.
QDoubleSpinBox* PropertyPanel::mmBox(const QString& objectName, double maximum) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(objectName);
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(u" mm"_s);
    box->setKeyboardTracking(false);
    return box;
}

// Applies change to a copy of each selected object and hands all the copies to the document
// together under one caption, so a change to many objects is one command. Does nothing while
// refresh is filling the widgets.
void PropertyPanel::changeObjects(const std::function<void(ReportObject&)>& change) {
    if (m_refreshing)
        return;
    std::vector<std::pair<ObjectRef, ReportObject>> changes;
    for (ObjectRef ref : m_document.selection()) {
        // Starts from the object as it is now, so only the fields the lambda sets differ from the
        // document.
        ReportObject object = m_document.object(ref);
        change(object);
        changes.emplace_back(ref, object);
    }
    m_document.setObjects(changes, u"Özellik Değiştir"_s);
}

// Does nothing while refreshing or when there is no current band (index below zero); otherwise it
// replaces the whole band with the changed copy.
void PropertyPanel::changeBand(const std::function<void(Band&)>& change) {
    const int index = m_document.currentBand();
    if (m_refreshing || index < 0)
        return;
    Band band = m_document.band(index);
    change(band);
    m_document.setBand(index, band);
}

// The whole page setup is copied, changed and written back, so one field's change keeps the others
// as they are.
void PropertyPanel::changePage(const std::function<void(PageSetup&)>& change) {
    if (m_refreshing)
        return;
    PageSetup page = m_document.report().page;
    change(page);
    m_document.setPage(page);
}

void PropertyPanel::buildObjectPage() {
    auto* page = new QWidget;
    m_objectForm = topForm(page);
    m_name = new QLineEdit;
    m_name->setObjectName(u"nesneAdi"_s);
    // An empty or blank name is dropped, and a name is written only when exactly one object is
    // selected, as refresh also disables the field for more.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_name->text().trimmed();
        if (!name.isEmpty() && m_document.selection().size() == 1)
            changeObjects([name](ReportObject& o) { o.name = name; });
    });
    m_x = mmBox(u"nesneX"_s);
    m_y = mmBox(u"nesneY"_s);
    m_width = mmBox(u"nesneGenislik"_s);
    m_height = mmBox(u"nesneYukseklik"_s);
    for (QDoubleSpinBox* box : {m_x, m_y, m_width, m_height}) {
        // One handler serves all four boxes and tells them apart by the captured pointer. moveLeft
        // and moveTop keep the size, setWidth and setHeight keep the top-left corner; with many
        // objects selected, each gets the same value, for example X = 20 moves every one of them
        // to 20 mm.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box](double value) {
            changeObjects([this, box, value](ReportObject& o) {
                if (box == m_x)
                    o.box.moveLeft(value);
                else if (box == m_y)
                    o.box.moveTop(value);
                else if (box == m_width)
                    o.box.setWidth(value);
                else
                    o.box.setHeight(value);
            });
        });
    }
    m_text = new QPlainTextEdit;
    m_text->setObjectName(u"nesneMetni"_s);
    m_text->setFixedHeight(64);
    m_text->setToolTip(
        u"Düz metin ve köşeli parantez içinde ifadeler: [Fr_Rapor_Alt.\"STOK_ADI\"]"_s);
    // Written when the editor is left, not at every key.
    m_text->installEventFilter(this);
    m_format = new QComboBox;
    m_format->setObjectName(u"bicim"_s);
    // Editable, so a format not in the list can be typed.
    m_format->setEditable(true);
    for (const FormatChoice& choice : formats)
        m_format->addItem(QString::fromUtf16(choice.caption), QString::fromUtf16(choice.format));
    // Picking an entry writes its item data, not its caption.
    connect(m_format, &QComboBox::activated, this, [this](int index) {
        const QString format = m_format->itemData(index).toString();
        changeObjects([format](ReportObject& o) { o.format = format; });
    });
    // Typed text that equals a caption is turned into that entry's format; any other text is
    // stored as the format just as typed.
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString typed = m_format->currentText();
        const int known = m_format->findText(typed);
        const QString format = known >= 0 ? m_format->itemData(known).toString() : typed;
        changeObjects([format](ReportObject& o) { o.format = format; });
    });
    m_font = new QFontComboBox;
    m_font->setObjectName(u"yaziTipi"_s);
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(10);
    // Only the family is taken from the chosen font; size and style have their own widgets.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        changeObjects([family = font.family()](ReportObject& o) { o.font.family = family; });
    });
    m_fontSize = new QDoubleSpinBox;
    m_fontSize->setObjectName(u"yaziBoyu"_s);
    // Font sizes from 4 to 96.
    m_fontSize->setRange(4, 96);
    m_fontSize->setDecimals(1);
    m_fontSize->setKeyboardTracking(false);
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        changeObjects([size](ReportObject& o) { o.font.size = size; });
    });
    m_bold = check(u"kalin"_s, u"Kalın"_s);
    m_italic = check(u"italik"_s, u"İtalik"_s);
    m_underline = check(u"altiCizili"_s, u"Altı çizili"_s);
    for (QCheckBox* box : {m_bold, m_italic, m_underline}) {
        // The conditional picks which font flag to assign by reference, so one handler serves all
        // three boxes.
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            changeObjects([this, box, on](ReportObject& o) {
                (box == m_bold     ? o.font.bold
                 : box == m_italic ? o.font.italic
                                   : o.font.underline) = on;
            });
        });
    }
    m_hAlign = new QComboBox;
    m_hAlign->setObjectName(u"yatayHiza"_s);
    // The order of the items must match HAlign's values: the chosen index is cast to HAlign, and
    // refresh sets the index from int(o.hAlign).
    m_hAlign->addItems({u"Sola"_s, u"Ortaya"_s, u"Sağa"_s});
    connect(m_hAlign, &QComboBox::activated, this, [this](int index) {
        changeObjects([index](ReportObject& o) { o.hAlign = HAlign(index); });
    });
    m_vAlign = new QComboBox;
    m_vAlign->setObjectName(u"dikeyHiza"_s);
    // Same rule as for horizontal alignment, with VAlign.
    m_vAlign->addItems({u"Üste"_s, u"Ortaya"_s, u"Alta"_s});
    connect(m_vAlign, &QComboBox::activated, this, [this](int index) {
        changeObjects([index](ReportObject& o) { o.vAlign = VAlign(index); });
    });
    m_wrap = check(u"satirKaydir"_s, u"Satır kaydır"_s);
    m_canGrow = check(u"uzayabilir"_s, u"Uzayabilir"_s);
    connect(m_wrap, &QCheckBox::toggled, this,
            [this](bool on) { changeObjects([on](ReportObject& o) { o.wordWrap = on; }); });
    connect(m_canGrow, &QCheckBox::toggled, this,
            [this](bool on) { changeObjects([on](ReportObject& o) { o.canGrow = on; }); });
    m_frameLeft = check(u"cerceveSol"_s, u"Sol"_s);
    m_frameTop = check(u"cerceveUst"_s, u"Üst"_s);
    m_frameRight = check(u"cerceveSag"_s, u"Sağ"_s);
    m_frameBottom = check(u"cerceveAlt"_s, u"Alt"_s);
    for (QCheckBox* box : {m_frameLeft, m_frameTop, m_frameRight, m_frameBottom}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Picks the frame side to set by reference from the captured box pointer.
            changeObjects([this, box, on](ReportObject& o) {
                (box == m_frameLeft    ? o.frame.left
                 : box == m_frameTop   ? o.frame.top
                 : box == m_frameRight ? o.frame.right
                                       : o.frame.bottom) = on;
            });
        });
    }
    // Line width from 0 to 5 mm, shown to two decimals and stepped by 0.1.
    m_frameWidth = mmBox(u"cerceveKalinligi"_s, 5);
    m_frameWidth->setDecimals(2);
    m_frameWidth->setSingleStep(0.1);
    connect(m_frameWidth, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        changeObjects([width](ReportObject& o) { o.frame.width = width; });
    });
    m_fill = new QPushButton;
    m_fill->setObjectName(u"dolguRengi"_s);
    // The two colour buttons share chooseColour; true means the fill colour, false the text
    // colour.
    connect(m_fill, &QPushButton::clicked, this, [this] { chooseColour(true); });
    m_colour = new QPushButton;
    m_colour->setObjectName(u"yaziRengi"_s);
    connect(m_colour, &QPushButton::clicked, this, [this] { chooseColour(false); });
    m_barcode = new QComboBox;
    m_barcode->setObjectName(u"barkodTuru"_s);
    // The list order must match BarcodeKind's values, as the index is cast to it and refresh sets
    // the index from int(o.barcode).
    m_barcode->addItems({u"EAN-13"_s, u"EAN-8"_s, u"Code 128"_s, u"Code 39"_s, u"QR Kod"_s,
                         u"DataMatrix"_s, u"GS1-128"_s});
    connect(m_barcode, &QComboBox::activated, this, [this](int index) {
        changeObjects([index](ReportObject& o) { o.barcode = BarcodeKind(index); });
    });
    m_showText = check(u"barkodYazisi"_s, u"Okunur yazı"_s);
    connect(m_showText, &QCheckBox::toggled, this,
            [this](bool on) { changeObjects([on](ReportObject& o) { o.showText = on; }); });

    m_objectForm->addRow(u"Ad"_s, m_name);
    m_objectForm->addRow(u"Konum"_s, row({m_x, m_y}));
    m_objectForm->addRow(u"Boyut"_s, row({m_width, m_height}));
    m_objectForm->addRow(u"Metin"_s, m_text);
    m_objectForm->addRow(u"Biçim"_s, m_format);
    // The row widgets are kept in members so refresh can hide their whole form rows by kind.
    m_fontRow = row({m_font, m_fontSize});
    m_objectForm->addRow(u"Yazı tipi"_s, m_fontRow);
    m_styleRow = row({m_bold, m_italic, m_underline});
    m_objectForm->addRow(QString(), m_styleRow);
    m_objectForm->addRow(u"Yatay hiza"_s, m_hAlign);
    m_objectForm->addRow(u"Dikey hiza"_s, m_vAlign);
    // This row's widget is not kept; refresh reaches it through m_wrap->parentWidget().
    m_objectForm->addRow(QString(), row({m_wrap, m_canGrow}));
    m_frameRow = row({m_frameLeft, m_frameTop, m_frameRight, m_frameBottom});
    m_objectForm->addRow(u"Çerçeve"_s, m_frameRow);
    m_objectForm->addRow(u"Çizgi kalınlığı"_s, m_frameWidth);
    m_objectForm->addRow(u"Dolgu"_s, m_fill);
    m_objectForm->addRow(u"Renk"_s, m_colour);
    m_objectForm->addRow(u"Barkod türü"_s, m_barcode);
    m_objectForm->addRow(QString(), m_showText);
    m_pages->addWidget(page);
}

// On leaving the text editor with unsaved edits, the modified flag is cleared first and the text
// is then written to every selected object. The event is always passed on, so focus handling is
// unchanged.
bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::FocusOut &&
        m_text->document()->isModified()) {
        m_text->document()->setModified(false);
        changeObjects([text = m_text->toPlainText()](ReportObject& o) { o.text = text; });
    }
    return QWidget::eventFilter(watched, event);
}

// The dialog opens on the first selected object's colour, or white when that colour is invalid.
// With no selection there is nothing to change; when the dialog is cancelled it returns an invalid
// colour and nothing is written.
void PropertyPanel::chooseColour(bool fill) {
    if (m_document.selection().empty())
        return;
    const ReportObject& first = m_document.object(m_document.selection().front());
    const QColor start = fill ? first.fill : first.color;
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this,
                                                 fill ? u"Dolgu Rengi"_s : u"Renk"_s);
    if (!chosen.isValid())
        return;
    changeObjects([fill, chosen](ReportObject& o) { (fill ? o.fill : o.color) = chosen; });
}

void PropertyPanel::buildBandPage(const QStringList& datasets) {
    auto* page = new QWidget;
    auto* form = topForm(page);
    m_bandName = new QLineEdit;
    m_bandName->setObjectName(u"bantAdi"_s);
    // A blank band name is ignored.
    connect(m_bandName, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_bandName->text().trimmed();
        if (!name.isEmpty())
            changeBand([name](Band& b) { b.name = name; });
    });
    m_bandKind = new QLabel;
    m_bandHeight = mmBox(u"bantYuksekligi"_s);
    // The height goes through setBandHeight, not changeBand, so it checks m_refreshing and the
    // current band itself.
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        if (!m_refreshing && m_document.currentBand() >= 0)
            m_document.setBandHeight(m_document.currentBand(), height);
    });
    m_dataset = new QComboBox;
    m_dataset->setObjectName(u"bantVeriKumesi"_s);
    // An empty first item stands for no dataset; refresh falls back to it when the band's dataset
    // is not in the list.
    m_dataset->addItem(QString());
    m_dataset->addItems(datasets);
    // These names are added after the given datasets, each only when it is not already listed, so
    // none shows twice.
    for (const char16_t* name :
         {u"Fr_Firma", u"Fr_Rapor_Ust", u"Fr_Rapor_Alt", u"Fr_FU", u"Fr_FT", u"Fr_Rapor"}) {
        if (m_dataset->findText(QString::fromUtf16(name)) < 0)
            m_dataset->addItem(QString::fromUtf16(name));
    }
    connect(m_dataset, &QComboBox::activated, this, [this](int index) {
        // The item's text, so the empty first item clears the band's dataset.
        changeBand([name = m_dataset->itemText(index)](Band& b) { b.dataset = name; });
    });
    m_condition = new QLineEdit;
    m_condition->setObjectName(u"grupKosulu"_s);
    connect(m_condition, &QLineEdit::editingFinished, this,
            [this] { changeBand([text = m_condition->text()](Band& b) { b.condition = text; }); });
    m_copies = new QLineEdit;
    m_copies->setObjectName(u"kopyaSayisi"_s);
    connect(m_copies, &QLineEdit::editingFinished, this,
            [this] { changeBand([text = m_copies->text()](Band& b) { b.copies = text; }); });
    m_bandGrow = check(u"bantUzayabilir"_s, u"Uzayabilir"_s);
    m_bandShrink = check(u"bantKisalabilir"_s, u"Kısalabilir"_s);
    m_keepTogether = check(u"birAradaTut"_s, u"Bir arada tut"_s);
    m_newPage = check(u"yeniSayfa"_s, u"Yeni sayfada başla"_s);
    // The captured pointer selects which band flag the lambda sets.
    for (QCheckBox* box : {m_bandGrow, m_bandShrink, m_keepTogether, m_newPage}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            changeBand([this, box, on](Band& b) {
                (box == m_bandGrow       ? b.canGrow
                 : box == m_bandShrink   ? b.canShrink
                 : box == m_keepTogether ? b.keepTogether
                                         : b.startNewPage) = on;
            });
        });
    }
    m_columns = new QSpinBox;
    m_columns->setObjectName(u"sutunSayisi"_s);
    // Between 1 and 20 label columns.
    m_columns->setRange(1, 20);
    m_columns->setKeyboardTracking(false);
    connect(m_columns, &QSpinBox::valueChanged, this,
            [this](int columns) { changeBand([columns](Band& b) { b.columns = columns; }); });
    m_columnGap = mmBox(u"sutunAraligi"_s, 100);
    m_rowGap = mmBox(u"satirAraligi"_s, 100);
    connect(m_columnGap, &QDoubleSpinBox::valueChanged, this,
            [this](double gap) { changeBand([gap](Band& b) { b.columnGap = gap; }); });
    connect(m_rowGap, &QDoubleSpinBox::valueChanged, this,
            [this](double gap) { changeBand([gap](Band& b) { b.rowGap = gap; }); });
    form->addRow(u"Ad"_s, m_bandName);
    form->addRow(u"Tür"_s, m_bandKind);
    form->addRow(u"Yükseklik"_s, m_bandHeight);
    form->addRow(u"Veri kümesi"_s, m_dataset);
    form->addRow(u"Grup koşulu"_s, m_condition);
    form->addRow(u"Kopya sayısı"_s, m_copies);
    form->addRow(QString(), row({m_bandGrow, m_bandShrink}));
    form->addRow(QString(), row({m_keepTogether, m_newPage}));
    form->addRow(u"Etiket sütunları"_s, m_columns);
    form->addRow(u"Sütun arası"_s, m_columnGap);
    form->addRow(u"Satır arası"_s, m_rowGap);
    m_pages->addWidget(page);
}

void PropertyPanel::buildPagePage() {
    auto* page = new QWidget;
    auto* form = topForm(page);
    m_reportTitle = new QLineEdit;
    m_reportTitle->setObjectName(u"raporAdi"_s);
    // The title is written straight to the document, with its own m_refreshing check.
    connect(m_reportTitle, &QLineEdit::editingFinished, this, [this] {
        if (!m_refreshing)
            m_document.setTitle(m_reportTitle->text());
    });
    m_paper = new QComboBox;
    m_paper->setObjectName(u"kagit"_s);
    for (const Paper& paper : papers)
        m_paper->addItem(QString::fromUtf16(paper.name));
    // The extra item for a size that matches no paper; choosing it changes nothing.
    m_paper->addItem(u"Özel"_s);
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        // Index equal to the paper count is the extra item, which has no size.
        if (index >= int(std::size(papers)))
            return;
        const Paper& paper = papers[index];
        // Keeps the page's orientation: a page wider than tall gets the paper's sides swapped. For
        // example a 297 x 210 page with A5 chosen becomes 210 x 148.
        changePage([&paper](PageSetup& p) {
            const bool landscape = p.width > p.height;
            p.width = landscape ? paper.height : paper.width;
            p.height = landscape ? paper.width : paper.height;
        });
    });
    m_orientation = new QComboBox;
    m_orientation->setObjectName(u"yonlendirme"_s);
    // Index 0 is upright and 1 landscape, matching refresh, which picks 1 when the width is above
    // the height.
    m_orientation->addItems({u"Dikey"_s, u"Yatay"_s});
    connect(m_orientation, &QComboBox::activated, this, [this](int index) {
        changePage([index](PageSetup& p) {
            // Swaps only when the asked orientation differs from the current one; a square page
            // counts as upright.
            if ((index == 1) != (p.width > p.height))
                std::swap(p.width, p.height);
        });
    });
    m_pageWidth = mmBox(u"sayfaGenislik"_s);
    m_pageHeight = mmBox(u"sayfaYukseklik"_s);
    m_marginLeft = mmBox(u"solBosluk"_s, 200);
    m_marginTop = mmBox(u"ustBosluk"_s, 200);
    m_marginRight = mmBox(u"sagBosluk"_s, 200);
    m_marginBottom = mmBox(u"altBosluk"_s, 200);
    for (QDoubleSpinBox* box :
         {m_pageWidth, m_pageHeight, m_marginLeft, m_marginTop, m_marginRight, m_marginBottom}) {
        // One handler for the size and the four margins, telling them apart by the captured box.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box](double value) {
            changePage([this, box, value](PageSetup& p) {
                (box == m_pageWidth     ? p.width
                 : box == m_pageHeight  ? p.height
                 : box == m_marginLeft  ? p.marginLeft
                 : box == m_marginTop   ? p.marginTop
                 : box == m_marginRight ? p.marginRight
                                        : p.marginBottom) = value;
            });
        });
    }
    form->addRow(u"Rapor adı"_s, m_reportTitle);
    form->addRow(u"Kağıt"_s, m_paper);
    form->addRow(u"Yön"_s, m_orientation);
    form->addRow(u"Boyut"_s, row({m_pageWidth, m_pageHeight}));
    form->addRow(u"Sol / Sağ"_s, row({m_marginLeft, m_marginRight}));
    form->addRow(u"Üst / Alt"_s, row({m_marginTop, m_marginBottom}));
    m_pages->addWidget(page);
}

// Fills the widgets from the document and shows one page: the objects page when anything is
// selected, else the band page when there is a current band, else the page setup. All child
// widgets are blocked and m_refreshing is set, so the values set here send nothing back; the
// blockers are released when the vector goes out of scope on return.
void PropertyPanel::refresh() {
    m_refreshing = true;
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* widget : all)
        blockers.push_back(std::make_unique<QSignalBlocker>(widget));
    if (!m_document.selection().empty()) {
        // With many objects selected, the fields show the first one's values.
        const ReportObject& o = m_document.object(m_document.selection().front());
        m_pages->setCurrentIndex(0);
        m_title->setText(m_document.selection().size() == 1
                             ? u"Nesne: "_s + o.name
                             : u"%1 nesne seçili"_s.arg(m_document.selection().size()));
        m_name->setText(o.name);
        m_name->setEnabled(m_document.selection().size() == 1);
        m_x->setValue(o.box.x());
        m_y->setValue(o.box.y());
        m_width->setValue(o.box.width());
        m_height->setValue(o.box.height());
        // The text is replaced only when it differs, which keeps the cursor and undo history of an
        // editor whose text is unchanged.
        if (m_text->toPlainText() != o.text)
            m_text->setPlainText(o.text);
        m_text->document()->setModified(false);
        // A known format selects its entry; any other is shown as typed text.
        const int known = m_format->findData(o.format);
        if (known >= 0)
            m_format->setCurrentIndex(known);
        else
            m_format->setEditText(o.format);
        m_font->setCurrentFont(QFont(o.font.family));
        m_fontSize->setValue(o.font.size);
        m_bold->setChecked(o.font.bold);
        m_italic->setChecked(o.font.italic);
        m_underline->setChecked(o.font.underline);
        m_hAlign->setCurrentIndex(int(o.hAlign));
        m_vAlign->setCurrentIndex(int(o.vAlign));
        m_wrap->setChecked(o.wordWrap);
        m_canGrow->setChecked(o.canGrow);
        m_frameLeft->setChecked(o.frame.left);
        m_frameTop->setChecked(o.frame.top);
        m_frameRight->setChecked(o.frame.right);
        m_frameBottom->setChecked(o.frame.bottom);
        m_frameWidth->setValue(o.frame.width);
        m_fill->setText(colourText(o.fill));
        m_colour->setText(colourText(o.color));
        m_barcode->setCurrentIndex(int(o.barcode));
        m_showText->setChecked(o.showText);
        // Name, position, size, text and text colour stay visible for every kind; the other rows
        // follow the kind of the first selected object.
        const bool text = o.kind == ObjectKind::Text;
        const bool barcode = o.kind == ObjectKind::Barcode;
        m_objectForm->setRowVisible(m_format, text);
        m_objectForm->setRowVisible(m_fontRow, text);
        m_objectForm->setRowVisible(m_styleRow, text);
        m_objectForm->setRowVisible(m_hAlign, text);
        m_objectForm->setRowVisible(m_vAlign, text);
        m_objectForm->setRowVisible(m_wrap->parentWidget(), text);
        m_objectForm->setRowVisible(m_frameRow, o.kind != ObjectKind::Line);
        m_objectForm->setRowVisible(m_barcode, barcode);
        m_objectForm->setRowVisible(m_showText, barcode);
        m_objectForm->setRowVisible(m_fill, o.kind != ObjectKind::Line);
    } else if (m_document.currentBand() >= 0) {
        const Band& b = m_document.band(m_document.currentBand());
        m_pages->setCurrentIndex(1);
        m_title->setText(u"Bant: "_s + b.name);
        m_bandName->setText(b.name);
        m_bandKind->setText(bandKindCaption(b.kind));
        m_bandHeight->setValue(b.height);
        // A dataset not in the list gives -1, which max turns into the empty first item.
        m_dataset->setCurrentIndex(std::max(0, m_dataset->findText(b.dataset)));
        m_dataset->setEnabled(isDataBand(b.kind));
        m_condition->setText(b.condition);
        m_condition->setEnabled(b.kind == BandKind::GroupHeader);
        m_copies->setText(b.copies);
        m_copies->setEnabled(b.kind == BandKind::MasterData);
        m_bandGrow->setChecked(b.canGrow);
        m_bandShrink->setChecked(b.canShrink);
        m_keepTogether->setChecked(b.keepTogether);
        m_keepTogether->setEnabled(b.kind == BandKind::GroupHeader);
        m_newPage->setChecked(b.startNewPage);
        m_columns->setValue(b.columns);
        m_columnGap->setValue(b.columnGap);
        m_rowGap->setValue(b.rowGap);
        // Label columns and their gaps apply only to master data bands.
        for (QWidget* w : std::initializer_list<QWidget*>{m_columns, m_columnGap, m_rowGap})
            w->setEnabled(b.kind == BandKind::MasterData);
    } else {
        const ReportTemplate& r = m_document.report();
        m_pages->setCurrentIndex(2);
        m_title->setText(u"Sayfa"_s);
        m_reportTitle->setText(r.title);
        // Starts at the extra item and takes the paper whose sides are within 0.5 mm of the
        // page's, compared shorter side to width. For example a 297 x 210 page gives w 210 and h
        // 297, which matches A4.
        int paper = int(std::size(papers));
        for (int i = 0; i < int(std::size(papers)); ++i) {
            const double w = std::min(r.page.width, r.page.height);
            const double h = std::max(r.page.width, r.page.height);
            if (std::abs(papers[i].width - w) < 0.5 && std::abs(papers[i].height - h) < 0.5)
                paper = i;
        }
        m_paper->setCurrentIndex(paper);
        m_orientation->setCurrentIndex(r.page.width > r.page.height ? 1 : 0);
        m_pageWidth->setValue(r.page.width);
        m_pageHeight->setValue(r.page.height);
        m_marginLeft->setValue(r.page.marginLeft);
        m_marginTop->setValue(r.page.marginTop);
        m_marginRight->setValue(r.page.marginRight);
        m_marginBottom->setValue(r.page.marginBottom);
    }
    m_refreshing = false;
}

} // namespace reports::designer
