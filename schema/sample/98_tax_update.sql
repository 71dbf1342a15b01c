-- Vehicles for the tax special-measure update utility: type designations whose first letter is
-- in the exhaust-gas list 1400, hybrids and plug-in hybrids, weight class G with a fuel-economy
-- letter, class numbers that the special-measure table names (16011 twice, with IDs 80001 and
-- 90001; 21000 with a fuel-economy value 0) and one vehicle without a type designation. Their
-- attributes start at 0, as before a first run.
INSERT INTO TTax (ID, 型式指定番号, 類別区分番号FROM, 類別区分番号TO, TokureiResult, QVNenpi) VALUES
    (20003, 21000, 1, 20, 0, 0);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-ShataiNo], [TVehi-Katasiki],
                       [TVehi-Katasiki2], [TVehi-Ruibetu1], [TVehi-Ruibetu2], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (81, 1, 0, 0, 'GRS180-8101001', 'CBA-GRS180', 'GRS180', 16011, 12, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (82, 1, 0, 0, 'NHP10-8202002', 'DAA-NHP10', 'NHP10', 17505, 5, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (83, 1, 0, 0, 'GRL10-8303003', 'LLG-GRL10', 'GRL10', 21000, 3, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (84, 1, 0, 0, 'FE8-8404004', 'QJG-FE8', 'FE8', 0, 0, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (85, 1, 0, 0, 'MK53S-8505005', '5BA-MK53S', 'MK53S', 20155, 10, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (86, 1, 0, 0, 'XY10-8606006', NULL, NULL, 16011, 5, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0);

UPDATE QVNumbering SET LastNo = 86 WHERE TableName = 'TVehiInfo' AND LastNo < 86;
