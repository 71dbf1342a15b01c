-- Per-workstation work rows of labour points and parts prices (branch, workstation name,
-- operator), rebuilt by each price preparation from the local reference files.

CREATE TABLE TJPriceWork (
    [TJPrice-BranchCD]  INT NOT NULL,
    [TJPrice-MID]       NVARCHAR(64),
    [TJPrice-ID]        INT NOT NULL,
    [JPSource]          INT NOT NULL DEFAULT 0,
    [TJPrice-DataNo]    NVARCHAR(20),
    [TJPrice-Maker]     INT NOT NULL DEFAULT 0,
    [TJPrice-Katasiki]  NVARCHAR(30),
    [TJPrice-Type]      INT NOT NULL DEFAULT 0,
    [TJPrice-Kubun]     INT NOT NULL DEFAULT 0,
    [TJPrice-Aishou]    INT NOT NULL DEFAULT 0,
    [TJPrice-Class]     INT NOT NULL DEFAULT 0,
    [TJPrice-Code]      INT NOT NULL DEFAULT 0,
    [TJPrice-Code2]     INT NOT NULL DEFAULT 0,
    [TJPrice-Code3]     INT NOT NULL DEFAULT 0,
    [TJPrice-TenkenS]   REAL NOT NULL DEFAULT 0,
    [TJPrice-IppanS]    REAL NOT NULL DEFAULT 0,
    [TJPrice-TenkenP]   INT NOT NULL DEFAULT 0,
    [TJPrice-IppanP]    INT NOT NULL DEFAULT 0,
    [TJPrice-DlDate]    INT NOT NULL DEFAULT 0
);

CREATE TABLE TPPriceWork (
    [TPWork-BranchCD]  INT NOT NULL,
    [TPWork-MID]       NVARCHAR(64),
    [TPWork-ID]        INT NOT NULL,
    [TPWork-Source]    INT NOT NULL DEFAULT 0,
    [TPWork-Maker]     INT NOT NULL DEFAULT 0,
    [TPWork-Katasiki]  NVARCHAR(30),
    [TPWork-Type]      INT NOT NULL DEFAULT 0,
    [TPWork-Class]     INT NOT NULL DEFAULT 0,
    [TPWork-Kubun]     INT NOT NULL DEFAULT 0,
    [TPWork-Aishou]    INT NOT NULL DEFAULT 0,
    [TPWork-No]        INT NOT NULL DEFAULT 0,
    [TPWork-No2]       INT NOT NULL DEFAULT 0,
    [TPWork-No3]       INT NOT NULL DEFAULT 0,
    [TPWork-Name]      NVARCHAR(60),
    [TPWork-Hinmei]    NVARCHAR(60),
    [TPWork-Rclass]    INT NOT NULL DEFAULT 0,
    [TPWork-Tanka]     MONEY NOT NULL DEFAULT 0,
    [TPWork-Genka]     MONEY NOT NULL DEFAULT 0,
    [TPWork-Dummy1]    INT NOT NULL DEFAULT 0,
    [TPWork-Dummy2]    INT NOT NULL DEFAULT 0
);

-- Lease contracts of vehicles; the newest contract (highest number) gives the lease class.
CREATE TABLE LSInfo (
    [LSInf-No]         INT NOT NULL,
    [LSInf-VehiNo]     FLOAT NOT NULL DEFAULT 0,
    [LSInf-KeiyakuNo]  NVARCHAR(20),
    [LSInf-Class]      INT NOT NULL DEFAULT 0
);

-- Labour names: code, second and third level; a second level of 10000 or more is shown only
-- when a price gives it points.
CREATE TABLE TJName (
    [TJNM-No]      INT NOT NULL,
    [TJNM-No2]     INT NOT NULL DEFAULT 0,
    [TJNM-No3]     INT NOT NULL DEFAULT 0,
    [TJNM-Name]    NVARCHAR(60),
    [TJNM-Class]   INT NOT NULL DEFAULT 0,
    [TJNM-DlDate]  INT NOT NULL DEFAULT 0
);

CREATE TABLE TJClsName (
    [TJCls-Code]  INT NOT NULL,
    [TJCls-Name]  NVARCHAR(40),
    [TJCls-Sum]   INT NOT NULL DEFAULT 0,
    [TJCls-Sort]  INT NOT NULL DEFAULT 0,
    [TJCls-DlDate] INT NOT NULL DEFAULT 0
);

-- Standard labour prices; class 0 holds for every rate class, a row of the vehicle's rate
-- class replaces it.
CREATE TABLE TJPrice (
    [TJPrice-Code]     INT NOT NULL,
    [TJPrice-Code2]    INT NOT NULL DEFAULT 0,
    [TJPrice-Code3]    INT NOT NULL DEFAULT 0,
    [TJPrice-Class]    INT NOT NULL DEFAULT 0,
    [TJPrice-TenkenS]  REAL NOT NULL DEFAULT 0,
    [TJPrice-IppanS]   REAL NOT NULL DEFAULT 0,
    [TJPrice-TenkenP]  INT NOT NULL DEFAULT 0,
    [TJPrice-IppanP]   INT NOT NULL DEFAULT 0,
    [TJPrice-DlDate]   INT NOT NULL DEFAULT 0
);

