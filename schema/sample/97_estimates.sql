-- Vehicle sales: the sales side's settings and lists, sales staff, loan companies, cost items
-- and documents per branch, two stock vehicles, and estimates and orders in both branches.

-- The sales side's switches (its rows are copies of the service side's): branch 1 opens the
-- model selection for a new estimate, branch 2 nothing; no picture folder set.
UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = 3, [TSelfInfo-Env1035] = 0, [TSelfInfo-Env1022] = 0,
                       [TSelfInfo-Env1031] = 1, [TSelfInfo-Env1057] = 1, [TSelfInfo-Env1010] = 1,
                       [TSelfInfo-Env1003] = 1, [TSelfInfo-Env1004] = 130, [TSelfInfo-Env1005] = 380
 WHERE [TSelfInfo-BranchCD] = 1;
UPDATE TVSSelfInfo SET [TSelfInfo-Env1035] = 1, [TSelfInfo-Env1022] = 2 WHERE [TSelfInfo-BranchCD] = 2;
UPDATE TVSSelfInfo SET [TSelfInfo-Env1050] = '';

-- A sales store of branch 2 closed since it wrote an estimate.
INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-Name1], [TTen-Name2], [TTen-Jusho1], [TTen-TEL], [TTen-DlDate]) VALUES
    (2, 3, '光が丘販売', 1, 'ガラビオ自動車株式会社', '光が丘ショールーム', '東京都練馬区光が丘二丁目', '03-3977-0001', 20240331);

-- The sales side's lists: car state (1), colour (2), shift (3), sales form (4), warranty period
-- (5) and distance (6), reason to change (7), payment plans (11).
INSERT INTO TTGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate]) VALUES
    (1, 1, '新車', 1, 0), (1, 2, '中古車', 2, 0), (1, 3, '未使用車', 3, 0),
    (2, 1, 'ホワイトパール', 1, 0), (2, 2, 'ブラック', 2, 0), (2, 3, 'シルバーメタリック', 3, 0), (2, 4, 'レッド', 4, 0),
    (3, 1, 'AT', 1, 0), (3, 2, 'CVT', 2, 0), (3, 3, 'MT', 3, 0),
    (4, 1, '店頭販売', 1, 0), (4, 2, '業者販売', 2, 0), (4, 3, '法人販売', 3, 0),
    (5, 1, '1年', 1, 0), (5, 2, '3年', 2, 0), (5, 3, '5年', 3, 0),
    (6, 1, '2万km', 1, 0), (6, 2, '6万km', 2, 0), (6, 3, '10万km', 3, 0),
    (7, 1, '車検時期', 1, 0), (7, 2, '故障・事故', 2, 0), (7, 3, '家族構成の変化', 3, 0), (7, 4, '乗り換え希望', 4, 0),
    (11, 1, 'プランA', 1, 0), (11, 2, 'プランB', 2, 0), (11, 3, 'プランC', 3, 0);

-- Reasons for the visit (403).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (403, 1, 'チラシを見て', 'チラシ', 1, 0, 0), (403, 2, 'ホームページ', 'HP', 2, 0, 0),
    (403, 3, 'ご紹介', '紹介', 3, 0, 0), (403, 4, '通りがかり', '通りがかり', 4, 0, 0);

-- Sales staff; 加藤 has left.
INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Sales], [TEmplo-Tanto1], [TEmplo-Tanto1Seq], [TEmplo-DlDate]) VALUES
    (21, '山本 翔', 1, 1, 1, 0),
    (22, '小林 真由', 1, 1, 2, 0),
    (23, '加藤 誠', 1, 1, 3, 20240630);

-- Loan companies: one for every branch (0) and one of branch 1; rates by number of payments.
INSERT INTO TVSLoan ([TVS-BranchCD], [TVS-LoanCD], [TVS-LoanNM], [TVS-YearRT], [TVS-RRT9], [TVS-RRT13],
                     [TVS-HRT9], [TVS-HRT13], [TVS-SimeBi], [TVS-Sort], [TVS-DlDate]) VALUES
    (0, 1, 'ガラビオクレジット', 4.9, 10.5, 15, 2.5, 3, 27, 1, 0),
    (1, 2, '東都オートローン', 3.9, 10.5, 15, 2, 2.5, 10, 2, 0);

