-- More service vouchers, so each state of a voucher can be opened from the voucher list:
-- 105 a reservation of branch 1 for tomorrow 10:30 and 202 one of branch 2 for the day after
-- at 14:00; 106 a transfer to the insurer; 107 an intake for an inspection with its lines, using
-- four litres of customer 1001's kept oil; 108 a sale whose billing is provisionally closed
-- (billing flag 6) and 109 one whose billing and results are closed (flags 7) with its receipt;
-- 110 an older sale of customer 1001's vehicle 2 that recorded pending work: two items still
-- open (so a new voucher for that customer and vehicle marks its pending-work button) and one
-- that intake 107 took up. Customer 1001 put 14 litres into keeping with sale 110 and used 4
-- with sale 108, which leaves the 10 litres of the kept-oil table.
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-SeikyuFLG], [TDenBase-JissekiFLG],
                          [TDenBase-UriDT], [TDenBase-SeikyuDT], [TDenBase-YoDT], [TDenBase-IriDT], [TDenBase-DeDT],
                          [TDenBase-MiDT], [TDenBase-JissekiDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                          [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei], [TDenBase-KaZeiKei], [TDenBase-HiyoZeiGaku],
                          [TDenBase-HiyoZeiRitu], [TDenBase-SyoTen], [TDenBase-Rate], [TDenBase-PltRikuCD],
                          [TDenBase-PltRikuNM], [TDenBase-PltBunrui], [TDenBase-PltKana], [TDenBase-PltNo],
                          [TDenBase-km], [TDenBase-JGrpCD], [TDenBase-MechaCD], [TDenBase-UketukeCD],
                          [TDenBase-FuriCD], [TDenBase-FuriNo], [TDenBase-YoyakuNo], [TDenBase-NyukinNo],
                          [TDenBase-PlusOil], [TDenBase-MinusOil], [TDenBase-KMemo]) VALUES
    (105, 2, 1001, 1001, 2, 1, 1, 0, 0, NULL, NULL,
     datetime('now', 'localtime', 'start of day', '+1 day', '+10 hours', '+30 minutes'), NULL, NULL,
     datetime('now', 'localtime', 'start of day'), NULL, 12000, 1200, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '580', 'ね', '5678', 21000, 4, 11, 1, 0, 0, 3001, 0, 0, 0, '代車希望'),
    (202, 2, 1004, 1004, 5, 2, 1, 0, 0, NULL, NULL,
     datetime('now', 'localtime', 'start of day', '+2 days', '+14 hours'), NULL, NULL,
     datetime('now', 'localtime', 'start of day'), NULL, 0, 0, 10, 0, 0, 0, 10, 1, 9000,
     302, '練馬', '580', 'か', '0808', 35600, 1, 12, 3, 0, 0, 3002, 0, 0, 0, NULL),
    (106, 5, 1002, 1002, 3, 1, 1, 0, 0, '2024-11-28 00:00:00', NULL, NULL, '2024-11-25 00:00:00',
     '2024-11-28 00:00:00', NULL, NULL, 83000, 8300, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '400', 'さ', '8021', 152800, 3, 11, 1, 2, 5001, 0, 0, 0, 0, '保険修理（事故受付番号 A-1128）'),
    (107, 3, 1001, 1001, 2, 1, 1, 0, 0, NULL, NULL, NULL, '2024-12-12 00:00:00', '2024-12-13 00:00:00',
     '2024-12-12 00:00:00', NULL, 20700, 2070, 10, 25840, 11000, 1100, 10, 1, 9240,
     301, '品川', '580', 'ね', '5678', 21300, 1, 11, 3, 0, 0, 0, 0, 0, 4, NULL),
    (108, 4, 1001, 1001, 1, 1, 1, 6, 0, '2024-10-15 00:00:00', '2024-10-31 00:00:00', NULL, '2024-10-15 00:00:00',
     '2024-10-15 00:00:00', NULL, NULL, 2200, 220, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '330', 'あ', '1234', 45000, 2, 11, 1, 0, 0, 0, 0, 0, 4, NULL),
    (109, 4, 1002, 1002, 3, 1, 1, 7, 7, '2024-09-20 00:00:00', '2024-09-30 00:00:00', NULL, '2024-09-19 00:00:00',
     '2024-09-20 00:00:00', NULL, '2024-09-30 00:00:00', 11600, 1160, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '400', 'さ', '8021', 150500, 2, 12, 3, 0, 0, 0, 601, 0, 0, NULL),
    (110, 4, 1001, 1001, 2, 1, 1, 7, 7, '2023-09-15 00:00:00', '2023-09-30 00:00:00', NULL, '2023-09-15 00:00:00',
     '2023-09-15 00:00:00', NULL, '2023-09-30 00:00:00', 10600, 1060, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '580', 'ね', '5678', 18000, 2, 11, 1, 0, 0, 0, 0, 14, 0, NULL);

