#include "reports/labels/label_queue.h"

#include "data/tfrm_datamodule.h"
#include "db/retaining_guard.h"
#include "db/statement.h"

#include <algorithm>

namespace reports {

void queueLabels(TFrm_DataModule& company, const std::vector<LabelEntry>& entries) {
    if (entries.empty())
        return;
    db::Transaction& transaction = company.Tr_Edit1;
    db::RetainingGuard work(transaction);
    // A row appended through the dataset costs a key query, an insert and a re-read each;
    // the queue is re-read once afterwards instead.
    db::Statement insert(transaction,
                         QStringLiteral("insert into barkod2 (id, stok_kart_id, basim_adedi, "
                                        "lot_no, son_kullanma) values (gen_id(GEN_BARKOD2_ID, "
                                        "1), :STOK_KART_ID, :BASIM_ADEDI, :LOT_NO, "
                                        ":SON_KULLANMA)"));
    for (const LabelEntry& entry : entries) {
        insert.bind(QStringLiteral("STOK_KART_ID"), entry.stokKartId);
        insert.bind(QStringLiteral("BASIM_ADEDI"), entry.copies);
        insert.bind(QStringLiteral("LOT_NO"),
                    entry.lotNo.isEmpty() ? QVariant() : QVariant(entry.lotNo));
        insert.bind(QStringLiteral("SON_KULLANMA"), entry.sonKullanma);
        insert.execute();
    }
    work.commit();
}

void removeCurrentLabel(TFrm_DataModule& company) {
    db::Dataset& queue = company.Tbl_Barkod;
    if (!queue.isOpen() || queue.isEmpty())
        return;
    const int row = queue.currentRow();
    db::RetainingGuard work(company.Tr_Edit1);
    queue.remove();
    work.commit();
    rereadLabelQueue(company);
    // The cursor stays where it was, on the row that followed (the last row when the last
    // went), so that "Seçili Ürünü Sil" pressed again goes on down the queue.
    if (!queue.isEmpty()) {
        queue.fetchAll();
        queue.setCurrentRow(std::clamp(row, 0, queue.recordCount() - 1));
    }
}

void emptyLabelQueue(TFrm_DataModule& company) {
    db::Dataset& queue = company.Tbl_Barkod;
    if (!queue.isOpen() || queue.isEmpty())
        return;
    // A pending edit of a row about to go is dropped with it.
    queue.cancel();
    db::RetainingGuard work(company.Tr_Edit1);
    db::execute(company.Tr_Edit1, QStringLiteral("delete from barkod2"));
    work.commit();
    rereadLabelQueue(company);
}

void rereadLabelQueue(TFrm_DataModule& company) {
    db::Dataset& queue = company.Tbl_Barkod;
    queue.close();
    queue.open();
}

} // namespace reports
