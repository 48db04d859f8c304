#pragma once

#include "master_fixture.h"

#include "db/decimal.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <ostream>
#include <vector>

namespace db {
// Numbers in test failures as text.
inline void PrintTo(const Decimal& value, std::ostream* out) {
    *out << value.toString().toStdString();
}
} // namespace db

namespace linetest {

// An exact number from its text ("2.5"), for values and expectations alike.
db::Decimal dec(const char* text);

// One line of a document as the database holds it in the entry screen's transaction.
struct StoredLine {
    qint64 id = 0;
    qint64 stokId = 0;
    db::Decimal miktar;
    std::optional<db::Decimal> fiyat; // empty: NULL
    db::Decimal tutar;
    qint64 girisCikis = 0;
    qint64 depoId = 0;
    qint64 sarfId = 0;
    std::optional<qint64> transfer;
    std::optional<qint64> transferDepo;
};

// A company with stock cards, warehouses and one open document, set up as the document
// entry screen leaves it: the header appended, posted and back in edit state inside
// Tr_Edit, its lines open in Tbl_Islem_Satir as that screen's detail.
class LineFixture : public mastertest::MasterFixture {
protected:
    struct Card {
        QString code;
        QString name;
        QVariant alis;  // ALIS_FIYAT
        QVariant satis; // SATIS_FIYAT
        QString barkod; // main barcode; empty for none
    };

    // Committed, as cards saved earlier are.
    qint64 addStock(const Card& card);
    void addExtraBarcode(qint64 stokId, const QString& code, const QVariant& katsayi);
    qint64 addDepo(const QString& name);
    qint64 addSarfYeri(const QString& name);
    // A saved document of one line: a receipt (1) or an issue (2) of `miktar`.
    void addSavedMovement(qint64 stokId, qint64 depoId, int girisCikis, const char* miktar);

    // Opens a new document in Tbl_Islem and its lines in Tbl_Islem_Satir.
    void openDocument(int girisCikis, qint64 depoId, std::optional<qint64> transferDepo = {},
                      const QVariant& sarfId = {});
    qint64 documentId() const;

    // The document's lines in ID order, read in Tr_Edit (unsaved lines included). With
    // `receiving`, only the database's receiving lines of a transfer; without, the others.
    std::vector<StoredLine> storedLines(bool receiving = false);
};

} // namespace linetest