-- Cost items (price lists) and documents kept, per branch.
INSERT INTO TVSEstOrderItem ([TVS-BranchCD], [TVS-SKNo], [TVS-DaiNM], [TVS-FreeNM3], [TVS-FreeNM4], [TVS-mNM2],
                             [TVS-GFreeNM1], [TVS-GFreeNM2], [TVS-GFreeNM3], [TVS-AgencyNM1], [TVS-AgencyVL1],
                             [TVS-AgencyNM2], [TVS-AgencyVL2], [TVS-AgencyNM3], [TVS-AgencyVL3],
                             [TVS-HikaNM1], [TVS-HikaNM2], [TVS-Sort], [TVS-DlDate]) VALUES
    (1, 1, '新車標準', 'ボディコーティング', 'メンテナンスパック', '申込金：下取充当', '頭金', 'ボーナス', '残金',
     '検査登録手続代行費用', 33000, '車庫証明手続代行費用', 16500, '納車費用', 11000, '検査登録印紙代', '車庫証明印紙代', 1, 0),
    (2, 1, '中古車標準', 'ボディコーティング', '延長保証', '申込金：下取充当', '頭金', 'ボーナス', '残金',
     '検査登録手続代行費用', 27500, '車庫証明手続代行費用', 16500, '納車費用', 5500, '検査登録印紙代', '車庫証明印紙代', 1, 0);
INSERT INTO TVSKeepDoc ([TVS-BranchCD], [TVS-ADocNM1], [TVS-ADocNM2], [TVS-ADocNM3], [TVS-ADocNM4], [TVS-ADocNM5], [TVS-DlDate]) VALUES
    (1, '印鑑証明書', '委任状', '車庫証明書', '住民票', '自動車納税証明書', 0),
    (2, '印鑑証明書', '委任状', '車庫証明書', '譲渡証明書', '自動車納税証明書', 0);

-- Stock vehicles: A123 is free, B456 is sold to order 2.
INSERT INTO TVSHaiVehiInfo ([TVSE-StockNo], [TVSE-OrderNo], [TVSE-BranchCD], [TVSE-VehiID], [TVSE-HaiDT], [TVSE-HaiTotal],
                            [TVSE-CarState], [TVSE-BodyPrice], [TVSE-Making], [TVSE-SKNo], [TVSE-InVL], [TVSE-DlDate]) VALUES
    (1, 0, 1, 'A123', '2024-09-10 00:00:00', 1450000, 2, 1680000, 0, 1, 1450000, 0),
    (2, 2, 2, 'B456', '2018-04-20 00:00:00', 980000, 2, 1280000, 0, 1, 980000, 0);

