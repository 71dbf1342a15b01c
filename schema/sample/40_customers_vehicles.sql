-- A few customers and their vehicles, with due dates counted from the day the sample
-- database is made, so the reminder lists have vehicles falling due.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], [TUser-TEL1], [TUser-TEL2], [TUser-Type], [TUser-SeikyuNo],
                       [TUser-SimeBi], [TUser-SyoHasu], [TUser-MeisaiHasu], [TUser-NebikiHasu], [TUser-NormRate],
                       [TUser-ShakenRate], [TUser-RANK], [TUser-RANKNM], [TUser-DM], [TUser-Tanto1], [TUser-Memo1],
                       [TUser-AdDate], [TUser-DlDate]) VALUES
    (1001, '山田 太郎', NULL, 'ﾔﾏﾀﾞ ﾀﾛｳ', '様', '140-0002', '東京都品川区東品川', '4', '5-6', 'シーサイドハイツ101',
     '03-3450-1111', '090-1234-5678', 0, 1001, 31, 0, 0, 0, 0, 0, 1, 'Ａ', 1, 1, NULL, datetime('now', 'localtime', 'start of day', '-3 years'), 0),
    (1002, '株式会社 東品川運送', '総務部', 'ｶﾌﾞｼｷｶﾞｲｼｬ ﾋｶﾞｼｼﾅｶﾞﾜｳﾝｿｳ', '御中', '140-0011', '東京都品川区東大井',
     '2', '13-8', NULL, '03-3471-2222', NULL, 0, 1002, 20, 1, 0, 0, 8000, 8800, 2, 'Ｂ', 1, 2, '月末締め翌月払い',
     datetime('now', 'localtime', 'start of day', '-6 years'), 0),
    (1003, 'John O''Brien', NULL, 'ｼﾞｮﾝ ｵﾌﾞﾗｲｴﾝ', '様', '179-0081', '東京都練馬区北町', '1', '30-2', NULL,
     '03-3931-3333', NULL, 0, 1003, 31, 0, 0, 0, 0, 0, 0, NULL, 0, 3, '英語対応', datetime('now', 'localtime', 'start of day', '-1 years'), 0),
    (1004, '鈴木 花子', NULL, 'ｽｽﾞｷ ﾊﾅｺ', '様', '179-0084', '東京都練馬区氷川台', '3', '8-15', NULL,
     '03-3931-4444', '080-9876-5432', 0, 1004, 31, 0, 0, 0, 0, 0, 1, 'Ａ', 1, 3, NULL, datetime('now', 'localtime', 'start of day', '-8 years'), 0),
    (9001, 'ガラビオリース株式会社', NULL, 'ｶﾞﾗﾋﾞｵﾘｰｽ', '御中', '105-0011', '東京都港区芝公園', '2', '4-1', NULL,
     '03-5401-9000', NULL, 1000, 9001, 20, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 'リース会社', datetime('now', 'localtime', 'start of day', '-10 years'), 0);

INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Ruibetu1], [TVehi-Ruibetu2],
                       [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Grade], [TVehi-Gendoki], [TVehi-Shubetu],
                       [TVehi-Youto], [TVehi-JikaKubun], [TVehi-BodyKeijyo], [TVehi-Teiin1], [TVehi-Sekisai1], [TVehi-Juryo1],
                       [TVehi-SouJuryo1], [TVehi-Nagasa1], [TVehi-Haba1], [TVehi-Takasa1], [TVehi-Haikiryo], [TVehi-Nenryo],
                       [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen],
                       [TVehi-1stYukoNen], [TVehi-TenMonth], [TVehi-NewBodyPrice], [TVehi-JuryoZei], [TVehi-JuryoZeiCD],
                       [TVehi-Jibaiseki], [TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-DaikoRyo],
                       [TVehi-RyokinCL], [TVehi-ActKm], [TVehi-DM], [TVehi-ShoyuShaMei], [TVehi-OwnerAdr1], [TVehi-OwnerTyome],
                       [TVehi-OwnerAdr2], [TVehi-SiyouShaMei], [TVehi-UserAdr1], [TVehi-UserTyome], [TVehi-UserAdr2],
                       [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (1, 1, 1001, 1001, 301, '330', 'あ', '1234', 'ZVW30-1234567', 'DAA-ZVW30', 17505, 12, 1, 1, 101, 'S', '2ZR', 3,
     1, 1, 2, 5, 0, 1350, 1625, 4480, 1745, 1490, 1.79, 1, 330, 1, 330, 2016, 3, 2, 3, 12, 2600000, 24600, 103,
     17650, 1, 1, 1700, 11000, 0, 48200, 1, '山田 太郎', '東京都品川区東品川', '4', '5-6', '山田 太郎', '東京都品川区東品川',
     '4', '5-6', datetime('now', 'localtime', 'start of day', '-3 years'), 'sample', 0),
    (2, 1, 1001, 1001, 301, '580', 'ね', '5678', 'JF3-1098765', '6BA-JF3', 18722, 3, 3, 3, 304, 'G・L', 'S07B', 1,
     1, 1, 1, 4, 0, 890, 1140, 3395, 1475, 1790, 0.658, 1, 1230, 0, 0, 2019, 10, 2, 3, 12, 1500000, 6600, 401,
     17540, 8, 1, 1700, 11000, 0, 21000, 1, '山田 太郎', '東京都品川区東品川', '4', '5-6', '山田 花子', '東京都品川区東品川',
     '4', '5-6', datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0),
    (3, 1, 1002, 1002, 301, '400', 'さ', '8021', 'TRH200-0456123', 'QDF-TRH200V', 16011, 7, 1, 1, 107, 'DX', '1TR', 3,
     2, 1, 21, 3, 1000, 1800, 3000, 4695, 1695, 1980, 1.998, 1, 120, 0, 0, 2013, 6, 1, 2, 3, 2800000, 12300, 204,
     11500, 2, 1, 2300, 13200, 1, 152300, 0, '株式会社 東品川運送', '東京都品川区東大井', '2', '13-8', '株式会社 東品川運送',
     '東京都品川区東大井', '2', '13-8', datetime('now', 'localtime', 'start of day', '-6 years'), 'sample', 0),
    (4, 2, 1003, 1003, 302, '300', 'に', '2468', 'WBA8E12345678', 'DBA-8A20', 0, 0, 22, 22, 2201, '320i', 'B48B20A', 2,
     1, 1, 1, 5, 0, 1520, 1880, 4645, 1800, 1440, 1.998, 1, 130, 0, 0, 2015, 11, 2, 3, 12, 5100000, 32800, 104,
     17650, 1, 1, 2300, 11000, 1, 63800, 0, 'John O''Brien', '東京都練馬区北町', '1', '30-2', 'John O''Brien',
     '東京都練馬区北町', '1', '30-2', datetime('now', 'localtime', 'start of day', '-1 years'), 'sample', 0),
    (5, 2, 1004, 1004, 302, '580', 'か', '0808', 'MH55S-7654321', '5AA-MH55S', 19304, 9, 131, 131, 801, 'HYBRID FX',
     'R06A', 1, 1, 1, 1, 4, 0, 790, 1020, 3395, 1475, 1650, 0.658, 1, 1240, 1, 340, 2018, 4, 2, 3, 12, 1200000, 6600,
     401, 17540, 8, 1, 1700, 11000, 0, 35600, 1, '鈴木 花子', '東京都練馬区氷川台', '3', '8-15', '鈴木 花子',
     '東京都練馬区氷川台', '3', '8-15', datetime('now', 'localtime', 'start of day', '-8 years'), 'sample', 0);

-- Due dates: FLG 1 inspection expiry, 2 compulsory insurance, 3 periodic check (its detail the
-- vehicle's check interval in months); the older rows are superseded (ActiveFLG 1).
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (1, 1, 1, 0, '車検満期日', 1, datetime('now', 'localtime', 'start of month', '-22 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-3 years'), 'sample'),
    (1, 1, 2, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+2 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (1, 2, 1, 0, '自賠責満期日', 0, datetime('now', 'localtime', 'start of month', '+2 months', '+20 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (1, 3, 1, 12, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '-10 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (2, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+9 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (2, 2, 1, 0, '自賠責満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+10 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (3, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+0 months', '+27 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (3, 3, 1, 3, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '+3 months', '+27 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (4, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+5 months', '+14 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (4, 3, 1, 12, '点検満期日', 0, datetime('now', 'localtime', 'start of month', '-7 months', '+14 days'), datetime('now', 'localtime', 'start of day', '-1 years'), 'sample'),
    (5, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+2 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (5, 2, 1, 0, '自賠責満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+3 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample');

-- The numbers handed out so far.
INSERT INTO QVNumbering (TableName, LastNo) VALUES ('TVehiInfo', 5), ('TUserInfo', 1004);
