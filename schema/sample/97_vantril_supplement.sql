-- The Vantril edition: branch 3 (南支店) works with the voucher supplement (Env1011), whose two
-- reception sheets read the guide lists below. Its vouchers: an earlier sale of customer 1021's
-- vehicle 21, an inspection estimate without supplement rows and an intake whose supplement was
-- confirmed once (rows of type 11).
CREATE TEMP TABLE vantril_self AS SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD] = 2;
UPDATE vantril_self SET [TSelfInfo-BranchCD] = 3, [TSelfInfo-Name2] = '南支店', [TSelfInfo-jName2] = '南支店',
    [TSelfInfo-Jusho1] = '東京都大田区南蒲田二丁目', [TSelfInfo-Jusho2] = '7番8号', [TSelfInfo-TEL] = '03-3730-7700',
    [TSelfInfo-jJusho1] = '東京都大田区南蒲田2-7-8', [TSelfInfo-jTEL] = '03-3730-7700', [TSelfInfo-Env1071] = '南支店',
    [TSelfInfo-Env1011] = 1, [TSelfInfo-Env1006] = 0, [TSelfInfo-Env1066] = 0;
INSERT INTO TSelfInfo SELECT * FROM vantril_self;
INSERT INTO TVSSelfInfo SELECT * FROM vantril_self;
-- The estimates' copy keeps these two as numbers (the company table's are texts now).
UPDATE TVSSelfInfo SET [TSelfInfo-Env1047] = 0, [TSelfInfo-Env1072] = 0 WHERE [TSelfInfo-BranchCD] = 3;
DROP TABLE vantril_self;

INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-Name1], [TTen-Name2], [TTen-Jusho1], [TTen-Jusho2], [TTen-TEL],
                        [TTen-NormRate], [TTen-ShakenRate], [TTen-RateGenka], [TTen-IniRCode], [TTen-IniRKanku], [TTen-DlDate]) VALUES
    (3, 1, '南支店工場', 0, 'ガラビオ自動車株式会社', '南支店工場', '東京都大田区南蒲田二丁目', '7番8号', '03-3730-7700', 8500, 9000, 5800, 301, 3, 0);
INSERT INTO TBillInfo ([TBill-BranchCD], [TBill-Day], [TBill-CurTuki]) VALUES (3, 31, 202412), (3, 20, 202412);

