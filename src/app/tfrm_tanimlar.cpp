/*
 * Builds the settings dialog over the single settings row of the company data module and keeps the
 * editors bound to that row, so typing changes the row itself. The constructor opens the settings
 * and warehouse lookup datasets, builds the general fields, and adds the document rules from
 * buildDocumentRules. kaydet pushes typed combo values into the row, posts, commits and re-reads
 * the row, then applies the decimals. iptal cancels, rolls back and re-reads the row. Both end in
 * done, which closes the warehouse lookup that the constructor opened.
 */
#include "app/tfrm_tanimlar.h"

#include "app/negative_stock_combo.h"
#include "app/window_placement.h"
#include "data/document_settings.h"
#include "data/tfrm_datamodule.h"
#include "ui/db_check_box.h"
#include "ui/db_combo_box.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_text_edit.h"
#include "ui/window_kind.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Returns the numbers 0 to `last` as text, inclusive: digitsUpTo(3) gives "0", "1", "2", "3", and
// a negative `last` gives an empty list.
QStringList digitsUpTo(int last) {
    QStringList items;
    for (int i = 0; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

// The most digits a counter is padded to: with a prefix and the year the number still fits
// EVRAK_NO.
constexpr int maxCounterWidth = 10;

// Keeps the label's own font and sets only bold on it, unlike the main heading, which is also
// enlarged.
QLabel* boldHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

// Names of the editors of one series: evrakOnekGiris, evrakYilCikis, evrakHaneTransfer, ...
QString seriesEditorName(const char* what, data::DocumentSeriesKind kind) {
    // Any kind other than Receipt or Issue takes "Transfer": ("Hane", Transfer) gives
    // "evrakHaneTransfer".
    const char* suffix = kind == data::DocumentSeriesKind::Receipt ? "Giris"
                         : kind == data::DocumentSeriesKind::Issue ? "Cikis"
                                                                   : "Transfer";
    return QStringLiteral("evrak") + QLatin1StringView(what) + QLatin1StringView(suffix);
}

QString seriesCaption(data::DocumentSeriesKind kind) {
    switch (kind) {
    case data::DocumentSeriesKind::Receipt:
        return QStringLiteral("Ürün Giriş :");
    case data::DocumentSeriesKind::Issue:
        return QStringLiteral("Ürün Çıkış :");
    case data::DocumentSeriesKind::Transfer:
        // Transfer falls through to the final return, which also answers a value outside the enum,
        // so every path returns a caption.
        break;
    }
    return QStringLiteral("Depo Transfer :");
}

} // namespace

// The master module is not used here.
TFrm_Tanimlar::TFrm_Tanimlar(TFrm_DataModule_Firma& /*master*/, TFrm_DataModule& company,
                             QWidget* parent)
    : QDialog(parent)
    , m_company(company) {
    setObjectName(QStringLiteral("TFrm_Tanimlar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // A title without buttons: the screen is left through "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::NoCloseBox);

    auto* heading = new QLabel(QStringLiteral("Genel Ayarlar :"), this);
    heading->setObjectName(QStringLiteral("baslik"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scales the heading by 1.2 from the current point size, e.g. 9 pt becomes 10.8 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    db::Dataset& settings = company.Tbl_Tanimlar;
    // The row is normally open since the main window was shown; the screen works anyway.
    settings.open();

    m_paraOndalik = new ui::DbComboBox(this);
    m_paraOndalik->setObjectName(QStringLiteral("paraOndalik"));
    m_paraOndalik->setEditable(true);
    m_paraOndalik->setFixedItems(digitsUpTo(data::NumberFormat::moneyMaxDecimals));
    m_paraOndalik->bind(&settings, QStringLiteral("PARA_ONDALIK"));

    m_miktarOndalik = new ui::DbComboBox(this);
    m_miktarOndalik->setObjectName(QStringLiteral("miktarOndalik"));
    m_miktarOndalik->setEditable(true);
    m_miktarOndalik->setFixedItems(digitsUpTo(data::NumberFormat::quantityMaxDecimals));
    m_miktarOndalik->bind(&settings, QStringLiteral("MIKTAR_ONDALIK"));

    // The warehouse lookup is opened for this screen only and closed again in done().
    company.Tbl_Depo_Lkp.open();
    m_varsayilanDepo = new ui::DbLookupCombo(this);
    m_varsayilanDepo->setObjectName(QStringLiteral("varsayilanDepo"));
    // The list shows DEPO_ADI, and the chosen row's ID is written to DEPO_ID of the settings row.
    m_varsayilanDepo->setLookup(&company.Tbl_Depo_Lkp, QStringLiteral("ID"),
                                QStringLiteral("DEPO_ADI"));
    m_varsayilanDepo->bind(&settings, QStringLiteral("DEPO_ID"));
    m_varsayilanDepo->setMinimumWidth(220);
    m_paraOndalik->setMinimumWidth(70);
    m_miktarOndalik->setMinimumWidth(70);

    auto* fields = new QGridLayout;
    const struct {
        const char16_t* caption;
        QWidget* editor;
    } rows[] = {
        {u"Fiyat Ondalık Hane :", m_paraOndalik},
        {u"Miktar Ondalık Hane :", m_miktarOndalik},
        {u"Varsayılan Depo :", m_varsayilanDepo},
    };
    int row = 0;
    // Each caption goes in column 0, and setBuddy lets the label's shortcut move focus to its
    // editor.
    for (const auto& [caption, editor] : rows) {
        auto* label = new QLabel(QString::fromUtf16(caption), this);
        label->setBuddy(editor);
        fields->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        // The two decimals boxes stay narrow; the warehouse name takes the width.
        fields->addWidget(editor, row, 1, 1, editor == m_varsayilanDepo ? 2 : 1);
        ++row;
    }
    // Column 2 takes the spare width, so only the warehouse box, which spans columns 1 and 2,
    // grows.
    fields->setColumnStretch(2, 1);

    auto* kaydetButton = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydetButton->setObjectName(QStringLiteral("kaydet"));
    auto* iptalButton = new QPushButton(QStringLiteral("İptal"), this);
    iptalButton->setObjectName(QStringLiteral("iptal"));
    // Enter in a box confirms a typed value there; it must not save or leave the screen.
    kaydetButton->setAutoDefault(false);
    iptalButton->setAutoDefault(false);
    connect(kaydetButton, &QPushButton::clicked, this, &TFrm_Tanimlar::kaydet);
    connect(iptalButton, &QPushButton::clicked, this, &TFrm_Tanimlar::iptal);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydetButton);
    buttons->addWidget(iptalButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addWidget(boldHeading(QStringLiteral("Evrak Ayarları :"), this));
    layout->addLayout(buildDocumentRules());
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The dialog's size is fixed to what the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFrm_Tanimlar::~TFrm_Tanimlar() = default;

QLayout* TFrm_Tanimlar::buildDocumentRules() {
    namespace column = data::documentSettingColumn;
    db::Dataset& settings = m_company.Tbl_Tanimlar;

    auto* automatic = new ui::DbCheckBox(QStringLiteral("Evrak numarası otomatik verilsin"), this);
    automatic->setObjectName(QStringLiteral("evrakNoOtomatik"));
    // The check box writes straight into the automatic-numbers column of the settings row.
    automatic->bind(settings, QString::fromUtf16(column::automaticNumbers));

    auto* series = new QGridLayout;
    // Row 0 holds only the column titles, so the series rows start at row 1.
    series->addWidget(new QLabel(QStringLiteral("Ön Ek"), this), 0, 1);
    series->addWidget(new QLabel(QStringLiteral("Yıl"), this), 0, 2);
    series->addWidget(new QLabel(QStringLiteral("Hane"), this), 0, 3);
    int row = 1;
    // Adds one row per entry of documentSeriesKinds: a prefix, a with-year box and a counter
    // width, each bound to that kind's own column.
    for (const data::DocumentSeriesKind kind : data::documentSeriesKinds) {
        auto* prefix = new ui::DbTextEdit(this);
        prefix->setObjectName(seriesEditorName("Onek", kind));
        prefix->bind(settings, column::prefix(kind));
        prefix->setMaximumWidth(110);
        auto* withYear = new ui::DbCheckBox(this);
        withYear->setObjectName(seriesEditorName("Yil", kind));
        withYear->bind(settings, column::withYear(kind));
        auto* width = new ui::DbComboBox(this);
        width->setObjectName(seriesEditorName("Hane", kind));
        width->setEditable(true);
        // Gives the choices 0 to 10, eleven items. Because the box is editable, other values can
        // still be typed and are checked when saved.
        width->setFixedItems(digitsUpTo(maxCounterWidth));
        width->bind(&settings, column::width(kind));
        width->setMinimumWidth(60);
        auto* label = new QLabel(seriesCaption(kind), this);
        label->setBuddy(prefix);
        series->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        series->addWidget(prefix, row, 1);
        series->addWidget(withYear, row, 2, Qt::AlignCenter);
        series->addWidget(width, row, 3);
        ++row;
    }
    series->setColumnStretch(4, 1);

    auto* negative = new app::NegativeStockCombo(this);
    negative->setObjectName(QStringLiteral("eksiStok"));
    negative->bind(settings, QString::fromUtf16(column::negativeStock));
    auto* negativeLabel = new QLabel(QStringLiteral("Eksi stok :"), this);
    negativeLabel->setBuddy(negative);
    // `row` now stands one past the last series, so the negative stock rule goes below them,
    // spanning the three editor columns.
    series->addWidget(negativeLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    series->addWidget(negative, row, 1, 1, 3);

    auto* rules = new QVBoxLayout;
    rules->addWidget(automatic);
    rules->addLayout(series);
    return rules;
}

// Every way of finishing the dialog passes through here, so the warehouse lookup is closed whether
// the user saved or cancelled.
void TFrm_Tanimlar::done(int result) {
    m_company.Tbl_Depo_Lkp.close();
    QDialog::done(result);
}

void TFrm_Tanimlar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring from minimized.
    // Only the show the program asks for centers the dialog, so a dialog the user has moved stays
    // where it is.
    if (!event->spontaneous())
        app::centerOnDesktop(*this);
}

void TFrm_Tanimlar::kaydet() {
    // Typed values reach the row first; one that is no whole number stops here with the
    // data layer's error, and the screen stays open.
    for (ui::DbComboBox* box : findChildren<ui::DbComboBox*>())
        box->commit();
    db::Dataset& settings = m_company.Tbl_Tanimlar;
    // If post or the commit throws, done is not reached and the screen stays open with the edits.
    settings.post();
    m_company.Tr_Edit1.commitRetaining();
    // Reads the row back from the database, so the decimals applied next come from the stored
    // values.
    settings.fullRefresh();
    m_company.setParaOndalik();
    m_company.setMiktarOndalik();
    done(QDialog::Accepted);
}

void TFrm_Tanimlar::iptal() {
    db::Dataset& settings = m_company.Tbl_Tanimlar;
    // Cancel drops the row's edits that are not yet posted; the rollback then undoes what earlier
    // posts left pending in the transaction.
    settings.cancel();
    // Tr_Edit1 is shared: this also undoes anything else still pending in it, but no other
    // screen using it is open while this modal screen is.
    m_company.Tr_Edit1.rollbackRetaining();
    // Reads the stored values back, so later users of Tbl_Tanimlar see the row as it was before
    // this screen.
    settings.fullRefresh();
    done(QDialog::Rejected);
}
