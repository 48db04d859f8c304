-- Company database: one file per company, copied from the empty template
-- Bos_Data/DATA.FDB, which is built from this script.
--
-- Conventions:
-- * Every table has an integer key (ID; PR_ID in the group trees) drawn from the
--   generator GEN_<table>_ID by the client when a row is created.
-- * References between tables are plain integer columns. No foreign key is declared on
--   purpose: the program checks references itself before deleting, and a document copy
--   writes its lines before its header within one transaction.
-- * Text is WIN1254 so that the Turkish collation PXW_TURK can be named in statements;
--   the connection speaks UTF8. Money keeps 6 decimals, quantities 4.
-- * A balance is the sum of GIRIS minus the sum of CIKIS over the document lines, which
--   the triggers at the end keep filled. The lines are the one source of truth; the
--   running totals STOK_BAKIYE, kept by a trigger from them, give the same sums per stock,
--   warehouse and place of use without reading every line.

CREATE SEQUENCE GEN_STOK_ID;
CREATE SEQUENCE GEN_BARKOD_ID;
CREATE SEQUENCE GEN_STOK_GRUP_ID;
CREATE SEQUENCE GEN_CARI_ID;
CREATE SEQUENCE GEN_CARI_GRUP_ID;
CREATE SEQUENCE GEN_DEPO_ID;
CREATE SEQUENCE GEN_DEPO_TIPI_ID;
CREATE SEQUENCE GEN_ISLEM_TIPI_ID;
CREATE SEQUENCE GEN_URETICI_ID;
CREATE SEQUENCE GEN_STOK_TIPI_ID;
CREATE SEQUENCE GEN_MARKA_ID;
CREATE SEQUENCE GEN_BIRIM_ID;
CREATE SEQUENCE GEN_RAF_ID;
CREATE SEQUENCE GEN_SARF_YERI_ID;
CREATE SEQUENCE GEN_ISLEM_ID;
CREATE SEQUENCE GEN_ISLEM_SATIR_ID;
CREATE SEQUENCE GEN_TANIMLAR_ID;
CREATE SEQUENCE GEN_SABLON_ID;
CREATE SEQUENCE GEN_BARKOD2_ID;
CREATE SEQUENCE GEN_STOK_HAREKET_ID;

-- Stock cards. BIRIM, MARKA, URETICI, STOK_TIPI and RAF hold the chosen entry's name
-- (not its key), so they are as wide as the name columns of those lists.
CREATE TABLE STOK (
    ID            INTEGER NOT NULL,
    STOK_GRUP_ID  INTEGER,
    STOK_TIPI     VARCHAR(150) CHARACTER SET WIN1254,
    STOK_KODU     VARCHAR(50) CHARACTER SET WIN1254,
    BARKOD        VARCHAR(50) CHARACTER SET WIN1254,
    URETICI_KODU  VARCHAR(50) CHARACTER SET WIN1254,
    STOK_ADI      VARCHAR(250) CHARACTER SET WIN1254,
    MARKA         VARCHAR(150) CHARACTER SET WIN1254,
    MODEL         VARCHAR(150) CHARACTER SET WIN1254,
    URETICI       VARCHAR(150) CHARACTER SET WIN1254,
    BIRIM         VARCHAR(150) CHARACTER SET WIN1254,
    KDV           NUMERIC(18,4),
    ALIS_FIYAT    NUMERIC(18,6),
    SATIS_FIYAT   NUMERIC(18,6),
    AGIRLIK       NUMERIC(18,4),
    OZELKOD1      VARCHAR(150) CHARACTER SET WIN1254,
    OZELKOD2      VARCHAR(150) CHARACTER SET WIN1254,
    OZELKOD3      VARCHAR(150) CHARACTER SET WIN1254,
    GOZ           VARCHAR(50) CHARACTER SET WIN1254,
    RAF           VARCHAR(150) CHARACTER SET WIN1254,
    -- A reserved word: statements that write it quote it.
    "MINIMUM"     NUMERIC(18,4),
    MAKSIMUM      NUMERIC(18,4),
    URUN_RESMI    BLOB SUB_TYPE 0,
    NOTLAR        BLOB SUB_TYPE 1 CHARACTER SET WIN1254,
    CONSTRAINT PK_STOK PRIMARY KEY (ID)
);
CREATE INDEX IX_STOK_STOK_KODU ON STOK (STOK_KODU);
CREATE INDEX IX_STOK_BARKOD ON STOK (BARKOD);
CREATE INDEX IX_STOK_STOK_GRUP_ID ON STOK (STOK_GRUP_ID);
-- The lists order by code, name, brand, model, special fields or barcode under the Turkish
-- collation; only an index on that very expression lets the first rows of 100 000 cards
-- come without sorting them all.
CREATE INDEX IX_STOK_STOK_KODU_TR ON STOK COMPUTED BY (STOK_KODU COLLATE PXW_TURK);
CREATE INDEX IX_STOK_STOK_ADI_TR ON STOK COMPUTED BY (STOK_ADI COLLATE PXW_TURK);
CREATE INDEX IX_STOK_MARKA_TR ON STOK COMPUTED BY (MARKA COLLATE PXW_TURK);
CREATE INDEX IX_STOK_MODEL_TR ON STOK COMPUTED BY (MODEL COLLATE PXW_TURK);
CREATE INDEX IX_STOK_OZELKOD1_TR ON STOK COMPUTED BY (OZELKOD1 COLLATE PXW_TURK);
CREATE INDEX IX_STOK_OZELKOD2_TR ON STOK COMPUTED BY (OZELKOD2 COLLATE PXW_TURK);
CREATE INDEX IX_STOK_OZELKOD3_TR ON STOK COMPUTED BY (OZELKOD3 COLLATE PXW_TURK);
CREATE INDEX IX_STOK_BARKOD_TR ON STOK COMPUTED BY (BARKOD COLLATE PXW_TURK);
-- The barcode reader compares the upper-cased code: a scan must not read every card.
CREATE INDEX IX_STOK_BARKOD_UPPER ON STOK COMPUTED BY (UPPER(BARKOD));

