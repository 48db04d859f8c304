/*
 * Builds the current-account list screen: filters for code, title and group with an ordering
 * choice, a grid that only "Sorgula" fills, and the card commands below it. The filter widgets are
 * read into an AccountListFilter, whose statement the list frame runs on Tbl_Cari_Liste. New,
 * Copy, Change and Inspect go through runCardCommand with a target whose callback rereads the
 * rows, while deleting goes straight to deleteAccount in Tr_Edit. The group combo is refilled from
 * Tbl_Cari_Grup whenever that dataset resets, posts, deletes or cancels, so groups changed from
 * another screen show here without reopening this one.
 */
#include "master/tfrm_cari_liste.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "master/account_card_openers.h"
#include "master/card_commands.h"
#include "master/card_deletion.h"
#include "master/card_description.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/lookup_combo_filler.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The key column of the list rows; the frame reads the current row's key by it, as sil does
// through currentKey.
const QString idField = QStringLiteral("ID");

// The orderings of "Sıralama", as the statement builder knows them.
constexpr int kodaGore = 1;
// These numbers are also the radio buttons' ids in m_sirala, so checkedId() hands them straight to
// the filter.
constexpr int unvanaGore = 2;

// No layout file; Enter presses the focused button and never searches.
ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.openList = data::OpenList::AccountList;
    options.windowKind = ui::WindowKind::FixedCloseBox;
    options.enter = ui::EnterKey::PressesFocusedButton;
    options.escape = ui::EscapeKey::ControlsFirst;
    options.refusedSearch = ui::RefusedSearch::KeepsFormerRows;
    options.keyField = idField;
    return options;
}

} // namespace

// The frame is built in the initializer list, so it is ready before the body asks it for the
// heading, the grid and the buttons.
TFrm_Cari_Liste::TFrm_Cari_Liste(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_frame(*this, company.Tbl_Cari_Liste, frameOptions()) {
    setObjectName(QStringLiteral("TFrm_Cari_Liste"));
    setWindowTitle(QStringLiteral("Cari Hesaplar"));

    QLabel* heading =
        m_frame.heading(QStringLiteral("CARİ HESAPLAR"), QStringLiteral("cxLabel1"), 1.6);

    // Until the first search the grid is empty.
    m_company.Tbl_Cari_Liste.close();
    setUpGrid();
    QWidget* filters = createFilters();
    QPushButton* sorgula =
        commandButton("cxButton1", QStringLiteral("Sorgula"), &TFrm_Cari_Liste::sorgula);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filters);
    filterRow->addWidget(sorgula, 0, Qt::AlignBottom);
    filterRow->addStretch(1);
    // Returns the command row layout together with its buttons in keyboard order, which the tab
    // chain below continues with.
    const Commands commands = createCommands();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filterRow);
    layout->addWidget(grid(), 1);
    layout->addLayout(commands.row);

    // The filters, "Sorgula", the grid, then the commands.
    std::vector<QWidget*> order{
        m_kodu,  m_unvani, m_grup, m_sirala->button(kodaGore), m_sirala->button(unvanaGore),
        sorgula, grid()};
    order.insert(order.end(), commands.keyboardOrder.begin(), commands.keyboardOrder.end());
    // Each setTabOrder call links one widget to the next, so Tab follows the vector's order from
    // the code box to KAPAT.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The filter record starts ordered by code, with the groups to choose from.
    m_sirala->button(kodaGore)->setChecked(true);
    // reloadGroups reads Tbl_Cari_Grup, so the dataset is opened before the first fill.
    m_company.Tbl_Cari_Grup.open();
    reloadGroups();
    setFixedSize(900, 560);
}

TFrm_Cari_Liste::~TFrm_Cari_Liste() = default;

void TFrm_Cari_Liste::setUpGrid() {
    // The captions are UTF-16 literals, so Turkish letters such as the "Ü" in "Cari Ünvanı" reach
    // QString without depending on the source encoding.
    const auto column = [](const char16_t* field, const char16_t* caption, int width) {
        return ui::ListScreenFrame::column(QString::fromUtf16(field), QString::fromUtf16(caption),
                                           width);
    };
    ui::DataGrid& grid = m_frame.grid();
    grid.setColumns({column(u"KODU", u"Cari Kodu", 120), column(u"UNVANI", u"Cari Ünvanı", 0),
                     column(u"PR_NAME", u"Cari Grup", 140), column(u"TELEFON_1", u"Telefon 1", 110),
                     column(u"TELEFON_2", u"Telefon 2", 110)});
    grid.setAlternatingRowColors(true);
}