-- The estimates and orders. 1: a new-car estimate for 山田 太郎, amounts with 10 % tax; 2: a
-- used-car order of branch 2 from stock B456, amounts without tax, on a loan with a trade-in;
-- 3: a delivered order linked to voucher 101; 4: a deleted estimate; 5: an estimate of the
-- closed store by the salesperson who has left.
INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-TCODE], [TVSE-Making], [TVSE-SakuDT], [TVSE-ContractDT],
                             [TVSE-DeliveryDT], [TVSE-Tanto], [TVSE-StockNo], [TVSE-VehiID], [TVSE-DenNo], [TVSE-CarState],
                             [TVSE-OrderFLG], [TVSE-TaxFLG], [TVSE-ZeiPer], [TVSE-SyoHasu], [TVSE-Raiten], [TVSE-Norikae],
                             [TVSE-Mikomi], [TVSE-TokuNo], [TVSE-Kana], [TVSE-UserNM], [TVSE-TEL], [TVSE-Post], [TVSE-Adr1],
                             [TVSE-Tyome], [TVSE-Adr2], [TVSE-Adr3], [TVSE-BodyPrice], [TVSE-Discount], [TVSE-BodyTaxable],
                             [TVSE-Accessory], [TVSE-FreeNM3], [TVSE-FreeVL3], [TVSE-FreeNM4], [TVSE-Agency], [TVSE-Litigation],
                             [TVSE-SalesTotal], [TVSE-TaxValue], [TVSE-mNM2], [TVSE-mVL1], [TVSE-InVehiVL], [TVSE-ATotal],
                             [TVSE-OriginVL], [TVSE-OCommission], [TVSE-LoanVL], [TVSE-PaymentVL], [TVSE-PaymentHH],
                             [TVSE-TradeIn], [TVSE-Shift], [TVSE-ColorNM], [TVSE-HKeitai], [TVSE-Hkikan], [TVSE-HKm],
                             [TVSE-Doors], [TVSE-KHaikiryou], [TVSE-JidoushaZei], [TVSE-SZeiZanPer], [TVSE-NeedsNoPlate],
                             [TVSE-TokuMemo], [TVSE-DlDate], [TVSE-AdDate], [TVSE-AdUser]) VALUES
    (1, 1, 1, 1, '2024-11-20 00:00:00', NULL, NULL, 21, 0, NULL, 0, 1,
     0, 0, 10, 3, 1, 1,
     2, 1001, 'ﾔﾏﾀﾞ ﾀﾛｳ', '山田 太郎', '03-3450-1111', '140-0002', '東京都品川区東品川',
     '4', '5-6', 'シーサイドハイツ101', 2750000, 50000, 2700000,
     165000, 'ボディコーティング', 55000, 'メンテナンスパック', 60500, 42990,
     3023490, 270954, '申込金：下取充当', 100000, 0, 100000,
     2923490, 0, 0, 3023490, 0,
     1, 'CVT', 'ホワイトパール', '店頭販売', '3年', '6万km',
     5, 1800, 7201, 0, NULL,
     '週末の試乗を希望。燃費重視。', 0, '11/20/2024 10:15:00', 'yamamoto'),
    (2, 2, 2, 2, '2018-05-26 00:00:00', '2018-06-01 00:00:00', '2018-06-20 10:30:00', 22, 2, 'B456', 0, 2,
     0, 1, 8, 3, 2, 2,
     1, 1004, 'ｽｽﾞｷ ﾊﾅｺ', '鈴木 花子', '03-3931-4444', '179-0084', '東京都練馬区氷川台',
     '3', '8-15', NULL, 1280000, 30000, 1250000,
     54000, 'ボディコーティング', 30000, '延長保証', 49500, 70630,
     1564810, 110680, '申込金：下取充当', 0, 200000, 200000,
     1364810, 118191, 1483001, 1683001, 1,
     2, 'AT', 'シルバーメタリック', '店頭販売', '1年', '2万km',
     5, 1500, 7151, 0.25, '1234',
     '通勤用。下取車あり。', 0, '05/26/2018 14:00:00', 'kobayashi'),
    (3, 1, 1, 2, '2024-02-10 00:00:00', '2024-02-15 00:00:00', '2024-03-01 11:00:00', 21, 0, NULL, 101, 1,
     1, 0, 10, 3, 3, 1,
     1, 1001, 'ﾔﾏﾀﾞ ﾀﾛｳ', '山田 太郎', '03-3450-1111', '140-0002', '東京都品川区東品川',
     '4', '5-6', 'シーサイドハイツ101', 2090000, 0, 2090000,
     0, NULL, 0, NULL, 33000, 23510,
     2146510, 193000, NULL, 2146510, 0, 2146510,
     0, 0, 0, 2146510, 0,
     1, 'CVT', 'ブラック', '店頭販売', '3年', '6万km',
     5, 1500, 7201, 0, NULL,
     NULL, 0, '02/10/2024 09:00:00', 'yamamoto'),
    (4, 1, 1, 1, '2024-06-03 00:00:00', NULL, NULL, 22, 0, NULL, 0, 2,
     0, 0, 10, 3, 4, 4,
     5, 1004, 'ｽｽﾞｷ ﾊﾅｺ', '鈴木 花子', '03-3931-4444', '179-0084', '東京都練馬区氷川台',
     '3', '8-15', NULL, 1680000, 0, 1680000,
     0, NULL, 0, NULL, 0, 0,
     1680000, 152727, NULL, 0, 0, 0,
     1680000, 0, 0, 1680000, 0,
     1, 'AT', 'レッド', '店頭販売', '1年', '2万km',
     5, 1300, 0, 0, NULL,
     NULL, 20240610, '06/03/2024 16:20:00', 'kobayashi'),
    (5, 2, 3, 1, '2023-09-15 00:00:00', NULL, NULL, 23, 0, NULL, 0, 1,
     0, 0, 10, 3, 3, 3,
     3, 1002, 'ｶﾌﾞｼｷｶﾞｲｼｬ ﾋｶﾞｼｼﾅｶﾞﾜｳﾝｿｳ', '株式会社 東品川運送', '03-3471-2222', '140-0011', '東京都品川区東大井',
     '2', '13-8', NULL, 4180000, 180000, 4000000,
     0, NULL, 0, NULL, 44000, 0,
     4044000, 367636, NULL, 0, 0, 0,
     4044000, 0, 0, 4044000, 0,
     1, 'AT', 'ホワイトパール', '法人販売', '1年', '2万km',
     4, 2800, 0, 0, NULL,
     NULL, 0, '09/15/2023 11:00:00', 'kato');

