/*
 * Checks a document header's warehouses before saving and gives the warning text for each fault:
 * the issuing warehouse is tested first, then, only for transfers, that the destination is set and
 * differs from it.
 */
#include "documents/document_warehouse_check.h"

namespace documents {

namespace {

qint64 warehouseKey(const QVariant& value) {
    // Null, invalid and a stored 0 all read as 0, which warehouseFault takes for no warehouse
    // chosen.
    return value.isNull() || !value.isValid() ? 0 : value.toLongLong();
}

} // namespace

WarehouseFault warehouseFault(const QVariant& warehouse, bool transfer,
                              const QVariant& destination) {
    const qint64 issuing = warehouseKey(warehouse);
    if (issuing == 0)
        return WarehouseFault::NoWarehouse;
    if (!transfer)
        return WarehouseFault::None;
    const qint64 receiving = warehouseKey(destination);
    if (receiving == 0)
        return WarehouseFault::NoDestination;
    // Both keys are known to be set here, so a transfer from warehouse 3 to 3 is the only case
    // left to refuse.
    if (receiving == issuing)
        return WarehouseFault::SameWarehouses;
    return WarehouseFault::None;
}

QString warehouseFaultText(WarehouseFault fault) {
    switch (fault) {
    case WarehouseFault::NoWarehouse:
        return QStringLiteral("Depo Seçiniz !");
    case WarehouseFault::NoDestination:
        return QStringLiteral("Giriş Depo Seçiniz !");
    case WarehouseFault::SameWarehouses:
        return QStringLiteral("Giriş ve çıkış deposu aynı olamaz !");
    case WarehouseFault::None:
        break;
    }
    return {};
}

} // namespace documents
