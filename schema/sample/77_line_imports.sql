-- Line imports: the makers' price bands for genuine parts, earlier vouchers of every sample
-- vehicle for the history picker, genuine-parts prices from the reference data (third code 888)
-- and the company switches that reprice history parts and cost parts at a ratio.

-- Bands up to an amount (inclusive), the percentage added and the band's rounding code
-- (tens digit: 0 yen, 1 ten yen, 2 hundred yen; units digit: 1 half up, 2 up, 3 down).
INSERT INTO TPRate ([TPRate-MakerIDX], [TPRate-No], [TPRate-MaxKin], [TPRate-Rate], [TPRate-Hasu]) VALUES
    (1, 1, 5000, 20, 11), (1, 2, 20000, 15, 11), (1, 3, 9999999, 10, 11),
    (3, 1, 3000, 25, 21), (3, 2, 10000, 18, 21), (3, 3, 9999999, 12, 21),
    (131, 1, 5000, 20, 3), (131, 2, 20000, 10, 3), (131, 3, 9999999, 0, 3),
    (22, 1, 10000, 30, 3), (22, 2, 50000, 20, 3), (22, 3, 9999999, 10, 3);

-- Genuine parts priced from the reference price data.
INSERT INTO TPPrice ([TPPrice-Code], [TPPrice-Code2], [TPPrice-Code3], [TPPrice-Class], [TPPrice-DlDate],
                     [TPPrice-Genka], [TPPrice-Tanka], [TPPrice-Dummy1], [TPPrice-Dummy2]) VALUES
    (5004, 1, 888, 0, 0, 2600, 4300, 0, 0);

-- Branch 2 prices parts taken from the history anew and costs parts at 60 % of their price;
-- branch 1 keeps history prices as they were.
-- Branch 2 also takes sheet-metal lines from the sheet-metal input.
UPDATE TSelfInfo SET [TSelfInfo-Env1065] = 1, [TSelfInfo-Env1045] = 600, [TSelfInfo-Env1054] = 1
    WHERE [TSelfInfo-BranchCD] = 2;

-- Earlier sales of each sample vehicle (51 to 55).
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-UriKei], [TDenBase-UriZeiGaku], [TDenBase-UriZeiritu], [TDenBase-SyoTen], [TDenBase-km],
                          [TDenBase-JGrpCD], [TDenBase-MechaCD], [TDenBase-DlDate]) VALUES
    (51, 4, 1001, 1001, 1, 1, 1, '2023-05-12 00:00:00', '2023-05-10 00:00:00', '2023-05-12 00:00:00',
     9300, 930, 10, 1, 36500, 2, 11, 0),
    (52, 4, 1001, 1001, 2, 1, 1, '2023-08-08 00:00:00', '2023-08-08 00:00:00', '2023-08-08 00:00:00',
     6520, 652, 10, 1, 19000, 2, 11, 0),
    (53, 4, 1002, 1002, 3, 1, 1, '2023-11-02 00:00:00', '2023-11-01 00:00:00', '2023-11-02 00:00:00',
     12900, 1290, 10, 1, 118000, 2, 13, 0),
    (54, 4, 1003, 1003, 4, 2, 1, '2024-06-20 00:00:00', '2024-06-18 00:00:00', '2024-06-20 00:00:00',
     24800, 2480, 10, 1, 42000, 2, 12, 0),
    (55, 4, 1004, 1004, 5, 2, 1, '2024-08-30 00:00:00', '2024-08-30 00:00:00', '2024-08-30 00:00:00',
     5900, 590, 10, 1, 15300, 2, 12, 0);

INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Code3], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD],
                         [TDenDet-MechaNM], [TDenDet-MechaIO], [TDenDet-SKbn]) VALUES
    (51, 1, 0, 2, 0, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0),
    (51, 2, 1, 101, 0, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 1, 0),
    (51, 3, 2, 5003, 0, 'エンジンオイル', 2, '油脂', 12, 4, 1000, 4000, 600, 2400, 11, '鈴木 健', 1, 0),
    (51, 4, 2, 5004, 888, 'ブレーキパッド', 1, '部品', 11, 1, 3100, 3100, 1800, 1800, 11, '鈴木 健', 1, 0),
    (52, 1, 0, 2, 0, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0),
    (52, 2, 1, 102, 0, 'オイルフィルタ交換', 1, '一般整備', 1, 1, 1320, 1320, 0, 0, 11, '鈴木 健', 1, 0),
    (52, 3, 2, 5001, 0, 'オイルフィルタ', 1, '部品', 11, 1, 1200, 1200, 800, 800, 11, '鈴木 健', 1, 0),
    (52, 4, 2, 5002, 0, 'ワイパーブレード', 1, '部品', 11, 2, 2000, 4000, 1100, 2200, 11, '鈴木 健', 1, 0),
    (53, 1, 0, 2, 0, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 13, '伊藤 翔', 1, 0),
    (53, 2, 1, 103, 0, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 1, 6160, 6160, 0, 0, 13, '伊藤 翔', 1, 0),
    (53, 3, 2, 5004, 888, 'ブレーキパッド', 1, '部品', 11, 1, 4300, 4300, 2600, 2600, 13, '伊藤 翔', 1, 0),
    (53, 4, 1, 104, 0, 'タイヤローテーション', 5, 'タイヤ作業', 5, 1, 2440, 2440, 0, 0, 13, '伊藤 翔', 1, 0),
    (54, 1, 0, 2, 0, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 12, '高橋 外注', 0, 0),
    (54, 2, 1, 205, 0, '法定１２ヶ月点検', 6, '点検整備', 6, 1, 18000, 18000, 0, 10800, 12, '高橋 外注', 0, 0),
    (54, 3, 2, 5005, 0, 'スパークプラグ', 1, '部品', 11, 4, 1700, 6800, 1100, 4400, 12, '高橋 外注', 0, 0),
    (55, 1, 0, 2, 0, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 12, '高橋 外注', 0, 0),
    (55, 2, 1, 101, 0, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 1320, 12, '高橋 外注', 0, 0),
    (55, 3, 2, 5003, 0, 'エンジンオイル', 2, '油脂', 12, 3.7, 1000, 3700, 600, 2220, 12, '高橋 外注', 0, 0);
