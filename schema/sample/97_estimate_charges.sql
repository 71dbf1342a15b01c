-- The charges of an estimate: the vehicle classes (8) that select a fee set, "AA" the cars
-- bought at auction whose statutory costs are left out. The other lists of the charges
-- (private or business use, kinds, exhaust-gas, hybrid and fuel-economy classes, the tax and
-- insurance tables) are in the sample already. TTGuide has no key: each row is added once.
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 1, '普通車', 1, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8 AND [TGuide-Code] = 1);
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 2, '小型車', 2, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8 AND [TGuide-Code] = 2);
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 3, '軽自動車', 3, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8 AND [TGuide-Code] = 3);
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 4, '輸入車', 4, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8 AND [TGuide-Code] = 4);
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT 8, 9, 'AA', 9, 0 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 8 AND [TGuide-Code] = 9);
