#pragma once

#include "data/number_format.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"

#include <QObject>

// The company data module: the connection to the active company's data file, its four
// transactions and the datasets every screen shares, with the two number formats. One
// instance lives for the whole run; the connection is reopened at every company switch.
//
// Which transaction a dataset uses decides which screen's save makes its changes
// permanent: Tr_Edit the documents, Tr_Edit1 cards, settings, templates and the label
// queue, Tr_Tanim definition lists and group trees, Tr_List the read-only lists.
class TFrm_DataModule : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule(QObject* parent = nullptr);
    ~TFrm_DataModule() override;

    // Closes the company connection and opens it on DATA_YOL + ".FDB" in the database
    // folder. On failure the connection stays closed.
    void openCompany(const QString& databaseFolder, const QString& dataYol);

    // Re-reads the settings row and applies its decimals, money first.
    void openSettingsAndApplyFormats();
    void setParaOndalik();
    void setMiktarOndalik();

    db::Connection IBDatabase;
    db::Transaction Tr_Edit{IBDatabase};
    db::Transaction Tr_Edit1{IBDatabase};
    db::Transaction Tr_Tanim{IBDatabase};
    db::Transaction Tr_List{IBDatabase};

    db::Dataset Tbl_Stok_Kart{Tr_Edit1};
    db::Dataset Tbl_Stok_Barkod{Tr_Edit1};
    db::Dataset Tbl_Stok_Grup{Tr_Tanim};
    db::Dataset Tbl_Cari_Kart{Tr_Edit1};
    db::Dataset Tbl_Cari_Liste{Tr_List};
    db::Dataset Tbl_Cari_Lkp{Tr_List};
    db::Dataset Tbl_Cari_Grup{Tr_Tanim};
    db::Dataset Tbl_Depo{Tr_Tanim};
    db::Dataset Tbl_Depo_Lkp{Tr_List};
    db::Dataset Tbl_Depo_Tipi{Tr_Tanim};
    db::Dataset Tbl_Islem_Tipi{Tr_Tanim};
    db::Dataset Tbl_Uretici{Tr_Tanim};
    db::Dataset Tbl_Stok_Tipi{Tr_Tanim};
    db::Dataset Tbl_Marka{Tr_Tanim};
    db::Dataset Tbl_Birim{Tr_Tanim};
    db::Dataset Tbl_Raf{Tr_Tanim};
    db::Dataset Tbl_SarfYeri{Tr_Tanim};
    db::Dataset Tbl_Islem{Tr_Edit};
    db::Dataset Tbl_Islem_Satir{Tr_Edit};
    db::Dataset Tbl_Tanimlar{Tr_Edit1};
    db::Dataset Tbl_Sablon{Tr_Edit1};
    db::Dataset Tbl_Barkod{Tr_Edit1};
    // Report datasets: their statements are set when a report is printed.
    db::Dataset Tbl_Rapor{Tr_List};
    db::Dataset Tbl_Rapor_Ust{Tr_List};
    db::Dataset Tbl_Rapor_Alt{Tr_List};
    // One-statement queries whose text the caller sets.
    db::Dataset Tbl_Genel{Tr_Edit};
    db::Dataset Tbl_Tmp{Tr_List};

    data::NumberFormat para_ondalik_format{data::NumberFormat::moneyMaxDecimals, 3};
    data::NumberFormat miktar_ondalik_format{data::NumberFormat::quantityMaxDecimals, 0};

    // The statements of the document datasets, which the entry screen replaces and
    // restores.
    static QString islemSelectSql();
    static QString islemSatirSelectSql();

private:
    void defineTable(db::Dataset& dataset, const char* name, const QString& select,
                     const QString& table, const QString& key = QStringLiteral("ID"));
};
