#pragma once

#include <QString>
#include <QVariant>

namespace documents {

// Why a document cannot be saved with the warehouses its header names, or nothing.
enum class WarehouseFault {
    None,
    NoWarehouse,    // "Depo :" (or "Çıkış Depo :") is empty: the stock would lie nowhere
    NoDestination,  // a transfer without "Giriş Depo :"
    SameWarehouses, // a transfer into the warehouse it issues from
};

// Warehouse 0 names none, as an empty key does.
WarehouseFault warehouseFault(const QVariant& warehouse, bool transfer,
                              const QVariant& destination);

// The text the user is told for a fault ("Depo Seçiniz !", ...); empty for None.
QString warehouseFaultText(WarehouseFault fault);

} // namespace documents
