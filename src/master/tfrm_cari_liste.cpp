#include "master/tfrm_cari_liste.h"

#include "data/messages.h"
#include "data/open_lists.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "db/statement.h"
#include "import/show_imports.h"
#include "master/account_card_openers.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"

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

const QString idField = QStringLiteral("ID");

// The orderings of "Sıralama", as the statement builder knows them.
constexpr int kodaGore = 1;
constexpr int unvanaGore = 2;

// The parameters an account-list statement may bind.
const QStringList statementParams{QStringLiteral("KODU"), QStringLiteral("UNVANI"),
                                  QStringLiteral("GRUP_ID")};

// The list's select as it was, to go back to when a new one cannot be opened.
struct ListState {
    QString sql;
    QVariantMap params;
    bool open = false;
    QVariant id;
};

ListState stateOf(const db::Dataset& list) {
    ListState state{list.selectSql(), {}, list.isOpen(), {}};
    for (const QString& name : statementParams)
        state.params.insert(name, list.param(name));
    if (list.isOpen() && list.currentRow() >= 0)
        state.id = list.value(idField);
    return state;
}

void apply(db::Dataset& list, const QString& sql, const QVariantMap& params) {
    list.close();
    list.setSelectSql(sql);
    for (const QString& name : statementParams)
        list.setParam(name, params.value(name));
}

} // namespace

TFrm_Cari_Liste::TFrm_Cari_Liste(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company) {
    setObjectName(QStringLiteral("TFrm_Cari_Liste"));
    setWindowTitle(QStringLiteral("Cari Hesaplar"));
    // A fixed border with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* heading = new QLabel(QStringLiteral("CARİ HESAPLAR"), this);
    heading->setObjectName(QStringLiteral("cxLabel1"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    heading->setFont(headingFont);

    db::Dataset& list = m_company.Tbl_Cari_Liste;
    // Until the first search the grid is empty.
    list.close();
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    const auto column = [](const char16_t* field, const char16_t* caption, int width) {
        ui::GridColumn c;
        c.field = QString::fromUtf16(field);
        c.caption = QString::fromUtf16(caption);
        c.width = width;
        return c;
    };
    m_grid->setColumns({column(u"KODU", u"Cari Kodu", 120), column(u"UNVANI", u"Cari Ünvanı", 0),
                        column(u"PR_NAME", u"Cari Grup", 140),
                        column(u"TELEFON_1", u"Telefon 1", 110),
                        column(u"TELEFON_2", u"Telefon 2", 110)});
    m_grid->setIncrementalSearch(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setDataset(&list);

    const auto button = [this](const char* objectName, const QString& caption,
                               void (TFrm_Cari_Liste::*command)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        // Enter in the filters must not start a search: no button is pressed by Enter
        // unless it has the focus.
        pushButton->setAutoDefault(false);
        pushButton->setMinimumWidth(84);
        pushButton->installEventFilter(this);
        if (command)
            connect(pushButton, &QPushButton::clicked, this, command);
        return pushButton;
    };

    QWidget* filters = createFilters();
    QPushButton* sorgula =
        button("cxButton1", QStringLiteral("Sorgula"), &TFrm_Cari_Liste::sorgula);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filters);
    filterRow->addWidget(sorgula, 0, Qt::AlignBottom);
    filterRow->addStretch(1);

    QPushButton* yeni = button("cxButton2", QStringLiteral("Yeni"), &TFrm_Cari_Liste::yeni);
    QPushButton* kopyala =
        button("cxButton3", QStringLiteral("Kopyala"), &TFrm_Cari_Liste::kopyala);
    QPushButton* duzenle =
        button("cxButton4", QStringLiteral("Düzenle"), &TFrm_Cari_Liste::duzenle);
    QPushButton* incele = button("cxButton5", QStringLiteral("İncele"), &TFrm_Cari_Liste::incele);
    QPushButton* sil = button("cxButton6", QStringLiteral("Sil"), &TFrm_Cari_Liste::sil);
    QPushButton* excelden = button("cxButton7", QStringLiteral("<< Excel'den Aktar"), nullptr);
    connect(excelden, &QPushButton::clicked, this, [this] {
        if (data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
            import::showAccountImport(m_company, this);
    });
    QPushButton* excele =
        button("cxButton8", QStringLiteral("Excel'e Aktar >>"), &TFrm_Cari_Liste::excelEAktar);
    QPushButton* kapat = button("cxButton9", QStringLiteral("KAPAT"), nullptr);
    connect(kapat, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* commands = new QHBoxLayout;
    for (QPushButton* pushButton : {yeni, kopyala, duzenle, incele, sil})
        commands->addWidget(pushButton);
    commands->addStretch(1);
    for (QPushButton* pushButton : {excelden, excele, kapat})
        commands->addWidget(pushButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filterRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);

    QWidget* previous = m_kodu;
    for (QWidget* next : std::initializer_list<QWidget*>{
             m_unvani, m_grup, m_sirala->button(kodaGore), m_sirala->button(unvanaGore), sorgula,
             m_grid, yeni, kopyala, duzenle, incele, sil, excelden, excele, kapat}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // The filter record starts ordered by code, with the groups to choose from.
    m_sirala->button(kodaGore)->setChecked(true);
    m_company.Tbl_Cari_Grup.open();
    reloadGroups();
    m_registration =
        std::make_unique<data::OpenListRegistration>(data::OpenList::AccountList, list);
    setFixedSize(900, 560);
}

TFrm_Cari_Liste::~TFrm_Cari_Liste() = default;

QWidget* TFrm_Cari_Liste::createFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);

    m_kodu = new QLineEdit(panel);
    m_kodu->setObjectName(QStringLiteral("KODU"));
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
    for (const auto signal : {&db::Dataset::reset, &db::Dataset::afterPost,
                              &db::Dataset::afterDelete, &db::Dataset::afterCancel})
        connect(&groups, signal, this, &TFrm_Cari_Liste::reloadGroups);

    const auto label = [panel](const QString& caption, QWidget* buddy) {
        auto* text = new QLabel(caption, panel);
        text->setBuddy(buddy);
        return text;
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
    for (const auto& [id, caption] : {std::pair{kodaGore, QStringLiteral("Koda Göre")},
                                      std::pair{unvanaGore, QStringLiteral("Ünvana Göre")}}) {
        auto* radio = new QRadioButton(caption, ordering);
        m_sirala->addButton(radio, id);
        orderingRow->addWidget(radio);
        // Delete takes the choice away: the list comes unordered.
        radio->installEventFilter(this);
    }
    form->addWidget(ordering, 0, 2, 3, 1, Qt::AlignTop);
    return panel;
}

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

bool TFrm_Cari_Liste::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (auto* pushButton = qobject_cast<QPushButton*>(watched)) {
        // No button is pressed by Enter elsewhere, but the one with the focus is.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pushButton->click();
            return true;
        }
    } else if (key == Qt::Key_Delete) {
        clearOrdering(); // on the ordering's radio buttons
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Cari_Liste::clearOrdering() {
    // An exclusive group always keeps one choice: it lets go only while not exclusive.
    m_sirala->setExclusive(false);
    for (QAbstractButton* radio : m_sirala->buttons())
        radio->setChecked(false);
    m_sirala->setExclusive(true);
}

void TFrm_Cari_Liste::reloadGroups() {
    const QVariant chosen = m_grup->currentData();
    const QSignalBlocker quiet(m_grup);
    m_grup->clear();
    m_grup->addItem(QString(), QVariant()); // no group: every account
    db::Dataset& groups = m_company.Tbl_Cari_Grup;
    if (groups.isOpen()) {
        groups.fetchAll();
        const int key = groups.fieldIndex(QStringLiteral("PR_ID"));
        const int name = groups.fieldIndex(QStringLiteral("PR_NAME"));
        for (int row = 0; row < groups.recordCount(); ++row)
            m_grup->addItem(groups.value(row, name).toString(), groups.value(row, key));
    }
    const int index = chosen.isNull() ? 0 : m_grup->findData(chosen);
    m_grup->setCurrentIndex(index < 0 ? 0 : index);
}

void TFrm_Cari_Liste::done(int result) {
    m_company.Tbl_Cari_Liste.close();
    m_registration.reset();
    QDialog::done(result);
}

void TFrm_Cari_Liste::rereadRows() {
    if (m_company.Tbl_Cari_Liste.isOpen())
        master::rereadAccountRows(m_company.Tbl_Cari_Liste);
}

bool TFrm_Cari_Liste::currentAccount(const QString& emptyMessage, qint64& id) const {
    const db::Dataset& list = m_company.Tbl_Cari_Liste;
    if (!list.isOpen())
        return false;
    if (list.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), emptyMessage, data::MessageIcon::Information,
                           data::MessageButtons::Ok});
        return false;
    }
    id = list.value(idField).toLongLong();
    return true;
}

void TFrm_Cari_Liste::sorgula() {
    const master::AccountListStatement statement = master::accountListStatement(filter());
    db::Dataset& list = m_company.Tbl_Cari_Liste;
    const ListState before = stateOf(list);
    apply(list, statement.sql, statement.params);
    try {
        list.open();
    } catch (const db::Error&) {
        // The rows found before stay on the screen; the error box says what went wrong.
        apply(list, before.sql, before.params);
        if (before.open) {
            try {
                list.open();
                if (!before.id.isNull())
                    list.locate(idField, before.id);
            } catch (const db::Error&) {
                // The first error is the one to show.
            }
        }
        throw;
    }
}

void TFrm_Cari_Liste::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::newAccountCard(m_master, m_company, this);
    rereadRows();
}