-- Order 2 adds its 8 % item by item: body 100,000, accessories 4,320, coating 2,400, agency
-- 3,960, together the tax total.
UPDATE TVSEstOrderInfo SET [TVSE-BodyTaxRT] = 8, [TVSE-AccessoryRT] = 8, [TVSE-SPAccessoryRT] = 8,
                           [TVSE-Free3RT] = 8, [TVSE-Free4RT] = 8, [TVSE-AgencyRT] = 8,
                           [TVSE-BodyTaxGK] = 100000, [TVSE-AccessoryGK] = 4320, [TVSE-Free3GK] = 2400,
                           [TVSE-AgencyGK] = 3960
 WHERE [TVSE-OrderNo] = 2;

INSERT INTO TVSEstOrderPayment ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-LoanCD], [TVSE-NextCnt], [TVSE-FirstMVL], [TVSE-NextMVL],
                                [TVSE-BVL], [TVSE-BCnt], [TVSE-NextMDD], [TVSE-BMonth1], [TVSE-BMonth2], [TVSE-FirstMDT],
                                [TVSE-LoanFromDT], [TVSE-LoanToDT], [TVSE-BankNM], [TVSE-BankSubNM], [TVSE-LoanMember],
                                [TVSE-mMCnt1], [TVSE-mFirstMVL1], [TVSE-mNextMVL1], [TVSE-mBVL1], [TVSE-mBCnt1],
                                [TVSE-mMCnt2], [TVSE-mFirstMVL2], [TVSE-mNextMVL2], [TVSE-mBVL2], [TVSE-mBCnt2],
                                [TVSE-mMCnt3], [TVSE-mFirstMVL3], [TVSE-mNextMVL3], [TVSE-mBVL3], [TVSE-mBCnt3],
                                [TVSE-GFreeNM1], [TVSE-GFreeNM2], [TVSE-GFreeNM3]) VALUES
    (1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
     36, 88490, 86000, 0, 0, 60, 55490, 50000, 50000, 10, 84, 35490, 35000, 0, 0, '頭金', 'ボーナス', '残金'),
    (2, 2, 1, 60, 25701, 24700, 0, 0, 27, 0, 0, '2018-07-27 00:00:00', '2018-07-27 00:00:00', '2023-06-27 00:00:00',
     '東都銀行', '練馬支店', 'GC-2018-0417', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '頭金', 'ボーナス', '残金');

INSERT INTO TVSEstOrderAgency ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-AgencyNM1], [TVSE-AgencyVL1], [TVSE-AgencyNM2],
                               [TVSE-AgencyVL2], [TVSE-AgencyNM3], [TVSE-AgencyVL3]) VALUES
    (1, 1, '検査登録手続代行費用', 33000, '車庫証明手続代行費用', 16500, '納車費用', 11000),
    (2, 2, '検査登録手続代行費用', 27500, '車庫証明手続代行費用', 16500, '納車費用', 5500),
    (3, 1, '検査登録手続代行費用', 33000, NULL, 0, NULL, 0);

INSERT INTO TVSEstOrderLitigation ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-JidoushaZei], [TVSE-JidoTaxTuki], [TVSE-JyuryouZei],
                                   [TVSE-JyuryouKikan], [TVSE-Jibaiseki], [TVSE-JibaiTuki], [TVSE-ShutokuZei], [TVSE-SHyoukaKin],
                                   [TVSE-SZeiZanPer], [TVSE-RecyclVL], [TVSE-HikaNM1], [TVSE-HikaVL1]) VALUES
    (1, 1, 9000, 3, 0, 3, 24190, 37, 0, 0, 0, 9800, '検査登録印紙代', 0),
    (2, 2, 9500, 10, 24600, 2, 25830, 25, 9200, 920000, 0.25, 0, '検査登録印紙代', 1500),
    (3, 1, 0, 0, 0, 3, 23510, 37, 0, 0, 0, 0, NULL, 0);

INSERT INTO TVSEstOrderKeepDoc ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-ADocNM1], [TVSE-ADocVL1], [TVSE-ADocNM2], [TVSE-ADocVL2],
                                [TVSE-ADocNM3], [TVSE-ADocVL3], [TVSE-ADocNM4], [TVSE-ADocVL4], [TVSE-ADocNM5], [TVSE-ADocVL5]) VALUES
    (1, 1, '印鑑証明書', 0, '委任状', 0, '車庫証明書', 0, '住民票', 0, '自動車納税証明書', 0),
    (2, 2, '印鑑証明書', 1, '委任状', 1, '車庫証明書', 1, '譲渡証明書', 1, '自動車納税証明書', 0);

