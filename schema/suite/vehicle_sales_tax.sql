-- Automobile tax and the residual rates of the acquisition tax, read by the vehicle-sales side.

-- Automobile tax by tax code: a year's tax and the tax for 1 to 12 months.
CREATE TABLE TVSJidoushaZei (
    [TVS-Code]     INT NOT NULL,
    [TVS-DaiNM]    NVARCHAR(40),
    [TVS-NM]       NVARCHAR(40),
    [TVS-YearZei]  MONEY NOT NULL DEFAULT 0,
    [TVS-Month1]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month2]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month3]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month4]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month5]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month6]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month7]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month8]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month9]   MONEY NOT NULL DEFAULT 0,
    [TVS-Month10]  MONEY NOT NULL DEFAULT 0,
    [TVS-Month11]  MONEY NOT NULL DEFAULT 0,
    [TVS-Month12]  MONEY NOT NULL DEFAULT 0,
    [TVS-Sort]     INT NOT NULL DEFAULT 0,
    [TVS-DlDate]   INT NOT NULL DEFAULT 0
);

-- Residual rates, older layout.
CREATE TABLE TVSShutokuZanka (
    [TVS-Code]       INT NOT NULL,
    [TVS-Shubetu]    INT NOT NULL DEFAULT 0,
    [TVS-NM]         NVARCHAR(40),
    [TVS-ZankaYear]  REAL NOT NULL DEFAULT 0,
    [TVS-ZankaPer]   REAL NOT NULL DEFAULT 0,
    [TVS-DlDate]     INT NOT NULL DEFAULT 0
);

-- Residual rates by class (rows 1 to 17 in TVS-Code order), TVS-Aft<years x 10>.
CREATE TABLE TVSShutokuZanka_New (
    [TVS-Code]    INT NOT NULL,
    [TVS-NM]      NVARCHAR(40),
    [TVS-TYear]   NVARCHAR(10),
    [TVS-Aft005]  REAL,
    [TVS-Aft010]  REAL,
    [TVS-Aft015]  REAL,
    [TVS-Aft020]  REAL,
    [TVS-Aft025]  REAL,
    [TVS-Aft030]  REAL,
    [TVS-Aft035]  REAL,
    [TVS-Aft040]  REAL,
    [TVS-Aft045]  REAL,
    [TVS-Aft050]  REAL,
    [TVS-Aft055]  REAL,
    [TVS-Aft060]  REAL,
    [TVS-Aft065]  REAL,
    [TVS-Aft070]  REAL,
    [TVS-Aft075]  REAL,
    [TVS-Aft080]  REAL,
    [TVS-Aft085]  REAL,
    [TVS-Aft090]  REAL,
    [TVS-Aft095]  REAL,
    [TVS-Aft100]  REAL,
    [TVS-Aft105]  REAL,
    [TVS-Aft110]  REAL,
    [TVS-Aft115]  REAL,
    [TVS-Aft120]  REAL
);
