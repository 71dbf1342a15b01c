-- The reminder tool: its saved themes, the branch's list-report settings and vehicles falling
-- due next month in the inspection and periodic-check lists (one rolled forward from an older
-- due date, each check interval, mixed mail flags, and one without a customer, which no list
-- shows).
INSERT INTO TAfterIdx ([TAfterIdx-No], [TAfterIdx-Name], [TAfterIdx-PGID], [TAfterIdx-Sort]) VALUES
    (1, '品川ナンバー（カナ順）', 'QV2XDP11', 1),
    (2, '車両番号順', 'QV2XDP11', 2);

INSERT INTO QVThemeLine ([QVTheme-No], [QVTheme-Line], [QVTheme-Kind], [QVTheme-Column], [QVTheme-Compare], [QVTheme-Value]) VALUES
    (1, 1, 0, 'TVehi-PlateRikuNM', '=', '品川'),
    (1, 2, 1, 'TUser-Kana', NULL, NULL),
    (1, 3, 1, 'SortManki', NULL, NULL),
    (2, 1, 1, 'TVehi-No', NULL, NULL);

-- Free items of the detailed lists (key=caption, tab-separated) and the preview zoom.
UPDATE TSelfInfo SET [TSelfInfo-Env1047] = 'TUser-TEL2=携帯' || char(9) || 'TVehi-ShataiNo=車台番号',
                     [TSelfInfo-Env1055] = 100,
                     [TSelfInfo-Env1072] = 'TUser-TEL2=携帯' || char(9) || 'ZenTenkenBi=前回点検'
    WHERE [TSelfInfo-BranchCD] = 1;
-- The sales side keeps these settings as numbers; its copy of the company rows took the texts.
UPDATE TVSSelfInfo SET [TSelfInfo-Env1047] = 0, [TSelfInfo-Env1072] = 0;

-- Names of the customers' and vehicles' key codes and of the price classes.
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (2001, 1, '法人', '法人', 1, 10, 0), (2001, 2, '個人', '個人', 2, 10, 0),
    (2011, 1, '社用車', '社用車', 1, 10, 0), (2011, 2, '自家用', '自家用', 2, 10, 0),
    (2021, 0, '標準', '標準', 1, 10, 0), (2021, 1, '法人料金', '法人料金', 2, 10, 0);

INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], [TUser-TEL1], [TUser-TEL2], [TUser-SeikyuNo], [TUser-SimeBi],
                       [TUser-KeyCD1], [TUser-RANK], [TUser-RANKNM], [TUser-RANKCOLOR], [TUser-DM], [TUser-Tanto1],
                       [TUser-AdDate], [TUser-DlDate]) VALUES
    (1051, '田中 一郎', NULL, 'ﾀﾅｶ ｲﾁﾛｳ', '様', '140-0001', '東京都品川区北品川', '2', '7-1', 'グリーンコート305',
     '03-3450-5101', '090-5101-0001', 1051, 31, 2, 1, 'Ａ', 8454143, 1, 1, datetime('now', 'localtime', 'start of day', '-5 years'), 0),
    (1052, '有限会社 大井モータース', '車両管理課', 'ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ', '御中', '140-0011', '東京都品川区東大井', '5', '2-9', NULL,
     '03-3471-5202', NULL, 1052, 20, 1, 2, 'Ｂ', 16777088, 1, 2, datetime('now', 'localtime', 'start of day', '-9 years'), 0),
    (1053, '佐々木 美咲', NULL, 'ｻｻｷ ﾐｻｷ', '様', '179-0085', '東京都練馬区早宮', '1', '4-20', NULL,
     '03-3931-5303', '080-5303-0003', 1053, 31, 2, 0, NULL, 0, 0, 3, datetime('now', 'localtime', 'start of day', '-2 years'), 0);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Shamei], [TVehi-AishouMkCd],
                       [TVehi-Aishou], [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun], [TVehi-SouJuryo1], [TVehi-Nenryo],
                       [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen], [TVehi-1stYukoNen], [TVehi-TenMonth],
                       [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-Jibaiseki], [TVehi-JibaisekiCD], [TVehi-JibaiBCD],
                       [TVehi-InsiDai], [TVehi-DaikoRyo], [TVehi-RyokinCL], [TVehi-KeyCD1], [TVehi-DM],
                       [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (51, 1, 1051, 1051, 301, '300', 'た', '5101', 'NHP10-5101001', 'DAA-NHP10', 1, 1, 101, 3, 1, 1, 1450, 1,
     2019, 4, 2, 3, 6, 24600, 103, 17650, 1, 1, 1700, 11000, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-5 years'), 'sample', 0),
    (52, 1, 1051, 1051, 301, '500', 'ち', '5102', 'JF1-5102002', 'DBA-JF1', 3, 3, 304, 1, 1, 1, 1090, 1,
     2012, 9, 2, 3, 12, 6600, 401, 17540, 8, 1, 1700, 11000, 0, 2, 1, datetime('now', 'localtime', 'start of day', '-9 years'), 'sample', 0),
    (53, 1, 1052, 1052, 301, '400', 'つ', '5203', 'KDH201-5203003', 'QDF-KDH201V', 1, 1, 107, 3, 2, 1, 3100, 2,
     2016, 1, 1, 2, 3, 16400, 206, 11500, 2, 1, 2300, 13200, 1, 1, 1, datetime('now', 'localtime', 'start of day', '-8 years'), 'sample', 0),
    (54, 1, 1052, 1052, 301, '400', 'て', '5204', 'KDH201-5204004', 'QDF-KDH201V', 1, 1, 107, 3, 2, 1, 3100, 2,
     2017, 2, 1, 2, 6, 16400, 206, 11500, 2, 1, 2300, 13200, 1, 1, 0, datetime('now', 'localtime', 'start of day', '-7 years'), 'sample', 0),
    (55, 2, 1053, 1053, 302, '530', 'と', '5305', 'MH95S-5305005', '5AA-MH95S', 131, 131, 801, 1, 1, 1, 1040, 1,
     2021, 7, 2, 3, 12, 6600, 401, 17540, 8, 1, 1700, 11000, 0, 0, 1, datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0),
    (56, 1, 0, 0, 301, '300', 'な', '5606', 'ZVW50-5606006', 'DAA-ZVW50', 1, 1, 101, 3, 1, 1, 1780, 1,
     2018, 11, 2, 3, 12, 24600, 103, 17650, 1, 1, 1700, 11000, 0, 0, 1, datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0);

-- Current due dates of next month (vehicle 52's periodic check is from eleven months ago and
-- rolls forward into next month; vehicle 55's customer takes no mail).
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (51, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+14 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (51, 3, 1, 6, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+14 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (52, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+4 days'), datetime('now', 'localtime', 'start of day', '-3 years'), 'sample'),
    (52, 3, 1, 12, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '-11 months', '+4 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (53, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+24 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (53, 3, 1, 3, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+24 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (54, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+7 months', '+9 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (54, 3, 1, 6, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+9 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (55, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (55, 3, 1, 12, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (56, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+4 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (56, 3, 1, 12, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+4 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample');

-- Previous works: vehicle 51's last inspection and vehicle 53's last periodic check.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-Km], [TDenBase-JGrpCD], [TDenBase-JGrpNM],
                          [TDenBase-JGrpClass]) VALUES
    (951, 4, 1051, 1051, 51, datetime('now', 'localtime', 'start of month', '-23 months', '+10 days'),
     datetime('now', 'localtime', 'start of month', '-23 months', '+12 days'), 38200, 1, '車検', 1),
    (952, 4, 1052, 1052, 53, datetime('now', 'localtime', 'start of month', '-2 months', '+20 days'),
     datetime('now', 'localtime', 'start of month', '-2 months', '+20 days'), 121500, 4, '点検', 4);
UPDATE QVNumbering SET LastNo = 952 WHERE TableName = 'TDenBaseInfo' AND LastNo < 952;

UPDATE QVNumbering SET LastNo = 56 WHERE TableName = 'TVehiInfo' AND LastNo < 56;
UPDATE QVNumbering SET LastNo = 1053 WHERE TableName = 'TUserInfo' AND LastNo < 1053;
