-- What the reminder list shows of its rows: column titles (list 0, the column's key in
-- TGuide-DlUser), the previous-work kinds (list 1002), the reminder cost set with its other
-- costs and prices, and more vehicles falling due next month, with computed and typed weight
-- tax, each stamp-duty mode, an exempted electric vehicle, ranks with colours and previous
-- works. (A premium the table lacks is left to the tests: a new voucher for every sample
-- vehicle opens without a message.)

-- Titles of the rank, telephone and some hidden columns; one of no length, one deleted, and
-- one key twice (the first row titles it).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate], [TGuide-DlUser]) VALUES
    (0, 900, 'ランク', 'ランク', 900, 10, 0, 'TUser-RANK'),
    (0, 901, '電話番号', '電話番号', 901, 10, 0, 'TUser-TEL1'),
    (0, 902, '携帯電話', '携帯電話', 902, 10, 0, 'TUser-TEL2'),
    (0, 903, 'ＦＡＸ', 'ＦＡＸ', 903, 10, 0, 'TUser-TEL3'),
    (0, 904, '車台番号', '車台番号', 904, 10, 0, 'TVehi-ShataiNo'),
    (0, 905, '前回作業', '前回作業', 905, 20, 0, 'FinalAction'),
    (0, 906, '車名', '車名', 906, 0, 0, 'TVehi-ShameiNM'),
    (0, 907, '郵便番号', '郵便番号', 907, 10, 20240101, 'TUser-Post'),
    (0, 908, '担当者', '担当者', 908, 10, 0, 'TUser-Tanto1NM'),
    (0, 909, '担当者名', '担当者名', 909, 10, 0, 'TUser-Tanto1NM'),
    (0, 910, '重量税', '重量税', 910, 10, 0, 'TVehi-JuryoZei'),
    (0, 911, '自賠責', '自賠責', 911, 10, 0, 'TVehi-Jibaiseki'),
    (0, 912, '諸費用計', '諸費用計', 912, 10, 0, 'HiyoSum');

-- Previous-work kinds beyond the voucher's work classes (one no longer used).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1002, 6, '法定点検', '法定点検', 6, 10, 0),
    (1002, 7, 'オイル交換', 'オイル交換', 7, 10, 0),
    (1002, 11, 'タイヤ交換', 'タイヤ交換', 11, 10, 0),
    (1002, 50, '鈑金塗装', '鈑金塗装', 50, 10, 0),
    (1002, 99, 'その他', 'その他', 99, 10, 20240101);

-- The reminder cost set's other costs: delivery (taxable), a pick-up fee no longer offered and
-- the recycling fee (not taxable, no price). (A code that two rows share is left to the tests:
-- each master row is in the sample once.)
INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-Sum], [THiyo-Sort], [THiyo-DlDate]) VALUES
    (10, '引取費用', 1, 0, 7, 20240101);
INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES
    (7, 1, 13200),
    (9, 1, 6600),
    (10, 0, 3300),
    (10, 1, 3850);
UPDATE THiyoCtlInfo SET [THiyoCtl-Etc1] = 9, [THiyoCtl-Etc2] = 10, [THiyoCtl-Etc3] = 8 WHERE [THiyoCtl-No] = 3;

-- Consumption tax rounded half up for the reminder customers.
UPDATE TUserInfo SET [TUser-SyoHasu] = 1 WHERE [TUser-No] IN (1051, 1052, 1053);
UPDATE TDenBaseInfo SET [TDenBase-SyoHasu] = 1 WHERE [TDenBase-No] IN (951, 952);

INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1], [TUser-Adr2],
                       [TUser-TEL1], [TUser-TEL2], [TUser-SeikyuNo], [TUser-SimeBi], [TUser-KeyCD1], [TUser-RANK],
                       [TUser-RANKNM], [TUser-RANKCOLOR], [TUser-DM], [TUser-SyoHasu], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1054, '山本 健', 'ﾔﾏﾓﾄ ｹﾝ', '様', '141-0022', '東京都品川区東五反田', '3-4-5', '03-3441-5404', '090-5404-0004',
     1054, 31, 2, 3, 'Ｃ', 65280, 1, 1, datetime('now', 'localtime', 'start of day', '-4 years'), 0),
    (1055, '合同会社 五反田商事', 'ｺﾞｳﾄﾞｳｶﾞｲｼｬ ｺﾞﾀﾝﾀﾞｼｮｳｼﾞ', '御中', '141-0031', '東京都品川区西五反田', '1-2-3',
     '03-3491-5505', NULL, 1055, 20, 1, 0, NULL, 0, 1, 3, datetime('now', 'localtime', 'start of day', '-6 years'), 0);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Ruibetu1], [TVehi-Ruibetu2],
                       [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun],
                       [TVehi-SouJuryo1], [TVehi-Nenryo], [TVehi-ExGas], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen],
                       [TVehi-1stYukoNen], [TVehi-TenMonth], [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-Jibaiseki],
                       [TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-InsiDaiMode], [TVehi-DaikoRyo],
                       [TVehi-DaikoRyoMode], [TVehi-RyokinCL], [TVehi-KeyCD1], [TVehi-DM], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    -- Weight tax and premium looked up, stamp duty and agency fee from the fees; first registered in a year of no month.
    (57, 1, 1054, 1054, 301, '330', 'あ', '5707', 'NHP10-5707007', 'DAA-NHP10', 17505, 12, 1, 1, 101, 3, 1, 1, 1450, 1, 0,
     2020, 0, 2, 3, 12, 0, 103, 0, 1, 1, 0, 1, 0, 1, 1, 2, 1, datetime('now', 'localtime', 'start of day', '-4 years'), 'sample', 0),
    -- Typed weight tax, stamp duty typed (mode 2), agency fee kept.
    (58, 1, 1054, 1054, 301, '100', 'い', '5808', 'KDH201-5808008', 'QDF-KDH201V', 0, 0, 1, 1, 107, 3, 2, 1, 3100, 2, 0,
     2016, 1, 1, 2, 6, 16400, 0, 13310, 2, 1, 1800, 2, 13200, 0, 1, 1, 1, datetime('now', 'localtime', 'start of day', '-8 years'), 'sample', 0),
    -- The electric vehicle, exempted from weight tax.
    (59, 1, 1054, 1054, 301, '300', 'う', '5909', 'ZE1-5909009', 'ZAA-ZE1', 19021, 5, 2, 0, 0, 3, 1, 1, 1765, 4, 10,
     2019, 3, 2, 3, 12, 0, 102, 0, 1, 1, 0, 1, 0, 1, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-7 years'), 'sample', 0),
    -- Stamp duty typed (mode 0); a company car with no rank.
    (60, 1, 1055, 1055, 302, '530', 'え', '6010', 'MH95S-6010010', '5AA-MH95S', 0, 0, 131, 131, 801, 1, 1, 1, 1040, 1, 0,
     2021, 7, 2, 3, 12, 6600, 401, 17540, 8, 1, 1700, 0, 11000, 1, 1, 1, 1, datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (61, 1, 1055, 1055, 302, '400', 'お', '6111', 'TRH200-6111011', 'QDF-TRH200V', 0, 0, 1, 1, 107, 3, 2, 2, 3000, 2, 0,
     2015, 10, 1, 2, 3, 16400, 206, 11500, 2, 1, 2300, 1, 13200, 1, 1, 1, 0, datetime('now', 'localtime', 'start of day', '-9 years'), 'sample', 0),
    (62, 1, 1051, 1051, 301, '500', 'か', '6212', 'JF1-6212012', 'DBA-JF1', 0, 0, 3, 3, 304, 1, 1, 1, 1090, 1, 0,
     2012, 12, 2, 3, 6, 6600, 401, 17540, 8, 1, 1700, 1, 11000, 1, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-9 years'), 'sample', 0),
    (63, 1, 1052, 1052, 301, '300', 'き', '6313', 'ZVW50-6313013', 'DAA-ZVW50', 0, 0, 1, 1, 101, 3, 1, 1, 1780, 1, 0,
     2018, 11, 2, 3, 12, 24600, 103, 17650, 1, 1, 1700, 1, 11000, 1, 0, 1, 1, datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0),
    (64, 1, 1053, 1053, 301, '330', 'く', '6414', 'NHP10-6414014', 'DAA-NHP10', 0, 0, 1, 1, 101, 3, 1, 1, 1450, 1, 0,
     2023, 5, 2, 3, 12, 24600, 103, 17650, 1, 1, 1700, 1, 11000, 1, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0),
    (65, 1, 1054, 1054, 301, '500', 'け', '6515', 'JF1-6515015', 'DBA-JF1', 0, 0, 3, 3, 304, 1, 1, 1, 1090, 1, 0,
     2019, 4, 2, 3, 6, 6600, 401, 17540, 8, 1, 1700, 1, 11000, 1, 1, 2, 1, datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0),
    (66, 1, 1055, 1055, 302, '300', 'こ', '6616', 'ZVW50-6616016', 'DAA-ZVW50', 0, 0, 1, 1, 101, 3, 1, 2, 1780, 1, 0,
     2019, 5, 1, 3, 6, 24600, 103, 17650, 1, 1, 1700, 1, 11000, 1, 1, 1, 1, datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0),
    (67, 1, 1051, 1051, 301, '400', 'さ', '6717', 'KDH201-6717017', 'QDF-KDH201V', 0, 0, 1, 1, 107, 3, 2, 1, 3100, 2, 0,
     2017, 8, 1, 2, 3, 16400, 206, 11500, 2, 1, 2300, 1, 13200, 1, 0, 1, 1, datetime('now', 'localtime', 'start of day', '-7 years'), 'sample', 0),
    (68, 1, 1052, 1052, 301, '330', 'し', '6818', 'NHP10-6818018', 'DAA-NHP10', 0, 0, 1, 1, 101, 3, 1, 1, 1450, 1, 0,
     2014, 2, 2, 3, 12, 24600, 103, 17650, 1, 1, 1700, 1, 11000, 1, 0, 2, 0, datetime('now', 'localtime', 'start of day', '-10 years'), 'sample', 0),
    (69, 1, 1053, 1053, 302, '580', 'す', '6919', 'MH95S-6919019', '5AA-MH95S', 0, 0, 131, 131, 801, 1, 1, 1, 1040, 1, 0,
     2020, 6, 2, 3, 12, 6600, 401, 17540, 8, 1, 1700, 1, 11000, 1, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-4 years'), 'sample', 0),
    (70, 1, 1054, 1054, 301, '300', 'せ', '7020', 'ZVW50-7020020', 'DAA-ZVW50', 0, 0, 1, 1, 101, 3, 1, 1, 1780, 1, 0,
     2016, 9, 2, 3, 6, 24600, 103, 17650, 1, 1, 1700, 1, 11000, 1, 1, 1, 1, datetime('now', 'localtime', 'start of day', '-8 years'), 'sample', 0);

-- Their current due dates: the inspections of the three- and six-month vehicles seven months
-- on, so that a periodic check falls next month, the others' next month; checks next month.
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser])
    SELECT v.[TVehi-No], 1, 1, 0, '車検満期日', 0,
           datetime('now', 'localtime', 'start of month', CASE WHEN v.[TVehi-TenMonth] = 12 THEN '+1 months' ELSE '+7 months' END,
                    '+' || ((v.[TVehi-No] * 7) % 27) || ' days'),
           datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'
      FROM TVehiInfo v WHERE v.[TVehi-No] BETWEEN 57 AND 70;
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser])
    SELECT v.[TVehi-No], 3, 1, v.[TVehi-TenMonth], '点検満期日', 0,
           datetime('now', 'localtime', 'start of month', '+1 months', '+' || ((v.[TVehi-No] * 7) % 27) || ' days'),
           datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'
      FROM TVehiInfo v WHERE v.[TVehi-No] BETWEEN 57 AND 70;