-- Further barcodes of a stock card: a quantity read through one of them is multiplied
-- by KATSAYI (a box barcode standing for 12 pieces).
CREATE TABLE BARKOD (
    ID            INTEGER NOT NULL,
    STOK_ID       INTEGER,
    BARKOD        VARCHAR(50) CHARACTER SET WIN1254,
    BIRIM         VARCHAR(150) CHARACTER SET WIN1254,
    KATSAYI       NUMERIC(18,4),
    CONSTRAINT PK_BARKOD PRIMARY KEY (ID)
);
CREATE INDEX IX_BARKOD_BARKOD ON BARKOD (BARKOD);
CREATE INDEX IX_BARKOD_STOK_ID ON BARKOD (STOK_ID);
CREATE INDEX IX_BARKOD_BARKOD_UPPER ON BARKOD COMPUTED BY (UPPER(BARKOD));

-- Group trees: PR_PARENT is the parent's PR_ID, -1 at the top.
CREATE TABLE STOK_GRUP (
    PR_ID         INTEGER NOT NULL,
    PR_PARENT     INTEGER,
    PR_NAME       VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_STOK_GRUP PRIMARY KEY (PR_ID)
);
CREATE INDEX IX_STOK_GRUP_PR_PARENT ON STOK_GRUP (PR_PARENT);

CREATE TABLE CARI_GRUP (
    PR_ID         INTEGER NOT NULL,
    PR_PARENT     INTEGER,
    PR_NAME       VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_CARI_GRUP PRIMARY KEY (PR_ID)
);
CREATE INDEX IX_CARI_GRUP_PR_PARENT ON CARI_GRUP (PR_PARENT);

-- Current accounts (suppliers and customers); the I_ columns describe the contact person.
CREATE TABLE CARI (
    ID             INTEGER NOT NULL,
    CARI_GRUP_ID   INTEGER,
    KODU           VARCHAR(50) CHARACTER SET WIN1254,
    UNVANI         VARCHAR(250) CHARACTER SET WIN1254,
    ACIKLAMA       VARCHAR(250) CHARACTER SET WIN1254,
    ADRES          VARCHAR(150) CHARACTER SET WIN1254,
    ADRES_DEVAMI   VARCHAR(150) CHARACTER SET WIN1254,
    TELEFON_1      VARCHAR(30) CHARACTER SET WIN1254,
    TELEFON_2      VARCHAR(30) CHARACTER SET WIN1254,
    VERGI_DAIRESI  VARCHAR(100) CHARACTER SET WIN1254,
    VERGI_NO       VARCHAR(20) CHARACTER SET WIN1254,
    RISK_LIMITI    NUMERIC(18,6),
    KREDI_LIMITI   NUMERIC(18,6),
    INDIRIM_MIKTAR NUMERIC(18,6),
    INDIRIM_ORAN   NUMERIC(18,4),
    -- Payment term in days.
    VADE           INTEGER,
    I_ISIM         VARCHAR(100) CHARACTER SET WIN1254,
    I_ADRES        VARCHAR(250) CHARACTER SET WIN1254,
    I_TELEFON_1    VARCHAR(30) CHARACTER SET WIN1254,
    I_TELEFON_2    VARCHAR(30) CHARACTER SET WIN1254,
    I_FAKS         VARCHAR(30) CHARACTER SET WIN1254,
    I_EPOSTA       VARCHAR(150) CHARACTER SET WIN1254,
    I_WEB          VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_CARI PRIMARY KEY (ID)
);
CREATE INDEX IX_CARI_KODU ON CARI (KODU);
-- The account list orders by code or title under the Turkish collation.
CREATE INDEX IX_CARI_KODU_TR ON CARI COMPUTED BY (KODU COLLATE PXW_TURK);
CREATE INDEX IX_CARI_UNVANI_TR ON CARI COMPUTED BY (UNVANI COLLATE PXW_TURK);
CREATE INDEX IX_CARI_CARI_GRUP_ID ON CARI (CARI_GRUP_ID);

CREATE TABLE DEPO (
    ID            INTEGER NOT NULL,
    DEPO_KODU     VARCHAR(50) CHARACTER SET WIN1254,
    DEPO_ADI      VARCHAR(150) CHARACTER SET WIN1254,
    -- DEPO_TIPI.ID
    DEPO_TIPI     INTEGER,
    DEPO_KAPASITE NUMERIC(18,4),
    ADRES         VARCHAR(150) CHARACTER SET WIN1254,
    ADRES_DEVAMI  VARCHAR(150) CHARACTER SET WIN1254,
    TELEFON       VARCHAR(30) CHARACTER SET WIN1254,
    FAKS          VARCHAR(30) CHARACTER SET WIN1254,
    IL            VARCHAR(50) CHARACTER SET WIN1254,
    ILCE          VARCHAR(50) CHARACTER SET WIN1254,
    BOLGE         VARCHAR(50) CHARACTER SET WIN1254,
    ULKE          VARCHAR(50) CHARACTER SET WIN1254,
    ACIKLAMA      VARCHAR(250) CHARACTER SET WIN1254,
    CONSTRAINT PK_DEPO PRIMARY KEY (ID)
);

