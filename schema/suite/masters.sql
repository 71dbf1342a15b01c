-- Code masters written by the suite outside this repository: lists, eras, makers and
-- models, body shapes, districts and land-transport offices, engraving offices and the
-- address-expression codes.

-- Lists by title number (1400: exhaust-gas certification codes, ...).
CREATE TABLE TGuide (
    [TGuide-TitleNo]   INT NOT NULL,
    [TGuide-Code]      INT NOT NULL,
    [TGuide-Title]     NVARCHAR(40),
    [TGuide-Name]      NVARCHAR(40),
    [TGuide-Sort]      INT NOT NULL DEFAULT 0,
    [TGuide-TitleLen]  INT NOT NULL DEFAULT 0,
    [TGuide-DlDate]    INT NOT NULL DEFAULT 0,
    [TGuide-DlUser]    NVARCHAR(20)
);

-- Japanese eras: code, short mark, name, first day.
CREATE TABLE TDate (
    [TDateCode]    INT NOT NULL,
    [TDateRyaku]   NVARCHAR(4),
    [TDateGengo]   NVARCHAR(10),
    [TDateStart]   DATETIME,
    [TDateDlDate]  INT NOT NULL DEFAULT 0
);

CREATE TABLE TMaker (
    [MakerCode]      INT NOT NULL,
    [MakerName]      NVARCHAR(40),
    [MakerNameIdx]   NVARCHAR(40),
    [MakerJapan]     SMALLINT NOT NULL DEFAULT 0,
    [MakerImport]    SMALLINT NOT NULL DEFAULT 0,
    [MakerMemo]      NVARCHAR(60),
    [MakerPetNmIdx]  INT NOT NULL DEFAULT 0,
    [MakerStdDisp]   SMALLINT NOT NULL DEFAULT 0,
    [MakerSort]      INT NOT NULL DEFAULT 0,
    [MakerDlDate]    INT NOT NULL DEFAULT 0
);

-- Model names; TPetNM-Maker is the maker's MakerPetNmIdx.
CREATE TABLE TPetName (
    [TPetNM-Code]    INT NOT NULL,
    [TPetNM-Name]    NVARCHAR(40),
    [TPetNM-Maker]   INT NOT NULL,
    [TPetNM-DlDate]  INT NOT NULL DEFAULT 0
);

CREATE TABLE TBodyShape (
    [BShapeCode]        INT NOT NULL,
    [BShapeKubun]       INT,
    [BShapeName]        NVARCHAR(40),
    [BShapeFlg35]       SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlg14]       SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlg22]       SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlg88]       SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlg09]       SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlgSanrin]   SMALLINT NOT NULL DEFAULT 0,
    [BShapeFlgNirin]    SMALLINT NOT NULL DEFAULT 0,
    [BShapeBiko]        NVARCHAR(60),
    [BShape88Kubun]     INT,
    [BShape88Descript]  NVARCHAR(60),
    [BShapeDlDate]      INT NOT NULL DEFAULT 0
);

-- Districts of the land-transport offices.
CREATE TABLE TKankuInfo (
    [TKanku-Code]    INT NOT NULL,
    [TKanku-Name1]   NVARCHAR(20),
    [TKanku-DlDate]  INT NOT NULL DEFAULT 0
);

-- Land-transport offices (the office named on a plate).
CREATE TABLE TRikuInfo (
    [TRiku-Code]    INT NOT NULL,
    [TRiku-Name]    NVARCHAR(20),
    [TRiku-Kanku]   INT NOT NULL DEFAULT 0,
    [TRiku-Sort]    INT NOT NULL DEFAULT 0,
    [TRiku-DlDate]  INT NOT NULL DEFAULT 0
);

-- Offices that engrave frame numbers ex officio; the code is a two-digit text ("01").
CREATE TABLE ejbDakoku (
    [ejbDakoku-Code]     NVARCHAR(2),
    [ejbDakoku-Name]     NVARCHAR(10),
    [ejbDakoku-Kana]     NVARCHAR(20),
    [ejbDakoku-Sikyoku]  NVARCHAR(40),
    [ejbDakoku-Sort]     INT NOT NULL DEFAULT 0
);

-- Address-expression codes: the token (backslash and code) stands for the name in block numbers.
CREATE TABLE AdrExpCode (
    [AdrExpCD-Code]   NVARCHAR(3),
    [AdrExpCD-Code2]  NVARCHAR(4),
    [AdrExpCD-Name]   NVARCHAR(20)
);

-- The lists of vouchers, estimates and vehicles name each row's type, model and transport office
-- by these codes, a page of rows at a time.
CREATE INDEX IX_TGuide_TitleCode ON TGuide ([TGuide-TitleNo], [TGuide-Code]);
CREATE INDEX IX_TPetName_MakerCode ON TPetName ([TPetNM-Maker], [TPetNM-Code]);
CREATE INDEX IX_TRikuInfo_Code ON TRikuInfo ([TRiku-Code]);
