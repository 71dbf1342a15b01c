-- The print documents. The cost statement's list of compulsory-insurance periods (months of
-- cover, the periods an inspection is insured for: one or two years, plus one month when the
-- policy starts before the inspection day, and three years for a new car).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1301, 12, '12ヶ月', '12ヶ月', 1, 10, 0),
    (1301, 13, '13ヶ月', '13ヶ月', 2, 10, 0),
    (1301, 24, '24ヶ月', '24ヶ月', 3, 10, 0),
    (1301, 25, '25ヶ月', '25ヶ月', 4, 10, 0),
    (1301, 36, '36ヶ月', '36ヶ月', 5, 10, 0),
    (1301, 37, '37ヶ月', '37ヶ月', 6, 10, 0);

-- The statement's cost set: the recycling fee and a certificate fee outside the consumption tax
-- (part A), the delivery charge under it (part B).
INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-Sum], [THiyo-Sort], [THiyo-DlDate]) VALUES
    (11, '住民票代', 0, 0, 8, 0);
INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES
    (11, 0, 300);
UPDATE THiyoCtlInfo SET [THiyoCtl-Etc1] = 8, [THiyoCtl-Etc2] = 9, [THiyoCtl-Etc3] = 0, [THiyoCtl-Etc4] = 11
    WHERE [THiyoCtl-No] = 1;

-- A customer whose tax is rounded to ten yen, billed to a company without a rounding setting;
-- their vehicle's weight tax and premium are typed (codes 0), its owner and user addresses carry
-- chōme and block numbers (the user's with address-expression codes).
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo],
                       [TUser-SimeBi], [TUser-SyoHasu], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1081, '佐々木 一郎', NULL, 'ｻｻｷ ｲﾁﾛｳ', '様', '140-0004', '東京都品川区南品川', '3', '12-5', 'グリーンハイツ205',
     '03-3458-8101', 0, 1082, 31, 11, datetime('now', 'localtime', 'start of day', '-2 years'), 0),
    (1082, '株式会社 港南商事', '経理部', 'ｶﾌﾞｼｷｶﾞｲｼｬ ｺｳﾅﾝｼｮｳｼﾞ', '御中', '108-0075', '東京都港区港南', '0', '2-16-1',
     NULL, '03-5463-8200', 0, 1082, 20, 0, datetime('now', 'localtime', 'start of day', '-5 years'), 0);
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Shamei],
                       [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun],
                       [TVehi-SouJuryo1], [TVehi-Nenryo], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen],
                       [TVehi-1stYukoNen], [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-Jibaiseki], [TVehi-JibaisekiCD],
                       [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-DaikoRyo], [TVehi-RyokinCL], [TVehi-ShoyuShaMei],
                       [TVehi-OwnerAdr1], [TVehi-OwnerTyome], [TVehi-OwnerAdr2], [TVehi-SiyouShaMei], [TVehi-UserAdr1],
                       [TVehi-UserTyome], [TVehi-UserAdr2], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (81, 1, 1081, 1082, 301, '501', 'そ', '8101', 'NRE210-0081810', '6AA-NRE210', 1, 1, 101, 3, 1, 1, 1625, 1, 2020, 4,
     2, 3, 16400, 0, 17650, 0, 1, 1700, 11000, 0, '株式会社 港南商事', '東京都港区港南', '3', '12-5', '佐々木 一郎',
     '東京都品川区南品川', '0', '8\0031\004', datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0);
