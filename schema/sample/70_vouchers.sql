-- Service vouchers with their staff, work groups and lists, closing information, costs, class
-- sums and receipts, in both branches.
INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Uketuke], [TEmplo-UketukeSeq], [TEmplo-Mecha],
                        [TEmplo-MechaSeq], [TEmplo-InOut], [TEmplo-MechaPer], [TEmplo-DlDate]) VALUES
    (1, '田中 一郎', 1, 1, 0, 0, 0, 0, 0),
    (2, '佐々木 恵', 1, 2, 0, 0, 0, 0, 20230331),
    (3, '中村 由美', 1, 3, 0, 0, 0, 0, 0),
    (11, '鈴木 健', 0, 0, 1, 1, 0, 100, 0),
    (12, '高橋 外注', 0, 0, 1, 2, 1, 100, 0);

INSERT INTO TJGrpName ([TJGrp-Code], [TJGrp-Name], [TJGrp-Class], [TJGrp-Sort], [TJGrp-DlDate]) VALUES
    (1, '車検', 1, 1, 0), (2, '一般整備', 2, 2, 0), (3, '板金塗装', 3, 3, 0), (4, '点検', 4, 4, 0);

-- Work classes (1002), voucher types (1003), transfer destinations (401), special amounts (411).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1002, 1, '車検', '車検', 1, 10, 0), (1002, 2, '一般', '一般', 2, 10, 0), (1002, 3, '板金', '板金', 3, 10, 0),
    (1002, 4, '点検', '点検', 4, 10, 0), (1002, 5, '旧区分', '旧区分', 5, 10, 20200101),
    (1003, 1, '見積', '見積', 1, 10, 0), (1003, 2, '予約', '予約', 2, 10, 0), (1003, 3, '入庫', '入庫', 3, 10, 0),
    (1003, 4, '売上', '売上', 4, 10, 0), (1003, 5, '振替', '振替', 5, 10, 0),
    (401, 1, '本社振替', '本社', 1, 10, 0), (401, 2, '保険会社', '保険', 2, 10, 0),
    (411, 1, 'サービス', 'サービス', 1, 10, 0), (411, 2, '無償', '無償', 2, 10, 0);

-- Closing information: branch 2 has none for closing day 20.
INSERT INTO TBillInfo ([TBill-BranchCD], [TBill-Day], [TBill-CurTuki]) VALUES (1, 31, 202412), (1, 20, 202412), (2, 31, 202412);

-- The head office keeps oil for its customers and records pending work.
UPDATE TSelfInfo SET [TSelfInfo-Env1014] = 1, [TSelfInfo-Env1062] = 1 WHERE [TSelfInfo-BranchCD] = 1;

INSERT INTO TUser2Info ([TUser-No], [TUser-KeepOil]) VALUES (1001, 10), (1002, 0);

