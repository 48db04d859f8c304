// The commands of the stock list: the search, the card commands and the views of the
// current card.
#include "master/tfrm_stok_liste.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "master/card_commands.h"
#include "master/card_deletion.h"
#include "master/card_description.h"
#include "master/stock_card_openers.h" // showPicture
#include "master/tfrm_depo_durum.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/data_grid.h"

namespace {

data::Message information(const QString& text) {
    return {QStringLiteral("Bilgi"), text, data::MessageIcon::Information,
            data::MessageButtons::Ok};
}

const QString cardCommandEmpty = QStringLiteral("Kayıt bulunumadı !");

} // namespace

void TFrm_Stok_Liste::sorgula() {
    const master::StockListFilter record = filter();
    // The lot's columns show in a list by lot only.
    if (m_lotBazinda)
        for (const QString& field :
             {QStringLiteral("DEPO_ADI"), QStringLiteral("LOT_NO"), QStringLiteral("SON_KULLANMA")})
            grid()->setColumnVisible(grid()->columnIndex(field), record.lotBazinda);
    // A failed search leaves the list closed; the error box says why.
    m_frame.search(master::stockListSelect(record));
}

qint64 TFrm_Stok_Liste::currentCardId() const {
    return Tbl_Stok_Liste.value(QStringLiteral("ID")).toLongLong();
}

master::CardCommandTarget TFrm_Stok_Liste::cardCommandTarget() {
    // A new or changed card may bring a new group.
    return {m_master, m_company, master::CardDescription::stock(), m_frame, this, [this] {
                fillGroups();
                m_frame.rereadList();
            }};
}

void TFrm_Stok_Liste::yeni() {
    master::runCardCommand(master::CardCommand::New, cardCommandTarget());
}

void TFrm_Stok_Liste::kopyala() {
    master::runCardCommand(master::CardCommand::Copy, cardCommandTarget());
}

void TFrm_Stok_Liste::duzenle() {
    master::runCardCommand(master::CardCommand::Change, cardCommandTarget());
}

void TFrm_Stok_Liste::incele() {
    master::runCardCommand(master::CardCommand::Inspect, cardCommandTarget());
}

void TFrm_Stok_Liste::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    const std::optional<qint64> id = m_frame.currentKey(cardCommandEmpty);
    if (!id)
        return;
    const qint64 stokId = *id;
    // Committed lines only, as the list reads them.
    if (master::stockHasMovements(m_company.Tr_List, stokId)) {
        data::showMessage(information(QStringLiteral("Hareket gören kayıt silinemez !")));
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    // Through the general statement's transaction (Tr_Edit): half a delete must not wait
    // there for the next document's "Kaydet".
    master::deleteStockCard(m_company.Tbl_Genel.transaction(), stokId);
    m_frame.rereadList();
}

void TFrm_Stok_Liste::depoStokDurum() {
    if (Tbl_Stok_Liste.isEmpty())
        return;
    master::showDepoDurum(m_company, currentCardId(), this);
}

void TFrm_Stok_Liste::resim() {
    if (Tbl_Stok_Liste.isEmpty())
        return;
    master::showPicture(Tbl_Stok_Liste, this);
}

void TFrm_Stok_Liste::urunHareket() {
    if (!Tbl_Stok_Liste.isOpen() || Tbl_Stok_Liste.isEmpty() || !m_movementOpener)
        return;
    m_movementOpener(Tbl_Stok_Liste.text(QStringLiteral("STOK_KODU")),
                     Tbl_Stok_Liste.text(QStringLiteral("STOK_ADI")));
}

// Labels for the cards the list shows now, in its order; none before the first search.
void TFrm_Stok_Liste::barkodYazdir() {
    reports::previewLabels(TFrm_DataModule_Rapor::instance(), m_company, Tbl_Stok_Liste, this);
}
