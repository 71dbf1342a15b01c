-- Vouchers split among billing parties and among mechanics: 121 a sale without deposit billed to
-- three parties (the customer, a leasing company and a trading company, whose two receipts are
-- matched under apportionment number 2), its work split among three mechanics by ratio and its
-- parts by amount; 122 a sale split between two parties whose sales rose by 20,000 since (the
-- apportionment gives the difference to the customer when it opens). Customer 1013 passes
-- consumption tax on in a way the apportionment does not support. Six mechanics work in the
-- garage; 加藤 left.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post],
                       [TUser-Adr1], [TUser-Tyome], [TUser-Adr2], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo],
                       [TUser-SimeBi], [TUser-SyoTen], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1011, '品川オートリース', '法人営業部', 'ｼﾅｶﾞﾜｵｰﾄﾘｰｽ', '御中', '140-0002', '東京都品川区東品川', '2',
     '3-14', '03-5460-7700', 0, 1011, 31, 1, datetime('now', 'localtime', 'start of day', '-4 years'), 0),
    (1012, '有限会社 大井商事', NULL, 'ｵｵｲｼｮｳｼﾞ', '御中', '140-0014', '東京都品川区大井', '4', '2-9',
     '03-3775-1234', 0, 1012, 20, 1, datetime('now', 'localtime', 'start of day', '-2 years'), 0),
    (1013, '東京損害保険サービス', NULL, 'ﾄｳｷｮｳｿﾝｶﾞｲﾎｹﾝｻｰﾋﾞｽ', '御中', '100-0005', '東京都千代田区丸の内',
     '1', '6-1', '03-3212-8000', 0, 1013, 31, 2, datetime('now', 'localtime', 'start of day', '-5 years'), 0);
UPDATE QVNumbering SET LastNo = 1013 WHERE TableName = 'TUserInfo' AND LastNo < 1013;

INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Uketuke], [TEmplo-Mecha], [TEmplo-MechaSeq],
                        [TEmplo-InOut], [TEmplo-MechaPer], [TEmplo-MechaRate], [TEmplo-DlDate]) VALUES
    (15, '渡辺 大輔', 0, 1, 5, 1, 100, 0, 0),
    (16, '小林 誠', 0, 1, 6, 1, 100, 0, 0),
    (17, '加藤 勇', 0, 1, 7, 1, 100, 0, 20240331);

INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-UriKei], [TDenBase-UriZeiGaku], [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei],
                          [TDenBase-KaZeiKei], [TDenBase-HiyoZeiGaku], [TDenBase-HiyoZeiRitu], [TDenBase-TotalKin],
                          [TDenBase-SyoTen], [TDenBase-Rate], [TDenBase-PltRikuCD], [TDenBase-PltRikuNM],
                          [TDenBase-PltBunrui], [TDenBase-PltKana], [TDenBase-PltNo], [TDenBase-km], [TDenBase-JGrpCD],
                          [TDenBase-MechaCD], [TDenBase-UketukeCD], [TDenBase-KMemo]) VALUES
    (121, 4, 1002, 1002, 3, 1, 1, '2024-09-05 00:00:00', '2024-09-02 00:00:00', '2024-09-05 00:00:00',
     100000, 10000, 10, 0, 0, 0, 10, 110000, 1, 8800, 301, '品川', '400', 'さ', '8021', 140000, 3, 11, 1,
     'リース車両（請求３社按分）'),
    (122, 4, 1001, 1001, 2, 1, 1, '2023-08-10 00:00:00', '2023-08-09 00:00:00', '2023-08-10 00:00:00',
     120000, 12000, 10, 0, 0, 0, 10, 132000, 1, 9240, 301, '品川', '580', 'ね', '5678', 19150, 3, 13, 1,
     '追加作業あり（按分後に売上変更）');

INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], [TDenDet-MechaNM],
                         [TDenAft-No], [TDenAft-No2], [TDenAft-ASeq], [TDenAft-NextDT], [TDenAft-DenNo],
                         [TDenAft-Suryo], [TDenAft-Tanka], [TDenAft-Kingaku]) VALUES
    (121, 1, 0, 3, '板金塗装', 3, '板金', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (121, 2, 1, 301, 'フロントバンパー修理・塗装', 1, '一般整備', 1, 1, 60000, 60000, 20000, 20000, 11, '鈴木 健',
     0, 0, 0, NULL, 0, 0, 0, 0),
    (121, 3, 2, 5101, 'フロントバンパー', 1, '部品', 11, 1, 40000, 40000, 25000, 25000, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (122, 1, 0, 3, '板金塗装', 3, '板金', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (122, 2, 1, 301, 'リアドア修理・塗装', 1, '一般整備', 1, 1, 90000, 90000, 0, 0, 13, '伊藤 翔', 0, 0, 0, NULL, 0, 0, 0, 0),
    (122, 3, 2, 5101, 'リアドアモール', 1, '部品', 11, 1, 30000, 30000, 18000, 18000, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae1], [TDenSum-Ato1], [TDenSum-Genka1], [TDenSum-Mae11],
                         [TDenSum-Ato11], [TDenSum-Genka11]) VALUES
    (121, 60000, 60000, 20000, 40000, 40000, 25000),
    (122, 90000, 90000, 0, 30000, 30000, 18000);

-- The billing parties: row ANo 0 is the voucher's own customer.
INSERT INTO TDenBaseSInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-ANo], [TDenBase-Type], [TDenBase-TokuNo],
                           [TDenBase-SeikyuNo], [TDenBase-SeikyuNM], [TDenBase-VehiNo], [TDenBase-BranchCD],
                           [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                           [TDenBase-UriZeiritu], [TDenBase-TotalKin], [TDenBase-AnbunSeiRitu], [TDenBase-HIKIATE]) VALUES
    (121, 0, 0, 4, 1002, 1002, '株式会社 東品川運送 総務部', 3, 1, 1, '2024-09-05 00:00:00', 50000, 5000, 10, 55000, 50, 0),
    (121, 0, 1, 4, 1002, 1011, '品川オートリース 法人営業部', 3, 1, 1, '2024-09-05 00:00:00', 30000, 3000, 10,
     33000, 30, 0),
    (121, 0, 2, 4, 1002, 1012, '有限会社 大井商事 ', 3, 1, 1, '2024-09-05 00:00:00', 20000, 2000, 10, 22000, 20, 8000),
    (122, 0, 0, 4, 1001, 1001, '山田 太郎 ', 2, 1, 1, '2023-08-10 00:00:00', 60000, 6000, 10, 66000, 0, 0),
    (122, 0, 1, 4, 1001, 1011, '品川オートリース 法人営業部', 2, 1, 1, '2023-08-10 00:00:00', 40000, 4000, 10,
     44000, 0, 0);

-- Two receipts of 大井商事 matched against its part of sale 121.
INSERT INTO TDepoInfo ([TDepo-No], [TDepo-Type], [TDepo-DenNo], [TDepo-TokuNo], [TDepo-SeikyuNo], [TDepo-BranchCD],
                       [TDepo-NyukinDT], [TDepo-Kingaku], [TDepo-SeikyuFLG], [TDepo-JissekiFLG]) VALUES
    (611, 0, 0, 1012, 1012, 1, '2024-09-06 00:00:00', 5000, 0, 0),
    (612, 0, 0, 1012, 1012, 1, '2024-09-12 00:00:00', 3000, 0, 0);
INSERT INTO TBalance ([TBalance-No], [TBalance-UriNo], [TBalance-ANo], [TBalance-NyuNo], [Tbalance-Kubun],
                      [TBalance-TokuNo], [TBalance-BranchCD], [TBalance-Hikiate1], [TBalance-Hikiate2],
                      [TBalance-DlDate]) VALUES
    (11, 121, 2, 611, 0, 1012, 1, 0, 5000, 0),
    (12, 121, 2, 612, 0, 1012, 1, 0, 3000, 0);

-- The mechanics of sale 121: work by ratio, parts by amount; 鈴木 the main mechanic. Transfer 106
-- splits its bumper work between 鈴木 and 渡辺.
INSERT INTO TDenEmploInfo ([TDenEmplo-No], [TDenEmplo-ANo], [TDenEmplo-MechaCD], [TDenEmplo-MechaNM], [TDenEmplo-SaRT],
                           [TDenEmplo-SaKin], [TDenEmplo-SaGen], [TDenEmplo-BuRT], [TDenEmplo-BuKin],
                           [TDenEmplo-BuGen]) VALUES
    (121, 0, 11, '鈴木 健', 40, 24000, 8000, 0, 20000, 15000),
    (121, 1, 13, '伊藤 翔', 35, 21000, 7000, 0, 12000, 6000),
    (121, 2, 15, '渡辺 大輔', 25, 15000, 5000, 0, 8000, 4000),
    (106, 0, 11, '鈴木 健', 60, 27000, 0, 100, 38000, 30400),
    (106, 1, 15, '渡辺 大輔', 40, 18000, 0, 0, 0, 0);

UPDATE QVNumbering SET LastNo = 612 WHERE TableName = 'TDepoInfo' AND LastNo < 612;