-- 101 intake for an inspection (branch 1, a receptionist who has left since), 102 sales with
-- matched receipts, 103 deleted, 201 estimate of branch 2, 104 a reversal of an older sale.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-MiDT], [TDenBase-ShakenDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                          [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei], [TDenBase-KaZeiKei], [TDenBase-HiyoZeiGaku],
                          [TDenBase-HiyoZeiRitu], [TDenBase-Azukari], [TDenBase-SyoTen], [TDenBase-Rate],
                          [TDenBase-PltRikuCD], [TDenBase-PltRikuNM], [TDenBase-PltBunrui], [TDenBase-PltKana],
                          [TDenBase-PltNo], [TDenBase-km], [TDenBase-JGrpCD], [TDenBase-MechaCD], [TDenBase-UketukeCD],
                          [TDenBase-AkaDenNo], [TDenBase-Memo3], [TDenBase-NyukinNo], [TDenBase-DlDate], [TDenBase-DlUser]) VALUES
    (101, 3, 1001, 1001, 1, 1, 1, NULL, '2019-04-30 00:00:00', '2019-05-01 00:00:00', '2019-04-30 00:00:00',
     datetime('now', 'localtime', 'start of month', '+2 months', '+19 days'), 0, 0, 10, 30, 100, 10, 10, 0, 1, 9240,
     301, '品川', '330', 'あ', '1234', 48000, 1, 11, 2, 0, NULL, 0, 0, NULL),
    (102, 4, 1002, 1002, 3, 1, 1, '2024-11-20 00:00:00', '2024-11-18 00:00:00', '2024-11-20 00:00:00', NULL,
     NULL, 10000, 1000, 10, 0, 0, 0, 10, 0, 1, 8800, 301, '品川', '400', 'さ', '8021', 152000, 2, 11, 1, 0, NULL, 0, 0, NULL),
    (103, 1, 1001, 1001, 2, 1, 1, NULL, NULL, NULL, '2024-10-01 00:00:00', NULL, 0, 0, 10, 0, 0, 0, 10, 0, 1, 8800,
     301, '品川', '580', 'ね', '5678', 0, 2, 11, 1, 0, NULL, 0, 20241002, '佐藤'),
    (201, 1, 1003, 1003, 4, 2, 1, NULL, NULL, NULL, '2024-12-01 00:00:00', NULL, 19800, 1980, 10, 0, 0, 0, 10, 0, 1, 8500,
     302, '練馬', '300', 'に', '2468', 0, 2, 12, 3, 0, NULL, 0, 0, NULL),
    (104, 9, 1002, 1002, 3, 1, 1, '2024-11-25 00:00:00', NULL, NULL, NULL, NULL, -5000, -500, 10, 0, 0, 0, 10, 0, 1,
     8800, 301, '品川', '400', 'さ', '8021', 0, 2, 11, 1, 99, '伝票番号:99 の赤伝', 0, 0, NULL);

INSERT INTO TDenHiyoInfo ([TDenHiyo-No], [TDenHiyo-CD1], [TDenHiyo-Name1], [TDenHiyo-Gaku1], [TDenHiyo-CD2],
                          [TDenHiyo-Name2], [TDenHiyo-Gaku2], [TDenHiyo-CD3], [TDenHiyo-Name3], [TDenHiyo-Gaku3],
                          [TDenHiyo-CD4], [TDenHiyo-Name4], [TDenHiyo-Gaku4], [TDenHiyo-Flg4], [TDenHiyo-CD5],
                          [TDenHiyo-Name5], [TDenHiyo-Gaku5], [TDenHiyo-Flg5]) VALUES
    (101, 1, '重量税', 24600, 2, '自賠責保険料', 17650, 6, '印紙代', 1700, 7, '車検代行料', 100, 1, 9, '納車費用', 30, 0),
    (102, 1, '重量税', 0, 2, '自賠責保険料', 0, 6, '印紙代', 0, 7, '車検代行料', 0, 1, 9, '納車費用', 0, 0);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae1], [TDenSum-Per1], [TDenSum-Nebiki1], [TDenSum-Ato1],
                         [TDenSum-Mae11], [TDenSum-Ato11], [TDenSum-Genka11]) VALUES
    (101, 12000, 10, 1200, 10800, 3000, 3000, 1800),
    (102, 6000, 0, 0, 6000, 4000, 4000, 2600);

-- Receipts matched to the sale 102: 3000 and 2000 against its sales amount.
INSERT INTO TBalance ([TBalance-No], [TBalance-UriNo], [TBalance-NyuNo], [Tbalance-Kubun], [TBalance-TokuNo],
                      [TBalance-BranchCD], [TBalance-Hikiate1], [TBalance-Hikiate2], [TBalance-DlDate]) VALUES
    (1, 102, 501, 0, 1002, 1, 0, 3000, 0), (2, 102, 502, 0, 1002, 1, 0, 2000, 0), (3, 102, 503, 0, 1002, 1, 0, 700, 20241201);

INSERT INTO QVNumbering (TableName, LastNo) VALUES ('TDenBaseInfo', 201);
