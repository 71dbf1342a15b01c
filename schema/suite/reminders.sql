-- The reminder tool's saved search themes and the lines of their conditions.

-- A saved search theme of a program (PGID): its number, name and place in the list.
CREATE TABLE TAfterIdx (
    [TAfterIdx-No]    INT NOT NULL PRIMARY KEY,
    [TAfterIdx-Name]  NVARCHAR(40),
    [TAfterIdx-PGID]  NVARCHAR(20) NOT NULL DEFAULT '',
    [TAfterIdx-Sort]  INT NOT NULL DEFAULT 0
);

-- The lines of a theme, kept as data so no one types SQL: Kind 0 a condition (view column,
-- comparison, value), Kind 1 an order key (view column); lines apply in their Line order.
CREATE TABLE QVThemeLine (
    [QVTheme-No]       INT NOT NULL,
    [QVTheme-Line]     INT NOT NULL,
    [QVTheme-Kind]     SMALLINT NOT NULL DEFAULT 0,
    [QVTheme-Column]   NVARCHAR(40) NOT NULL DEFAULT '',
    [QVTheme-Compare]  NVARCHAR(10),
    [QVTheme-Value]    NVARCHAR(100),
    PRIMARY KEY ([QVTheme-No], [QVTheme-Line])
);
