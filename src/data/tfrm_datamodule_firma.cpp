#include "data/tfrm_datamodule_firma.h"

#include "data/forced_writes.h"
#include "data/paths.h"
#include "data/server_settings.h"

TFrm_DataModule_Firma::TFrm_DataModule_Firma(QObject* parent)
    : QObject(parent) {
    Tbl_Firmalar.setObjectName(QStringLiteral("Tbl_Firmalar"));
    Tbl_Firmalar.setSelectSql(QStringLiteral("SELECT * FROM FIRMA_TANIM"));
    // Statements but no generator: these two lists never add rows. The key lets a full
    // re-read come back to the active company and the signed-in user.
    Tbl_Firmalar.setUpdateTable(QStringLiteral("FIRMA_TANIM"), QStringLiteral("ID"));

    Tbl_Kullanicilar.setObjectName(QStringLiteral("Tbl_Kullanicilar"));
    Tbl_Kullanicilar.setSelectSql(QStringLiteral("select * from kullanici"));
    Tbl_Kullanicilar.setUpdateTable(QStringLiteral("KULLANICI"), QStringLiteral("ID"));

    Tbl_Firma_Tanim.setObjectName(QStringLiteral("Tbl_Firma_Tanim"));
    Tbl_Firma_Tanim.setSelectSql(QStringLiteral("SELECT * FROM FIRMA_TANIM"));
    Tbl_Firma_Tanim.setUpdateTable(QStringLiteral("FIRMA_TANIM"), QStringLiteral("ID"),
                                   QStringLiteral("GEN_FIRMA_TANIM_ID"));

    // Users draw their keys from the companies' generator; there is none of their own.
    Tbl_Kullanici.setObjectName(QStringLiteral("Tbl_Kullanici"));
    Tbl_Kullanici.setSelectSql(QStringLiteral("select * from kullanici"));
    Tbl_Kullanici.setUpdateTable(QStringLiteral("KULLANICI"), QStringLiteral("ID"),
                                 QStringLiteral("GEN_FIRMA_TANIM_ID"));
}

TFrm_DataModule_Firma::~TFrm_DataModule_Firma() = default;

void TFrm_DataModule_Firma::openMaster(const QString& databaseFolder) {
    IBDatabase.close();
    const data::ServerCredentials credentials = data::readServerCredentials();
    IBDatabase.setUser(credentials.user);
    IBDatabase.setPassword(credentials.password);
    const QString path = data::masterDatabasePath(databaseFolder);
    data::restoreForcedWrites(path);
    IBDatabase.setDatabaseName(path);
    IBDatabase.open();
}
