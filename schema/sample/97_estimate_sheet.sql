-- The purchaser's sex list (TGuide has no key: a row is added only where it is missing).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate])
    SELECT 1108, 1, '男性', '男性', 1, 10, 0
    WHERE NOT EXISTS (SELECT 1 FROM TGuide WHERE [TGuide-TitleNo] = 1108 AND [TGuide-Code] = 1);
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate])
    SELECT 1108, 2, '女性', '女性', 2, 10, 0
    WHERE NOT EXISTS (SELECT 1 FROM TGuide WHERE [TGuide-TitleNo] = 1108 AND [TGuide-Code] = 2);
