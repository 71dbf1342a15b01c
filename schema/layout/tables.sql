-- The print layouts: one header row per layout number, one row per printed item. Positions and
-- sizes in millimetres from the sheet's top-left corner, font sizes in points.
CREATE TABLE IF NOT EXISTS PrtPositIdx (
    [PosIdx-Code] INTEGER NOT NULL PRIMARY KEY,
    [PosIdx-Name] NVARCHAR(100),
    [PosIdx-Paper] SMALLINT,
    [PosIdx-PaperOrient] INTEGER,
    [PosIdx-TopMargin] REAL,
    [PosIdx-BottomMargin] REAL,
    [PosIdx-LeftMargin] REAL,
    [PosIdx-RightMargin] REAL,
    [PosIdx-CorrectV] REAL,
    [PosIdx-CorrectH] REAL,
    [PosIdx-LblHeight] REAL NULL,
    [PosIdx-LblColumn] INTEGER
);
CREATE TABLE IF NOT EXISTS PrtPositDat (
    [PosDat-Code] INTEGER NOT NULL,
    [PosDat-No] INTEGER NOT NULL,
    [PosDat-Flag] SMALLINT,
    [PosDat-Font] NVARCHAR(50),
    [PosDat-FontSize] REAL,
    [PosDat-Bold] SMALLINT,
    [PosDat-Italic] SMALLINT,
    [PosDat-Line] SMALLINT,
    [PosDat-Len] SMALLINT,
    [PosDat-Top] REAL,
    [PosDat-Left] REAL,
    [PosDat-FixData] NVARCHAR(255),
    [PosDat-TableName] NVARCHAR(50),
    [PosDat-FieldName] NVARCHAR(50),
    PRIMARY KEY ([PosDat-Code], [PosDat-No])
);