// Gives every list button the same minimum width of 84 so the command row lines up, and returns
// the button so the frame's factory calls can be wrapped.
QPushButton* TFrm_Cari_Liste::wide(QPushButton* button) {
    button->setMinimumWidth(84);
    return button;
}

// The frame creates the button and connects its click to `command` on this screen; it is then
// widened like the rest.
QPushButton* TFrm_Cari_Liste::commandButton(const char* objectName, const QString& caption,
                                            void (TFrm_Cari_Liste::*command)()) {
    return wide(m_frame.command(*this, QString::fromLatin1(objectName), caption, this, command));
}

TFrm_Cari_Liste::Commands TFrm_Cari_Liste::createCommands() {
    QPushButton* yeni = commandButton("cxButton2", QStringLiteral("Yeni"), &TFrm_Cari_Liste::yeni);
    QPushButton* kopyala =
        commandButton("cxButton3", QStringLiteral("Kopyala"), &TFrm_Cari_Liste::kopyala);
    QPushButton* duzenle =
        commandButton("cxButton4", QStringLiteral("Düzenle"), &TFrm_Cari_Liste::duzenle);
    QPushButton* incele =
        commandButton("cxButton5", QStringLiteral("İncele"), &TFrm_Cari_Liste::incele);
    QPushButton* sil = commandButton("cxButton6", QStringLiteral("Sil"), &TFrm_Cari_Liste::sil);
    // This button gets no command slot: the handler below runs the importer only when one has been
    // set.
    QPushButton* excelden = wide(
        m_frame.button(*this, QStringLiteral("cxButton7"), QStringLiteral("<< Excel'den Aktar")));
    connect(excelden, &QPushButton::clicked, this, [this] {
        // Short-circuit order: the add right is checked only when an importer is set, so without
        // one a click does nothing at all.
        if (m_importOpener && data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
            m_importOpener(this);
    });
    QPushButton* excele = wide(m_frame.exportButton(*this, QStringLiteral("cxButton8"),
                                                    QStringLiteral("Excel'e Aktar >>")));
    QPushButton* kapat =
        wide(m_frame.closeButton(*this, QStringLiteral("cxButton9"), QStringLiteral("KAPAT")));

    auto* commands = new QHBoxLayout;
    // The record commands sit left of the stretch, and the transfer and close buttons sit right of
    // it.
    for (QPushButton* pushButton : {yeni, kopyala, duzenle, incele, sil})
        commands->addWidget(pushButton);
    commands->addStretch(1);
    for (QPushButton* pushButton : {excelden, excele, kapat})
        commands->addWidget(pushButton);
    // The keyboard order lists the buttons left to right, matching the row, for the constructor's
    // tab chain.
    return {commands, {yeni, kopyala, duzenle, incele, sil, excelden, excele, kapat}};
}

QWidget* TFrm_Cari_Liste::createFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);

    m_kodu = new QLineEdit(panel);
    m_kodu->setObjectName(QStringLiteral("KODU"));
    // The maximum lengths come from AccountListFilter, so the boxes take no more than the filter's
    // text fields hold.
    m_kodu->setMaxLength(master::AccountListFilter::koduLength);
    m_unvani = new QLineEdit(panel);
    m_unvani->setObjectName(QStringLiteral("UNVANI"));
    m_unvani->setMaxLength(master::AccountListFilter::unvaniLength);
    m_grup = new QComboBox(panel);
    m_grup->setObjectName(QStringLiteral("GRUP_ID"));
    m_grup->setMinimumWidth(200);
    // The groups are offered as the group dataset holds them, also after the card's group
    // button has changed them.
    db::Dataset& groups = m_company.Tbl_Cari_Grup;
    // Each of the four signals gets its own connection to reloadGroups: reset alongside the
    // per-row post, delete and cancel.
    for (const auto signal : {&db::Dataset::reset, &db::Dataset::afterPost,
                              &db::Dataset::afterDelete, &db::Dataset::afterCancel})
        connect(&groups, signal, this, &TFrm_Cari_Liste::reloadGroups);

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    form->addWidget(label(QStringLiteral("Kodu "), m_kodu), 0, 0);
    form->addWidget(m_kodu, 0, 1);
    form->addWidget(label(QStringLiteral("Ünvanı "), m_unvani), 1, 0);
    form->addWidget(m_unvani, 1, 1);
    form->addWidget(label(QStringLiteral("Grup Adı"), m_grup), 2, 0);
    form->addWidget(m_grup, 2, 1);
    m_unvani->setMinimumWidth(320);

    auto* ordering = new QGroupBox(QStringLiteral("Sıralama"), panel);
    ordering->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* orderingRow = new QHBoxLayout(ordering);
    m_sirala = new QButtonGroup(this);
    // The ids given to addButton are the ordering numbers, so no mapping is needed between a radio
    // button and the statement's ordering.
    for (const auto& [id, caption] : {std::pair{kodaGore, QStringLiteral("Koda Göre")},
                                      std::pair{unvanaGore, QStringLiteral("Ünvana Göre")}}) {
        auto* radio = new QRadioButton(caption, ordering);
        m_sirala->addButton(radio, id);
        orderingRow->addWidget(radio);
        // Delete takes the choice away: the list comes unordered.
        radio->installEventFilter(this);
    }
    // The ordering box spans all three filter rows in column 2, aligned to the top.
    form->addWidget(ordering, 0, 2, 3, 1, Qt::AlignTop);
    return panel;
}

