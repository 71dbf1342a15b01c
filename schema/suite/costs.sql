-- Statutory costs: compulsory-insurance premiums, fees, weight tax and the weight-tax
-- special measures.

-- Premiums by category (TJibaiKBN) and insurance code, one column per period in months.
CREATE TABLE TJibaiRyokin01 (
    [TJibaiKBN]      INT NOT NULL,
    [TJibaiCode]     INT NOT NULL,
    [TJibaiName]     NVARCHAR(40),
    [TJibaiSort]     INT NOT NULL DEFAULT 0,
    [TJibai-DlDate]  INT NOT NULL DEFAULT 0,
    [TJibai-1M]      MONEY,
    [TJibai-2M]      MONEY,
    [TJibai-3M]      MONEY,
    [TJibai-4M]      MONEY,
    [TJibai-5M]      MONEY,
    [TJibai-6M]      MONEY,
    [TJibai-7M]      MONEY,
    [TJibai-8M]      MONEY,
    [TJibai-9M]      MONEY,
    [TJibai-10M]     MONEY,
    [TJibai-11M]     MONEY,
    [TJibai-12M]     MONEY,
    [TJibai-13M]     MONEY,
    [TJibai-14M]     MONEY,
    [TJibai-15M]     MONEY,
    [TJibai-16M]     MONEY,
    [TJibai-17M]     MONEY,
    [TJibai-18M]     MONEY,
    [TJibai-19M]     MONEY,
    [TJibai-20M]     MONEY,
    [TJibai-21M]     MONEY,
    [TJibai-22M]     MONEY,
    [TJibai-23M]     MONEY,
    [TJibai-24M]     MONEY,
    [TJibai-25M]     MONEY,
    [TJibai-26M]     MONEY,
    [TJibai-27M]     MONEY,
    [TJibai-28M]     MONEY,
    [TJibai-29M]     MONEY,
    [TJibai-30M]     MONEY,
    [TJibai-31M]     MONEY,
    [TJibai-32M]     MONEY,
    [TJibai-33M]     MONEY,
    [TJibai-34M]     MONEY,
    [TJibai-35M]     MONEY,
    [TJibai-36M]     MONEY,
    [TJibai-37M]     MONEY
);

-- Fees (cost items); THiyo-Zei 1 when taxable.
CREATE TABLE THiyoInfo (
    [THiyo-Code]    INT NOT NULL,
    [THiyo-Name]    NVARCHAR(40),
    [THiyo-Zei]     SMALLINT NOT NULL DEFAULT 0,
    [THiyo-Sum]     SMALLINT NOT NULL DEFAULT 0,
    [THiyo-Sort]    INT NOT NULL DEFAULT 0,
    [THiyo-DlDate]  INT NOT NULL DEFAULT 0
);

-- Fee amounts by price class; class 0 applies to every class.
CREATE TABLE THiyoPriceInfo (
    [THiyoPrice-Code]   INT NOT NULL,
    [THiyoPrice-Class]  INT NOT NULL DEFAULT 0,
    [THiyoPrice-Value]  MONEY
);

-- The fee code of each cost position; the column order is the order of the positions.
CREATE TABLE THiyoCtlInfo (
    [THiyoCtl-No]         INT NOT NULL,
    [THiyoCtl-JuryoZei]   INT NOT NULL DEFAULT 0,
    [THiyoCtl-Jibaiseki]  INT NOT NULL DEFAULT 0,
    [THiyoCtl-Insi]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-DaikoRyo]   INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc1]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc2]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc3]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc4]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc5]       INT NOT NULL DEFAULT 0,
    [THiyoCtl-Etc6]       INT NOT NULL DEFAULT 0
);

-- Weight tax by code: TJyuryo<years>Y<class>, with the environmental (n), 13-year (o13)
-- and 18-year (o) rates.
CREATE TABLE TJyuryoZei01 (
    [TJyuryoZeiCode]  INT NOT NULL,
    [TJyuryoZeiName]  NVARCHAR(40),
    [TJyuryoZeiSort]  INT NOT NULL DEFAULT 0,
    [TJyuryo-DlDate]  INT NOT NULL DEFAULT 0,
    [TJyuryo1Y1]      MONEY,
    [TJyuryo1Y1n]     MONEY,
    [TJyuryo1Y1o13]   MONEY,
    [TJyuryo1Y1o]     MONEY,
    [TJyuryo1Y2]      MONEY,
    [TJyuryo1Y2n]     MONEY,
    [TJyuryo1Y2o13]   MONEY,
    [TJyuryo1Y2o]     MONEY,
    [TJyuryo2Y1]      MONEY,
    [TJyuryo2Y1n]     MONEY,
    [TJyuryo2Y1o13]   MONEY,
    [TJyuryo2Y1o]     MONEY,
    [TJyuryo2Y2]      MONEY,
    [TJyuryo2Y2n]     MONEY,
    [TJyuryo2Y2o13]   MONEY,
    [TJyuryo2Y2o]     MONEY,
    [TJyuryo3Y1]      MONEY,
    [TJyuryo3Y1n]     MONEY,
    [TJyuryo3Y1o13]   MONEY,
    [TJyuryo3Y1o]     MONEY,
    [TJyuryo3Y2]      MONEY,
    [TJyuryo3Y2n]     MONEY,
    [TJyuryo3Y2o13]   MONEY,
    [TJyuryo3Y2o]     MONEY
);

-- Type designations under the weight-tax special measures, in ID blocks per edition.
CREATE TABLE TTax (
    [ID]             INT NOT NULL,
    [型式指定番号]         INT,
    [類別区分番号FROM]     INT,
    [類別区分番号TO]       INT,
    [TokureiResult]  SMALLINT NOT NULL DEFAULT 0,
    [QVNenpi]        INT
);
