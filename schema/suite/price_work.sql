-- Per-workstation work rows of labour points and parts prices (branch, workstation name,
-- operator), rebuilt by each price preparation.

CREATE TABLE TJPriceWork (
    [TJPrice-BranchCD]  INT NOT NULL,
    [TJPrice-MID]       NVARCHAR(64),
    [TJPrice-ID]        INT NOT NULL,
    [JPSource]          INT NOT NULL DEFAULT 0,
    [TJPrice-DataNo]    NVARCHAR(20),
    [TJPrice-Maker]     INT NOT NULL DEFAULT 0,
    [TJPrice-Katasiki]  NVARCHAR(30),
    [TJPrice-Type]      NVARCHAR(20),
    [TJPrice-Kubun]     INT NOT NULL DEFAULT 0,
    [TJPrice-Aishou]    NVARCHAR(40),
    [TJPrice-Class]     INT NOT NULL DEFAULT 0,
    [TJPrice-Code]      INT NOT NULL DEFAULT 0,
    [TJPrice-Code2]     INT NOT NULL DEFAULT 0,
    [TJPrice-Code3]     INT NOT NULL DEFAULT 0,
    [TJPrice-TenkenS]   REAL NOT NULL DEFAULT 0,
    [TJPrice-IppanS]    REAL NOT NULL DEFAULT 0,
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
    [TPWork-Aishou]    NVARCHAR(40),
    [TPWork-No]        NVARCHAR(30),
    [TPWork-No2]       NVARCHAR(30),
    [TPWork-No3]       NVARCHAR(30),
    [TPWork-Name]      NVARCHAR(60),
    [TPWork-Hinmei]    NVARCHAR(60),
    [TPWork-Rclass]    INT NOT NULL DEFAULT 0,
    [TPWork-Tanka]     MONEY NOT NULL DEFAULT 0,
    [TPWork-Genka]     MONEY NOT NULL DEFAULT 0,
    [TPWork-Dummy1]    NVARCHAR(20),
    [TPWork-Dummy2]    NVARCHAR(20)
);

-- Lease contracts of vehicles.
CREATE TABLE LSInfo (
    [LSInf-No]         INT NOT NULL,
    [LSInf-VehiNo]     FLOAT NOT NULL DEFAULT 0,
    [LSInf-KeiyakuNo]  NVARCHAR(20),
    [LSInf-Class]      INT NOT NULL DEFAULT 0
);