-- The customer kinds by the settings' UserKubun (106 to 109, 114 without), the vehicle kind
-- without VehiKubun (314; 309 and 310 are the vehicle editor's), and the sheets' own lists.
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (0, 106, '顧客区分１', NULL, 106, 0, 0), (0, 107, '顧客区分２', NULL, 107, 0, 0), (0, 108, '顧客区分３', NULL, 108, 0, 0),
    (0, 109, '顧客区分４', NULL, 109, 0, 0), (0, 114, '新規・継続', NULL, 114, 0, 0), (0, 314, '車両新規・継続', NULL, 314, 0, 0),
    (0, 406, 'はじめて', NULL, 406, 0, 0), (0, 407, '受付方法', NULL, 407, 0, 0), (0, 408, '故障箇所', NULL, 408, 0, 0),
    (0, 409, 'ペア割引', NULL, 409, 0, 0), (0, 410, '予定月', NULL, 410, 0, 0),
    (106, 1, '新規', NULL, 1, 4, 0), (106, 2, '継続', NULL, 2, 4, 0), (106, 3, '紹介', NULL, 3, 4, 0),
    (107, 1, '個人', NULL, 1, 4, 0), (107, 2, '法人', NULL, 2, 4, 0),
    (108, 1, '一般', NULL, 1, 4, 0), (108, 2, '会員', NULL, 2, 4, 0), (108, 3, '優良会員', NULL, 3, 8, 0),
    (109, 1, 'Ａランク', NULL, 1, 8, 0), (109, 2, 'Ｂランク', NULL, 2, 8, 0), (109, 3, 'Ｃランク', NULL, 3, 8, 0),
    (114, 1, '新規', NULL, 1, 4, 0), (114, 2, '継続', NULL, 2, 4, 0),
    (314, 1, '新規', NULL, 1, 4, 0), (314, 2, '継続', NULL, 2, 4, 0),
    (406, 1, 'はじめて', NULL, 1, 8, 0), (406, 2, '２回目以降', NULL, 2, 10, 0),
    (407, 1, '来店', NULL, 1, 4, 0), (407, 2, '電話', NULL, 2, 4, 0), (407, 3, '訪問', NULL, 3, 4, 0), (407, 4, 'ＷＥＢ', NULL, 4, 6, 0),
    (408, 1, 'エンジン', NULL, 1, 8, 0), (408, 2, 'ブレーキ', NULL, 2, 8, 0), (408, 3, '足回り', NULL, 3, 6, 0),
    (408, 4, '電装', NULL, 4, 4, 0), (408, 9, 'その他', NULL, 9, 6, 0),
    (409, 1, 'なし', NULL, 1, 4, 0), (409, 2, 'ペア割引', NULL, 2, 8, 0),
    (410, 7, '７日以内', NULL, 1, 8, 0), (410, 8, '１か月以内', NULL, 2, 10, 0), (410, 10, '１か月前', NULL, 3, 8, 0),
    (410, 20, '２か月前', NULL, 4, 8, 0), (410, 30, '３か月以上', NULL, 5, 10, 0);

-- A returning customer (kind 2 kept for UserKubun 1) and a private passenger car (kind 1 kept
-- for VehiKubun 2) whose inspection runs out on the 20th of next month.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo], [TUser-SimeBi],
                       [TUser-KeyCD1], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1021, '小林 誠', 'ｺﾊﾞﾔｼ ﾏｺﾄ', '様', '144-0035', '東京都大田区南蒲田', '2', '11-4', '03-3730-1021', 0, 1021, 31, 2,
     datetime('now', 'localtime', 'start of day', '-4 years'), 0);
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Shamei], [TVehi-Shubetu],
                       [TVehi-Youto], [TVehi-JikaKubun], [TVehi-Teiin1], [TVehi-Juryo1], [TVehi-SouJuryo1], [TVehi-Nenryo],
                       [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen], [TVehi-1stYukoNen], [TVehi-JuryoZei],
                       [TVehi-JuryoZeiCD], [TVehi-KeyCD2], [TVehi-ShoyuShaMei], [TVehi-SiyouShaMei], [TVehi-adDate],
                       [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (21, 3, 1021, 1021, 301, '500', 'ほ', '2121', 'NHP10-2121212', 'DAA-NHP10', 1, 3, 1, 1, 5, 1080, 1355, 1,
     2017, 4, 2, 3, 24600, 103, 1, '小林 誠', '小林 誠', datetime('now', 'localtime', 'start of day', '-4 years'), 'sample', 0);
INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (21, 1, 1, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+1 months', '+19 days'), datetime('now', 'localtime', 'start of day', '-2 years'), 'sample');

-- 301 the earlier sale, 302 an inspection estimate received today, 303 the intake of the
-- inspection, whose supplement was confirmed when it was reserved.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-MiDT], [TDenBase-YoDT], [TDenBase-ShakenDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                          [TDenBase-UriZeiritu], [TDenBase-SyoTen], [TDenBase-Rate], [TDenBase-PltRikuCD], [TDenBase-PltRikuNM],
                          [TDenBase-PltBunrui], [TDenBase-PltKana], [TDenBase-PltNo], [TDenBase-km], [TDenBase-JGrpCD],
                          [TDenBase-JGrpClass], [TDenBase-UketukeCD], [TDenBase-Daisha], [TDenBase-Haisha], [TDenBase-DlDate]) VALUES
    (301, 4, 1021, 1021, 21, 3, 1, datetime('now', 'localtime', 'start of day', '-3 months'),
     datetime('now', 'localtime', 'start of day', '-3 months', '-2 days'), datetime('now', 'localtime', 'start of day', '-3 months'),
     NULL, NULL, NULL, 0, 0, 10, 0, 8500, 301, '品川', '500', 'ほ', '2121', 40200, 2, 2, 3, 0, 0, 0),
    (302, 1, 1021, 1021, 21, 3, 1, NULL, NULL, NULL, datetime('now', 'localtime', 'start of day'), NULL,
     datetime('now', 'localtime', 'start of month', '+1 months', '+19 days'), 0, 0, 10, 0, 9000, 301, '品川', '500', 'ほ', '2121',
     0, 1, 1, 3, 0, 0, 0),
    (303, 3, 1021, 1021, 21, 3, 1, NULL, datetime('now', 'localtime', 'start of day'),
     datetime('now', 'localtime', 'start of day', '+2 days', '+17 hours'), datetime('now', 'localtime', 'start of day', '-10 days'),
     datetime('now', 'localtime', 'start of day', '+9 hours'),
     datetime('now', 'localtime', 'start of month', '+1 months', '+19 days'), 0, 0, 10, 0, 9000, 301, '品川', '500', 'ほ', '2121',
     43800, 1, 1, 3, 2, 1, 0);

INSERT INTO TDenPlus1 ([TDenPlus-Type], [TDenPlus-DenNo], [TDenPlus-Date01], [TDenPlus-Date02], [TDenPlus-Date04]) VALUES
    (11, 303, datetime('now', 'localtime', 'start of day', '-10 days', '+10 hours', '+30 minutes'),
     datetime('now', 'localtime', 'start of day', '-3 days', '+15 hours'),
     datetime('now', 'localtime', 'start of day', '+2 days', '+17 hours'));
INSERT INTO TDenPlus2 ([TDenPlus-Type], [TDenPlus-DenNo], [TDenPlus-Long01], [TDenPlus-Long02], [TDenPlus-Long03],
                       [TDenPlus-Long04], [TDenPlus-Long05], [TDenPlus-Long06], [TDenPlus-Long11], [TDenPlus-Long12],
                       [TDenPlus-Long15], [TDenPlus-Long16], [TDenPlus-Long18], [TDenPlus-Long21], [TDenPlus-Long24],
                       [TDenPlus-Long29]) VALUES
    (11, 303, 3, 1, 2, 1, 2, 2, 10, 1, 1, 2, 24600, 1, 1, 103);
INSERT INTO TDenPlus3 ([TDenPlus-Type], [TDenPlus-DenNo], [TDenPlus-Text01], [TDenPlus-Text02], [TDenPlus-Text03],
                       [TDenPlus-Text04], [TDenPlus-Text05], [TDenPlus-Text06], [TDenPlus-Text13], [TDenPlus-Text15]) VALUES
    (11, 303, '中村 由美', '田中 一郎', '継続', '個人', '２回目以降', '電話', 'ワイパーゴムの交換も希望', '代車は軽自動車で可');
