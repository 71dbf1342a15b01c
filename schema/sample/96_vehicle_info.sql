-- What the vehicle form offers and shows: its lists, the titles of its user-defined lists
-- and notes, the company's defaults for a new vehicle, and vehicles that show its cases.

-- Lists of the vehicle form: price class (210), private or commercial (303), rental (304),
-- type-designation qualifier (305), the two user-defined lists (309, 310), mailing (1001),
-- insurance area (1109), vehicle category (1215; 1000 a leased vehicle), hybrid (1401) and
-- fuel-economy standard (1402).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (210, 0, '標準', '標準', 0, 10, 0),
    (210, 1, '大型', '大型', 1, 10, 0),
    (303, 1, '自家用', '自家用', 1, 10, 0),
    (303, 2, '事業用', '事業用', 2, 10, 0),
    (304, 0, '貸渡なし', 'なし', 0, 10, 0),
    (304, 1, '貸渡', '貸渡', 1, 10, 0),
    (305, 0, 'なし', 'なし', 0, 10, 0),
    (305, 1, '改', '改', 1, 10, 0),
    (309, 1, '新車販売', '新車', 1, 10, 0),
    (309, 2, '中古車販売', '中古車', 2, 10, 0),
    (309, 3, '持込', '持込', 3, 10, 0),
    (310, 1, '個人', '個人', 1, 10, 0),
    (310, 2, '法人', '法人', 2, 10, 0),
    (1001, 0, '発行しない', 'しない', 0, 10, 0),
    (1001, 1, '発行する', 'する', 1, 10, 0),
    (1109, 1, '本土', '本土', 1, 10, 0),
    (1109, 2, '沖縄', '沖縄', 2, 10, 0),
    (1215, 0, '一般', '一般', 0, 10, 0),
    (1215, 1000, 'リース', 'リース', 1, 10, 0),
    (1401, 0, 'なし', 'なし', 0, 10, 0),
    (1401, 1, 'ハイブリッド', 'HV', 1, 10, 0),
    (1401, 2, 'プラグインハイブリッド', 'PHV', 2, 10, 0),
    (1402, 0, 'なし', 'なし', 0, 10, 0),
    (1402, 310, '平成27年度基準+10%', '+10%', 1, 10, 0),
    (1402, 320, '平成27年度基準+20%', '+20%', 2, 10, 0),
    (1402, 330, '令和2年度基準80%', '80%', 3, 10, 0),
    (1402, 340, '令和2年度基準90%', '90%', 4, 10, 0);

-- Titles of the user-defined lists and notes (list 0): 309 and 310 the lists, 311 and 312 the
-- two notes, 320 to 339 the twenty extended notes; 335 has no title and keeps its number.
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (0, 309, '販売区分', '販売区分', 309, 10, 0),
    (0, 310, '顧客区分', '顧客区分', 310, 10, 0),
    (0, 311, '車両メモ', '車両メモ', 311, 10, 0),
    (0, 312, '整備メモ', '整備メモ', 312, 10, 0),
    (0, 320, '保管場所', '保管場所', 320, 10, 0),
    (0, 321, 'キー保管', 'キー保管', 321, 10, 0),
    (0, 322, 'ナビ', 'ナビ', 322, 10, 0),
    (0, 323, 'ETC車載器', 'ETC', 323, 10, 0),
    (0, 324, 'ドラレコ', 'ドラレコ', 324, 10, 0),
    (0, 325, 'スタッドレス', 'スタッドレス', 325, 10, 0),
    (0, 326, 'ホイール', 'ホイール', 326, 10, 0),
    (0, 327, 'オイル銘柄', 'オイル', 327, 10, 0),
    (0, 328, 'ワイパー', 'ワイパー', 328, 10, 0),
    (0, 329, 'エアコンフィルター', 'フィルター', 329, 10, 0),
    (0, 330, '保険会社', '保険会社', 330, 10, 0),
    (0, 331, '任意保険満期', '任意保険', 331, 10, 0),
    (0, 332, 'ローン', 'ローン', 332, 10, 0),
    (0, 333, '下取り', '下取り', 333, 10, 0),
    (0, 334, '紹介者', '紹介者', 334, 10, 0),
    (0, 336, '連絡方法', '連絡方法', 336, 10, 0),
    (0, 337, '代車希望', '代車', 337, 10, 0),
    (0, 338, '洗車', '洗車', 338, 10, 0),
    (0, 339, 'その他', 'その他', 339, 10, 0);

-- The premium list of the vehicle form (TJibaiKBN 0): the codes whose premiums the areas'
-- rows (TJibaiKBN 1 and on) hold.
INSERT INTO TJibaiRyokin01 (TJibaiKBN, TJibaiCode, TJibaiName, TJibaiSort, [TJibai-DlDate]) VALUES
    (0, 1, '自家用乗用', 1, 0),
    (0, 8, '軽自動車', 8, 0);

-- Defaults of a new vehicle at the head office: mailing on, insurance area 本土 (the office is
-- the branch's TSelfInfo-IniRCode).
UPDATE TSelfInfo SET [TSelfInfo-Env1032] = 1, [TSelfInfo-Env1035] = 1 WHERE [TSelfInfo-BranchCD] = 1;
UPDATE TSelfInfo SET [TSelfInfo-Env1035] = 1 WHERE [TSelfInfo-BranchCD] = 2;
UPDATE TTenpoInfo SET [TTen-Env1005] = 1 WHERE Youto = 0;

-- A customer billed to another (the lease company 1011), with address codes.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post],
                       [TUser-Adrcd1], [TUser-Adrcd2], [TUser-Adrcd3], [TUser-Adr1], [TUser-Tyome], [TUser-Adr2],
                       [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo], [TUser-SimeBi], [TUser-SyoHasu], [TUser-AdDate],
                       [TUser-DlDate]) VALUES
    (1014, '高橋', '運送店', 'ﾀｶﾊｼｳﾝｿｳﾃﾝ', '様', '140-0011', '13109', '1101', '5', '東京都品川区東大井', '0',
     '1-2-3', '03-3471-5555', 0, 1011, 31, 1, datetime('now', 'localtime', 'start of day', '-1 years'), 0);

