-- Vehicles for the weight-tax payment forms, with inspection due dates counted from the day the
-- sample database is made: one in the 13-year band due more than 45 days ahead (the amount
-- choice and its warning), one in the 18-year band with the first-registration month unknown,
-- an eco vehicle, a goods vehicle of 2,500 kg gross, a small two-wheeler with its tax stored and
-- no office on its plate (the chassis number prints), and a light vehicle with two years'
-- validity. The stores of the head office issue the forms with their own issuer block.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo], [TUser-SimeBi],
                       [TUser-SyoHasu], [TUser-DM], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1121, '重量 一郎', NULL, 'ｼﾞｭｳﾘｮｳ ｲﾁﾛｳ', '様', '140-0004', '東京都品川区南品川', '2', '3-4', 'ガラビオハイツ201',
     '03-3458-1121', 0, 1121, 31, 0, 1, datetime('now', 'localtime', 'start of day', '-5 years'), 0),
    (1122, '有限会社 南品川配送', '配送課', 'ﾕｳｹﾞﾝｶﾞｲｼｬ ﾐﾅﾐｼﾅｶﾞﾜﾊｲｿｳ', '御中', '140-0004', '東京都品川区南品川', '0',
     '6-7-8', NULL, '03-3458-1122', 0, 1122, 20, 0, 1, datetime('now', 'localtime', 'start of day', '-4 years'), 0);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Shamei], [TVehi-Shubetu],
                       [TVehi-Youto], [TVehi-JikaKubun], [TVehi-BodyKeijyo], [TVehi-Juryo1], [TVehi-SouJuryo1],
                       [TVehi-Nenryo], [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost], [TVehi-ShodoNen], [TVehi-ShodoTuki],
                       [TVehi-YukoNen], [TVehi-1stYukoNen], [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-RyokinCL],
                       [TVehi-ShoyuShaMei], [TVehi-OwnerAdr1], [TVehi-OwnerTyome], [TVehi-OwnerAdr2], [TVehi-OwnerAdr3],
                       [TVehi-SiyouShaMei], [TVehi-UserAdr1], [TVehi-UserTyome], [TVehi-UserAdr2], [TVehi-UserAdr3],
                       [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (121, 1, 1121, 1121, 301, '330', 'な', '1301', 'NZE121-1301301', 'CBA-NZE121', 1, 3, 1, 1, 2, 1350, 1625, 1, 0, 0, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-14 years') AS INTEGER), 4, 2, 3, 0, 103, 0,
     '重量 一郎', '東京都品川区南品川', '2', '3-4', 'ガラビオハイツ201', '重量 一郎', '東京都品川区南品川', '2', '3-4',
     'ガラビオハイツ201', datetime('now', 'localtime', 'start of day', '-5 years'), 'sample', 0),
    (122, 1, 1121, 1121, 301, '300', 'ぬ', '1802', 'JZS171-1802002', 'GH-JZS171', 1, 3, 1, 1, 2, 1520, 1795, 1, 0, 0, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-20 years') AS INTEGER), 0, 2, 3, 0, 104, 0,
     '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL, '重量 花子', '東京都品川区北品川', '0', '5-1-1', NULL,
     datetime('now', 'localtime', 'start of day', '-5 years'), 'sample', 0),
    (123, 1, 1121, 1121, 301, '330', 'は', '2020', 'ZVW50-2020123', 'DAA-ZVW50', 1, 3, 1, 1, 2, 1310, 1585, 1, 10, 2, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-2 years') AS INTEGER), 6, 2, 3, 0, 103, 0,
     '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL, '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL,
     datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0),
    (124, 1, 1122, 1122, 301, '400', 'せ', '2500', 'KDY231-2500124', 'LDF-KDY231', 1, 3, 2, 2, 21, 1800, 2500, 2, 0, 0, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-5 years') AS INTEGER), 9, 1, 2, 0, 203, 0,
     '有限会社 南品川配送', '東京都品川区南品川', '0', '6-7-8', NULL, '有限会社 南品川配送', '東京都品川区南品川', '0',
     '6-7-8', NULL, datetime('now', 'localtime', 'start of day', '-4 years'), 'sample', 0),
    (125, 1, 1121, 1121, 0, NULL, 'け', '1250', 'MLHJC61-1250125', '2BJ-JC61', 1, 3, 1, 1, 5, 170, 280, 1, 0, 0, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-4 years') AS INTEGER), 7, 2, 3, 3800, 0, 0,
     '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL, '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL,
     datetime('now', 'localtime', 'start of day', '-4 years'), 'sample', 0),
    (126, 1, 1121, 1121, 301, '580', 'あ', '6060', 'JF3-6060126', '6BA-JF3', 1, 1, 1, 1, 1, 890, 1140, 1, 0, 0, 0,
     CAST(strftime('%Y', 'now', 'localtime', '-6 years') AS INTEGER), 10, 2, 3, 0, 401, 0,
     '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL, '重量 一郎', '東京都品川区南品川', '2', '3-4', NULL,
     datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0);

INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (121, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+90 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (122, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+120 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (123, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+60 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (124, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+30 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (125, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+40 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (126, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of day', '+75 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample');

-- The head office's service stores as issuers: store 1 carries out continuing inspections at
-- its designated garage, store 2 has no setting of its own (the company's stays).
UPDATE TTenpoInfo SET [TTen-jName1] = '㈱ガラビオ自動車', [TTen-jName2] = '本社工場', [TTen-jJusho1] = '東京都品川区東品川',
    [TTen-Env1043] = 3, [TTen-jJusho2] = '1-2', [TTen-jTEL] = '03-5400-1200', [TTen-NNo] = '第3-1234号',
    [TTen-SNo] = '関認第0567号', [TTen-KSflg] = 1
    WHERE BranchCD = 1 AND TCODE = 1 AND Youto = 0;
UPDATE TTenpoInfo SET [TTen-jName1] = '㈱ガラビオ自動車', [TTen-jName2] = '大井サービス工場', [TTen-jJusho1] = '東京都品川区大井',
    [TTen-Env1043] = 1, [TTen-jJusho2] = '5-6', [TTen-jTEL] = '03-5400-1300', [TTen-NNo] = '第3-1300号',
    [TTen-SNo] = NULL, [TTen-KSflg] = 2
    WHERE BranchCD = 1 AND TCODE = 2 AND Youto = 0;

UPDATE QVNumbering SET LastNo = 126 WHERE TableName = 'TVehiInfo' AND LastNo < 126;
UPDATE QVNumbering SET LastNo = 1122 WHERE TableName = 'TUserInfo' AND LastNo < 1122;
