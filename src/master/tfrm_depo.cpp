#include "master/tfrm_depo.h"

#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "master/tfrm_depo_tipi.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QPushButton>
#include <QScopeGuard>

TFrm_Depo::TFrm_Depo(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent)
    : TFrm_Tanim_Listesi(master::DefinitionListDescription::depo(), master, company, parent) {
    auto* button = new QPushButton(QStringLiteral("Depo Tipi Ekle"), this);
    button->setObjectName(QStringLiteral("cxButton5"));
    button->setMinimumWidth(110);
    connect(button, &QPushButton::clicked, this, &TFrm_Depo::depoTipiEkle);
    addButton(button);
}

void TFrm_Depo::depoTipiEkle() {
    if (!data::checkRight(masterModule().Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    // The types screen saves or undoes everything pending in Tr_Tanim, this screen's rows
    // too: what is typed here is written first, so it goes the same way.
    if (!commitGridEdit())
        return;
    dataset().post();
    bool rolledBack = false;
    const auto connection = connect(&companyModule().Tr_Tanim, &db::Transaction::rolledBack, this,
                                    [&rolledBack] { rolledBack = true; });
    const auto stopListening = qScopeGuard([&connection] { disconnect(connection); });
    TFrm_Depo_Tipi types(masterModule(), companyModule(), this);
    ui::runModal(types);
    // Rows undone there are not shown here as if they still existed.
    if (rolledBack)
        dataset().fullRefresh();
}
