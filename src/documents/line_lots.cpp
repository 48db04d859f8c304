/*
 * Puts lots on document lines. An issue line is split over the lots its warehouse holds, in
 * first-expiring or first-received order. The first portion is written on the line itself, and
 * each further portion, plus any quantity no lot covers, is appended as a copy of the line; a
 * receipt line simply takes the lot it is given. State kept as a named child of Tbl_Islem_Satir
 * holds the user's answers on expired lots and a signature of each settled line, which lets
 * callers tell whether a line changed since it was last settled. The writing flag, raised around
 * these writes, lets the panel ignore the posts made here.
 */
#include "documents/line_lots.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "documents/line_append.h"
#include "lots/lot_split.h"
#include "lots/lot_tracking.h"
#include "lots/lots_on_hand.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// What the lot functions keep while an entry screen is open: the user's answers about
// expired lots and what each line looked like when they last settled it. It lives with the
// lines dataset, so that the screen and a barcode reader working on the same lines share it.
class LineLotState : public QObject {
public:
    explicit LineLotState(QObject* parent)
        : QObject(parent) {
        // The object name is how stateOf finds this object again among the dataset's children.
        setObjectName(name());
    }
    static QString name() { return u"lineLotState"_s; }

    QSet<QString> accepted; // expired lots the user allowed, by lotKey
    QSet<QString> declined; // expired lots the user refused
    // Line ID mapped to the line's signature at the moment it was last settled.
    QHash<qint64, QString> seen;
    // Raised by WritingGuard while these functions post their own writes.
    bool writing = false;
};

// The state is created on first use and parented to the lines dataset, so it lives and dies with
// that dataset.
LineLotState& stateOf(TFrm_DataModule& company) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    auto* found = dynamic_cast<LineLotState*>(
        lines.findChild<QObject*>(LineLotState::name(), Qt::FindDirectChildrenOnly));
    if (found)
        return *found;
    return *new LineLotState(&lines); // owned by the lines dataset
}

// The guard restores the earlier value instead of false, so a nested guard leaves the flag raised
// until the outer guard ends.
class WritingGuard {
public:
    explicit WritingGuard(LineLotState& state)
        : m_state(state)
        , m_was(std::exchange(state.writing, true)) {}
    ~WritingGuard() { m_state.writing = m_was; }
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;

private:
    LineLotState& m_state;
    bool m_was;
};