-- A lease company's labour prices (the company is its customer number), by lease class.
CREATE TABLE LSJPrice (
    [LSJPrice-Company]  FLOAT NOT NULL,
    [LSJPrice-Code]     INT NOT NULL,
    [LSJPrice-Code2]    INT NOT NULL DEFAULT 0,
    [LSJPrice-Code3]    INT NOT NULL DEFAULT 0,
    [LSJPrice-Class]    INT NOT NULL DEFAULT 0,
    [LSJPrice-TenkenS]  REAL NOT NULL DEFAULT 0,
    [LSJPrice-IppanS]   REAL NOT NULL DEFAULT 0,
    [LSJPrice-TenkenP]  INT NOT NULL DEFAULT 0,
    [LSJPrice-IppanP]   INT NOT NULL DEFAULT 0,
    [LSJPrice-DlDate]   INT NOT NULL DEFAULT 0
);

-- Set jobs: numbered lines of labour (JP 1) or parts (JP 2), either priced by their code or
-- carrying their own name, points and amounts.
CREATE TABLE TJFixJob (
    [TJFix-Code]      INT NOT NULL,
    [TJFix-Num]       INT NOT NULL DEFAULT 0,
    [TJFix-JP]        INT NOT NULL DEFAULT 0,
    [TJFix-JPCode]    INT NOT NULL DEFAULT 0,
    [TJFix-JPCode2]   INT NOT NULL DEFAULT 0,
    [TJFix-JPCode3]   INT NOT NULL DEFAULT 0,
    [TJFix-JPName]    NVARCHAR(60),
    [TJFix-Class]     INT NOT NULL DEFAULT 0,
    [TJFix-Sng1]      REAL NOT NULL DEFAULT 0,
    [TJFix-Sng2]      REAL NOT NULL DEFAULT 0,
    [TJFix-Lng1]      INT NOT NULL DEFAULT 0,
    [TJFix-Lng2]      INT NOT NULL DEFAULT 0
);

-- Parts names; the alias is the name shown for the code.
CREATE TABLE TPName (
    [TPNM-No]      INT NOT NULL,
    [TPNM-No2]     INT NOT NULL DEFAULT 0,
    [TPNM-No3]     INT NOT NULL DEFAULT 0,
    [TPNM-Name]    NVARCHAR(60),
    [TPNM-Alias]   NVARCHAR(60),
    [TPNM-Class]   INT NOT NULL DEFAULT 0,
    [TPNM-DlDate]  INT NOT NULL DEFAULT 0
);

CREATE TABLE TPClsName (
    [TPCls-Code]  INT NOT NULL,
    [TPCls-Name]  NVARCHAR(40),
    [TPCls-Sum]   INT NOT NULL DEFAULT 0,
    [TPCls-Sort]  INT NOT NULL DEFAULT 0,
    [TPCls-DlDate] INT NOT NULL DEFAULT 0
);

-- Standard parts prices, by rate class as the labour prices.
CREATE TABLE TPPrice (
    [TPPrice-Code]    INT NOT NULL,
    [TPPrice-Code2]   INT NOT NULL DEFAULT 0,
    [TPPrice-Code3]   INT NOT NULL DEFAULT 0,
    [TPPrice-Class]   INT NOT NULL DEFAULT 0,
    [TPPrice-DlDate]  INT NOT NULL DEFAULT 0,
    [TPPrice-Genka]   MONEY NOT NULL DEFAULT 0,
    [TPPrice-Tanka]   MONEY NOT NULL DEFAULT 0,
    [TPPrice-Dummy1]  INT NOT NULL DEFAULT 0,
    [TPPrice-Dummy2]  INT NOT NULL DEFAULT 0
);

-- A lease company's parts prices.
CREATE TABLE LSPPrice (
    [LSPPrice-Company]  FLOAT NOT NULL,
    [LSPPrice-Code]     INT NOT NULL,
    [LSPPrice-Code2]    INT NOT NULL DEFAULT 0,
    [LSPPrice-Code3]    INT NOT NULL DEFAULT 0,
    [LSPPrice-Class]    INT NOT NULL DEFAULT 0,
    [LSPPrice-DlDate]   INT NOT NULL DEFAULT 0,
    [LSPPrice-Genka]    MONEY NOT NULL DEFAULT 0,
    [LSPPrice-Tanka]    MONEY NOT NULL DEFAULT 0,
    [LSPPrice-Dummy1]   INT NOT NULL DEFAULT 0,
    [LSPPrice-Dummy2]   INT NOT NULL DEFAULT 0
);
