#include "documents/stock_picker_query.h"

#include <algorithm>

namespace documents {

namespace {

QString contains(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The longest text the editor takes with its two "%" (a longer one, from elsewhere, whole).
int castLength(const QString& pattern, int editorLength) {
    return std::max(editorLength + 2, static_cast<int>(pattern.size()));
}

// The where-part: " where " before the first condition, " and " before each further one.
// Each parameter is named after the filter field it comes from.
class Conditions {
public:
    explicit Conditions(BoundStatement& statement)
        : m_statement(statement) {}

    void add(const QString& condition) {
        m_statement.sql += m_any ? QStringLiteral(" and ") : QStringLiteral(" where ");
        m_statement.sql += condition;
        m_any = true;
    }

    QString bind(const QString& name, const QVariant& value) {
        m_statement.params.insert(name, value);
        return QLatin1Char(':') + name;
    }

    // A code-like column: its UPPER against the text with a to z raised on this side. The
    // server would take the value for one of the column's own width and refuse a full-width
    // code with its two "%", so it is cast to hold them.
    void addUpperLike(const QString& column, const QString& name, const QString& text, int length) {
        if (text.isEmpty())
            return;
        const QString pattern = contains(upperCaseAsciiLetters(text));
        add(QStringLiteral("upper(%1) LIKE CAST(%2 AS VARCHAR(%3) CHARACTER SET WIN1254)")
                .arg(column, bind(name, pattern), QString::number(castLength(pattern, length))));
    }

    // A named column under the Turkish collation, the database raising both sides, so the
    // dotted and the dotless i meet their own capitals. The value is cast into the
    // column's character set, where the collation exists; the cast holds the longest text
    // the editor takes, with its two "%".
    void addTurkishLike(const QString& column, const QString& name, const QString& text,
                        int length) {
        if (text.isEmpty())
            return;
        const QString pattern = contains(text);
        add(QStringLiteral("upper(%1 collate pxw_turk) LIKE UPPER(CAST(%2 AS VARCHAR(%3) "
                           "CHARACTER SET WIN1254) collate pxw_Turk)")
                .arg(column, bind(name, pattern), QString::number(castLength(pattern, length))));
    }

private:
    BoundStatement& m_statement;
    bool m_any = false;
};

} // namespace

QString upperCaseAsciiLetters(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}

BoundStatement stockPickerSelect(const StockPickerFilter& filter) {
    using F = StockPickerFilter;
    BoundStatement statement;
    // The balance is summed per card over every saved line: a card without lines shows 0.
    statement.sql = QStringLiteral("SELECT stok.*,stok_grup.pr_name, ") +
                    QStringLiteral("(select coalesce(sum(giris),0)-coalesce(sum(cikis),0) from "
                                   "islem_satir where islem_satir.stok_id=stok.id) as mevcut") +
                    QStringLiteral(" from stok ") +
                    QStringLiteral("left outer join stok_grup on (stok.stok_grup_id = "
                                   "stok_grup.pr_id) ");

    Conditions where(statement);
    where.addUpperLike(QStringLiteral("stok_kodu"), QStringLiteral("STOK_KODU"), filter.stokKodu,
                       F::stokKoduLength);
    where.addUpperLike(QStringLiteral("barkod"), QStringLiteral("BARKOD"), filter.barkod,
                       F::barkodLength);
    where.addTurkishLike(QStringLiteral("OZELKOD1"), QStringLiteral("OZELALAN1"), filter.ozelAlan1,
                         F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD2"), QStringLiteral("OZELALAN2"), filter.ozelAlan2,
                         F::textLength);
    where.addTurkishLike(QStringLiteral("OZELKOD3"), QStringLiteral("OZELALAN3"), filter.ozelAlan3,
                         F::textLength);
    where.addTurkishLike(QStringLiteral("MARKA"), QStringLiteral("MARKA"), filter.marka,
                         F::textLength);
    where.addTurkishLike(QStringLiteral("MODEL"), QStringLiteral("MODEL"), filter.model,
                         F::textLength);
    where.addTurkishLike(QStringLiteral("stok_adi"), QStringLiteral("STOK_ADI"), filter.stokAdi,
                         F::stokAdiLength);
    // Only that group: its sub-groups are not included.
    if (filter.grupId)
        where.add(QStringLiteral("STOK_GRUP_ID = ") +
                  where.bind(QStringLiteral("GRUP_ID"), *filter.grupId));

    // The last piece may end in a parameter name, which the ordering must not run into.
    if (filter.sirala == F::UrunKodu)
        statement.sql += QStringLiteral(" order by stok_kodu collate pxw_turk");
    else if (filter.sirala == F::UrunAdi)
        statement.sql += QStringLiteral(" order by stok_adi collate pxw_turk");
    return statement;
}

} // namespace documents
