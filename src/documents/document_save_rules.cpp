/*
 * Runs the save-time checks of the entry screen and fills in automatic numbers, reading each
 * document through Tr_Edit so the screen's pending writes count. headerNumber reads a header's
 * number, kind and date, and is run both on Tr_Edit and on a separate committed transaction to
 * tell a changed number from a saved one. lotFault walks a document's lines in entry order,
 * checking required lots and expiry dates and that each lot keeps one expiry date, within the
 * document and against saved lines. Numbering writes through Tr_Edit, so it stands or falls with
 * the rest of the save.
 */
#include "documents/document_save_rules.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_numbering.h"
#include "documents/negative_stock_check.h"
#include "lots/lot_tracking.h"

#include <QDate>
#include <QHash>

namespace documents {

namespace {

struct HeaderNumber {
    // False when no row has the id; the other fields then keep their defaults and callers skip the
    // document.
    bool found = false;
    QString number; // trimmed
    data::DocumentSeriesKind kind = data::DocumentSeriesKind::Receipt;
    QDate tarih;
};

HeaderNumber headerNumber(db::Transaction& transaction, qint64 islemId) {
    db::Statement select(transaction,
                         QStringLiteral("select evrak_no, giris_cikis, transfer, tarih "
                                        "from islem where id = :ID"));
    select.bind(QStringLiteral("ID"), islemId);
    select.open();
    HeaderNumber header;
    if (select.fetch()) {
        header.found = true;
        header.number = select.value(0).toString().trimmed();
        // Kind comes from direction and transfer together, the same split documentsWithNumber
        // uses.
        header.kind = data::documentSeriesKindOf(select.value(1), select.value(2));
        header.tarih = select.value(3).toDate();
    }
    select.close();
    return header;
}

// The first fault of a document's lot lines, or an empty text. Lines are counted as the
// entry screen shows them, in the order of entry, without a transfer's receiving lines.
QString lotFault(db::Transaction& transaction, qint64 islemId) {
    db::Statement select(
        transaction, QStringLiteral("select s.stok_id, s.lot_no, s.son_kullanma, s.giris_cikis, "
                                    "st.stok_kodu, st.stok_adi, st.lot_takibi, st.skt_takibi "
                                    "from islem_satir s left join stok st on st.id = s.stok_id "
                                    "where s.islem_id = :ID and s.transfer is distinct from 2 "
                                    "order by s.id"));
    select.bind(QStringLiteral("ID"), islemId);
    select.open();
    // The expiry date each lot of a card has on the lines before, by card and lot.
    QHash<QString, QDate> datesOfLots;
    // Counted before any line is skipped, so the number names the screen's row even when earlier
    // cards follow neither lot nor expiry.
    int lineNumber = 0;
    while (select.fetch()) {
        ++lineNumber;
        const QVariant stokId = select.value(0);
        const QString lotNo = select.value(1).toString().trimmed();
        const QVariant sonKullanma = select.value(2);
        // A null direction reads as 0, so only giris_cikis 1 asks for a lot and expiry date.
        const bool receipt = select.value(3).toLongLong() == 1;
        const bool followsLot = select.value(6).toBool();
        const bool followsExpiry = select.value(7).toBool();
        if (!followsLot && !followsExpiry)
            continue;
        const QString line = QStringLiteral("%1. satırdaki '%2'")
                                 .arg(lineNumber)
                                 .arg(QStringList{select.value(4).toString().trimmed(),
                                                  select.value(5).toString().trimmed()}
                                          .join(QLatin1Char(' '))
                                          .trimmed());
        if (receipt && followsLot && lotNo.isEmpty())
            return line + QStringLiteral(" için lot numarası girilmelidir.");
        if (receipt && followsExpiry && sonKullanma.isNull())
            return line + QStringLiteral(" için son kullanma tarihi girilmelidir.");
        // A line without a lot, receipt or issue, takes no part in the one-date-per-lot check.
        if (lotNo.isEmpty())
            continue;
        // Card 17 with lot A5 gives the key "17|A5", so the same lot number on two cards never
        // clashes.
        const QString key = stokId.toString() + QLatin1Char('|') + lotNo;
        bool conflict = false;
        QDate recorded;
        if (const auto earlier = datesOfLots.constFind(key); earlier != datesOfLots.cend()) {
            // A later line of the same document is held to the first line's date; two dateless
            // lines both give an invalid QDate and agree.
            conflict = *earlier != sonKullanma.toDate();
            recorded = *earlier;
        } else {
            // Saved lines; a lot saved without a date reads as none (a null value).
            const QVariant saved =
                lots::conflictingExpiry(transaction, stokId, lotNo, sonKullanma, islemId);
            conflict = !saved.isNull();
            recorded = saved.toDate();
            // This line's date, not the saved one, is kept, so only a lot's first line here is
            // checked against saved lines.
            datesOfLots.insert(key, sonKullanma.toDate());
        }
        if (!conflict)
            continue;
        return line + QStringLiteral(" için %1 lotu ").arg(lotNo) +
               (recorded.isValid() ? QStringLiteral("%1 son kullanma tarihiyle kayıtlı; bir "
                                                    "lotun tek bir son kullanma tarihi olur.")
                                         .arg(recorded.toString(QStringLiteral("dd.MM.yyyy")))
                                   : QStringLiteral("son kullanma tarihi olmadan kayıtlı; bir "
                                                    "lotun tek bir son kullanma tarihi olur."));
    }
    return {};
}

} // namespace

bool lotsAllowSaving(TFrm_DataModule& company, const QList<qint64>& islemIds) {
    for (const qint64 islemId : islemIds) {
        // Documents are checked in the order given and the first fault stops the rest.
        const QString fault = lotFault(company.Tr_Edit, islemId);
        if (fault.isEmpty())
            continue;
        data::showMessage({QStringLiteral("Uyarı"),
                           fault + QStringLiteral("\n\nBelge kaydedilmedi."),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return false;
    }
    return true;
}

bool negativeStockAllowsSaving(TFrm_DataModule& company, const QList<qint64>& islemIds,
                               data::NegativeStock rule) {
    // Allow returns before any query is run.
    if (rule == data::NegativeStock::Allow)
        return true;
    std::vector<ShortBalance> shorts;
    {
        // What is saved, without this screen's writings; read committed, so a document
        // another desk saved a moment ago counts.
        db::Transaction committed(company.IBDatabase);
        shorts = balancesTakenBelowZero(company.Tr_Edit, committed, islemIds);
        committed.commit();
    }
    if (shorts.empty())
        return true;
    // Quantities are shown in the company's quantity format, trimmed of padding.
    const QString list = shortBalanceList(shorts, [&company](const db::Decimal& quantity) {
        return company.miktar_ondalik_format.format(QVariant::fromValue(quantity)).trimmed();
    });
    const QString intro = QStringLiteral("Bu belge aşağıdaki ürünlerin stoğunu eksiye düşürüyor:");
    // Refuse tells and stops; any other rule reaches the question below.
    if (rule == data::NegativeStock::Refuse) {
        data::showMessage({QStringLiteral("Uyarı"),
                           intro + QStringLiteral("\n\n") + list +
                               QStringLiteral("\n\nEksi stoğa izin verilmiyor; belge "
                                              "kaydedilmedi."),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return false;
    }
    // Yes has to be chosen on purpose: a careless Enter does not save.
    return data::showMessage({QStringLiteral("Uyarı"),
                              intro + QStringLiteral("\n\n") + list +
                                  QStringLiteral("\n\nYine de kaydedilsin mi?"),
                              data::MessageIcon::Warning, data::MessageButtons::YesNo,
                              data::MessageAnswer::No}) == data::MessageAnswer::Yes;
}

bool duplicateNumbersAccepted(TFrm_DataModule& company, const QList<qint64>& islemIds) {
    // One committed transaction serves every document; it shows the numbers each was last saved
    // with.
    db::Transaction committed(company.IBDatabase);
    for (const qint64 islemId : islemIds) {
        const HeaderNumber saving = headerNumber(company.Tr_Edit, islemId);
        // A number of blanks was trimmed to empty, so it asks nothing.
        if (!saving.found || saving.number.isEmpty())
            continue;
        // A number the document was saved with before has been answered for then.
        const HeaderNumber saved = headerNumber(committed, islemId);
        // An unchanged number keeps its earlier answer, but a change of kind, say from receipt to
        // issue, asks again against the other kind's documents.
        if (saved.found && saved.number == saving.number && saved.kind == saving.kind)
            continue;
        const QList<NumberedDocument> others =
            documentsWithNumber(company.Tr_Edit, saving.number, saving.kind, islemId);
        if (others.isEmpty())
            continue;
        const data::MessageAnswer answer = data::showMessage(
            {QStringLiteral("Onay"), duplicateNumberQuestion(saving.number, others),
             data::MessageIcon::Question, data::MessageButtons::YesNo, data::MessageAnswer::No});
        // The first No stops saving; later documents are not asked.
        if (answer != data::MessageAnswer::Yes)
            return false;
    }
    committed.commit();
    return true;
}

void numberCreatedDocuments(TFrm_DataModule& company, const QList<qint64>& created,
                            const data::DocumentSettings& settings) {
    // With numbering off, created documents keep whatever number they have, empty included.
    if (!settings.automaticNumbers)
        return;
    for (const qint64 islemId : created) {
        const HeaderNumber header = headerNumber(company.Tr_Edit, islemId);
        // A number the user typed is kept.
        if (!header.found || !header.number.isEmpty())
            continue;
        // The year is the document's own, so a back-dated document is numbered in its date's year,
        // not today's.
        const int year = (header.tarih.isValid() ? header.tarih : QDate::currentDate()).year();
        const QString number =
            nextDocumentNumber(company.Tr_Edit, header.kind, settings.seriesOf(header.kind), year);
        // Written in Tr_Edit, so the number is committed or rolled back with the rest of the save,
        // though the counter drawn is not given back.
        db::execute(company.Tr_Edit,
                    QStringLiteral("update islem set evrak_no = :N where id = :ID"),
                    {{QStringLiteral("N"), number}, {QStringLiteral("ID"), islemId}});
    }
}

} // namespace documents