// Builds a fresh filter from the widgets on each call. A null data value on the current group item
// leaves grupId unset, so no group condition is added; any other value becomes the group's id.
master::AccountListFilter TFrm_Cari_Liste::filter() const {
    master::AccountListFilter current;
    current.kodu = m_kodu->text();
    current.unvani = m_unvani->text();
    const QVariant grup = m_grup->currentData();
    if (!grup.isNull())
        current.grupId = grup.toLongLong();
    current.sirala = m_sirala->checkedId(); // -1 when cleared
    return current;
}

// Only Delete is consumed. Other keys, arrows between the radio buttons included, go on to the
// default handling.
bool TFrm_Cari_Liste::eventFilter(QObject* watched, QEvent* event) {
    // Watched: the ordering's radio buttons, which Delete clears.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        clearOrdering();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Cari_Liste::clearOrdering() {
    // An exclusive group always keeps one choice: it lets go only while not exclusive.
    m_sirala->setExclusive(false);
    for (QAbstractButton* radio : m_sirala->buttons())
        radio->setChecked(false);
    // Exclusivity is restored at once, so the next click again leaves exactly one choice checked.
    m_sirala->setExclusive(true);
}

// Called from the constructor and from every group-dataset signal connected in createFilters.
void TFrm_Cari_Liste::reloadGroups() {
    // No group: every account.
    ui::fillLookupCombo(*m_grup, m_company.Tbl_Cari_Grup, QStringLiteral("PR_ID"),
                        QStringLiteral("PR_NAME"), ui::EmptyChoice::Offered);
}

// Rereads only while the list is open. The constructor closes it, so before the first search there
// is nothing to refresh.
void TFrm_Cari_Liste::rereadRows() {
    if (m_company.Tbl_Cari_Liste.isOpen())
        master::rereadAccountRows(m_company.Tbl_Cari_Liste);
}

void TFrm_Cari_Liste::sorgula() {
    // The rows found before stay on the screen when the database refuses the search; the
    // error box says what went wrong.
    m_frame.search(master::accountListStatement(filter()));
}

// Bundles what the card commands need: both data modules, the account card description, the frame
// that knows the current row, this window as parent, and a callback that rereads the list rows.
master::CardCommandTarget TFrm_Cari_Liste::cardCommandTarget() {
    return {m_master, m_company, master::CardDescription::account(),
            m_frame,  this,      [this] { rereadRows(); }};
}

// The four card commands differ only in the CardCommand they pass, and none of them checks rights
// here, unlike sil.
void TFrm_Cari_Liste::yeni() {
    master::runCardCommand(master::CardCommand::New, cardCommandTarget());
}

void TFrm_Cari_Liste::kopyala() {
    master::runCardCommand(master::CardCommand::Copy, cardCommandTarget());
}

void TFrm_Cari_Liste::duzenle() {
    master::runCardCommand(master::CardCommand::Change, cardCommandTarget());
}

void TFrm_Cari_Liste::incele() {
    master::runCardCommand(master::CardCommand::Inspect, cardCommandTarget());
}

// Checks in order: the delete right, then a current row (currentKey is given the message for an
// empty list), then the user's confirmation. Any refusal returns with nothing changed.
void TFrm_Cari_Liste::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    const std::optional<qint64> id = m_frame.currentKey(QStringLiteral("Kayıt bulunumadı !"));
    if (!id)
        return;
    if (!data::confirmDeletingSelected())
        return;
    // The general statement's transaction, Tr_Edit.
    master::deleteAccount(m_company.Tr_Edit, *id);
    // Reread so the deleted account leaves the grid; rereadRows skips this while the list is
    // closed.
    rereadRows();
}
