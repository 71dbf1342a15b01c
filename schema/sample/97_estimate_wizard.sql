-- The quick estimate wizard's lists the other sample files leave out: the cost vehicle classes
-- (8; the class "AA" carries no statutory costs) and the appraisal grades of a trade-in (10).
-- A list already given elsewhere is left as it is.
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 1, '普通車', 1, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8)
UNION ALL SELECT 8, 2, '軽自動車', 2, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8)
UNION ALL SELECT 8, 3, 'AA', 3, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8);

INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 10, 1, '5', 1, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10)
UNION ALL SELECT 10, 2, '4.5', 2, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10)
UNION ALL SELECT 10, 3, '4', 3, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10)
UNION ALL SELECT 10, 4, '3.5', 4, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10)
UNION ALL SELECT 10, 5, 'R', 5, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10);
