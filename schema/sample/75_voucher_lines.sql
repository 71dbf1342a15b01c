-- The lines of the sample vouchers with what they are counted and priced by: work classes
-- summed in classes 1-10 and parts classes in 11-20, the mechanics (InOut True: in-house),
-- the special amount texts, the head office's outsourcing classes and the customers' rounding.
UPDATE TJClsName SET [TJCls-Sort] = [TJCls-Code];
INSERT INTO TJClsName ([TJCls-Code], [TJCls-Name], [TJCls-Sum], [TJCls-Sort]) VALUES
    (3, '板金塗装', 3, 3), (4, '電装整備', 4, 4), (5, 'タイヤ作業', 5, 5), (6, '点検整備', 6, 6),
    (7, '洗車', 7, 7), (8, '登録代行', 8, 8), (9, '外注技術', 9, 9), (10, 'その他技術', 10, 10);

UPDATE TPClsName SET [TPCls-Sum] = 10 + [TPCls-Code], [TPCls-Sort] = [TPCls-Code];
INSERT INTO TPClsName ([TPCls-Code], [TPCls-Name], [TPCls-Sum], [TPCls-Sort]) VALUES
    (3, 'タイヤ', 13, 3), (4, 'バッテリー', 14, 4), (5, '用品', 15, 5), (6, '電装部品', 16, 6),
    (7, '塗料', 17, 7), (8, 'リビルト品', 18, 8), (9, '外注部品', 19, 9), (10, 'その他部品', 20, 10);

INSERT INTO TJName ([TJNM-No], [TJNM-No2], [TJNM-No3], [TJNM-Name], [TJNM-Class], [TJNM-DlDate]) VALUES
    (205, 1, 0, '法定１２ヶ月点検', 6, 0);

-- 鈴木 and 伊藤 work in the garage; 高橋 and the body shop are outsourced (60 % of the amount as cost).
UPDATE TEmployees SET [TEmplo-InOut] = 1 WHERE [TEmplo-Code] = 11;
UPDATE TEmployees SET [TEmplo-InOut] = 0, [TEmplo-MechaPer] = 60 WHERE [TEmplo-Code] = 12;
INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Uketuke], [TEmplo-Mecha], [TEmplo-MechaSeq],
                        [TEmplo-InOut], [TEmplo-MechaPer], [TEmplo-MechaRate], [TEmplo-DlDate]) VALUES
    (13, '伊藤 翔', 0, 1, 3, 1, 100, 0, 0),
    (14, '山本板金', 0, 1, 4, 0, 60, 0, 0);

INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (411, 3, '保証修理', '保証', 3, 10, 0);

-- The head office counts outsourced work in class 9 and outsourced parts in class 19.
UPDATE TSelfInfo SET [TSelfInfo-OutSClass] = 1, [TSelfInfo-OutSGijutu] = 9, [TSelfInfo-OutSBuhin] = 19
    WHERE [TSelfInfo-BranchCD] = 1;
-- 101: the inspection intake, with a wiper change pending for the next visit. 102: an oil change
-- and front brake pads sold, the tyre rotation free of charge. 104: the reversal of the older sale
-- 99, its oil change and brake pads negated. 201: a 12-month inspection estimate by the
-- outsourced mechanic.
INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD],
                         [TDenDet-MechaNM], [TDenDet-MechaIO], [TDenDet-SKbn], [TDenAft-No], [TDenAft-No2],
                         [TDenAft-ASeq], [TDenAft-NextDT], [TDenAft-Suryo], [TDenAft-Tanka], [TDenAft-Kingaku]) VALUES
    (101, 1, 0, 1, '車検', 1, '車検', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (101, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2000, 2000, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (101, 3, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 1, 10000, 10000, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (101, 4, 2, 5004, 'ブレーキパッド', 1, '部品', 11, 1, 3000, 3000, 1800, 1800, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (101, 5, 1, 105, 'ワイパーブレード交換', 1, '一般整備', 1, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0, 101, 1, 1,
     '2027-04-01 00:00:00', 1, 1500, 1500),
    (102, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (102, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (102, 3, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 1, 3800, 3800, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (102, 4, 2, 5001, 'オイルフィルタ', 1, '部品', 11, 1, 1000, 1000, 800, 800, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (102, 5, 2, 5004, 'ブレーキパッド', 1, '部品', 11, 1, 3000, 3000, 1800, 1800, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (102, 6, 1, 104, 'タイヤローテーション', 5, 'タイヤ作業', 5, 1, 0, 0, 0, 0, 11, '鈴木 健', 1, 1, 0, 0, 0, NULL, 0, 0, 0),
    (104, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (104, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, -1, 2000, -2000, 0, 0, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (104, 3, 2, 5004, 'ブレーキパッド', 1, '部品', 11, -1, 3000, -3000, 1800, -1800, 11, '鈴木 健', 1, 0, 0, 0, 0, NULL, 0, 0, 0),
    (201, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 12, '高橋 外注', 0, 0, 0, 0, 0, NULL, 0, 0, 0),
    (201, 2, 1, 205, '法定１２ヶ月点検', 6, '点検整備', 6, 1, 15000, 15000, 0, 9000, 12, '高橋 外注', 0, 0, 0, 0, 0, NULL, 0, 0, 0),
    (201, 3, 2, 5005, 'スパークプラグ', 1, '部品', 11, 4, 1200, 4800, 800, 3200, 12, '高橋 外注', 0, 0, 0, 0, 0, NULL, 0, 0, 0);

INSERT INTO TDenAfterInfo ([TDenAfter-No], [TDenAfter-No2], [TDenAfter-Type], [TDenAfter-GType], [TDenAfter-TokuNo],
                           [TDenAfter-VehiNo], [TDenAfter-DlDate]) VALUES
    (101, 1, 3, 1, 1001, 1, 0);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae6], [TDenSum-Ato6], [TDenSum-Genka6], [TDenSum-Mae11],
                         [TDenSum-Ato11], [TDenSum-Genka11]) VALUES
    (201, 15000, 15000, 9000, 4800, 4800, 3200);
