-- Stock vehicles as the quick estimate wizard takes them over (loaded after the estimates, whose
-- stock rows it completes): A123's sales details, price text, recycling fees and expenses, its
-- stock record's automobile-tax class and its equipment value; C789, entered twice into stock by
-- mistake, which cannot be taken; the cost items of every cost vehicle class of branch 1; the
-- two agency fees that apply only with a trade-in.
UPDATE TVSVehi2Info
   SET [TVSE-SalesPrice] = '1980千円', [TVSE-SDBodyPrice] = 1980000,
       [TVSE-SalesMSG1] = 'ワンオーナー・禁煙車', [TVSE-SalesMSG2] = '点検記録簿付',
       [TVSE-HKeitai] = '店頭販売', [TVSE-Hkikan] = '1年', [TVSE-HKm] = '2万km',
       [TVSE-ColorNo] = '1', [TVSE-SShift] = 'CVT', [TVSE-SDoors] = '5',
       [TVSE-ShakenDT] = '2027-04-30 00:00:00', [TVSE-TotalGkin] = 55000,
       [TVSE-RecyclVL] = 10810, [TVSE-RecyclJVL] = 130, [TVSE-RecyclSVL] = 380, [TVSE-ReSHDstVL] = 7000,
       [TVSE-ReAirbagVL] = 1800, [TVSE-ReFlouVL] = 1500, [TVSE-ReFlouCDVL] = 0
 WHERE [TVSE-StockNo] = 1 AND [TVSE-HFLG] = 0;
UPDATE TVSHaiVehiInfo SET [TVSE-JidoushaZei] = 7151 WHERE [TVSE-StockNo] = 1;
INSERT INTO TVSVehi2Sobi ([TVSE-StockNo], [TVSE-OrderNo], [TVSE-HFLG], [TVSE-CarTenVL1])
SELECT 1, 0, 0, 88000 WHERE NOT EXISTS (SELECT 1 FROM TVSVehi2Sobi WHERE [TVSE-StockNo] = 1);

INSERT INTO TVSVehiInfo ([TVSE-OrderNo], [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-BranchCD], [TVehi-No], [TVehi-Shamei],
                         [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Aishou2], [TVehi-Grade], [TVehi-Katasiki],
                         [TVehi-Haikiryo], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-Shubetu], [TVSE-VehiID])
SELECT 0, 0, 3, 1, 0, 2, 2, 201, NULL, 'X', 'DBA-E12', 1.198, 2016, 5, 2, 'C789'
 WHERE NOT EXISTS (SELECT 1 FROM TVSVehiInfo WHERE [TVSE-VehiID] = 'C789');
INSERT INTO TVSVehi2Info ([TVSE-OrderNo], [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-BranchCD], [TVSE-VehiID], [TVSE-HFLG],
                          [TVSE-SalesPrice])
SELECT 0, 0, 3, 1, 'C789', 0, '850千円'
 WHERE NOT EXISTS (SELECT 1 FROM TVSVehi2Info WHERE [TVSE-VehiID] = 'C789');
INSERT INTO TVSHaiVehiInfo ([TVSE-StockNo], [TVSE-OrderNo], [TVSE-BranchCD], [TVSE-VehiID], [TVSE-HaiDT], [TVSE-HaiTotal],
                            [TVSE-CarState], [TVSE-SKNo], [TVSE-DlDate])
SELECT 3, 0, 1, 'C789', '2024-11-02 00:00:00', 620000, 2, 1, 0
 WHERE NOT EXISTS (SELECT 1 FROM TVSHaiVehiInfo WHERE [TVSE-StockNo] = 3)
UNION ALL
SELECT 4, 0, 1, 'C789', '2024-11-05 00:00:00', 620000, 2, 1, 0
 WHERE NOT EXISTS (SELECT 1 FROM TVSHaiVehiInfo WHERE [TVSE-StockNo] = 4);

-- Branch 1's cost items: 普通車 (1) completed, 軽自動車 (2) and AA (3) added.
UPDATE TVSEstOrderItem
   SET [TVS-FreeVL3] = 30000, [TVS-FreeVL4] = 20000,
       [TVS-AgencyNM4] = '下取車手続代行費用', [TVS-AgencyVL4] = 11000,
       [TVS-AgencyNM5] = '下取車査定料', [TVS-AgencyVL5] = 5500,
       [TVS-HikaVL1] = 2200, [TVS-HikaVL2] = 550, [TVS-HikaVL3] = 500
 WHERE [TVS-BranchCD] = 1 AND [TVS-SKNo] = 1;
INSERT INTO TVSEstOrderItem ([TVS-BranchCD], [TVS-SKNo], [TVS-DaiNM], [TVS-FreeNM3], [TVS-FreeNM4], [TVS-FreeVL3],
                             [TVS-FreeVL4], [TVS-AgencyNM1], [TVS-AgencyVL1], [TVS-AgencyNM2], [TVS-AgencyVL2],
                             [TVS-AgencyNM3], [TVS-AgencyVL3], [TVS-AgencyNM4], [TVS-AgencyVL4], [TVS-AgencyNM5],
                             [TVS-AgencyVL5], [TVS-AgencyVL15], [TVS-HikaNM1], [TVS-HikaVL1], [TVS-HikaNM2],
                             [TVS-HikaVL2], [TVS-Sort], [TVS-DlDate])
SELECT 1, 2, '軽自動車標準', 'ボディコーティング', 'メンテナンスパック', 22000, 15000, '検査登録手続代行費用', 22000,
       '車庫届出代行費用', 11000, '納車費用', 5500, '下取車手続代行費用', 11000, '下取車査定料', 5500, 0,
       '検査登録印紙代', 1800, '車庫届出印紙代', 500, 2, 0
 WHERE NOT EXISTS (SELECT 1 FROM TVSEstOrderItem WHERE [TVS-BranchCD] = 1 AND [TVS-SKNo] = 2)
UNION ALL
SELECT 1, 3, 'AA', NULL, NULL, 0, 0, '陸送費用', 16500, NULL, 0, NULL, 0, NULL, 0, NULL, 0, 0, NULL, 0, NULL, 0, 3, 0
 WHERE NOT EXISTS (SELECT 1 FROM TVSEstOrderItem WHERE [TVS-BranchCD] = 1 AND [TVS-SKNo] = 3);

UPDATE TVSSelfInfo SET [TSelfInfo-Env1046] = '下取車手続代行費用' || char(9) || '下取車査定料'
 WHERE [TSelfInfo-BranchCD] = 1;