qint64 wholeNumber(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

struct CurrentLine {
    qint64 id = 0;
    QVariant stokId;
    QVariant depoId;
    QVariant sarfId;
    QVariant fiyat;
    db::Decimal miktar;
    QString lotNo;
    QDate sonKullanma;
    qint64 girisCikis = 0;
    qint64 transfer = 0;

    // Either a lot number or a valid expiry date counts as a lot.
    bool hasLot() const { return !lotNo.isEmpty() || sonKullanma.isValid(); }
    // An issue, or the issuing line of a transfer (its receiving line is the database's).
    bool issues() const { return girisCikis == 2 && transfer != 2 && !stokId.isNull(); }
    // Like issues, this excludes lines with TRANSFER 2 and lines without a stock.
    bool receives() const { return girisCikis == 1 && transfer != 2 && !stokId.isNull(); }
};

CurrentLine readCurrentLine(const db::Dataset& lines) {
    CurrentLine line;
    line.id = wholeNumber(lines.value(u"ID"_s));
    line.stokId = lines.value(u"STOK_ID"_s);
    line.depoId = lines.value(u"DEPO_ID"_s);
    line.sarfId = lines.value(u"SARF_ID"_s);
    line.fiyat = lines.value(u"FIYAT"_s);
    line.miktar = lines.value(u"MIKTAR"_s).value<db::Decimal>();
    line.lotNo = lines.value(u"LOT_NO"_s).toString().trimmed();
    line.sonKullanma = lines.value(u"SON_KULLANMA"_s).toDate();
    line.girisCikis = wholeNumber(lines.value(u"GIRIS_CIKIS"_s));
    line.transfer = wholeNumber(lines.value(u"TRANSFER"_s));
    return line;
}

// The line ID is left out because seen is keyed by it. For example, stock 5, warehouse 2, lot A
// and no date give 5, 2, the quantity, A and an empty date joined by bars.
QString signature(const CurrentLine& line) {
    return QStringList{line.stokId.toString(), line.depoId.toString(), line.miktar.toString(),
                       line.lotNo, line.sonKullanma.toString(Qt::ISODate)}
        .join(u'|');
}

// An answer about an expired lot is tied to the stock, warehouse and lot, so the same lot in
// another warehouse is asked about again.
QString lotKey(const CurrentLine& line, const lots::LotOnHand& lot) {
    return QStringList{line.stokId.toString(), line.depoId.toString(), lot.lotNo,
                       lot.sonKullanma.toString(Qt::ISODate)}
        .join(u'|');
}

void remember(LineLotState& state, const db::Dataset& lines) {
    const CurrentLine line = readCurrentLine(lines);
    state.seen.insert(line.id, signature(line));
}

// An empty lot number is stored as NULL, never as empty text.
QVariant nullableText(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A typed null QDate is used so the field stays a date field.
QVariant nullableDate(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// Writes the lot (and a quantity) on the current line.
void writeLot(db::Dataset& lines, const QString& lotNo, const QDate& sonKullanma,
              const std::optional<db::Decimal>& miktar = std::nullopt) {
    // The quantity is written only when one is given; otherwise the line keeps its own.
    lines.edit();
    lines.setValue(u"LOT_NO"_s, nullableText(lotNo));
    lines.setValue(u"SON_KULLANMA"_s, nullableDate(sonKullanma));
    if (miktar)
        lines.setValue(u"MIKTAR"_s, QVariant::fromValue(*miktar));
    lines.post();
}

// A new line like `like` (stock, warehouse, place of use, price) with another quantity and
// lot, after the last line.
void appendLike(TFrm_DataModule& company, const CurrentLine& like, const db::Decimal& miktar,
                const QString& lotNo, const QDate& sonKullanma) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    // The line's price is passed as both prices so either direction takes it, and no amount is
    // given. The warehouse and place of use, which appendLine copies from the header, are then
    // replaced with the line's own.
    appendLine(company, LineStock{like.stokId.toLongLong(), like.fiyat, like.fiyat}, miktar);
    lines.edit();
    lines.setValue(u"DEPO_ID"_s, like.depoId);
    lines.setValue(u"SARF_ID"_s, like.sarfId);
    lines.setValue(u"FIYAT"_s, like.fiyat);
    lines.setValue(u"LOT_NO"_s, nullableText(lotNo));
    lines.setValue(u"SON_KULLANMA"_s, nullableDate(sonKullanma));
    lines.post();
}

QString stockCaption(TFrm_DataModule& company, const QVariant& stokId) {
    // Returns the trimmed code and name joined by a space, or empty text when no stock row is
    // found.
    db::Statement select(company.Tr_Edit, u"select stok_kodu, stok_adi from stok where id = :ID"_s);
    select.bind(u"ID"_s, stokId);
    select.open();
    if (!select.fetch())
        return {};
    return QStringList{select.value(0).toString().trimmed(), select.value(1).toString().trimmed()}
        .join(u' ')
        .trimmed();
}

// Asks whether an expired lot is used all the same; No is the default.
bool expiredLotAccepted(TFrm_DataModule& company, const CurrentLine& line,
                        const lots::LotOnHand& lot) {
    const QString date = lot.sonKullanma.toString(u"dd.MM.yyyy"_s);
    const QString stock = stockCaption(company, line.stokId);
    // A card that tracks only expiry dates gets the wording without a lot number.
    const QString text =
        lot.lotNo.isEmpty()
            ? u"'%1' ürününün son kullanma tarihi geçmiş (%2). Yine de kullanılsın mı?"_s.arg(stock,
                                                                                              date)
            : u"'%1' ürününün %2 lotunun son kullanma tarihi geçmiş (%3). Yine de kullanılsın "
              u"mı?"_s.arg(stock, lot.lotNo, date);
    return data::showMessage({u"Onay"_s, text, data::MessageIcon::Question,
                              data::MessageButtons::YesNo, data::MessageAnswer::No}) ==
           data::MessageAnswer::Yes;
}

struct NamedLot {
    QString lotNo;
    QDate sonKullanma;
};

// A named lot is the lot of that number; a card that follows only expiry dates names its
// lots by their date.
bool names(const NamedLot& named, const lots::LotOnHand& lot) {
    // Lot numbers are compared without regard to case.
    if (!named.lotNo.isEmpty())
        return lot.lotNo.compare(named.lotNo, Qt::CaseInsensitive) == 0;
    // Without a number, only a lot that also has no number and has the same expiry date matches.
    return lot.lotNo.isEmpty() && lot.sonKullanma == named.sonKullanma;
}

// The spreading itself; true when the named lot was put on the line.
bool spread(TFrm_DataModule& company, const std::optional<NamedLot>& named) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    if (!lines.isOpen() || lines.isEmpty())
        return false;
    // A pending edit is posted first so that the values read below are the stored ones.
    if (lines.state() != db::Dataset::State::Browse)
        lines.post();
    LineLotState& state = stateOf(company);
    const CurrentLine line = readCurrentLine(lines);
    // Only an issue line is looked up; for any other line the empty tracking makes any() false.
    const lots::LotTracking tracking =
        line.issues() ? lots::lotTracking(company.Tr_Edit, line.stokId) : lots::LotTracking{};
    // An untracked card or a non-issue line gets no spreading; only a lot left as empty text is
    // turned into NULL.
    if (!tracking.any()) {
        // A lot typed away leaves no empty text behind: a line without a lot holds NULL.
        if (line.lotNo.isEmpty() && !lines.isNull(u"LOT_NO"_s)) {
            const WritingGuard writing(state);
            writeLot(lines, {}, line.sonKullanma);
        }
        remember(state, lines);
        return false;
    }
    const WritingGuard writing(state);
    // An explicitly named lot wins, then the line's current lot, then none.
    const std::optional<NamedLot> wanted =
        named           ? named
        : line.hasLot() ? std::optional(NamedLot{line.lotNo, line.sonKullanma})
                        : std::nullopt;
    // The line lets go of its lot first: what the warehouse holds then leaves it out.
    if (line.hasLot())
        writeLot(lines, {}, {});
    // With a quantity of zero or less, the lot is already released and nothing is spread.
    if (line.miktar <= db::Decimal()) {
        remember(state, lines);
        return false;
    }
    const lots::LotOrder order =
        tracking.expiry ? lots::LotOrder::FirstExpiringFirst : lots::LotOrder::FirstReceivedFirst;
    std::vector<lots::LotOnHand> available =
        lots::lotsOnHand(company.Tr_Edit, line.stokId, line.depoId, order);
    const QDate today = QDate::currentDate();

    bool namedUsed = false;
    if (wanted) {
        const auto found =
            std::find_if(available.begin(), available.end(),
                         [&](const lots::LotOnHand& lot) { return names(*wanted, lot); });
        if (found == available.end()) {
            data::showMessage(
                {u"Bilgi"_s,
                 u"%1 lotundan bu satırın deposunda yok; satır eldeki lotlardan karşılanır."_s.arg(
                     lots::lotCaption(wanted->lotNo, wanted->sonKullanma)),
                 data::MessageIcon::Information, data::MessageButtons::Ok});
        } else {
            // The named lot is rotated to the front and the others keep their order, so the split
            // takes from it first: for lots A, B, C with C named, the order becomes C, A, B.
            std::rotate(available.begin(), found, found + 1);
            const QString key = lotKey(line, available.front());
            // Because the user named this lot, they are asked about it even if they declined it
            // earlier; a refusal drops it from the lots on offer.
            if (lots::isExpired(available.front().sonKullanma, today) &&
                !state.accepted.contains(key)) {
                if (expiredLotAccepted(company, line, available.front())) {
                    state.accepted.insert(key);
                    state.declined.remove(key);
                } else {
                    state.declined.insert(key);
                    available.erase(available.begin());
                }
            }
            namedUsed = !available.empty() && names(*wanted, available.front());
        }
    }

    // Expired lots are asked about as the quantity reaches them; a refused one drops out.
    lots::LotSplit split;
    // After each answer the split is done again. An accepted lot passes the next check, and a
    // declined one is removed so its quantity moves on to the following lots. Each pass either
    // records a new acceptance or removes a lot, so the loop ends.
    for (;;) {
        split = lots::splitOverLots(line.miktar, available);
        const auto asked =
            std::find_if(split.portions.begin(), split.portions.end(), [&](const auto& portion) {
                return lots::isExpired(portion.lot.sonKullanma, today) &&
                       !state.accepted.contains(lotKey(line, portion.lot));
            });
        if (asked == split.portions.end())
            break;
        const QString key = lotKey(line, asked->lot);
        // A lot declined earlier is dropped without asking again.
        if (!state.declined.contains(key) && expiredLotAccepted(company, line, asked->lot)) {
            state.accepted.insert(key);
            continue;
        }
        state.declined.insert(key);
        available.erase(std::find(available.begin(), available.end(), asked->lot));
    }

    // With no portions the line keeps no lot, because its lot was released above.
    if (split.portions.empty()) {
        remember(state, lines);
        return false;
    }
    const lots::LotPortion& first = split.portions.front();
    // The first portion rewrites this line's quantity. Each appended copy is remembered right
    // after its posts, so the panel's queued settle finds it unchanged and does not spread it
    // again.
    writeLot(lines, first.lot.lotNo, first.lot.sonKullanma, first.miktar);
    remember(state, lines);
    for (std::size_t i = 1; i < split.portions.size(); ++i) {
        const lots::LotPortion& portion = split.portions[i];
        appendLike(company, line, portion.miktar, portion.lot.lotNo, portion.lot.sonKullanma);
        remember(state, lines);
    }
    // Quantity that no lot covers goes on a further copy without a lot.
    if (split.unassigned > db::Decimal()) {
        appendLike(company, line, split.unassigned, {}, {});
        remember(state, lines);
    }
    return namedUsed;
}

} // namespace