-- The lines: row 1 of each voucher is its work-group line (kind 0); kinds 1 work, 2 parts. The
-- class summary number is the labour class (1 一般整備, 2 車検整備) or 10 and the parts class
-- (11 部品, 12 油脂). Code 10800 puts oil into keeping, 10900 takes it out.
INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], [TDenDet-MechaNM],
                         [TDenAft-No], [TDenAft-No2], [TDenAft-ASeq], [TDenAft-NextDT], [TDenAft-DenNo],
                         [TDenAft-Suryo], [TDenAft-Tanka], [TDenAft-Kingaku]) VALUES
    (105, 1, 0, 4, '点検', 4, '点検', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (105, 2, 1, 104, '12ヶ月定期点検', 1, '一般整備', 1, 1, 12000, 12000, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (202, 1, 0, 1, '車検', 1, '車検', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (106, 1, 0, 3, '板金塗装', 3, '板金', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (106, 2, 1, 301, 'リアバンパー修理・塗装', 1, '一般整備', 1, 1, 45000, 45000, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (106, 3, 2, 5101, 'リアバンパー', 1, '部品', 11, 1, 38000, 38000, 30400, 30400, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (107, 1, 0, 1, '車検', 1, '車検', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (107, 2, 1, 201, '24ヶ月定期点検', 2, '車検整備', 2, 1, 16000, 16000, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (107, 3, 1, 202, 'ブレーキフルード交換', 2, '車検整備', 2, 1, 3500, 3500, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (107, 4, 2, 5001, 'オイルフィルタ', 1, '部品', 11, 1, 1200, 1200, 800, 800, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (107, 5, 2, 10900, 'キープオイル使用', 2, '油脂', 12, 4, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (108, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (108, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (108, 3, 2, 10900, 'キープオイル使用', 2, '油脂', 12, 4, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (109, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (109, 2, 1, 105, 'タイヤ交換（4本）', 1, '一般整備', 1, 1, 8000, 8000, 0, 0, 12, '高橋 外注', 0, 0, 0, NULL, 0, 0, 0, 0),
    (109, 3, 2, 5002, 'ワイパーブレード', 1, '部品', 11, 2, 1800, 3600, 1100, 2200, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (110, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (110, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0),
    (110, 3, 2, 10800, 'オイルキープ', 2, '油脂', 12, 14, 600, 8400, 350, 4900, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (110, 4, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 0, 0, 0, 0, 0, 11, '鈴木 健',
     110, 1, 1, '2024-03-15 00:00:00', 0, 1, 9800, 9800),
    (110, 5, 2, 5002, 'ワイパーブレード', 1, '部品', 11, 0, 0, 0, 0, 0, 0, NULL,
     110, 2, 2, '2023-10-15 00:00:00', 0, 2, 1800, 3600),
    (110, 6, 1, 102, 'オイルフィルタ交換', 1, '一般整備', 1, 0, 0, 0, 0, 0, 11, '鈴木 健',
     110, 3, 3, '2024-12-12 00:00:00', 107, 1, 1200, 1200);

-- Pending work of sale 110: a later service, parts waited for, and an item intake 107 took up.
INSERT INTO TDenAfterInfo ([TDenAfter-No], [TDenAfter-No2], [TDenAfter-Type], [TDenAfter-GType], [TDenAfter-TokuNo],
                           [TDenAfter-VehiNo], [TDenAfter-DlDate]) VALUES
    (110, 1, 4, 0, 1001, 2, 0), (110, 2, 4, 2, 1001, 2, 0), (110, 3, 4, 0, 1001, 2, 0);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae1], [TDenSum-Ato1], [TDenSum-Mae2], [TDenSum-Ato2],
                         [TDenSum-Mae11], [TDenSum-Ato11], [TDenSum-Genka11], [TDenSum-Mae12], [TDenSum-Ato12],
                         [TDenSum-Genka12]) VALUES
    (105, 12000, 12000, 0, 0, 0, 0, 0, 0, 0, 0),
    (106, 45000, 45000, 0, 0, 38000, 38000, 30400, 0, 0, 0),
    (107, 0, 0, 19500, 19500, 1200, 1200, 800, 0, 0, 0),
    (108, 2200, 2200, 0, 0, 0, 0, 0, 0, 0, 0),
    (109, 8000, 8000, 0, 0, 3600, 3600, 2200, 0, 0, 0),
    (110, 2200, 2200, 0, 0, 0, 0, 0, 8400, 8400, 4900);

-- The inspection costs of intake 107 (vehicle 2): the agency fee is taxed.
INSERT INTO TDenHiyoInfo ([TDenHiyo-No], [TDenHiyo-CD1], [TDenHiyo-Name1], [TDenHiyo-Gaku1], [TDenHiyo-CD2],
                          [TDenHiyo-Name2], [TDenHiyo-Gaku2], [TDenHiyo-CD3], [TDenHiyo-Name3], [TDenHiyo-Gaku3],
                          [TDenHiyo-CD4], [TDenHiyo-Name4], [TDenHiyo-Gaku4], [TDenHiyo-Flg4], [TDenHiyo-CD5],
                          [TDenHiyo-Name5], [TDenHiyo-Gaku5], [TDenHiyo-CD6], [TDenHiyo-Name6], [TDenHiyo-Gaku6],
                          [TDenHiyo-Flg6]) VALUES
    (107, 1, '重量税', 6600, 2, '自賠責保険料', 17540, 6, '印紙代', 1700, 7, '車検代行料', 11000, 1, 8, 'リサイクル料金', 0,
     9, '納車費用', 0, 1);

-- The receipt of sale 109, closed with it, matched in full.
INSERT INTO TDepoInfo ([TDepo-No], [TDepo-Type], [TDepo-DenNo], [TDepo-TokuNo], [TDepo-SeikyuNo], [TDepo-BranchCD],
                       [TDepo-NyukinDT], [TDepo-Kingaku], [TDepo-SeikyuFLG], [TDepo-JissekiFLG]) VALUES
    (601, 1, 109, 1002, 1002, 1, '2024-09-30 00:00:00', 12760, 7, 7);
INSERT INTO TBalance ([TBalance-No], [TBalance-UriNo], [TBalance-NyuNo], [Tbalance-Kubun], [TBalance-TokuNo],
                      [TBalance-BranchCD], [TBalance-Hikiate1], [TBalance-Hikiate2], [TBalance-DlDate]) VALUES
    (10, 109, 601, 0, 1002, 1, 0, 12760, 0);

UPDATE QVNumbering SET LastNo = 202 WHERE TableName = 'TDenBaseInfo';
