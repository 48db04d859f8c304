#pragma once

#include "master_fixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace expirytest {

// A company whose lots are received and issued through document lines, so that the lot
// totals are the ones the database keeps. Dates count from today:
//   "SUT"   Süt (lots and expiry dates) in Merkez: L-GECMIS 5 days past (12), L-BUGUN today
//           (3), L-ON 10 days ahead (7, 2 of them issued), L-SINIR 30 days ahead (4), L-UZAK
//           31 days ahead (9), L-BITTI 3 days ahead, received 6 and issued 6
//   "YOG"   Yoğurt (expiry dates only) in Şube: no lot, 20 days ahead (5); 2 days past (1)
//   "KALEM" Kalem (follows nothing) in Merkez: no lot at all (50)
class ExpiryFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;

    // A receipt (direction 1) or issue (2) line of `miktar` in `depo`, committed.
    void line(int stokId, int direction, int depoId, int miktar, const QVariant& lotNo,
              const QVariant& sonKullanma);
    static QVariant day(int fromToday) { return QDate::currentDate().addDays(fromToday); }

    static constexpr int merkez = 11;
    static constexpr int sube = 12;
    static constexpr int sut = 1;
    static constexpr int yogurt = 2;
    static constexpr int kalem = 3;

private:
    int m_nextLine = 1;
};

} // namespace expirytest
