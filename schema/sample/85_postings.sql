-- What the saves of the sample sales have posted: the billing customers' credit and the
-- ledger, the cash deposits with their receipts and allocations, the parts journal, a mechanic
-- split and a voucher shared by a lease company and its user; and the settings the postings
-- read: the link classes of the costs (21 to 30), the accounting link switched on in branch 2.
--
-- More vouchers: 111 a sale of 2019 at the old 8 % tax; 112 a sale of branch 2 paid 30,000 in
-- advance in cash (receipt 602, open), with costs of 12,000; 113 a sale whose deposit receipt
-- 603 is provisionally closed (flag 6); 114 one whose receipt 604 is closed (flags 7) while the
-- sale itself is still open; 115 a sale of the lease vehicle 6 billed 80 % to the lease company
-- and 20 % to its user 中川 誠.

-- Managed parts: engine oil, oil element, brake pads, wipers and batteries (tyres retired).
INSERT INTO TPName ([TPNM-No], [TPNM-No2], [TPNM-No3], [TPNM-Name], [TPNM-Alias], [TPNM-Class], [TPNM-DlDate]) VALUES
    (5007, 1, 0, 'ﾊﾞｯﾃﾘｰ', 'バッテリー', 4, 0);
INSERT INTO TPPrice ([TPPrice-Code], [TPPrice-Code2], [TPPrice-Code3], [TPPrice-Class], [TPPrice-DlDate],
                     [TPPrice-Genka], [TPPrice-Tanka], [TPPrice-Dummy1], [TPPrice-Dummy2]) VALUES
    (5007, 1, 0, 0, 0, 9000, 12600, 0, 0);
INSERT INTO TPMNGDef ([TPMngDef-No], [TPMngDef-Name], [TPMngDef-DlDate]) VALUES
    (1, 'エンジンオイル', 0), (2, 'オイルエレメント', 0), (3, 'ブレーキパッド', 0), (4, 'ワイパー', 0),
    (5, 'バッテリー', 0), (6, 'タイヤ', 20230401);
INSERT INTO TPMNGParts ([TPMngParts-DefNo], [TPMngParts-Code], [TPMngParts-Sort]) VALUES
    (1, '5003', 1), (2, '5001', 2), (3, '5004', 3), (4, '5002', 4), (5, '5007', 5);

-- The costs' link classes, and the link on in branch 2. Ten per cent tax in both branches.
UPDATE THiyoInfo SET [THiyo-Sum] = 20 + [THiyo-Sort];
UPDATE TSelfInfo SET [TSelfInfo-Env1066] = 1 WHERE [TSelfInfo-BranchCD] = 2;

-- The user of the lease vehicle, who pays a fifth of its service.
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo], [TUser-SimeBi],
                       [TUser-MeisaiHasu], [TUser-NebikiHasu], [TUser-AdDate], [TUser-DlDate]) VALUES
    (1005, '中川 誠', 'ﾅｶｶﾞﾜ ﾏｺﾄ', '様', '108-0075', '東京都港区港南', '2', '16-1', '03-6712-5555', 0, 1005, 31, 1, 13,
     datetime('now', 'localtime', 'start of day', '-2 years'), 0);
UPDATE TVehiInfo SET [TVehi-SiyouShaMei] = '中川 誠' WHERE [TVehi-No] = 6;

INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-SeikyuFLG], [TDenBase-JissekiFLG],
                          [TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-UriKei],
                          [TDenBase-UriZeiGaku], [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei], [TDenBase-KaZeiKei],
                          [TDenBase-HiyoGaku], [TDenBase-HiyoZeiGaku], [TDenBase-HiyoZeiRitu], [TDenBase-TotalKin],
                          [TDenBase-Azukari], [TDenBase-NyukinDT], [TDenBase-NyukinNo], [TDenBase-NyukinType],
                          [TDenBase-SyoTen], [TDenBase-Rate], [TDenBase-PltRikuCD], [TDenBase-PltRikuNM],
                          [TDenBase-PltBunrui], [TDenBase-PltKana], [TDenBase-PltNo], [TDenBase-km],
                          [TDenBase-JGrpCD], [TDenBase-JGrpClass], [TDenBase-MechaCD], [TDenBase-UketukeCD]) VALUES
    (111, 4, 1001, 1001, 1, 1, 1, 7, 7, '2019-09-20 00:00:00', '2019-09-20 00:00:00', '2019-09-20 00:00:00',
     5000, 400, 8, 0, 0, 0, 0, 8, 5400, 0, NULL, 0, 0, 1, 8000, 301, '品川', '330', 'あ', '1234', 30500, 2, 2, 11, 1),
    (112, 4, 1003, 1003, 4, 2, 1, 0, 0, '2024-12-10 00:00:00', '2024-12-08 00:00:00', '2024-12-10 00:00:00',
     20000, 2000, 10, 12000, 0, 12000, 0, 10, 34000, 30000, '2024-12-08 00:00:00', 602, 2, 1, 8500, 302, '練馬',
     '300', 'に', '2468', 61200, 2, 2, 12, 3),
    (113, 4, 1002, 1002, 3, 1, 1, 0, 0, '2024-11-22 00:00:00', '2024-11-22 00:00:00', '2024-11-22 00:00:00',
     4000, 400, 10, 0, 0, 0, 0, 10, 4400, 4400, '2024-11-22 00:00:00', 603, 2, 1, 8800, 301, '品川', '400',
     'さ', '8021', 152100, 2, 2, 11, 1),
    (114, 4, 1001, 1001, 2, 1, 1, 0, 0, '2023-12-10 00:00:00', '2023-12-09 00:00:00', '2023-12-10 00:00:00',
     10000, 1000, 10, 0, 0, 0, 0, 10, 11000, 10000, '2023-12-09 00:00:00', 604, 2, 1, 8800, 301, '品川', '580',
     'ね', '5678', 19800, 2, 2, 11, 1),
    (115, 4, 9001, 9001, 6, 1, 1, 0, 0, '2024-12-05 00:00:00', '2024-12-05 00:00:00', '2024-12-05 00:00:00',
     28000, 2800, 10, 0, 0, 0, 0, 10, 30800, 0, NULL, 0, 0, 1, 8800, 301, '品川', '300', 'わ', '4321', 35000,
     2, 2, 11, 1);

INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD],
                         [TDenDet-MechaNM], [TDenDet-MechaIO]) VALUES
    (111, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1),
    (111, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2000, 2000, 0, 0, 11, '鈴木 健', 1),
    (111, 3, 2, 5003, 'エンジンオイル', 2, '油脂', 12, 3, 1000, 3000, 600, 1800, 11, '鈴木 健', 1),
    (112, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 12, '高橋 外注', 0),
    (112, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 1320, 12, '高橋 外注', 0),
    (112, 3, 2, 5003, 'エンジンオイル', 2, '油脂', 12, 4, 1000, 4000, 600, 2400, 12, '高橋 外注', 0),
    (112, 4, 2, 5001, 'オイルフィルタ', 1, '部品', 11, 1, 1200, 1200, 800, 800, 12, '高橋 外注', 0),
    (112, 5, 2, 5007, 'バッテリー', 4, 'バッテリー', 14, 1, 12600, 12600, 9000, 9000, 12, '高橋 外注', 0),
    (113, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1),
    (113, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 1),
    (113, 3, 2, 5002, 'ワイパーブレード', 1, '部品', 11, 1, 1800, 1800, 1000, 1000, 11, '鈴木 健', 1),
    (114, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1),
    (114, 2, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 1, 7000, 7000, 0, 0, 11, '鈴木 健', 1),
    (114, 3, 2, 5004, 'ブレーキパッド', 1, '部品', 11, 1, 3000, 3000, 1800, 1800, 11, '鈴木 健', 1),
    (115, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1),
    (115, 2, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 1, 9800, 9800, 0, 0, 11, '鈴木 健', 1),
    (115, 3, 2, 5004, 'ブレーキパッド', 1, '部品', 11, 1, 12000, 12000, 7200, 7200, 11, '鈴木 健', 1),
    (115, 4, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 1),
    (115, 5, 2, 5003, 'エンジンオイル', 2, '油脂', 12, 4, 1000, 4000, 600, 2400, 11, '鈴木 健', 1);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae1], [TDenSum-Ato1], [TDenSum-Mae11], [TDenSum-Ato11],
                         [TDenSum-Genka11], [TDenSum-Mae12], [TDenSum-Ato12], [TDenSum-Genka12], [TDenSum-Mae14],
                         [TDenSum-Ato14], [TDenSum-Genka14], [TDenSum-Genka1]) VALUES
    (111, 2000, 2000, 0, 0, 0, 3000, 3000, 1800, 0, 0, 0, 0),
    (112, 2200, 2200, 1200, 1200, 800, 4000, 4000, 2400, 12600, 12600, 9000, 1320),
    (113, 2200, 2200, 1800, 1800, 1000, 0, 0, 0, 0, 0, 0, 0),
    (114, 7000, 7000, 3000, 3000, 1800, 0, 0, 0, 0, 0, 0, 0),
    (115, 12000, 12000, 12000, 12000, 7200, 4000, 4000, 2400, 0, 0, 0, 0);

