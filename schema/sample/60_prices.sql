-- Labour and parts prices that the voucher's price views read: labour names and classes,
-- standard prices (class 0 and rate class 1), the lease company 9001's prices, set jobs,
-- parts names with the aliases that replace the reference files' names, and a lease vehicle
-- with two contracts. Vehicle 1 carries the labour-point table of its type.
INSERT INTO TJClsName ([TJCls-Code], [TJCls-Name], [TJCls-Sum]) VALUES
    (1, '一般整備', 1),
    (2, '車検整備', 2);

INSERT INTO TJName ([TJNM-No], [TJNM-No2], [TJNM-No3], [TJNM-Name], [TJNM-Class], [TJNM-DlDate]) VALUES
    (101, 1, 0, 'エンジンオイル交換', 1, 0),
    (102, 1, 0, 'オイルフィルタ交換', 1, 0),
    (103, 1, 0, 'ブレーキパッド交換（前）', 1, 0),
    (103, 10000, 0, 'ブレーキパッド交換（前・点数表）', 1, 0),
    (104, 1, 0, 'タイヤローテーション', 1, 0),
    (105, 1, 0, 'ワイパーブレード交換', 1, 1),
    (201, 1, 0, '法定２４ヶ月点検', 2, 0);

INSERT INTO TJPrice ([TJPrice-Code], [TJPrice-Code2], [TJPrice-Code3], [TJPrice-Class], [TJPrice-TenkenS],
                     [TJPrice-IppanS], [TJPrice-TenkenP], [TJPrice-IppanP], [TJPrice-DlDate]) VALUES
    (101, 1, 0, 0, 0.3, 0.3, 2000, 2200, 0),
    (101, 1, 0, 1, 0.3, 0.3, 1800, 2000, 0),
    (102, 1, 0, 0, 0.2, 0.2, 1200, 1320, 0),
    (103, 1, 0, 0, 0.8, 0.8, 5600, 6160, 0),
    (104, 1, 0, 0, 0.4, 0.4, 2400, 2640, 0),
    (104, 1, 0, 1, 0.4, 0.4, 2000, 2200, 1),
    (201, 1, 0, 0, 8.0, 8.0, 56000, 61600, 0);

INSERT INTO LSJPrice ([LSJPrice-Company], [LSJPrice-Code], [LSJPrice-Code2], [LSJPrice-Code3], [LSJPrice-Class],
                      [LSJPrice-TenkenS], [LSJPrice-IppanS], [LSJPrice-TenkenP], [LSJPrice-IppanP],
                      [LSJPrice-DlDate]) VALUES
    (9001, 101, 1, 0, 0, 0.3, 0.3, 1500, 1500, 0),
    (9001, 101, 1, 0, 2, 0.3, 0.3, 1400, 1400, 0),
    (9001, 201, 1, 0, 1, 7.5, 7.5, 50000, 50000, 0);

INSERT INTO TJFixJob ([TJFix-Code], [TJFix-Num], [TJFix-JP], [TJFix-JPCode], [TJFix-JPCode2], [TJFix-JPCode3],
                      [TJFix-JPName], [TJFix-Class], [TJFix-Sng1], [TJFix-Sng2], [TJFix-Lng1], [TJFix-Lng2]) VALUES
    (1, 1, 1, 101, 0, 0, NULL, 0, 0, 0, 0, 0),
    (1, 2, 2, 5001, 0, 0, NULL, 0, 0, 0, 0, 0),
    (1, 3, 1, 0, 0, 0, '廃油処理', 1, 0.1, 0.1, 500, 550),
    (1, 4, 2, 0, 0, 0, 'パーツクリーナー', 2, 0, 0, 300, 450),
    (2, 1, 1, 201, 0, 0, NULL, 0, 0, 0, 0, 0),
    (2, 2, 2, 5003, 0, 0, NULL, 0, 0, 0, 0, 0);

INSERT INTO TPClsName ([TPCls-Code], [TPCls-Name], [TPCls-Sum]) VALUES
    (1, '部品', 1),
    (2, '油脂', 2);

INSERT INTO TPName ([TPNM-No], [TPNM-No2], [TPNM-No3], [TPNM-Name], [TPNM-Alias], [TPNM-Class], [TPNM-DlDate]) VALUES
    (5001, 1, 0, 'ｵｲﾙﾌｨﾙﾀ', 'オイルフィルタ', 1, 0),
    (5002, 1, 0, 'ﾜｲﾊﾟｰﾌﾞﾚｰﾄﾞ', 'ワイパーブレード', 1, 0),
    (5003, 1, 0, 'ｴﾝｼﾞﾝｵｲﾙ', 'エンジンオイル', 2, 0),
    (5004, 1, 0, 'ﾌﾞﾚｰｷﾊﾟｯﾄﾞ', 'ブレーキパッド', 1, 0),
    (5005, 1, 0, 'ｽﾊﾟｰｸﾌﾟﾗｸﾞ', 'スパークプラグ', 1, 0),
    (5006, 1, 0, 'ｷｭｳﾋﾝﾊﾞﾝ', '旧品番', 1, 1);

-- 5002's old price is soft-deleted; 5005 has no price at all.
INSERT INTO TPPrice ([TPPrice-Code], [TPPrice-Code2], [TPPrice-Code3], [TPPrice-Class], [TPPrice-DlDate],
                     [TPPrice-Genka], [TPPrice-Tanka], [TPPrice-Dummy1], [TPPrice-Dummy2]) VALUES
    (5001, 1, 0, 0, 0, 800, 1200, 0, 0),
    (5001, 1, 0, 1, 0, 750, 1100, 0, 0),
    (5002, 1, 0, 0, 0, 1000, 1800, 0, 0),
    (5002, 1, 0, 0, 1, 1100, 2000, 0, 0),
    (5003, 1, 0, 0, 0, 600, 1000, 0, 0);

INSERT INTO LSPPrice ([LSPPrice-Company], [LSPPrice-Code], [LSPPrice-Code2], [LSPPrice-Code3], [LSPPrice-Class],
                      [LSPPrice-DlDate], [LSPPrice-Genka], [LSPPrice-Tanka], [LSPPrice-Dummy1], [LSPPrice-Dummy2]) VALUES
    (9001, 5001, 1, 0, 0, 0, 700, 1000, 0, 0),
    (9001, 5001, 1, 0, 2, 0, 650, 950, 0, 0),
    (9001, 5003, 1, 0, 1, 0, 500, 900, 0, 0);

-- A lease vehicle billed to the lease company; its newer contract gives lease class 2.
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Type], [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku],
                       [TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki],
                       [TVehi-Ruibetu1], [TVehi-Ruibetu2], [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou],
                       [TVehi-Gendoki], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-RyokinCL], [TVehi-ETC],
                       [TVehi-ShoyuShaMei], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (6, 1, 1000, 9001, 9001, 301, '300', 'わ', '4321', 'ZVW30-2345678', 'DAA-ZVW30', 17505, 12, 1, 101, 101, '2ZR',
     2017, 5, 1, '2019010001', 'ガラビオリース株式会社', datetime('now', 'localtime', 'start of day', '-2 years'),
     'sample', 0);

INSERT INTO LSInfo ([LSInf-No], [LSInf-VehiNo], [LSInf-KeiyakuNo], [LSInf-Class]) VALUES
    (1, 6, 'GL-2017-0001', 1),
    (2, 6, 'GL-2021-0002', 2);

UPDATE TVehiInfo SET [TVehi-ETC] = '2019010001' WHERE [TVehi-No] = 1;
UPDATE QVNumbering SET LastNo = 6 WHERE TableName = 'TVehiInfo';
