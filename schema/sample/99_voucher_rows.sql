-- Every save writes a voucher's cost row and class summary; the sample vouchers made without
-- them get what the save would have written: no costs, and the class sums of their lines
-- (amounts and costs by each line's summary class, no discount), so that the totals dialog
-- shows the same amounts as the voucher and each can be corrected and saved again.
INSERT INTO TDenHiyoInfo ([TDenHiyo-No])
    SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-No] NOT IN (SELECT [TDenHiyo-No] FROM TDenHiyoInfo);
INSERT INTO TDenSumInfo ([TDenSum-No],
    [TDenSum-CD1], [TDenSum-Mae1], [TDenSum-Genka1], [TDenSum-ato1],
    [TDenSum-CD2], [TDenSum-Mae2], [TDenSum-Genka2], [TDenSum-ato2],
    [TDenSum-CD3], [TDenSum-Mae3], [TDenSum-Genka3], [TDenSum-ato3],
    [TDenSum-CD4], [TDenSum-Mae4], [TDenSum-Genka4], [TDenSum-ato4],
    [TDenSum-CD5], [TDenSum-Mae5], [TDenSum-Genka5], [TDenSum-ato5],
    [TDenSum-CD6], [TDenSum-Mae6], [TDenSum-Genka6], [TDenSum-ato6],
    [TDenSum-CD7], [TDenSum-Mae7], [TDenSum-Genka7], [TDenSum-ato7],
    [TDenSum-CD8], [TDenSum-Mae8], [TDenSum-Genka8], [TDenSum-ato8],
    [TDenSum-CD9], [TDenSum-Mae9], [TDenSum-Genka9], [TDenSum-ato9],
    [TDenSum-CD10], [TDenSum-Mae10], [TDenSum-Genka10], [TDenSum-ato10],
    [TDenSum-CD11], [TDenSum-Mae11], [TDenSum-Genka11], [TDenSum-ato11],
    [TDenSum-CD12], [TDenSum-Mae12], [TDenSum-Genka12], [TDenSum-ato12],
    [TDenSum-CD13], [TDenSum-Mae13], [TDenSum-Genka13], [TDenSum-ato13],
    [TDenSum-CD14], [TDenSum-Mae14], [TDenSum-Genka14], [TDenSum-ato14],
    [TDenSum-CD15], [TDenSum-Mae15], [TDenSum-Genka15], [TDenSum-ato15],
    [TDenSum-CD16], [TDenSum-Mae16], [TDenSum-Genka16], [TDenSum-ato16],
    [TDenSum-CD17], [TDenSum-Mae17], [TDenSum-Genka17], [TDenSum-ato17],
    [TDenSum-CD18], [TDenSum-Mae18], [TDenSum-Genka18], [TDenSum-ato18],
    [TDenSum-CD19], [TDenSum-Mae19], [TDenSum-Genka19], [TDenSum-ato19],
    [TDenSum-CD20], [TDenSum-Mae20], [TDenSum-Genka20], [TDenSum-ato20])
    SELECT [TDenBase-No],
    1, SUM(CASE WHEN [TDenDet-SumCD] = 1 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 1 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 1 THEN [TDenDet-Kingaku] ELSE 0 END),
    2, SUM(CASE WHEN [TDenDet-SumCD] = 2 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 2 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 2 THEN [TDenDet-Kingaku] ELSE 0 END),
    3, SUM(CASE WHEN [TDenDet-SumCD] = 3 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 3 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 3 THEN [TDenDet-Kingaku] ELSE 0 END),
    4, SUM(CASE WHEN [TDenDet-SumCD] = 4 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 4 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 4 THEN [TDenDet-Kingaku] ELSE 0 END),
    5, SUM(CASE WHEN [TDenDet-SumCD] = 5 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 5 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 5 THEN [TDenDet-Kingaku] ELSE 0 END),
    6, SUM(CASE WHEN [TDenDet-SumCD] = 6 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 6 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 6 THEN [TDenDet-Kingaku] ELSE 0 END),
    7, SUM(CASE WHEN [TDenDet-SumCD] = 7 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 7 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 7 THEN [TDenDet-Kingaku] ELSE 0 END),
    8, SUM(CASE WHEN [TDenDet-SumCD] = 8 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 8 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 8 THEN [TDenDet-Kingaku] ELSE 0 END),
    9, SUM(CASE WHEN [TDenDet-SumCD] = 9 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 9 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 9 THEN [TDenDet-Kingaku] ELSE 0 END),
    10, SUM(CASE WHEN [TDenDet-SumCD] = 10 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 10 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 10 THEN [TDenDet-Kingaku] ELSE 0 END),
    11, SUM(CASE WHEN [TDenDet-SumCD] = 11 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 11 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 11 THEN [TDenDet-Kingaku] ELSE 0 END),
    12, SUM(CASE WHEN [TDenDet-SumCD] = 12 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 12 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 12 THEN [TDenDet-Kingaku] ELSE 0 END),
    13, SUM(CASE WHEN [TDenDet-SumCD] = 13 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 13 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 13 THEN [TDenDet-Kingaku] ELSE 0 END),
    14, SUM(CASE WHEN [TDenDet-SumCD] = 14 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 14 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 14 THEN [TDenDet-Kingaku] ELSE 0 END),
    15, SUM(CASE WHEN [TDenDet-SumCD] = 15 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 15 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 15 THEN [TDenDet-Kingaku] ELSE 0 END),
    16, SUM(CASE WHEN [TDenDet-SumCD] = 16 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 16 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 16 THEN [TDenDet-Kingaku] ELSE 0 END),
    17, SUM(CASE WHEN [TDenDet-SumCD] = 17 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 17 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 17 THEN [TDenDet-Kingaku] ELSE 0 END),
    18, SUM(CASE WHEN [TDenDet-SumCD] = 18 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 18 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 18 THEN [TDenDet-Kingaku] ELSE 0 END),
    19, SUM(CASE WHEN [TDenDet-SumCD] = 19 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 19 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 19 THEN [TDenDet-Kingaku] ELSE 0 END),
    20, SUM(CASE WHEN [TDenDet-SumCD] = 20 THEN [TDenDet-Kingaku] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 20 THEN [TDenDet-Genka] ELSE 0 END), SUM(CASE WHEN [TDenDet-SumCD] = 20 THEN [TDenDet-Kingaku] ELSE 0 END)
    FROM (SELECT DISTINCT [TDenBase-No] FROM TDenBaseInfo) LEFT JOIN TDenDetInfo ON [TDenDet-No] = [TDenBase-No]
    WHERE [TDenBase-No] NOT IN (SELECT [TDenSum-No] FROM TDenSumInfo)
    GROUP BY [TDenBase-No];