-- Vehicles of the form's cases: 8 a deleted one; 9 a leased vehicle (category 1000) whose weight
-- tax and stamp duty were typed, named by hand, registered on 2019-03-05 and sold twice 62 days
-- apart; 10 an electric car newly registered in March 2019, exempt from the weight tax at its first
-- inspection (in March 2022).
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-Type], [TVehi-PlateRiku],
                       [TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki],
                       [TVehi-Ruibetu1], [TVehi-Ruibetu2], [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou],
                       [TVehi-Aishou2], [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun], [TVehi-BodyKeijyo],
                       [TVehi-Teiin1], [TVehi-Juryo1], [TVehi-SouJuryo1], [TVehi-Nagasa1], [TVehi-Haba1],
                       [TVehi-Takasa1], [TVehi-Haikiryo], [TVehi-Nenryo], [TVehi-ExGas], [TVehi-ShodoNen],
                       [TVehi-ShodoTuki], [TVehi-YukoNen], [TVehi-1stYukoNen], [TVehi-TourokuBi], [TVehi-JuryoZei],
                       [TVehi-JuryoZeiCD], [TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-InsiDai],
                       [TVehi-InsiDaiMode], [TVehi-DaikoRyoMode], [TVehi-RyokinCL], [TVehi-ActKm], [TVehi-DM],
                       [TVehi-ShoyuShaMei], [TVehi-OwnerAdr1], [TVehi-SiyouShaMei], [TVehi-UserAdr1],
                       [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate], [TVehi-DlUser]) VALUES
    (8, 1, 1002, 0, 0, 301, '400', 'さ', '1192', 'TRH200-0111222', 'CBF-TRH200V', 0, 0, 1, 0, 0, 'ハイエース', 3, 2,
     1, 21, 3, 1800, 3000, 4695, 1695, 1980, 1.998, 1, 0, 2008, 6, 1, 2, '2008-06-20 00:00:00', 0, 204, 1, 1, 0, 1,
     1, 0, 210000, 0, '株式会社 東品川運送', '東京都品川区東大井', '株式会社 東品川運送', '東京都品川区東大井',
     datetime('now', 'localtime', 'start of day', '-10 years'), 'sample', 20250110, '佐藤'),
    (9, 1, 1014, 0, 1000, 301, '300', 'ほ', '3355', 'GRJ76-1002003', 'CBF-GRJ76K', 0, 0, 1, 0, 0, 'ランクル76', 3,
     2, 1, 21, 5, 2230, 2730, 4810, 1870, 1920, 3.955, 1, 0, 2019, 3, 1, 2, '2019-03-05 00:00:00', 24600, 0, 1,
     1, 1800, 2, 1, 0, 64500, 1, '品川オートリース', '東京都品川区東品川', '高橋 運送店', '東京都品川区東大井',
     datetime('now', 'localtime', 'start of day', '-7 years'), 'sample', 0, NULL),
    (10, 1, 1005, 0, 0, 301, '300', 'ら', '7070', 'ZE1-0305050', 'ZAA-ZE1', 19021, 5, 2, 0, 0, 'リーフ', 3, 1, 1,
     2, 5, 1490, 1765, 4480, 1790, 1540, 0, 4, 10, 2019, 3, 2, 3, '2019-03-05 00:00:00', 0, 102, 1, 1, 0, 1, 1, 0,
     18200, 1, '中川 誠', '東京都品川区南品川', '中川 誠', '東京都品川区南品川',
     datetime('now', 'localtime', 'start of day', '-7 years'), 'sample', 0, NULL);

-- Two sales of the leased vehicle, 62 days and 3,000 km apart.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-UriZeiritu], [TDenBase-HiyoZeiRitu], [TDenBase-PltRikuCD], [TDenBase-PltRikuNM],
                          [TDenBase-PltBunrui], [TDenBase-PltKana], [TDenBase-PltNo], [TDenBase-km],
                          [TDenBase-SyoTen], [TDenBase-SyoHasu]) VALUES
    (190, 4, 1014, 1011, 9, 1, 1, '2024-08-01 00:00:00', '2024-07-31 00:00:00', '2024-08-01 00:00:00', 10, 10, 301,
     '品川', '300', 'ほ', '3355', 61500, 1, 1),
    (191, 4, 1014, 1011, 9, 1, 1, '2024-10-02 00:00:00', '2024-10-01 00:00:00', '2024-10-02 00:00:00', 10, 10, 301,
     '品川', '300', 'ほ', '3355', 64500, 1, 1);
-- Their class summaries and cost rows: nothing was charged.
INSERT INTO TDenSumInfo ([TDenSum-No]) VALUES (190), (191);
INSERT INTO TDenHiyoInfo ([TDenHiyo-No]) VALUES (190), (191);

UPDATE QVNumbering SET LastNo = 10 WHERE TableName = 'TVehiInfo' AND LastNo < 10;
UPDATE QVNumbering SET LastNo = 1014 WHERE TableName = 'TUserInfo' AND LastNo < 1014;