-- Definition lists: a key and one name.
CREATE TABLE DEPO_TIPI (
    ID            INTEGER NOT NULL,
    DEPO_TIPI     VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_DEPO_TIPI PRIMARY KEY (ID)
);

CREATE TABLE ISLEM_TIPI (
    ID            INTEGER NOT NULL,
    ISLEM_TIPI    VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_ISLEM_TIPI PRIMARY KEY (ID)
);

CREATE TABLE URETICI (
    ID            INTEGER NOT NULL,
    URETICI       VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_URETICI PRIMARY KEY (ID)
);

CREATE TABLE STOK_TIPI (
    ID            INTEGER NOT NULL,
    STOK_TIPI     VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_STOK_TIPI PRIMARY KEY (ID)
);

CREATE TABLE MARKA (
    ID            INTEGER NOT NULL,
    MARKA         VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_MARKA PRIMARY KEY (ID)
);

CREATE TABLE BIRIM (
    ID            INTEGER NOT NULL,
    BIRIM         VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_BIRIM PRIMARY KEY (ID)
);

CREATE TABLE RAF (
    ID            INTEGER NOT NULL,
    RAF           VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_RAF PRIMARY KEY (ID)
);

CREATE TABLE SARF_YERI (
    ID            INTEGER NOT NULL,
    SARFYERI      VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_SARF_YERI PRIMARY KEY (ID)
);

-- Stock document headers: GIRIS_CIKIS 1 receipt, 2 issue; a transfer is an issue with
-- TRANSFER = 1, DEPO_ID the source and TRANSFER_DEPO the destination warehouse.
CREATE TABLE ISLEM (
    ID              INTEGER NOT NULL,
    GIRIS_CIKIS     INTEGER,
    ISLEM_TIPI_ID   INTEGER,
    CARI_ID         INTEGER,
    TARIH           DATE,
    EVRAK_NO        VARCHAR(50) CHARACTER SET WIN1254,
    DEPO_ID         INTEGER,
    NOTLAR          BLOB SUB_TYPE 1 CHARACTER SET WIN1254,
    KAYIT_TARIHI    DATE,
    TESLIM_ALAN     VARCHAR(200) CHARACTER SET WIN1254,
    TESLIM_EDEN     VARCHAR(200) CHARACTER SET WIN1254,
    TESLIM_TARIHI   DATE,
    TESLIM_YERI     VARCHAR(200) CHARACTER SET WIN1254,
    TESLIM_SEKLI    VARCHAR(100) CHARACTER SET WIN1254,
    GONDERIM_TARIHI DATE,
    SARF_ID         INTEGER,
    SAAT            TIME,
    TRANSFER_DEPO   INTEGER,
    TRANSFER        INTEGER,
    CONSTRAINT PK_ISLEM PRIMARY KEY (ID)
);
-- The document list orders by date, then by entry order: walking this index gives its
-- first rows without sorting every document; a date range uses it as well.
CREATE INDEX IX_ISLEM_TARIH ON ISLEM (TARIH, ID);
CREATE INDEX IX_ISLEM_CARI_ID ON ISLEM (CARI_ID);
CREATE INDEX IX_ISLEM_DEPO_ID ON ISLEM (DEPO_ID);

-- Stock document lines. GIRIS, CIKIS, TUTAR and TRANSFER_ID are filled by the triggers
-- below, and so are the receiving lines of transfers (TRANSFER = 2).
CREATE TABLE ISLEM_SATIR (
    ID            INTEGER NOT NULL,
    ISLEM_ID      INTEGER,
    STOK_ID       INTEGER,
    MIKTAR        NUMERIC(18,4),
    FIYAT         NUMERIC(18,6),
    TUTAR         NUMERIC(18,6),
    GIRIS_CIKIS   INTEGER,
    GIRIS         NUMERIC(18,4),
    CIKIS         NUMERIC(18,4),
    DEPO_ID       INTEGER,
    SARF_ID       INTEGER,
    TRANSFER_ID   INTEGER,
    TRANSFER      INTEGER,
    TRANSFER_DEPO INTEGER,
    CONSTRAINT PK_ISLEM_SATIR PRIMARY KEY (ID)
);
-- Balances are sums over the lines of one stock, often per warehouse: one index on
-- (STOK_ID, DEPO_ID) serves the lookups by stock alone as well, so it stands in for a
-- separate STOK_ID index. Every index here costs time on each line written, so the set
-- stays small.
CREATE INDEX IX_ISLEM_SATIR_STOK_DEPO ON ISLEM_SATIR (STOK_ID, DEPO_ID);
CREATE INDEX IX_ISLEM_SATIR_ISLEM_ID ON ISLEM_SATIR (ISLEM_ID);
CREATE INDEX IX_ISLEM_SATIR_DEPO_ID ON ISLEM_SATIR (DEPO_ID);
CREATE INDEX IX_ISLEM_SATIR_TRANSFER_ID ON ISLEM_SATIR (TRANSFER_ID);

-- Running totals of the lines per stock, warehouse and place of use, kept by the trigger
-- ISLEM_SATIR_BAKIYE below: every change of a line adds rows (the new values, the old ones
-- negated) and no row is ever changed by it, so desks writing lines of the same stock
-- never wait on each other. The totals of a key are the sum of its rows; SATIR counts its
-- lines. The lines stay the source of truth: the program folds each key's rows into one
-- now and then (rows from the trigger have positive IDs, folded ones negative), checks the
-- totals against the lines and can rebuild them.
CREATE SEQUENCE GEN_STOK_BAKIYE_ID;

