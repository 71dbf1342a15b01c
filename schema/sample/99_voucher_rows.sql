-- Every save writes a voucher's cost row and class summary; the sample vouchers made without
-- them get empty ones, so that each can be corrected and saved again.
INSERT INTO TDenHiyoInfo ([TDenHiyo-No])
    SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-No] NOT IN (SELECT [TDenHiyo-No] FROM TDenHiyoInfo);
INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-CD1], [TDenSum-CD2], [TDenSum-CD3], [TDenSum-CD4], [TDenSum-CD5],
                         [TDenSum-CD6], [TDenSum-CD7], [TDenSum-CD8], [TDenSum-CD9], [TDenSum-CD10], [TDenSum-CD11],
                         [TDenSum-CD12], [TDenSum-CD13], [TDenSum-CD14], [TDenSum-CD15], [TDenSum-CD16],
                         [TDenSum-CD17], [TDenSum-CD18], [TDenSum-CD19], [TDenSum-CD20])
    SELECT [TDenBase-No], 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 FROM TDenBaseInfo
    WHERE [TDenBase-No] NOT IN (SELECT [TDenSum-No] FROM TDenSumInfo);
