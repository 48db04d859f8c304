// The commands of the stock list: the search, the card commands and the views of the
// current card.
#include "master/tfrm_stok_liste.h"

#include "data/messages.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "master/stock_card_openers.h"
#include "master/tfrm_depo_durum.h"

namespace {

data::Message information(const QString& text) {
    return {QStringLiteral("Bilgi"), text, data::MessageIcon::Information,
            data::MessageButtons::Ok};
}

// "Kopyala" says it one way, the other card commands another: both are the texts users
// know.
const QString kopyalaEmpty = QStringLiteral("Kayıt bulunamadı !");
const QString cardCommandEmpty = QStringLiteral("Kayıt bulunumadı !");

} // namespace

void TFrm_Stok_Liste::sorgula() {
    // A failed search leaves the list closed; the error box says why.
    m_frame.search(master::stockListSelect(filter()));
}

bool TFrm_Stok_Liste::hasCurrentCard(const QString& emptyMessage) const {
    if (Tbl_Stok_Liste.isEmpty()) {
        data::showMessage(information(emptyMessage));
        return false;
    }
    return true;
}

qint64 TFrm_Stok_Liste::currentCardId() const {
    return Tbl_Stok_Liste.value(QStringLiteral("ID")).toLongLong();
}

void TFrm_Stok_Liste::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    master::newStockCard(m_master, m_company, this);
    fillGroups();
    m_frame.rereadList();
}

void TFrm_Stok_Liste::kopyala() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    if (!Tbl_Stok_Liste.isOpen() || !hasCurrentCard(kopyalaEmpty))
        return;
    master::copyStockCard(m_master, m_company, currentCardId(), this);
    fillGroups();
    m_frame.rereadList();
}

void TFrm_Stok_Liste::duzenle() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::degistir))
        return;
    if (!Tbl_Stok_Liste.isOpen() || !hasCurrentCard(cardCommandEmpty))
        return;
    master::changeStockCard(m_master, m_company, currentCardId(), this);
    fillGroups();
    m_frame.rereadList();
}

void TFrm_Stok_Liste::incele() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::incele))
        return;
    if (!Tbl_Stok_Liste.isOpen() || !hasCurrentCard(cardCommandEmpty))
        return;
    // Nothing can have changed: the list is not read again, unless the card was gone.
    if (!master::inspectStockCard(m_master, m_company, currentCardId(), this))
        m_frame.rereadList();
}

bool TFrm_Stok_Liste::hasMovements(qint64 stokId) {
    // The shared check query reads in Tr_List: committed lines only.
    db::Dataset& check = m_company.Tbl_Tmp;
    check.close();
    check.setSelectSql(QStringLiteral("Select stok_id from islem_satir where  stok_id = :ID"));
    check.setParam(QStringLiteral("ID"), stokId);
    check.open();
    const bool found = !check.isEmpty();
    check.close();
    return found;
}

void TFrm_Stok_Liste::sil() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::sil))
        return;
    if (!Tbl_Stok_Liste.isOpen() || !hasCurrentCard(cardCommandEmpty))
        return;
    const qint64 stokId = currentCardId();
    if (hasMovements(stokId)) {
        data::showMessage(information(QStringLiteral("Hareket gören kayıt silinemez !")));
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    deleteCard(stokId);
    m_frame.rereadList();
}

void TFrm_Stok_Liste::deleteCard(qint64 stokId) {
    // The card goes with its extra barcodes: left behind, a barcode would still be read
    // onto documents for a card that no longer exists. Both deletes become permanent
    // together, at once, through the general statement's transaction (Tr_Edit).
    db::Transaction& transaction = m_company.Tbl_Genel.transaction();
    const QVariantMap id{{QStringLiteral("PR_ID"), stokId}};
    try {
        db::execute(transaction, QStringLiteral(" delete from stok where ID =:PR_ID"), id);
        db::execute(transaction, QStringLiteral("delete from barkod where stok_id = :PR_ID"), id);
        transaction.commitRetaining();
    } catch (...) {
        // Half a delete must not wait in Tr_Edit for the next document's "Kaydet".
        transaction.rollbackRetaining();
        throw;
    }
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
