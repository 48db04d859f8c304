#pragma once

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"

#include <QObject>

// The master data module: the connection to "FIRMA.FDB" with its one transaction and the
// datasets of companies and users. It lives for the whole run. The current row of
// Tbl_Firmalar is the active company and the current row of Tbl_Kullanicilar the
// signed-in user, which every rights check reads.
class TFrm_DataModule_Firma : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Firma(QObject* parent = nullptr);
    ~TFrm_DataModule_Firma() override;

    // Closes the master connection and opens it on the database folder's "FIRMA.FDB".
    void openMaster(const QString& databaseFolder);

    db::Connection IBDatabase;
    db::Transaction IBTransaction{IBDatabase};
    db::Dataset Tbl_Firmalar{IBTransaction};
    db::Dataset Tbl_Kullanicilar{IBTransaction};
    db::Dataset Tbl_Firma_Tanim{IBTransaction};
    db::Dataset Tbl_Kullanici{IBTransaction};
};