CREATE TABLE STOK_BAKIYE (
    ID            BIGINT NOT NULL,
    STOK_ID       INTEGER,
    DEPO_ID       INTEGER,
    SARF_ID       INTEGER,
    GIRIS         NUMERIC(18,4) NOT NULL,
    CIKIS         NUMERIC(18,4) NOT NULL,
    SATIR         INTEGER NOT NULL,
    CONSTRAINT PK_STOK_BAKIYE PRIMARY KEY (ID)
);
CREATE INDEX IX_STOK_BAKIYE_KEY ON STOK_BAKIYE (STOK_ID, DEPO_ID, SARF_ID);
-- The stock status report lists the cards in this order: walking the index gives its first
-- rows, each card's totals looked up by the procedures below, without sorting every card.
CREATE INDEX IX_STOK_KODU_ADI ON STOK (STOK_KODU, STOK_ADI);

-- General settings of the company: one row.
CREATE TABLE TANIMLAR (
    ID             INTEGER NOT NULL,
    PARA_ONDALIK   INTEGER,
    MIKTAR_ONDALIK INTEGER,
    DEPO_ID        INTEGER,
    CONSTRAINT PK_TANIMLAR PRIMARY KEY (ID)
);

-- Print templates; ISLEM_YERI is the screen a template belongs to (3: barcode labels).
CREATE TABLE SABLON (
    ID            INTEGER NOT NULL,
    ACIKLAMA      VARCHAR(150) CHARACTER SET WIN1254,
    DOSYA_YOLU    VARCHAR(500) CHARACTER SET WIN1254,
    ISLEM_YERI    INTEGER,
    SORGU_GRUP    INTEGER,
    CONSTRAINT PK_SABLON PRIMARY KEY (ID)
);

-- The label print queue.
CREATE TABLE BARKOD2 (
    ID            INTEGER NOT NULL,
    STOK_KART_ID  INTEGER,
    BASIM_ADEDI   INTEGER,
    OZELALAN1     VARCHAR(150) CHARACTER SET WIN1254,
    OZELALAN2     VARCHAR(150) CHARACTER SET WIN1254,
    OZELALAN3     VARCHAR(150) CHARACTER SET WIN1254,
    CONSTRAINT PK_BARKOD2 PRIMARY KEY (ID)
);
CREATE INDEX IX_BARKOD2_STOK_KART_ID ON BARKOD2 (STOK_KART_ID);

-- Read by the check before a stock card is deleted; nothing writes it.
CREATE TABLE STOK_HAREKET (
    ID            INTEGER NOT NULL,
    STOK_ID       INTEGER,
    CONSTRAINT PK_STOK_HAREKET PRIMARY KEY (ID)
);
CREATE INDEX IX_STOK_HAREKET_STOK_ID ON STOK_HAREKET (STOK_ID);

-- Stock counts: a sheet for one warehouse and a date, and per stock card the quantity
-- counted there (NULL: shown as not counted yet). A sheet changes no balance until its
-- differences are applied (DURUM 0 open, 1 applied, 2 cancelled); applying writes one
-- receipt and one issue, whose IDs the sheet keeps.
CREATE SEQUENCE GEN_SAYIM_ID;
CREATE SEQUENCE GEN_SAYIM_SATIR_ID;

CREATE TABLE SAYIM (
    ID             INTEGER NOT NULL,
    DEPO_ID        INTEGER,
    TARIH          DATE,
    ACIKLAMA       VARCHAR(250) CHARACTER SET WIN1254,
    DURUM          INTEGER DEFAULT 0 NOT NULL,
    KAYIT_TARIHI   DATE,
    GIRIS_ISLEM_ID INTEGER,
    CIKIS_ISLEM_ID INTEGER,
    CONSTRAINT PK_SAYIM PRIMARY KEY (ID)
);
CREATE INDEX IX_SAYIM_DEPO_ID ON SAYIM (DEPO_ID);

CREATE TABLE SAYIM_SATIR (
    ID             INTEGER NOT NULL,
    SAYIM_ID       INTEGER,
    STOK_ID        INTEGER,
    MIKTAR         NUMERIC(18,4),
    CONSTRAINT PK_SAYIM_SATIR PRIMARY KEY (ID)
);
-- One line per card and sheet: every read of a card adds to that line.
CREATE UNIQUE INDEX IX_SAYIM_SATIR_SAYIM_STOK ON SAYIM_SATIR (SAYIM_ID, STOK_ID);

-- Database-side bookkeeping of the document lines.
--
-- Transfers: an issuing line (TRANSFER = 1, GIRIS_CIKIS = 2, DEPO_ID the source,
-- TRANSFER_DEPO the destination) has exactly one receiving line in the same document
-- (TRANSFER = 2, GIRIS_CIKIS = 1, DEPO_ID the destination, TRANSFER_DEPO the source),
-- with the same stock, quantity, price and place of use. TRANSFER_ID carries the ID of
-- the issuing line on both lines of the pair, so either side finds the other through
-- the TRANSFER_ID index. All other lines have TRANSFER_ID empty.
--
-- The triggers touching a receiving line fire the same triggers again; those act only
-- on issuing lines (TRANSFER = 1), which ends the recursion after one level.

SET TERM ^ ;