INSERT INTO TVSEstOrderAttachItem ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-FuzokuNM1], [TVSE-FuzokuVL1], [TVSE-FuzokuNM2],
                                   [TVSE-FuzokuVL2], [TVSE-FuzokuNM3], [TVSE-FuzokuVL3]) VALUES
    (1, 1, 'フロアマット', 33000, 'ドライブレコーダー', 66000, 'ETC車載器', 66000),
    (2, 2, 'フロアマット', 20000, 'ドライブレコーダー', 34000, NULL, 0);

INSERT INTO TVSEstOrderInVehi ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-SateiDT], [TVSE-SateiVL], [TVSE-SateiVLFLG],
                               [TVSE-InVehiZan], [TVSE-SateiMemo]) VALUES
    (2, 2, '2018-05-26 00:00:00', 200000, 1, 0, '左リア小傷あり');

INSERT INTO TVSEstOrderGenka ([TVSE-OrderNo], [TVSE-BranchCD], [TVSE-GBodyPrice], [TVSE-GMemo]) VALUES
    (1, 1, 2420000, NULL),
    (2, 2, 980000, '在庫車 B456');

-- Vehicles: the estimates' own (stock number 0), the stock vehicles' own rows (order number 0
-- while free) and the trade-in vehicle of order 2 (order number 2 = 1).
INSERT INTO TVSVehiInfo ([TVSE-OrderNo], [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-BranchCD], [TVehi-No], [TVehi-Shamei],
                         [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Aishou2], [TVehi-Grade], [TVehi-Katasiki],
                         [TVehi-BodyKeijyo], [TVehi-Haikiryo], [TVehi-Haikiryo2], [TVehi-ShodoNen], [TVehi-ShodoTuki],
                         [TVehi-PlateRiku], [TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo],
                         [TVehi-ActKm], [TVehi-Shubetu], [TVehi-Nenryo], [TVSE-VehiID]) VALUES
    (1, 0, 0, 1, 0, 1, 1, 102, 'カローラクロス ハイブリッド', 'Z', '6AA-ZVG11', 2, 1.797, 0, 0, 0,
     0, NULL, NULL, NULL, NULL, 0, 2, 5, NULL),
    (0, 0, 1, 1, 0, 3, 3, 303, NULL, 'e:HEV Z', '6AA-RV5', 2, 1.496, 0, 2021, 4,
     301, '300', 'み', '0012', 'RV5-1012345', 21000, 2, 5, 'A123'),
    (2, 0, 2, 2, 0, 2, 2, 201, NULL, 'X', 'DBA-E12', 1, 1.198, 0, 2015, 0,
     302, '500', 'せ', '4321', 'E12-345678', 48000, 2, 1, 'B456'),
    (2, 1, 0, 2, 0, 4, 4, 401, NULL, '13S', 'DBA-DJ3FS', 1, 1.298, 0, 2011, 9,
     302, '501', 'ち', '77', 'DJ3FS-112233', 92000, 2, 1, NULL),
    (3, 0, 0, 1, 2, 1, 1, 101, NULL, 'S', '6AA-ZVW60', 1, 1.797, 0, 2024, 3,
     301, '300', 'な', '1203', 'ZVW60-4001234', 10, 2, 5, NULL),
    (5, 0, 0, 2, 0, 1, 1, 107, NULL, 'スーパーGL', '3DF-GDH201V', 1, 2.754, 0, 0, 0,
     0, NULL, NULL, NULL, NULL, 0, 1, 2, NULL);

INSERT INTO TVSVehi2Info ([TVSE-OrderNo], [TVSE-OrderNo2], [TVSE-StockNo], [TVSE-BranchCD], [TVSE-VehiID], [TVSE-HFLG],
                          [TVSE-Shift], [TVSE-ColorNM], [TVSE-Doors], [TVSE-KHaikiryou], [TVSE-Sobihin]) VALUES
    (0, 0, 1, 1, 'A123', 0, 'CVT', 'ホワイトパール', 5, 1500, 'ナビ・バックカメラ'),
    (2, 0, 2, 2, 'B456', 1, 'AT', 'シルバーメタリック', 5, 1200, 'ナビ'),
    (2, 1, 0, 2, NULL, 0, 'AT', 'レッド', 5, 1300, NULL);

INSERT INTO QVNumbering (TableName, LastNo) VALUES ('TVSEstOrderInfo', 5);

