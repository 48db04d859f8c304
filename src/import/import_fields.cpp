/*
 * Defines the fixed field lists of the stock and account imports and a lookup by column name. Each
 * list is a function-local static, built on the first call and returned by reference. The helpers
 * fill ImportField in member order. text sets a length limit, number marks the field numeric with
 * no limit, and code sets a limit plus the code flag. A field's place in its list is its index on
 * the import screen and in its settings.
 */
#include "import/import_fields.h"

using namespace Qt::StringLiterals;

namespace import {

namespace {

// Sets a text field with no numeric or code flag, limited to maxLength characters.
ImportField text(const QString& column, const QString& caption, int maxLength) {
    return {column, caption, false, maxLength};
}

// A numeric field carries no length limit.
ImportField number(const QString& column, const QString& caption) {
    return {column, caption, true, 0};
}

// A code field is text with a length limit and the code flag set.
ImportField code(const QString& column, const QString& caption, int maxLength) {
    return {column, caption, false, maxLength, true};
}

} // namespace

const std::vector<ImportField>& stockFields() {
    // Reordering these entries changes which editor and which settings.columns entry belongs to
    // each field.
    static const std::vector<ImportField> fields = {
        code(u"STOK_KODU"_s, u"Ürün Kodu Kolon No :"_s, 50),
        text(u"STOK_ADI"_s, u"Ürün Adı Kolon No :"_s, 250),
        code(u"BARKOD"_s, u"Barkod Kodu Kolon No :"_s, 50),
        code(u"URETICI_KODU"_s, u"Üretici Kodu Kolon No :"_s, 50),
        text(u"URETICI"_s, u"Üretici Kolon No :"_s, 150),
        text(u"STOK_TIPI"_s, u"Ürün Tipi Kolon No :"_s, 150),
        text(u"MARKA"_s, u"Marka Kolon No :"_s, 150),
        text(u"MODEL"_s, u"Model Kolon No :"_s, 150),
        text(u"BIRIM"_s, u"Birim Kolon No :"_s, 150),
        number(u"KDV"_s, u"Kdv Oranı Kolon No :"_s),
        number(u"ALIS_FIYAT"_s, u"Alış Fiyatı Kolon No :"_s),
        number(u"SATIS_FIYAT"_s, u"Satış Fiyatı Kolon No :"_s),
        text(u"OZELKOD1"_s, u"Özel Alan 1 Kolon No :"_s, 150),
        text(u"OZELKOD2"_s, u"Özel Alan 2 Kolon No :"_s, 150),
        text(u"OZELKOD3"_s, u"Özel Alan 3 Kolon No :"_s, 150),
        number(u"AGIRLIK"_s, u"Ağırlık Kolon No :"_s),
        text(u"RAF"_s, u"Raf Kolon No :"_s, 150),
        text(u"GOZ"_s, u"Göz Kolon No :"_s, 50),
        number(u"MINIMUM"_s, u"Minimum Kolon No :"_s),
        number(u"MAKSIMUM"_s, u"Maksimum Kolon No :"_s),
    };
    return fields;
}

const std::vector<ImportField>& accountFields() {
    // Captions repeat here ("Adres Kolon No :", "Telefon 1 Kolon No :"), so only `column`
    // identifies a field.
    static const std::vector<ImportField> fields = {
        text(u"UNVANI"_s, u"Cari Ünvanı Kolon No :"_s, 250),
        code(u"KODU"_s, u"Cari Kodu Kolon No :"_s, 50),
        text(u"ACIKLAMA"_s, u"Açıklama Kolon No :"_s, 250),
        text(u"ADRES"_s, u"Adres Kolon No :"_s, 150),
        text(u"ADRES_DEVAMI"_s, u"Adres Devamı Kolon No :"_s, 150),
        text(u"TELEFON_1"_s, u"Telefon 1 Kolon No :"_s, 30),
        text(u"TELEFON_2"_s, u"Telefon 2 Kolon No :"_s, 30),
        text(u"VERGI_DAIRESI"_s, u"Vergi Dairesi Kolon No :"_s, 100),
        text(u"VERGI_NO"_s, u"Vergi No Kolon No :"_s, 20),
        text(u"I_ISIM"_s, u"İletişim İsim Kolon No :"_s, 100),
        text(u"I_ADRES"_s, u"Adres Kolon No :"_s, 250),
        text(u"I_TELEFON_1"_s, u"Telefon 1 Kolon No :"_s, 30),
        text(u"I_TELEFON_2"_s, u"Telefon 2 Kolon No :"_s, 30),
        text(u"I_FAKS"_s, u"Faks No Kolon No :"_s, 30),
        text(u"I_EPOSTA"_s, u"E-Mail Kolon No :"_s, 150),
        text(u"I_WEB"_s, u"Web Kolon No :"_s, 150),
    };
    return fields;
}

int fieldIndex(const std::vector<ImportField>& fields, const QString& column) {
    // A linear search that returns the first match, so "stok_kodu" finds STOK_KODU at index 0.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace import