-- The running totals of one card (STOK_BAKIYE_KART): over the lines in warehouse P_DEPO and
-- place of use P_SARF (NULL: any), the received and issued quantities, the balance and the
-- number of lines (GIRIS, CIKIS and MEVCUT NULL when there is none), and the card's balance
-- over every line (GENEL). And per warehouse with lines (STOK_BAKIYE_DEPOLAR). Readers join
-- a card to them, so that a list walking the cards in its own order needs no sort of them.
CREATE PROCEDURE STOK_BAKIYE_KART (P_STOK INTEGER, P_DEPO INTEGER, P_SARF INTEGER)
RETURNS (GIRIS NUMERIC(18,4), CIKIS NUMERIC(18,4), MEVCUT NUMERIC(18,4), SATIR BIGINT,
         GENEL NUMERIC(18,4))
AS
BEGIN
    SELECT COALESCE(SUM(GIRIS - CIKIS), 0),
           SUM(IIF((:P_DEPO IS NULL OR DEPO_ID = :P_DEPO)
                   AND (:P_SARF IS NULL OR SARF_ID = :P_SARF), GIRIS, 0)),
           SUM(IIF((:P_DEPO IS NULL OR DEPO_ID = :P_DEPO)
                   AND (:P_SARF IS NULL OR SARF_ID = :P_SARF), CIKIS, 0)),
           COALESCE(SUM(IIF((:P_DEPO IS NULL OR DEPO_ID = :P_DEPO)
                            AND (:P_SARF IS NULL OR SARF_ID = :P_SARF), SATIR, 0)), 0)
      FROM STOK_BAKIYE
     WHERE STOK_ID = :P_STOK
      INTO :GENEL, :GIRIS, :CIKIS, :SATIR;
    IF (SATIR > 0) THEN
        MEVCUT = GIRIS - CIKIS;
    ELSE
    BEGIN
        GIRIS = NULL;
        CIKIS = NULL;
        MEVCUT = NULL;
    END
    SUSPEND;
END^

CREATE PROCEDURE STOK_BAKIYE_DEPOLAR (P_STOK INTEGER)
RETURNS (DEPO_ID INTEGER, GIRIS NUMERIC(18,4), CIKIS NUMERIC(18,4))
AS
BEGIN
    FOR SELECT DEPO_ID, SUM(GIRIS), SUM(CIKIS)
          FROM STOK_BAKIYE
         WHERE STOK_ID = :P_STOK
         GROUP BY DEPO_ID
        HAVING SUM(SATIR) > 0
          INTO :DEPO_ID, :GIRIS, :CIKIS
    DO
        SUSPEND;
END^

-- GIRIS, CIKIS and TUTAR of every line, and TRANSFER_ID of the transfer lines.
CREATE TRIGGER ISLEM_SATIR_BIU FOR ISLEM_SATIR
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
    DECLARE VARIABLE V_MIKTAR NUMERIC(18,4);
    DECLARE VARIABLE V_FIYAT NUMERIC(18,6);
    DECLARE VARIABLE V_FIYAT_KURUS NUMERIC(18,2);
BEGIN
    IF (INSERTING AND NEW.ID IS NULL) THEN
        NEW.ID = GEN_ID(GEN_ISLEM_SATIR_ID, 1);

    V_MIKTAR = COALESCE(NEW.MIKTAR, 0);
    V_FIYAT = COALESCE(NEW.FIYAT, 0);

    IF (NEW.GIRIS_CIKIS = 1) THEN
    BEGIN
        NEW.GIRIS = V_MIKTAR;
        NEW.CIKIS = 0;
    END
    ELSE IF (NEW.GIRIS_CIKIS = 2) THEN
    BEGIN
        NEW.GIRIS = 0;
        NEW.CIKIS = V_MIKTAR;
    END
    ELSE
    BEGIN
        NEW.GIRIS = 0;
        NEW.CIKIS = 0;
    END

    -- MIKTAR * FIYAT rounded to 6 decimals. Multiplying the two NUMERICs directly gives
    -- 10 decimals in a 64-bit integer, which overflows from an amount of about 922
    -- million. The price is therefore split into whole hundredths and the rest: the
    -- first product has 6 decimals exactly, the second is small and is rounded once.
    V_FIYAT_KURUS = CAST(TRUNC(V_FIYAT, 2) AS NUMERIC(18,2));
    NEW.TUTAR = V_MIKTAR * V_FIYAT_KURUS
              + CAST(V_MIKTAR * (V_FIYAT - V_FIYAT_KURUS) AS NUMERIC(18,6));

    IF (NEW.TRANSFER = 1) THEN
        NEW.TRANSFER_ID = NEW.ID;
    ELSE IF (NEW.TRANSFER IS DISTINCT FROM 2) THEN
        NEW.TRANSFER_ID = NULL;
END^

-- Keeps the receiving line of an issuing line: created with it, following every change,
-- removed when the line stops being a transfer line. A receiving line found missing
-- when its issuing line changes is created again.
CREATE TRIGGER ISLEM_SATIR_AIU FOR ISLEM_SATIR
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
    DECLARE VARIABLE V_FOLLOWED INTEGER = 0;
