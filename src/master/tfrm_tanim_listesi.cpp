#include "master/tfrm_tanim_listesi.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "ui/data_grid.h"
#include "ui/window_kind.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

TFrm_Tanim_Listesi::TFrm_Tanim_Listesi(master::DefinitionListDescription description,
                                       TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                       QWidget* parent)
    : QDialog(parent)
    , m_description(std::move(description))
    , m_master(master)
    , m_company(company) {
    setObjectName(m_description.className);
    setWindowTitle(m_description.caption);
    // A fixed border with a title but no title-bar buttons: the screen is left through
    // "Kaydet" or "İptal".
    ui::setWindowKind(*this, ui::WindowKind::FixedNoCloseBox);
    setFixedSize(m_description.size);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    std::vector<ui::GridColumn> columns;
    ui::GridColumn key;
    key.field = dataset().keyField();
    key.caption = m_description.keyCaption;
    key.visible = false;
    key.filterable = m_description.keyFilterable;
    columns.push_back(key);
    ui::GridColumn text;
    text.field = m_description.textField;
    text.caption = m_description.textCaption;
    text.width = 0; // fills the width
    text.editable = true;
    text.filterable = false;
    columns.push_back(text);
    if (const auto& lookup = m_description.lookup) {
        ui::GridColumn column;
        column.field = lookup->field;
        column.caption = lookup->caption;
        column.width = lookup->width;
        column.editable = true;
        column.filterable = false;
        column.lookup =
            ui::GridLookup{&(company.*lookup->list), lookup->keyField, lookup->displayField};
        columns.push_back(column);
    }
    m_grid->setColumns(std::move(columns));
    m_grid->setFooterSummaries(
        {{m_description.textField, ui::SummaryKind::Count, QStringLiteral("0")}});
    m_grid->setGroupByBoxVisible(false);
    m_grid->setFilterRowVisible(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->setEnterMovesToNextCell(true);
    // Rows are added and removed only by the buttons.
    m_grid->setKeyboardInsertDelete(false);
    // Every second row in the pale "info" colour.
    for (const ui::GridBand band :
         {ui::GridBand::Left, ui::GridBand::Middle, ui::GridBand::Right}) {
        QTableView* view = m_grid->view(band);
        QPalette palette = view->palette();
        palette.setColor(QPalette::AlternateBase, palette.color(QPalette::ToolTipBase));
        view->setPalette(palette);
    }
    m_grid->setDataset(&dataset());
    // Keys come from an ascending generator: sorted by key, rows show in order of creation.
    m_grid->sortByColumn(dataset().keyField(), Qt::AscendingOrder);

    const auto button = [this](const char* objectName, const QString& caption,
                               void (TFrm_Tanim_Listesi::*command)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(objectName));
        // Enter moves on in the grid; it must never press a button by itself.
        pushButton->setAutoDefault(false);
        // A click leaves a cell being edited open, so that the command itself writes it
        // and stops, with the screen open, when the database refuses the value.
        pushButton->setFocusPolicy(Qt::TabFocus);
        pushButton->setMinimumWidth(86);
        connect(pushButton, &QPushButton::clicked, this, command);
        return pushButton;
    };
    m_leftButtons = new QHBoxLayout;
    m_leftButtons->addWidget(
        button("cxButton3", QStringLiteral("Kayıt Ekle"), &TFrm_Tanim_Listesi::kayitEkle));
    m_leftButtons->addWidget(
        button("cxButton4", QStringLiteral("Kayıt Sil"), &TFrm_Tanim_Listesi::kayitSil));
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(m_leftButtons);
    buttons->addStretch(1);
    buttons->addWidget(button("cxButton1", QStringLiteral("Kaydet"), &TFrm_Tanim_Listesi::kaydet));
    buttons->addWidget(button("cxButton2", QStringLiteral("İptal"), &TFrm_Tanim_Listesi::iptal));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

TFrm_Tanim_Listesi::~TFrm_Tanim_Listesi() = default;

db::Dataset& TFrm_Tanim_Listesi::dataset() const {
    return m_company.*m_description.dataset;
}

void TFrm_Tanim_Listesi::addButton(QPushButton* button) {
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    m_leftButtons->addWidget(button);
}

void TFrm_Tanim_Listesi::discardGridEdit() {
    // A cell still open would write its text when the window hides, after the rollback.
    // It is left as a user leaves it, with Esc, which closes it without writing.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_grid->isAncestorOf(focus) || qobject_cast<QAbstractItemView*>(focus))
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &escape);
}

void TFrm_Tanim_Listesi::rereadRows() {
    // A list its caller never opened stays closed.
    if (dataset().isOpen())
        dataset().fullRefresh();
}

bool TFrm_Tanim_Listesi::commitGridEdit() {
    // The grid writes a cell through the dataset at once. When the database refuses the
    // value, the grid shows the error and puts the row back (a cancel); the command that
    // asked stops there and the screen stays open.
    bool refused = false;
    const auto watch =
        connect(&dataset(), &db::Dataset::afterCancel, this, [&refused] { refused = true; });
    const auto stopWatching = qScopeGuard([&watch] { disconnect(watch); });
    m_grid->commitPendingEdit();
    return !refused;
}

void TFrm_Tanim_Listesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    for (const auto member : m_description.opensOnShow)
        (m_company.*member).open(); // an open dataset keeps its rows and pending work
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TFrm_Tanim_Listesi::done(int result) {
    for (const auto member : m_description.closesOnClose)
        (m_company.*member).close();
    QDialog::done(result);
}

void TFrm_Tanim_Listesi::kayitEkle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    if (!commitGridEdit())
        return;
    db::Dataset& rows = dataset();
    rows.post();
    rows.last();
    // The key is drawn now and the empty row written at once; the name is typed in place
    // and goes to the database as an update.
    rows.append();
    rows.post();
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->focusCell(rows.currentRow(), m_description.textField);
}

void TFrm_Tanim_Listesi::kayitSil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    if (!commitGridEdit())
        return;
    db::Dataset& rows = dataset();
    if (rows.isEmpty()) {
        data::showMessage({QStringLiteral("Uyarı"), QStringLiteral("Silinecek kayıt bulunamadı !"),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    if (data::showMessage(
            {QStringLiteral("Dikkat"), QStringLiteral("Seçili kaydı silmek istiyor musunuz?"),
             data::MessageIcon::Warning, data::MessageButtons::YesNo}) != data::MessageAnswer::Yes)
        return;
    // Other tables may still name the row: stock cards keep the name's text, warehouses
    // and documents the key. Nothing is looked for.
    rows.remove();
    rows.fullRefresh();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TFrm_Tanim_Listesi::kaydet() {
    // What is being typed in a cell is kept.
    if (!commitGridEdit())
        return;
    db::Dataset& rows = dataset();
    rows.post();
    // Tr_Tanim is shared by every definition list and group tree: all their pending work
    // becomes permanent here.
    m_company.Tr_Tanim.commitRetaining();
    rereadRows();
    done(QDialog::Accepted);
}

void TFrm_Tanim_Listesi::iptal() {
    discardGridEdit();
    db::Dataset& rows = dataset();
    rows.cancel();
    m_company.Tr_Tanim.rollbackRetaining();
    rereadRows();
    done(QDialog::Rejected);
}