-- The weight tax and the compulsory insurance of 112, non-taxable, in link classes 21 and 22.
INSERT INTO TDenHiyoInfo ([TDenHiyo-No], [TDenHiyo-CD1], [TDenHiyo-Name1], [TDenHiyo-Gaku1], [TDenHiyo-Sum1],
                          [TDenHiyo-CD2], [TDenHiyo-Name2], [TDenHiyo-Gaku2], [TDenHiyo-Sum2]) VALUES
    (112, 1, '重量税', 8200, 21, 2, '自賠責保険料', 3800, 22);

-- The deposits: receipts of type 1 received in cash, allocated costs first.
INSERT INTO TDepoInfo ([TDepo-No], [TDepo-Date], [TDepo-Type], [TDepo-TokuNo], [TDepo-BranchCD], [TDepo-TCODE],
                       [TDepo-NyukinType], [TDepo-Genkin], [TDepo-Azukari], [TDepo-Total], [TDepo-SeikyuFLG],
                       [TDepo-JissekiFLG]) VALUES
    (602, '2024-12-08 00:00:00', 1, 1003, 2, 1, 2, 30000, 30000, 30000, 0, 0),
    (603, '2024-11-22 00:00:00', 1, 1002, 1, 1, 2, 4400, 4400, 4400, 6, 0),
    (604, '2023-12-09 00:00:00', 1, 1001, 1, 1, 2, 10000, 10000, 10000, 7, 7);
INSERT INTO TBalance ([TBalance-Date], [TBalance-BranchCD], [TBalance-UriNo], [TBalance-NyuNo], [TBalance-NyuNo2],
                      [TBalance-TokuNo], [TBalance-Hikiate1], [TBalance-Hikiate2], [Tbalance-Kubun], [TBalance-AdDate],
                      [TBalance-AdUser], [TBalance-UpDate], [TBalance-UpUser]) VALUES
    ('2024-12-10 00:00:00', 2, 112, 602, 1, 1003, 12000, 18000, 1, '2024-12-10 17:20:00', 'sample',
     '2024-12-10 17:20:00', 'sample'),
    ('2024-11-22 00:00:00', 1, 113, 603, 1, 1002, 0, 4400, 1, '2024-11-22 16:05:00', 'sample',
     '2024-11-22 16:05:00', 'sample'),
    ('2023-12-10 00:00:00', 1, 114, 604, 1, 1001, 0, 10000, 1, '2023-12-10 11:40:00', 'sample',
     '2023-12-10 11:40:00', 'sample');
INSERT INTO QVNumbering (TableName, LastNo) VALUES ('TDepoInfo', 604);

-- 115 shared: 80 % to the lease company, 20 % to the vehicle's user.
INSERT INTO TDenBaseSInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-ANo], [TDenBase-Type], [TDenBase-TokuNo],
                           [TDenBase-SeikyuNo], [TDenBase-SeikyuNM], [TDenBase-VehiNo], [TDenBase-BranchCD],
                           [TDenBase-TCODE], [TDenBase-UriDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                           [TDenBase-UriZeiritu], [TDenBase-TotalKin], [TDenBase-AnbunSeiRitu]) VALUES
    (115, 0, 1, 4, 9001, 9001, 'ガラビオリース株式会社', 6, 1, 1, '2024-12-05 00:00:00', 22400, 2240, 10, 24640, 80),
    (115, 0, 2, 4, 9001, 1005, '中川 誠', 6, 1, 1, '2024-12-05 00:00:00', 5600, 560, 10, 6160, 20);

-- The mechanic split of 102: 鈴木 60 % of the work and half the parts, 伊藤 the rest.
INSERT INTO TDenEmploInfo ([TDenEmplo-No], [TDenEmplo-ANo], [TDenEmplo-MechaCD], [TDenEmplo-MechaNM],
                           [TDenEmplo-SaRT], [TDenEmplo-SaKin], [TDenEmplo-SaGen], [TDenEmplo-BuRT],
                           [TDenEmplo-BuKin], [TDenEmplo-BuGen]) VALUES
    (102, 0, 11, '鈴木 健', 60, 3600, 0, 50, 2000, 1300),
    (102, 1, 13, '伊藤 翔', 40, 2400, 0, 50, 2000, 1300);