BEGIN
    IF (UPDATING) THEN
    BEGIN
        IF (OLD.TRANSFER = 1) THEN
        BEGIN
            IF (NEW.TRANSFER = 1) THEN
            BEGIN
                UPDATE ISLEM_SATIR
                   SET ISLEM_ID = NEW.ISLEM_ID,
                       STOK_ID = NEW.STOK_ID,
                       MIKTAR = NEW.MIKTAR,
                       FIYAT = NEW.FIYAT,
                       GIRIS_CIKIS = 1,
                       DEPO_ID = NEW.TRANSFER_DEPO,
                       TRANSFER_DEPO = NEW.DEPO_ID,
                       SARF_ID = NEW.SARF_ID,
                       TRANSFER_ID = NEW.ID
                 WHERE TRANSFER_ID = OLD.ID AND TRANSFER = 2;
                V_FOLLOWED = ROW_COUNT;
            END
            ELSE
                DELETE FROM ISLEM_SATIR WHERE TRANSFER_ID = OLD.ID AND TRANSFER = 2;
        END
    END

    IF (NEW.TRANSFER = 1 AND V_FOLLOWED = 0) THEN
        INSERT INTO ISLEM_SATIR (ID, ISLEM_ID, STOK_ID, MIKTAR, FIYAT, GIRIS_CIKIS, DEPO_ID,
                                 SARF_ID, TRANSFER_ID, TRANSFER, TRANSFER_DEPO)
        VALUES (GEN_ID(GEN_ISLEM_SATIR_ID, 1), NEW.ISLEM_ID, NEW.STOK_ID, NEW.MIKTAR,
                NEW.FIYAT, 1, NEW.TRANSFER_DEPO, NEW.SARF_ID, NEW.ID, 2, NEW.DEPO_ID);
END^

-- A receiving line goes with its issuing line.
CREATE TRIGGER ISLEM_SATIR_AD FOR ISLEM_SATIR
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    IF (OLD.TRANSFER = 1) THEN
        DELETE FROM ISLEM_SATIR WHERE TRANSFER_ID = OLD.ID AND TRANSFER = 2;
END^

-- The running totals (STOK_BAKIYE) of every change of a line, in the writing transaction:
-- a changed key takes the old values back and the new ones in; a change within one key
-- adds only the difference; a change that moves no quantity adds nothing.
CREATE TRIGGER ISLEM_SATIR_BAKIYE FOR ISLEM_SATIR
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        IF (NEW.STOK_ID IS NOT DISTINCT FROM OLD.STOK_ID
            AND NEW.DEPO_ID IS NOT DISTINCT FROM OLD.DEPO_ID
            AND NEW.SARF_ID IS NOT DISTINCT FROM OLD.SARF_ID) THEN
        BEGIN
            IF (NEW.GIRIS IS DISTINCT FROM OLD.GIRIS OR NEW.CIKIS IS DISTINCT FROM OLD.CIKIS) THEN
                INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR)
                VALUES (GEN_ID(GEN_STOK_BAKIYE_ID, 1), NEW.STOK_ID, NEW.DEPO_ID, NEW.SARF_ID,
                        COALESCE(NEW.GIRIS, 0) - COALESCE(OLD.GIRIS, 0),
                        COALESCE(NEW.CIKIS, 0) - COALESCE(OLD.CIKIS, 0), 0);
            EXIT;
        END
    END
    IF (NOT INSERTING) THEN
        INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR)
        VALUES (GEN_ID(GEN_STOK_BAKIYE_ID, 1), OLD.STOK_ID, OLD.DEPO_ID, OLD.SARF_ID,
                -COALESCE(OLD.GIRIS, 0), -COALESCE(OLD.CIKIS, 0), -1);
    IF (NOT DELETING) THEN
        INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR)
        VALUES (GEN_ID(GEN_STOK_BAKIYE_ID, 1), NEW.STOK_ID, NEW.DEPO_ID, NEW.SARF_ID,
                COALESCE(NEW.GIRIS, 0), COALESCE(NEW.CIKIS, 0), 1);
END^

-- Lines go with their document; the document list deletes only the header.
CREATE TRIGGER ISLEM_AD FOR ISLEM
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM ISLEM_SATIR WHERE ISLEM_ID = OLD.ID;
END^

SET TERM ; ^

-- The company-wide import lock: an import updates its one row first, without waiting, and
-- holds it until it commits, so that a second import at the same time is refused instead of
-- checking codes against cards it cannot see yet. The row is made by the first import.
CREATE TABLE AKTARIM_KILIDI (
    ID          INTEGER NOT NULL,
    ZAMAN       TIMESTAMP,
    CONSTRAINT PK_AKTARIM_KILIDI PRIMARY KEY (ID)
);

-- Change history: who inserted, changed or deleted which record, and what was there
-- before. One row per record written. The rows are written only by the triggers
-- DG_<table>, which the program generates from each tracked table's columns when a
-- company is opened (data/change_history_triggers.cpp), so they follow columns added
-- later. Who: the program puts the signed-in user, the computer and the program into
-- the attachment's USER_SESSION context (DG_KULLANICI, DG_BILGISAYAR, DG_KAYNAK); a
-- change made without them (isql, another program) keeps the database user and the
-- client's address and is marked PROGRAM_DISI = 1.
--   ISLEM_TURU: 'E' inserted, 'D' changed, 'S' deleted.
--   UST_ID: the record whose history the row belongs to: the document of a document
--     line, the stock card of a barcode, otherwise the record itself.
--   OLAY_NO: the writing transaction; with UST_ID it groups one save of a document.
--   ANAHTAR: what a user searches by: document number, stock or account code, name.
--   ALANLAR: for a change the changed columns, for a deletion every column that had a
--     value; per column NAME, TYPE, OLD and NEW separated by ASCII 31 and ended by
--     ASCII 30, a NULL written as ASCII 29. TYPE tells how the texts read: I whole
--     number, N fixed decimals, F floating, D date, T time, Z timestamp, S text, M memo
--     text (its first 1 000 characters), B binary (only whether there is a value), L
--     boolean. One text rather than a row per column: a changed stock card writes one
--     row, not twenty.
-- Nothing but the retention after an automatic backup deletes history rows.
CREATE SEQUENCE GEN_DEGISIKLIK_GECMISI_ID;

