#include "master/stock_card_openers.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "master/tfrm_resim_goster.h"
#include "master/tfrm_stok_kart.h"
#include "ui/modal_runner.h"

#include <QScopeGuard>

#include <utility>
#include <vector>

namespace master {

namespace {

const QString allCardsSql = QStringLiteral("Select * from stok ");
const QString oneCardSql = QStringLiteral("Select * from stok where  ID = :ID");
const QString idField = QStringLiteral("ID");

void showCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, CardMode mode,
              QWidget* parent) {
    TFrm_Stok_Kart card(master, company, mode, parent);
    ui::runModal(card);
}

void selectOneCard(db::Dataset& stok, qint64 stokId) {
    stok.close();
    stok.setSelectSql(oneCardSql);
    stok.setParam(idField, stokId);
    stok.open();
}

// Copies of the source card's extra barcodes, for the new card now current.
void copyExtraBarcodes(TFrm_DataModule& company, qint64 sourceStokId, const QVariant& newStokId) {
    db::Dataset source(company.Tr_Edit1);
    source.setSelectSql(QStringLiteral("select * from barkod where stok_id=:p1"));
    source.setParam(QStringLiteral("p1"), sourceStokId);
    source.open();
    source.fetchAll();
    db::Dataset& barcodes = company.Tbl_Stok_Barkod;
    barcodes.open();
    for (int row = 0; row < source.recordCount(); ++row) {
        barcodes.append();
        barcodes.setValue(QStringLiteral("STOK_ID"), newStokId);
        for (const QString& field :
             {QStringLiteral("BARKOD"), QStringLiteral("BIRIM"), QStringLiteral("KATSAYI")})
            barcodes.setValue(field, source.value(row, source.fieldIndex(field)));
        barcodes.post();
    }
    barcodes.fullRefresh();
    if (!barcodes.isEmpty())
        barcodes.edit();
}

// A card deleted by another copy of the program since its list was read: shown on an empty
// result, the card's editors would make a new card of the first keystroke.
// The texts are those of the list's commands on an empty list.
bool cardFound(db::Dataset& stok, const QString& notFound = QStringLiteral("Kayıt bulunumadı !")) {
    if (!stok.isEmpty())
        return true;
    stok.close();
    data::showMessage({QStringLiteral("Bilgi"), notFound, data::MessageIcon::Information,
                       data::MessageButtons::Ok});
    return false;
}

} // namespace

void newStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    db::Dataset& stok = company.Tbl_Stok_Kart;
    stok.close();
    stok.setSelectSql(allCardsSql);
    stok.open();
    stok.append();
    stok.post();
    showCard(master, company, CardMode::Editable, parent);
}

bool changeStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                     QWidget* parent) {
    selectOneCard(company.Tbl_Stok_Kart, stokId);
    if (!cardFound(company.Tbl_Stok_Kart))
        return false;
    showCard(master, company, CardMode::Editable, parent);
    return true;
}

bool inspectStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 stokId,
                      QWidget* parent) {
    db::Dataset& stok = company.Tbl_Stok_Kart;
    db::Dataset& barcodes = company.Tbl_Stok_Barkod;
    stok.close();
    barcodes.close();
    // The card gives the permission back when it closes; this is for a failure before.
    const auto restore = qScopeGuard([&] {
        stok.setCanModify(true);
        barcodes.setCanModify(true);
    });
    stok.setCanModify(false);
    barcodes.setCanModify(false);
    selectOneCard(stok, stokId);
    if (!cardFound(stok))
        return false;
    showCard(master, company, CardMode::Inspect, parent);
    return true;
}

bool copyStockCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, qint64 sourceStokId,
                   QWidget* parent) {
    db::Dataset& stok = company.Tbl_Stok_Kart;
    // Only the source card is read, not every card before it: the copy is the same and a
    // company of a hundred thousand cards copies at once.
    selectOneCard(stok, sourceStokId);
    if (!cardFound(stok, QStringLiteral("Kayıt bulunamadı !")))
        return false;
    // Everything but the key: code, names, main barcode, prices, picture and notes.
    std::vector<std::pair<QString, QVariant>> values;
    for (const db::Field& field : stok.fields())
        if (field.name.compare(idField, Qt::CaseInsensitive) != 0)
            values.emplace_back(field.name, stok.value(field.name));
    stok.append();
    for (const auto& [field, value] : values)
        stok.setValue(field, value);
    stok.post();
    stok.edit();
    copyExtraBarcodes(company, sourceStokId, stok.value(idField));
    showCard(master, company, CardMode::Editable, parent);
    return true;
}

void showPicture(db::Dataset& list, QWidget* parent) {
    TFrm_Resim_Goster viewer(list, parent);
    ui::runModal(viewer);
}

} // namespace master
