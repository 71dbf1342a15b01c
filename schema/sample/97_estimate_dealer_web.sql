-- The dealer web import's mapping: which element of the dealer's estimate page goes into which
-- column of the wizard's records. TVSSuzukiIF has no key: a row is added only where its number is
-- missing. Row 120 is switched off (TVS-SZFlg 1), so the colour code never joins the colour name.
-- The sample estimate page written on first run (DealerWebURL) carries these element names.
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 1, 0, 'TVSEstOrderInfo', 'TVSE-ColorNM', 0, 'colorName', 'ボディカラー（文字）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 1);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 2, 0, 'TVSEstOrderInfo', 'TVSE-BodyPrice', 0, 'carPrice', '車両本体価格（金額）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 2);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 3, 0, 'TVSEstOrderInfo', 'TVSE-DeliveryDT', 0, 'deliveryDate', '納車予定日（日付）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 3);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 4, 0, 'TVSVehiInfo', 'TVehi-Aishou2', 0, 'carName', '販売車両の車名'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 4);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 5, 0, 'TVSVehiInfo', 'TVehi-Aishou2', 1, 'tradeCarName', '下取車両の車名'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 5);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 34, 0, 'TVSVehiInfo', 'TVehi-YukoNen', 0, 'inspectionTerm', '車検有効年数（無ければ選択月数÷12）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 34);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 36, 0, 'TVSVehiInfo', 'TVehi-ShodoTuki', 1, 'firstRegMonth', '初度登録月（ページの月番号）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 36);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 38, 0, 'TVSEstOrderInfo', 'TVSE-Norikae', 0, 'replaceKind', '乗換区分（無ければ選択値）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 38);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 95, 0, 'TVSEstOrderlitigation', 'TVSE-JidoushaZei', 0, 'carTax', '自動車税（無ければ0）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 95);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 101, 0, 'TVSEstOrderlitigation', 'TVSE-RecyclVL', 0, 'recycleFee', 'リサイクル料（無ければ0）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 101);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 104, 0, 'TVSVehiInfo', 'TVehi-Shamei', 1, 'tradeMaker', '下取車両のメーカー名'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 104);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 108, 0, 'TVSVehiInfo', 'TVehi-ShodoNen', 1, 'firstRegEra', '初度登録 元号（3 昭和 4 平成）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 108);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 109, 0, 'TVSVehiInfo', 'TVehi-ShodoNen', 1, 'firstRegYear', '初度登録 年（元号の年）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 109);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 111, 0, 'TVSVehiInfo', 'TVehi-TourokuBi', 1, 'regEra', '登録日 元号（3 昭和 4 平成）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 111);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 112, 0, 'TVSVehiInfo', 'TVehi-TourokuBi', 1, 'regYear', '登録日 年'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 112);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 113, 0, 'TVSVehiInfo', 'TVehi-TourokuBi', 1, 'regMonth', '登録日 月'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 113);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 114, 0, 'TVSVehiInfo', 'TVehi-TourokuBi', 1, 'regDay', '登録日 日'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 114);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 115, 0, 'TVSVehiInfo', 'TVehi-PlateRiku', 1, 'tradeOffice', '下取車両の運輸支局名'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 115);
INSERT INTO TVSSuzukiIF ([TVS-SZNo], [TVS-SZFlg], [TVS-SZTName], [TVS-SZFName], [TVS-SZTIdx], [TVS-SZWebNM], [TVS-SZMemo])
    SELECT 120, 1, 'TVSEstOrderInfo', 'TVSE-ColorNM', 0, 'colorCode', '使わない行（カラーコード）'
    WHERE NOT EXISTS (SELECT 1 FROM TVSSuzukiIF WHERE [TVS-SZNo] = 120);

-- Fuel names the trade-in's data may carry (TGuide has no key: only a missing name is added).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate])
    SELECT 307, 6, 'ハイブリッド', 'ハイブリッド', 6, 10, 0
    WHERE NOT EXISTS (SELECT 1 FROM TGuide WHERE [TGuide-TitleNo] = 307 AND [TGuide-Name] = 'ハイブリッド');

-- Branch 1 imports estimates from the dealer web pages (the wizard's button 6).
UPDATE TSelfInfo SET [TSelfInfo-Env1033] = 1 WHERE [TSelfInfo-BranchCD] = 1;
UPDATE TVSSelfInfo SET [TSelfInfo-Env1033] = 1 WHERE [TSelfInfo-BranchCD] = 1;