-- Previous works: vehicle 57's general work and oil change on one day (the general work, the
-- earlier kind, is the last action), its tyre change before; vehicle 63's sheet-metal work.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-Km], [TDenBase-JGrpCD], [TDenBase-JGrpNM],
                          [TDenBase-JGrpClass], [TDenBase-SyoHasu]) VALUES
    (953, 4, 1054, 1054, 57, datetime('now', 'localtime', 'start of month', '-3 months', '+5 days'),
     datetime('now', 'localtime', 'start of month', '-3 months', '+5 days'), 31200, 2, '一般整備', 2, 1),
    (954, 4, 1054, 1054, 57, datetime('now', 'localtime', 'start of month', '-3 months', '+5 days'),
     datetime('now', 'localtime', 'start of month', '-3 months', '+5 days'), 31200, 7, 'オイル交換', 7, 1),
    (955, 4, 1054, 1054, 57, datetime('now', 'localtime', 'start of month', '-8 months', '+12 days'),
     datetime('now', 'localtime', 'start of month', '-8 months', '+12 days'), 28900, 11, 'タイヤ交換', 11, 1),
    (956, 4, 1052, 1052, 63, datetime('now', 'localtime', 'start of month', '-5 months', '+2 days'),
     datetime('now', 'localtime', 'start of month', '-5 months', '+9 days'), 88100, 50, '鈑金塗装', 50, 1);

UPDATE QVNumbering SET LastNo = 956 WHERE TableName = 'TDenBaseInfo' AND LastNo < 956;
UPDATE QVNumbering SET LastNo = 70 WHERE TableName = 'TVehiInfo' AND LastNo < 70;
UPDATE QVNumbering SET LastNo = 1055 WHERE TableName = 'TUserInfo' AND LastNo < 1055;