CREATE TABLE DEGISIKLIK_GECMISI (
    ID            BIGINT NOT NULL,
    ZAMAN         TIMESTAMP NOT NULL,
    KULLANICI     VARCHAR(100) CHARACTER SET WIN1254,
    BILGISAYAR    VARCHAR(255) CHARACTER SET WIN1254,
    KAYNAK        VARCHAR(255) CHARACTER SET WIN1254,
    PROGRAM_DISI  SMALLINT DEFAULT 0 NOT NULL,
    TABLO         VARCHAR(31) CHARACTER SET WIN1254 NOT NULL,
    KAYIT_ID      INTEGER,
    UST_ID        INTEGER,
    ISLEM_TURU    CHAR(1) CHARACTER SET WIN1254 NOT NULL,
    ANAHTAR       VARCHAR(250) CHARACTER SET WIN1254,
    OLAY_NO       BIGINT,
    ALANLAR       VARCHAR(8000) CHARACTER SET WIN1254,
    -- Newest first is the only order the history is read in.
    CONSTRAINT PK_DEGISIKLIK_GECMISI PRIMARY KEY (ID) USING DESCENDING INDEX PK_DEGISIKLIK_GECMISI
);
-- The history of one record (and of its lines or barcodes), the rows of one save of a
-- document, and the one row a trigger looks for when a row it inserted in the same
-- transaction changes (a document line is posted twice while it is appended). Each further
-- index costs time on every line written, so the user, date and text filters walk the key.
CREATE INDEX IX_DEGISIKLIK_GECMISI_UST_ID ON DEGISIKLIK_GECMISI (UST_ID, OLAY_NO, KAYIT_ID);

-- How long history is kept: SAKLAMA_AY months, NULL or 0 keeps everything. One row.
CREATE TABLE DEGISIKLIK_AYAR (
    ID            INTEGER NOT NULL,
    SAKLAMA_AY    INTEGER,
    CONSTRAINT PK_DEGISIKLIK_AYAR PRIMARY KEY (ID)
);

-- Document numbers and the negative stock rule ------------------------------------------
-- A company may have the program number its documents: one counter per kind of document
-- (receipt, issue, transfer), drawn when a document is saved. Generators stand outside
-- transactions, so two desks saving at once never draw the same value; a save that is
-- cancelled afterwards leaves a gap.
CREATE SEQUENCE GEN_EVRAK_GIRIS;
CREATE SEQUENCE GEN_EVRAK_CIKIS;
CREATE SEQUENCE GEN_EVRAK_TRANSFER;
-- Saving looks for other documents that carry the same number.
CREATE INDEX IX_ISLEM_EVRAK_NO ON ISLEM (EVRAK_NO);
-- The settings, added to the settings row. NULL reads as the rule of a company made
-- before these columns existed: numbers typed by hand, any balance allowed.
--   EVRAK_NO_OTOMATIK  numbers given on saving
--   EVRAK_ONEK_x, EVRAK_YIL_x, EVRAK_HANE_x  the series of receipts (GIRIS), issues
--       (CIKIS) and transfers (TRANSFER): prefix, the document's year after it, and the
--       least number of digits of the counter
--   EKSI_STOK  0 allowed, 1 warn and ask, 2 refused
ALTER TABLE TANIMLAR ADD EVRAK_NO_OTOMATIK BOOLEAN;
ALTER TABLE TANIMLAR ADD EVRAK_ONEK_GIRIS VARCHAR(20) CHARACTER SET WIN1254;
ALTER TABLE TANIMLAR ADD EVRAK_YIL_GIRIS BOOLEAN;
ALTER TABLE TANIMLAR ADD EVRAK_HANE_GIRIS SMALLINT;
ALTER TABLE TANIMLAR ADD EVRAK_ONEK_CIKIS VARCHAR(20) CHARACTER SET WIN1254;
ALTER TABLE TANIMLAR ADD EVRAK_YIL_CIKIS BOOLEAN;
ALTER TABLE TANIMLAR ADD EVRAK_HANE_CIKIS SMALLINT;
ALTER TABLE TANIMLAR ADD EVRAK_ONEK_TRANSFER VARCHAR(20) CHARACTER SET WIN1254;
ALTER TABLE TANIMLAR ADD EVRAK_YIL_TRANSFER BOOLEAN;
ALTER TABLE TANIMLAR ADD EVRAK_HANE_TRANSFER SMALLINT;
ALTER TABLE TANIMLAR ADD EKSI_STOK SMALLINT;

-- Lots and expiry dates -----------------------------------------------------------------
-- A stock card may follow the lot (LOT_TAKIBI) and/or the expiry date (SKT_TAKIBI) of what
-- it receives and issues; NULL reads as false, so the cards of an earlier file follow none.
-- The lines of such a card carry LOT_NO and SON_KULLANMA; every other line leaves them
-- NULL, so the statements of the earlier version read the lines as before. A lot of one
-- card has one expiry date. ACIKLAMA is the line's note (a scanned serial number).
ALTER TABLE STOK ADD LOT_TAKIBI BOOLEAN;
ALTER TABLE STOK ADD SKT_TAKIBI BOOLEAN;
ALTER TABLE ISLEM_SATIR ADD LOT_NO VARCHAR(30) CHARACTER SET WIN1254;
ALTER TABLE ISLEM_SATIR ADD SON_KULLANMA DATE;
ALTER TABLE ISLEM_SATIR ADD ACIKLAMA VARCHAR(100) CHARACTER SET WIN1254;

