#include "master/stock_list_query.h"

namespace master {

namespace {

// Raises the letters a to z and nothing else: codes, barcodes and shelves are compared
// with the database's UPPER of the column and only these letters raised on the typed side,
// so "i" meets "I" while Turkish letters stay as typed.
QString upperCaseAsciiLetters(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}

// Builds the where-part: " where " before the first condition, " and " before each
// further one, parameters numbered in the order they are used.
class Conditions {
public:
    explicit Conditions(BoundSelect& select)
        : m_select(select) {}

    QString bind(const QVariant& value) {
        const QString name = QStringLiteral("P%1").arg(++m_parameters);
        m_select.params.insert(name, value);
        return QLatin1Char(':') + name;
    }

    void add(const QString& condition) {
        m_select.sql += m_any ? QStringLiteral(" and ") : QStringLiteral(" where ");
        m_select.sql += condition;
        m_any = true;
    }

    // A contains-match on a code-like column: its UPPER against the text with a to z
    // raised on this side. The value is cast to hold the longest text the filter takes with
    // its two "%": left to itself the server would take the column's width for it, and a
    // code typed to the filter's full width would not fit.
    void addUpperLike(const QString& column, const QString& text, int length) {
        if (text.isEmpty())
            return;
        const QString pattern = contains(upperCaseAsciiLetters(text.left(length)));
        add(QStringLiteral("upper(%1) LIKE CAST(%2 AS VARCHAR(%3) CHARACTER SET WIN1254)")
                .arg(column, bind(pattern), QString::number(length + 2)));
    }

    // A contains-match under the Turkish collation, the database upper-casing both sides.
    // The value is cast to the column's character set so that the collation applies to it;
    // the cast holds the longest text the filter takes with its two "%".
    void addTurkishLike(const QString& column, const QString& text, int length) {
        if (text.isEmpty())
            return;
        const QString pattern = contains(text.left(length));
        add(QStringLiteral("upper(%1 collate pxw_turk) LIKE UPPER(CAST(%2 AS VARCHAR(%3) "
                           "CHARACTER SET WIN1254) collate pxw_Turk)")
                .arg(column, bind(pattern), QString::number(length + 2)));
    }

private:
    static QString contains(const QString& text) {
        return QLatin1Char('%') + text + QLatin1Char('%');
    }

    BoundSelect& m_select;
    int m_parameters = 0;
    bool m_any = false;
};

QString orderBy(int sirala) {
    switch (sirala) {
    case StockListFilter::UrunKodu:
        return QStringLiteral("order by stok_kodu collate pxw_turk");
    case StockListFilter::UrunAdi:
        return QStringLiteral("order by stok_adi collate pxw_turk");
    case StockListFilter::Marka:
        return QStringLiteral("order by MARKA collate pxw_turk");
    case StockListFilter::Model:
        return QStringLiteral("order by MODEL collate pxw_turk");
    case StockListFilter::OzelAlan1:
        return QStringLiteral("order by OZELKOD1 collate pxw_turk");
    case StockListFilter::OzelAlan2:
        return QStringLiteral("order by OZELKOD2 collate pxw_turk");
    case StockListFilter::OzelAlan3:
        return QStringLiteral("order by OZELKOD3 collate pxw_turk");
    case StockListFilter::Barkod:
        return QStringLiteral("order by Barkod collate pxw_turk");
    default:
        return {};
    }
}

} // namespace

BoundSelect stockListSelect(const StockListFilter& filter) {
    BoundSelect select;
    // The balances are summed per card in sub-selects: a card without lines still shows,
    // with zeros.
    select.sql =
        QStringLiteral("SELECT stok.*,stok_grup.pr_name, ") +
        QStringLiteral("(select coalesce(sum(giris),0) from islem_satir where "
                       "islem_satir.stok_id=stok.id) as giris,") +
        QStringLiteral("(select coalesce(sum(cikis),0) from islem_satir where "
                       "islem_satir.stok_id=stok.id) as cikis,") +
        QStringLiteral("(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from islem_satir "
                       "where islem_satir.stok_id=stok.id) as mevcut") +
        QStringLiteral(" from stok ") +
        QStringLiteral(" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) ");

    using F = StockListFilter;
    Conditions where(select);
    where.addUpperLike(QStringLiteral("stok_kodu"), filter.stokKodu, F::stokKoduLength);
    where.addUpperLike(QStringLiteral("barkod"), filter.barkod, F::barkodLength);
    where.addTurkishLike(QStringLiteral("OZELKOD1"), filter.ozelAlan1, F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD2"), filter.ozelAlan2, F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD3"), filter.ozelAlan3, F::textLength);
    where.addTurkishLike(QStringLiteral("MARKA"), filter.marka, F::textLength);
    where.addTurkishLike(QStringLiteral("MODEL"), filter.model, F::textLength);
    where.addTurkishLike(QStringLiteral("stok_adi"), filter.stokAdi, F::stokAdiLength);
    // Only that group: its sub-groups are not included.
    if (filter.grupId)
        where.add(QStringLiteral("STOK_GRUP_ID = ") + where.bind(*filter.grupId));
    // The shelf is matched like the other named columns but with a to z raised first.
    if (!filter.raf.isEmpty())
        where.addTurkishLike(QStringLiteral("RAF"),
                             upperCaseAsciiLetters(filter.raf.left(F::textLength)), F::textLength);
    if (filter.diger)
        where.add(QStringLiteral(" (select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from "
                                 "islem_satir where islem_satir.stok_id=stok.id) >0 "));

    if (const QString order = orderBy(filter.sirala); !order.isEmpty())
        select.sql += QLatin1Char(' ') + order;
    return select;
}

} // namespace master
