/*
 * Builds the stock card and account card descriptions as function-local statics, so each is made
 * once on first use and every caller shares it. Both show their card through one template that
 * constructs the card window on the stack and runs it modally. Only the stock card copies
 * dependents: its extra barcodes are read through Tr_Edit1 and appended to the company's barcode
 * dataset under the new card's key.
 */
#include "master/card_description.h"

#include "data/tfrm_datamodule.h"
#include "master/tfrm_cari_kart.h"
#include "master/tfrm_stok_kart.h"
#include "ui/modal_runner.h"

namespace master {

namespace {

template <class Card>
void showCard(TFrm_DataModule_Firma& master, TFrm_DataModule& company, CardMode mode,
              QWidget* parent) {
    // A fresh window for every opening, destroyed when runModal returns.
    Card card(master, company, mode, parent);
    ui::runModal(card);
}

// Copies of the source card's extra barcodes, for the new card now current.
void copyExtraBarcodes(TFrm_DataModule& company, qint64 sourceStokId, const QVariant& newStokId) {
    db::Dataset source(company.Tr_Edit1);
    source.setSelectSql(QStringLiteral("select * from barkod where stok_id=:p1"));
    source.setParam(QStringLiteral("p1"), sourceStokId);
    source.open();
    // The loop reads source rows by index up to recordCount, so every row is fetched before it
    // starts.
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
    // Refreshed to show the posted rows; edit state is entered only when there is a row to edit.
    barcodes.fullRefresh();
    if (!barcodes.isEmpty())
        barcodes.edit();
}

} // namespace

const CardDescription& CardDescription::stock() {
    static const CardDescription description{
        .card = &TFrm_DataModule::Tbl_Stok_Kart,
        .allRowsSql = QStringLiteral("Select * from stok "),
        .oneRowSql = QStringLiteral("Select * from stok where  ID = :ID"),
        .inspected = {&TFrm_DataModule::Tbl_Stok_Kart, &TFrm_DataModule::Tbl_Stok_Barkod},
        .copyDependents = copyExtraBarcodes,
        .show = showCard<TFrm_Stok_Kart>,
    };
    return description;
}

const CardDescription& CardDescription::account() {
    // Nothing besides the row itself is copied, and inspection makes only the card's own dataset
    // read-only.
    static const CardDescription description{
        .card = &TFrm_DataModule::Tbl_Cari_Kart,
        .allRowsSql = QStringLiteral("Select * from CARI"),
        .oneRowSql = QStringLiteral("Select * from CARI where  ID = :ID"),
        .inspected = {&TFrm_DataModule::Tbl_Cari_Kart},
        .copyDependents = nullptr,
        .show = showCard<TFrm_Cari_Kart>,
    };
    return description;
}

} // namespace master