-- The credit of each billing customer and branch (two rows alike) after the sample sales.
INSERT INTO TCreditInfo ([TCredit-Kubun], [TCredit-TokuNo], [TCredit-BranchCD], [TCredit-Tuki], [TCredit-UriZan0],
                         [TCredit-UriZei0], [TCredit-HiyoZan0], [TCredit-HiyoZei0], [TCredit-UriKen0],
                         [TCredit-UriAzuHiki0], [TCredit-HiyoAzuHiki0], [TCredit-AzukariNyukin],
                         [TCredit-NyukinKen0]) VALUES
    (1, 1001, 1, 0, 27800, 2680, 0, 0, 4, 10000, 0, 10000, 1),
    (2, 1001, 1, 0, 27800, 2680, 0, 0, 4, 10000, 0, 10000, 1),
    (1, 1002, 1, 0, 20600, 2060, 0, 0, 2, 4400, 0, 4400, 1),
    (2, 1002, 1, 0, 20600, 2060, 0, 0, 2, 4400, 0, 4400, 1),
    (1, 1003, 2, 0, 20000, 2000, 12000, 0, 1, 18000, 12000, 30000, 1),
    (2, 1003, 2, 0, 20000, 2000, 12000, 0, 1, 18000, 12000, 30000, 1),
    (1, 9001, 1, 0, 22400, 2240, 0, 0, 1, 0, 0, 0, 0),
    (2, 9001, 1, 0, 22400, 2240, 0, 0, 1, 0, 0, 0, 0),
    (1, 1005, 1, 0, 5600, 560, 0, 0, 1, 0, 0, 0, 0),
    (2, 1005, 1, 0, 5600, 560, 0, 0, 1, 0, 0, 0, 0);

-- The ledger: a sale row per voucher (per billing party for 115) named after its first line,
-- costs and sales with their tax; a deposit row per receipt.
INSERT INTO TLedger ([TLedger-Type], [TLedger-DenNo], [TLedger-DenNo2], [TLedger-ANo], [TLedger-BranchCD],
                     [TLedger-Date], [TLedger-TokuNo], [TLedger-Name], [TLedger-Kingaku1], [TLedger-Kingaku2],
                     [TLedger-Zero]) VALUES
    (1, 102, 0, 0, 1, '2024-11-20 00:00:00', 1002, '一般整備', 0, 11000, 1),
    (1, 104, 0, 0, 1, '2024-11-25 00:00:00', 1002, '', 0, -5500, 1),
    (1, 108, 0, 0, 1, '2024-10-15 00:00:00', 1001, '一般整備', 0, 2420, 1),
    (1, 109, 0, 0, 1, '2024-09-20 00:00:00', 1002, '一般整備', 0, 12760, 1),
    (1, 110, 0, 0, 1, '2023-09-15 00:00:00', 1001, '一般整備', 0, 11660, 1),
    (1, 111, 0, 0, 1, '2019-09-20 00:00:00', 1001, '一般整備', 0, 5400, 1),
    (1, 112, 0, 0, 2, '2024-12-10 00:00:00', 1003, '一般整備', 12000, 22000, 1),
    (1, 113, 0, 0, 1, '2024-11-22 00:00:00', 1002, '一般整備', 0, 4400, 1),
    (1, 114, 0, 0, 1, '2023-12-10 00:00:00', 1001, '一般整備', 0, 11000, 1),
    (1, 115, 0, 1, 1, '2024-12-05 00:00:00', 9001, '一般整備', 0, 24640, 1),
    (1, 115, 0, 2, 1, '2024-12-05 00:00:00', 1005, '一般整備', 0, 6160, 1),
    (2, 602, 1, 0, 2, '2024-12-08 00:00:00', 1003, '預り金入金（現金）', 0, 30000, 1),
    (2, 603, 1, 0, 1, '2024-11-22 00:00:00', 1002, '預り金入金（現金）', 0, 4400, 1),
    (2, 604, 1, 0, 1, '2023-12-09 00:00:00', 1001, '預り金入金（現金）', 0, 10000, 1);

-- The parts journal of the sales of a vehicle: items in the order of the definitions.
INSERT INTO TPMngJrnl ([TPMngJrnl-DenNo], [TPMngJrnl-Date], [TPMngJrnl-Date2], [TPMngJrnl-VehiNo],
                       [TPMngJrnl-Class], [TPMngJrnl-km], [TPMngJrnl-Itm01CD], [TPMngJrnl-Itm01],
                       [TPMngJrnl-Itm02CD], [TPMngJrnl-Itm02], [TPMngJrnl-Itm03CD], [TPMngJrnl-Itm03]) VALUES
    (102, '2024-11-20 00:00:00', datetime('now', 'localtime', 'start of day', '-6 years'), 3, 0, 152000, 2, 1, 3, 1, 0, 0),
    (109, '2024-09-20 00:00:00', datetime('now', 'localtime', 'start of day', '-6 years'), 3, 0, 150500, 4, 2, 0, 0, 0, 0),
    (111, '2019-09-20 00:00:00', datetime('now', 'localtime', 'start of day', '-3 years'), 1, 2, 30500, 1, 3, 0, 0, 0, 0),
    (112, '2024-12-10 00:00:00', datetime('now', 'localtime', 'start of day', '-1 years'), 4, 2, 61200, 1, 4, 2, 1, 5, 1),
    (115, '2024-12-05 00:00:00', datetime('now', 'localtime', 'start of day', '-10 years'), 6, 2, 35000, 1, 4, 3, 1, 0, 0);
