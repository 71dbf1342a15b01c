-- Tables of the suite's own classes: record numbers, edit locks and numbered options.

-- The last record number handed out per table (unique across branches).
CREATE TABLE QVNumbering (
    [TableName]  NVARCHAR(64) NOT NULL PRIMARY KEY,
    [LastNo]     FLOAT NOT NULL DEFAULT 0
);

-- Edit locks: one row per locked record.
CREATE TABLE QVLock (
    [TableName]    NVARCHAR(64) NOT NULL,
    [KeyNo]        FLOAT NOT NULL,
    [LockID]       INT NOT NULL,
    [BranchCD]     INT NOT NULL DEFAULT 0,
    [Computer]     NVARCHAR(64),
    [LoginName]    NVARCHAR(64),
    [ProcessId]    INT NOT NULL DEFAULT 0,
    -- The session of the holding program (free once that program has ended, however it ended).
    [QVLock]       NVARCHAR(64) NOT NULL DEFAULT '',
    [LockedAt]     DATETIME,
    PRIMARY KEY ([TableName], [KeyNo])
);

-- Numbered system options; an option missing here is 0.
CREATE TABLE QVSysOption (
    [Category]     NVARCHAR(20) NOT NULL DEFAULT '',
    [OptNo]        INT NOT NULL,
    [Value]        INT NOT NULL DEFAULT 0,
    [Memo]         NVARCHAR(100),
    PRIMARY KEY ([Category], [OptNo])
);
