-- The trade-in dialog: the appraisal grades, and two more vehicles of 山田 太郎 to trade in: a
-- 1.8 L saloon with a current inspection, recycling fees, pet name and office (its automobile
-- tax falls in class 7201), and a car typed in by hand long ago, without pet-name code, office
-- and first registration, whose chassis number is all digits.

-- Appraisal grades (10), the same as the wizard's: whichever file comes first adds them.
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate])
SELECT column1, column2, column3, column4, column5
  FROM (VALUES (10, 1, '5', 1, 0), (10, 2, '4.5', 2, 0), (10, 3, '4', 3, 0), (10, 4, '3.5', 4, 0),
               (10, 5, 'R', 5, 0))
 WHERE NOT EXISTS (SELECT 1 FROM TTGuide WHERE [TGuide-TitleNo] = 10);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Ruibetu1], [TVehi-Ruibetu2],
                       [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Aishou2], [TVehi-Grade], [TVehi-Gendoki],
                       [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun], [TVehi-BodyKeijyo], [TVehi-Teiin1], [TVehi-Sekisai1],
                       [TVehi-Juryo1], [TVehi-SouJuryo1], [TVehi-Nagasa1], [TVehi-Haba1], [TVehi-Takasa1], [TVehi-Haikiryo],
                       [TVehi-Nenryo], [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost], [TVehi-ShodoNen], [TVehi-ShodoTuki],
                       [TVehi-YukoNen], [TVehi-1stYukoNen], [TVehi-TenMonth], [TVehi-NewBodyPrice], [TVehi-JuryoZei],
                       [TVehi-JuryoZeiCD], [TVehi-Jibaiseki], [TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-ActKm],
                       [TVehi-ShoyuShaMei], [TVehi-OwnerAdr1], [TVehi-SiyouShaMei], [TVehi-UserAdr1],
                       [TVehiRecycle-Total], [TVehiRecycle-Info], [TVehiRecycle-Dust], [TVehiRecycle-Bag],
                       [TVehiRecycle-Freon], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (90, 1, 1001, 1001, 301, '330', 'た', '4649', 'ZRE212-6012345', 'DBA-ZRE212', 17111, 23, 1, 1, 102, NULL, 'G',
     '2ZR', 3, 1, 1, 2, 5, 0, 1300, 1575, 4630, 1780, 1435, 1.797, 1, 0, 0, 0, 2017, 6, 2, 3, 12, 2400000, 24600,
     103, 17650, 1, 1, 61200, '山田 太郎', '東京都品川区東品川', '山田 太郎', '東京都品川区東品川',
     10530, 130, 6250, 2320, 1830, datetime('now', 'localtime', 'start of day', '-5 years'), 'sample', 0),
    (91, 1, 1001, 1001, 0, NULL, NULL, NULL, '0012345', NULL, 0, 0, 3, 0, 0, 'シビック（手入力）', NULL, NULL,
     3, 1, 1, 2, 5, 0, 1200, 1475, 4400, 1700, 1400, 1.59, 1, 0, 0, 0, 0, 0, 2, 3, 12, 0, 0,
     0, 0, 1, 1, 150000, '山田 太郎', '東京都品川区東品川', '山田 太郎', '東京都品川区東品川',
     0, 0, 0, 0, 0, datetime('now', 'localtime', 'start of day', '-12 years'), 'sample', 0);

-- The saloon's inspection: an older superseded row and the current one.
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (90, 1, 1, 0, '車検満期日', 1, datetime('now', 'localtime', 'start of month', '-16 months', '+24 days'), datetime('now', 'localtime', 'start of day', '-4 years'), 'sample'),
    (90, 1, 2, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+8 months', '+24 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample');

UPDATE QVNumbering SET LastNo = 91 WHERE TableName = 'TVehiInfo' AND LastNo < 91;
