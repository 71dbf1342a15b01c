-- The postings of a saved sales or reversal voucher outside its own tables.

-- The billing customers' running credit per branch and month (only month 0 is kept here): two
-- rows per key, Kubun 1 and 2, always changed alike.
CREATE TABLE TCreditInfo (
    [TCredit-Kubun]         SMALLINT NOT NULL DEFAULT 0,
    [TCredit-TokuNo]        FLOAT NOT NULL DEFAULT 0,
    [TCredit-BranchCD]      INT NOT NULL DEFAULT 0,
    [TCredit-Tuki]          INT NOT NULL DEFAULT 0,
    [TCredit-UriZan0]       MONEY NOT NULL DEFAULT 0,
    [TCredit-UriZei0]       MONEY NOT NULL DEFAULT 0,
    [TCredit-HiyoZan0]      MONEY NOT NULL DEFAULT 0,
    [TCredit-HiyoZei0]      MONEY NOT NULL DEFAULT 0,
    [TCredit-UriKen0]       INT NOT NULL DEFAULT 0,
    [TCredit-UriAzuHiki0]   MONEY NOT NULL DEFAULT 0,
    [TCredit-HiyoAzuHiki0]  MONEY NOT NULL DEFAULT 0,
    [TCredit-AzukariNyukin] MONEY NOT NULL DEFAULT 0,
    [TCredit-NyukinKen0]    INT NOT NULL DEFAULT 0
);

-- The ledger: Type 1 a sale (one row per voucher, or per billing party of an apportioned
-- voucher with its ANo), Type 2 a deposit receipt; DenNo2 is the type minus 1. Zero 9 marks a
-- reversal and, by company switch, the sale it reverses.
CREATE TABLE TLedger (
    [TLedger-Type]     SMALLINT NOT NULL DEFAULT 0,
    [TLedger-DenNo]    FLOAT NOT NULL DEFAULT 0,
    [TLedger-DenNo2]   SMALLINT NOT NULL DEFAULT 0,
    [TLedger-ANo]      INT NOT NULL DEFAULT 0,
    [TLedger-BranchCD] INT NOT NULL DEFAULT 0,
    [TLedger-Date]     DATETIME,
    [TLedger-TokuNo]   FLOAT NOT NULL DEFAULT 0,
    [TLedger-Name]     NVARCHAR(60),
    [TLedger-Kingaku1] MONEY NOT NULL DEFAULT 0,
    [TLedger-Kingaku2] MONEY NOT NULL DEFAULT 0,
    [TLedger-Zero]     SMALLINT NOT NULL DEFAULT 1
);

-- Managed parts: the definitions (engine oil, brake pads ...) and the part codes of each.
CREATE TABLE TPMNGDef (
    [TPMngDef-No]     INT NOT NULL,
    [TPMngDef-Name]   NVARCHAR(40),
    [TPMngDef-DlDate] INT NOT NULL DEFAULT 0
);

CREATE TABLE TPMNGParts (
    [TPMngParts-DefNo] INT NOT NULL DEFAULT 0,
    [TPMngParts-Code]  NVARCHAR(20),
    [TPMngParts-Sort]  INT NOT NULL DEFAULT 0
);

-- The parts journal: one row per voucher of a vehicle with the quantity of each managed part
-- definition it used, items numbered from 01 in the order of the definitions. The voucher
-- number comes first: the journal row is written from a record of the whole table.
CREATE TABLE TPMngJrnl (
    [TPMngJrnl-DenNo]  FLOAT NOT NULL DEFAULT 0,
    [TPMngJrnl-Date]   DATETIME,
    [TPMngJrnl-Date2]  DATETIME,
    [TPMngJrnl-VehiNo] FLOAT NOT NULL DEFAULT 0,
    [TPMngJrnl-Class]  INT NOT NULL DEFAULT 0,
    [TPMngJrnl-km]     INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm01CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm01] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm02CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm02] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm03CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm03] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm04CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm04] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm05CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm05] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm06CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm06] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm07CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm07] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm08CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm08] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm09CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm09] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm10CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm10] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm11CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm11] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm12CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm12] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm13CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm13] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm14CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm14] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm15CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm15] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm16CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm16] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm17CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm17] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm18CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm18] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm19CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm19] DECIMAL(10,2) NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm20CD] INT NOT NULL DEFAULT 0,
    [TPMngJrnl-Itm20] DECIMAL(10,2) NOT NULL DEFAULT 0
);

-- A voucher's postings are replaced by its number, a customer's credit read and written by the
-- customer, and a vehicle's parts journal read by the vehicle: each searched by its key.
CREATE INDEX IX_TCreditInfo_TokuNo ON TCreditInfo ([TCredit-TokuNo], [TCredit-BranchCD], [TCredit-Kubun]);
CREATE INDEX IX_TLedger_DenNo ON TLedger ([TLedger-DenNo], [TLedger-Type]);
CREATE INDEX IX_TPMngJrnl_DenNo ON TPMngJrnl ([TPMngJrnl-DenNo]);
CREATE INDEX IX_TPMngJrnl_VehiNo ON TPMngJrnl ([TPMngJrnl-VehiNo]);
