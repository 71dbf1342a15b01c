-- What the totals and billing dialog shows: the names of the summary classes, the rounding
-- kinds of the consumption tax (1103), the visit (403), dispatch (404) and courtesy-car (405)
-- kinds, and the payment terms the store prints as its default notes.
INSERT INTO TJPSumName ([TJPSum-Code], [TJPSum-Name], [TJPSum-Sort], [TJPSum-DlDate]) VALUES
    (1, '一般整備', 1, 0), (2, '車検整備', 2, 0), (3, '板金塗装', 3, 0), (4, '電装整備', 4, 0),
    (5, 'タイヤ作業', 5, 0), (6, '点検整備', 6, 0), (7, '洗車', 7, 0), (8, '登録代行', 8, 0),
    (9, '外注技術', 9, 0), (10, 'その他技術', 10, 0),
    (11, '純正部品', 11, 0), (12, '油脂', 12, 0), (13, 'タイヤ', 13, 0), (14, 'バッテリー', 14, 0),
    (15, '用品', 15, 0), (16, '旧部品区分', 16, 20200101);

INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1103, 1, '四捨五入', '四捨五入', 1, 20, 0),
    (1103, 2, '切上げ', '切上げ', 2, 20, 0),
    (1103, 3, '切捨て', '切捨て', 3, 20, 0),
    (1103, 11, '十円未満四捨五入', '十円四捨五入', 4, 20, 0),
    (1103, 13, '十円未満切捨て', '十円切捨て', 5, 20, 0),
    (403, 1, '来店', '来店', 1, 10, 0), (403, 2, '引取', '引取', 2, 10, 0), (403, 3, '出張', '出張', 3, 10, 0),
    (404, 1, '配車なし', 'なし', 1, 10, 0), (404, 2, '納車', '納車', 2, 10, 0), (404, 3, '引取納車', '引取納車', 3, 10, 0),
    (405, 1, '代車なし', 'なし', 1, 10, 0), (405, 2, '代車あり', '代車', 2, 10, 0);

UPDATE TTenpoInfo SET [TTen-Biko1] = 'お支払い：現金・銀行振込', [TTen-Biko2] = '月末締め翌月末払い'
    WHERE BranchCD = 1 AND TCODE = 1 AND Youto = 0;
UPDATE TSelfInfo SET [TSelfInfo-Biko2] = 'お支払い：現金・銀行振込（月末締め翌月末払い）';

-- Vouchers round the tax half away from zero unless they say otherwise (the customers' own
-- settings are set once every customer is made, in 99_customer_settings.sql).
UPDATE TDenBaseInfo SET [TDenBase-SyoHasu] = 1 WHERE [TDenBase-SyoHasu] = 0;

-- Each summary row carries its class code.
UPDATE TDenSumInfo SET [TDenSum-CD1] = 1, [TDenSum-CD2] = 2, [TDenSum-CD3] = 3, [TDenSum-CD4] = 4, [TDenSum-CD5] = 5,
    [TDenSum-CD6] = 6, [TDenSum-CD7] = 7, [TDenSum-CD8] = 8, [TDenSum-CD9] = 9, [TDenSum-CD10] = 10,
    [TDenSum-CD11] = 11, [TDenSum-CD12] = 12, [TDenSum-CD13] = 13, [TDenSum-CD14] = 14, [TDenSum-CD15] = 15,
    [TDenSum-CD16] = 16, [TDenSum-CD17] = 17, [TDenSum-CD18] = 18, [TDenSum-CD19] = 19, [TDenSum-CD20] = 20;
