#pragma once

#include "master_fixture.h"

#include "data/filter_conditions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace movementtest {

// A company with a handful of documents that every filter of the movement list tells
// apart, committed as saved documents are:
//   "2012-5"  receipt 10.01.2024 from "İPEK TEKSTİL" (type "Alış") into Merkez, place of
//             use Atölye: A1 "VİDA" 10 at 2,5 (Atölye); A10 "vida uzun" 5 at 1 (Bahçe: the
//             line's own place of use differs from the header's)
//   "A12"     issue 15.02.2024 to "a'b Ticaret" (type "Satış") from Merkez: A1 3, B2 1
//   "T-1"     transfer 01.03.2024 from Merkez to Şube: A1 2 (line 5; the database adds
//             the receiving line 51 in Şube)
//   "a'b"     receipt 31.03.2024 from "Kalem %' OR 1=1 -- Ltd" into Şube: C'D "a'b kutu"
//             7, "%' OR 1=1 --" "tuhaf" 1
//   "x_y"     receipt 01.04.2024 without account into Şube: B2 4
class MovementFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;

    // The rows a select finds, in its order, each as "EVRAK_NO STOK_KODU DEPO_ADI
    // GIRIS_CIKIS MIKTAR", read in Tr_List.
    QStringList rowsOf(const data::BoundSelect& select);
    // The line keys (ID) a select finds, in its order.
    QList<qint64> idsOf(const data::BoundSelect& select);

    static constexpr qint64 merkez = 1;
    static constexpr qint64 sube = 2;
    static constexpr qint64 atolye = 1;
    static constexpr qint64 bahce = 2;
    static constexpr qint64 alis = 2;
    static constexpr qint64 satis = 1;
    static constexpr qint64 vidaGrubu = 1;
    static constexpr qint64 boyaGrubu = 2;
};

} // namespace movementtest