// Returns false without writing when the card tracks neither lots nor expiry dates.
bool putLotOnCurrentLine(TFrm_DataModule& company, const QString& lotNo, const QDate& sonKullanma) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    if (!lines.isOpen() || lines.isEmpty())
        return false;
    if (lines.state() != db::Dataset::State::Browse)
        lines.post();
    const CurrentLine line = readCurrentLine(lines);
    if (!lots::lotTracking(company.Tr_Edit, line.stokId).any())
        return false;
    const QString lot = lotNo.trimmed();
    // An issue is spread again with the given lot named first.
    if (line.issues())
        return spread(company, NamedLot{lot, sonKullanma});
    // Receiving lines of a transfer (TRANSFER 2) and lines without a stock are left unchanged.
    if (!line.receives())
        return false;
    LineLotState& state = stateOf(company);
    const WritingGuard writing(state);
    // On a receipt, an empty number or an invalid date keeps the line's own value.
    writeLot(lines, lot.isEmpty() ? line.lotNo : lot,
             sonKullanma.isValid() ? sonKullanma : line.sonKullanma);
    remember(state, lines);
    return true;
}

void spreadCurrentLineOverLots(TFrm_DataModule& company) {
    spread(company, std::nullopt);
}

// Returns nothing unless the current line is an issue whose card tracks lots or expiry dates.
std::optional<std::vector<lots::LotOnHand>> lotsOfferedToCurrentLine(TFrm_DataModule& company) {
    const db::Dataset& lines = company.Tbl_Islem_Satir;
    if (!lines.isOpen() || lines.isEmpty())
        return std::nullopt;
    const CurrentLine line = readCurrentLine(lines);
    if (!line.issues())
        return std::nullopt;
    const lots::LotTracking tracking = lots::lotTracking(company.Tr_Edit, line.stokId);
    if (!tracking.any())
        return std::nullopt;
    std::vector<lots::LotOnHand> offered = lots::lotsOnHand(
        company.Tr_Edit, line.stokId, line.depoId,
        tracking.expiry ? lots::LotOrder::FirstExpiringFirst : lots::LotOrder::FirstReceivedFirst);
    // What the line itself takes of its lot is the line's to choose again.
    if (line.hasLot() && line.miktar > db::Decimal()) {
        const NamedLot own{line.lotNo, line.sonKullanma};
        const auto found =
            std::find_if(offered.begin(), offered.end(),
                         [&](const lots::LotOnHand& lot) { return names(own, lot); });
        if (found != offered.end())
            found->miktar = found->miktar + line.miktar;
        else
            offered.push_back({line.lotNo, line.sonKullanma, line.miktar, 0});
    }
    return offered;
}

bool currentLineChangedSinceSpread(TFrm_DataModule& company) {
    const db::Dataset& lines = company.Tbl_Islem_Satir;
    if (!lines.isOpen() || lines.isEmpty())
        return false;
    const CurrentLine line = readCurrentLine(lines);
    const LineLotState& state = stateOf(company);
    const auto seen = state.seen.constFind(line.id);
    // A line that was never settled counts as changed.
    return seen == state.seen.cend() || *seen != signature(line);
}

bool writingLineLots(TFrm_DataModule& company) {
    return stateOf(company).writing;
}

// Clears the answers and signatures but keeps the writing flag as it is.
void forgetLotAnswers(TFrm_DataModule& company) {
    LineLotState& state = stateOf(company);
    state.accepted.clear();
    state.declined.clear();
    state.seen.clear();
}

} // namespace documents