void TFrm_Cari_Liste::kopyala() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    qint64 id = 0;
    if (!currentAccount(QStringLiteral("Kayıt bulunamadı !"), id))
        return;
    master::copyAccountCard(m_master, m_company, id, this);
    rereadRows();
}

void TFrm_Cari_Liste::duzenle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::degistir))
        return;
    qint64 id = 0;
    if (!currentAccount(QStringLiteral("Kayıt bulunumadı !"), id))
        return;
    master::changeAccountCard(m_master, m_company, id, this);
    rereadRows();
}

void TFrm_Cari_Liste::incele() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::incele))
        return;
    qint64 id = 0;
    if (!currentAccount(QStringLiteral("Kayıt bulunumadı !"), id))
        return;
    // Inspecting changes nothing, so the list is re-read only when the account has gone
    // since it was read.
    if (!master::inspectAccountCard(m_master, m_company, id, this))
        rereadRows();
}

void TFrm_Cari_Liste::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    qint64 id = 0;
    if (!currentAccount(QStringLiteral("Kayıt bulunumadı !"), id))
        return;
    if (!data::confirmDeletingSelected())
        return;
    // The general statement's transaction, Tr_Edit, made permanent at once. Documents that
    // name the account keep its ID; nothing is looked for.
    db::execute(m_company.Tr_Edit, QStringLiteral(" delete from CARI where ID =:PR_ID"),
                {{QStringLiteral("PR_ID"), id}});
    m_company.Tr_Edit.commitRetaining();
    rereadRows();
}

void TFrm_Cari_Liste::excelEAktar() {
    ui::exportGridWithDialog(*m_grid, this);
}