-- Running totals of the lines with a lot or an expiry date, per stock, warehouse, lot and
-- expiry date: kept as STOK_BAKIYE is (rows only added, folded now and then, checked against
-- the lines), by the trigger ISLEM_SATIR_LOT_BAKIYE. A lot's balance in a warehouse is the
-- sum of its rows. ILK_SATIR is the first receiving line of the lot there (the
-- smallest of its rows), the order of first-received-first. A file of an earlier version has no line with a lot, so its totals
-- start empty with the trigger.
CREATE SEQUENCE GEN_LOT_BAKIYE_ID;

CREATE TABLE LOT_BAKIYE (
    ID            BIGINT NOT NULL,
    STOK_ID       INTEGER,
    DEPO_ID       INTEGER,
    LOT_NO        VARCHAR(30) CHARACTER SET WIN1254,
    SON_KULLANMA  DATE,
    GIRIS         NUMERIC(18,4) NOT NULL,
    CIKIS         NUMERIC(18,4) NOT NULL,
    SATIR         INTEGER NOT NULL,
    ILK_SATIR     INTEGER,
    CONSTRAINT PK_LOT_BAKIYE PRIMARY KEY (ID)
);
CREATE INDEX IX_LOT_BAKIYE_KEY ON LOT_BAKIYE (STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA);
-- What expires within some days is read by the date.
CREATE INDEX IX_LOT_BAKIYE_SKT ON LOT_BAKIYE (SON_KULLANMA);

SET TERM ^ ;

-- The receiving line of a transfer takes the lot of its issuing line. Apart from
-- ISLEM_SATIR_AIU, which keeps the pair, so that a file of an earlier version gets it as a
-- new trigger; it runs after that one, when the receiving line exists.
CREATE TRIGGER ISLEM_SATIR_LOT_AIU FOR ISLEM_SATIR
ACTIVE AFTER INSERT OR UPDATE POSITION 5
AS
BEGIN
    IF (NEW.TRANSFER = 1) THEN
        UPDATE ISLEM_SATIR
           SET LOT_NO = NEW.LOT_NO,
               SON_KULLANMA = NEW.SON_KULLANMA
         WHERE TRANSFER_ID = NEW.ID AND TRANSFER = 2
           AND (LOT_NO IS DISTINCT FROM NEW.LOT_NO
                OR SON_KULLANMA IS DISTINCT FROM NEW.SON_KULLANMA);
END^

-- The lot totals (LOT_BAKIYE) of every change of a line with a lot or an expiry date, as
-- ISLEM_SATIR_BAKIYE keeps the totals per stock.
CREATE TRIGGER ISLEM_SATIR_LOT_BAKIYE FOR ISLEM_SATIR
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 11
AS
BEGIN
    IF (UPDATING) THEN
    BEGIN
        IF (NEW.STOK_ID IS NOT DISTINCT FROM OLD.STOK_ID
            AND NEW.DEPO_ID IS NOT DISTINCT FROM OLD.DEPO_ID
            AND NEW.LOT_NO IS NOT DISTINCT FROM OLD.LOT_NO
            AND NEW.SON_KULLANMA IS NOT DISTINCT FROM OLD.SON_KULLANMA) THEN
        BEGIN
            IF ((NEW.LOT_NO IS NOT NULL OR NEW.SON_KULLANMA IS NOT NULL)
                AND (NEW.GIRIS IS DISTINCT FROM OLD.GIRIS
                     OR NEW.CIKIS IS DISTINCT FROM OLD.CIKIS)) THEN
                INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS,
                                        CIKIS, SATIR, ILK_SATIR)
                VALUES (GEN_ID(GEN_LOT_BAKIYE_ID, 1), NEW.STOK_ID, NEW.DEPO_ID, NEW.LOT_NO,
                        NEW.SON_KULLANMA, COALESCE(NEW.GIRIS, 0) - COALESCE(OLD.GIRIS, 0),
                        COALESCE(NEW.CIKIS, 0) - COALESCE(OLD.CIKIS, 0), 0, NULL);
            EXIT;
        END
    END
    IF (NOT INSERTING AND (OLD.LOT_NO IS NOT NULL OR OLD.SON_KULLANMA IS NOT NULL)) THEN
        INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS, CIKIS,
                                SATIR, ILK_SATIR)
        VALUES (GEN_ID(GEN_LOT_BAKIYE_ID, 1), OLD.STOK_ID, OLD.DEPO_ID, OLD.LOT_NO,
                OLD.SON_KULLANMA, -COALESCE(OLD.GIRIS, 0), -COALESCE(OLD.CIKIS, 0), -1,
                NULL);
    IF (NOT DELETING AND (NEW.LOT_NO IS NOT NULL OR NEW.SON_KULLANMA IS NOT NULL)) THEN
        INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS, CIKIS,
                                SATIR, ILK_SATIR)
        VALUES (GEN_ID(GEN_LOT_BAKIYE_ID, 1), NEW.STOK_ID, NEW.DEPO_ID, NEW.LOT_NO,
                NEW.SON_KULLANMA, COALESCE(NEW.GIRIS, 0), COALESCE(NEW.CIKIS, 0), 1,
                IIF(COALESCE(NEW.GIRIS, 0) > 0, NEW.ID, NULL));
END^

SET TERM ; ^

-- The lot and expiry date a label of the queue prints (a GS1-128 label carries them as AIs
-- 10 and 17); queued from a received document's lines, NULL for other labels.
ALTER TABLE BARKOD2 ADD LOT_NO VARCHAR(30) CHARACTER SET WIN1254;
ALTER TABLE BARKOD2 ADD SON_KULLANMA DATE;
