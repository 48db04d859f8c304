-- Master database (FIRMA.FDB): the companies of the installation and the users who may
-- sign in, with their rights. One file per installation, shared by every company.
--
-- Text columns are WIN1254 so that the Turkish collation PXW_TURK can be named in
-- statements; the connection itself speaks UTF8.

-- Companies and users draw their keys from this one generator.
CREATE SEQUENCE GEN_FIRMA_TANIM_ID;

CREATE TABLE FIRMA_TANIM (
    ID            INTEGER NOT NULL,
    FIRMA_KODU    VARCHAR(50) CHARACTER SET WIN1254,
    UNVANI        VARCHAR(250) CHARACTER SET WIN1254,
    ADRES_1       VARCHAR(150) CHARACTER SET WIN1254,
    ADRES_2       VARCHAR(150) CHARACTER SET WIN1254,
    POSTA_KODU    VARCHAR(10) CHARACTER SET WIN1254,
    ILCE          VARCHAR(50) CHARACTER SET WIN1254,
    IL            VARCHAR(50) CHARACTER SET WIN1254,
    TELEFON_1     VARCHAR(30) CHARACTER SET WIN1254,
    TELEFON_2     VARCHAR(30) CHARACTER SET WIN1254,
    FAKS          VARCHAR(30) CHARACTER SET WIN1254,
    GSM           VARCHAR(30) CHARACTER SET WIN1254,
    VERGI_DAIRESI VARCHAR(100) CHARACTER SET WIN1254,
    VERGI_NO      VARCHAR(20) CHARACTER SET WIN1254,
    WEB_ADRESI    VARCHAR(150) CHARACTER SET WIN1254,
    EMAIL_ADRESI  VARCHAR(150) CHARACTER SET WIN1254,
    OZEL_ALAN_1   VARCHAR(100) CHARACTER SET WIN1254,
    OZEL_ALAN_2   VARCHAR(100) CHARACTER SET WIN1254,
    OZEL_ALAN_3   VARCHAR(100) CHARACTER SET WIN1254,
    OZEL_ALAN_4   VARCHAR(100) CHARACTER SET WIN1254,
    -- Base name of the company's data file in the database folder (no folder, no extension).
    DATA_YOL      VARCHAR(255) CHARACTER SET WIN1254,
    NOTLAR        BLOB SUB_TYPE 1 CHARACTER SET WIN1254,
    CONSTRAINT PK_FIRMA_TANIM PRIMARY KEY (ID)
);

CREATE TABLE KULLANICI (
    ID            INTEGER NOT NULL,
    KULLANICI_ADI VARCHAR(50) CHARACTER SET WIN1254,
    -- An Argon2id hash string ("$argon2id$v=19$m=...") is about a hundred characters;
    -- the width leaves room for stronger parameters.
    SIFRE         VARCHAR(255) CHARACTER SET WIN1254,
    -- Each right is granted only by the exact text 'True'.
    EKLE          VARCHAR(10) CHARACTER SET WIN1254,
    SIL           VARCHAR(10) CHARACTER SET WIN1254,
    DEGISTIR      VARCHAR(10) CHARACTER SET WIN1254,
    INCELE        VARCHAR(10) CHARACTER SET WIN1254,
    YONETICI      VARCHAR(10) CHARACTER SET WIN1254,
    -- FIRMA_TANIM.ID of the one company the user may work in; NULL: every company.
    SIRKET_SEC    INTEGER,
    CONSTRAINT PK_KULLANICI PRIMARY KEY (ID)
);
