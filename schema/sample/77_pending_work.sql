-- 130: a sale of customer 1002's vehicle 3 that did the oil change and set the front brake pads
-- aside for the next visit (次回予定), with the pad work and the pads as its linked lines. A new
-- voucher for customer 1002 and vehicle 3 in branch 1 lists them under 後整備参照; branch 2
-- keeps its pending-work switch off, so its vouchers offer no pending-work buttons.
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
    (130, 4, 1002, 1002, 3, 1, 1, 0, 0, '2024-06-20 00:00:00', NULL, NULL, '2024-06-20 00:00:00',
     '2024-06-20 00:00:00', NULL, NULL, 3200, 320, 10, 0, 0, 0, 10, 1, 8800,
     301, '品川', '400', 'さ', '8021', 140200, 2, 11, 1, 0, 0, 0, 0, 0, 0, 'ブレーキパッドは次回交換');

INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], [TDenDet-MechaNM],
                         [TDenAft-No], [TDenAft-No2], [TDenAft-ASeq], [TDenAft-NextDT], [TDenAft-DenNo],
                         [TDenAft-Suryo], [TDenAft-Tanka], [TDenAft-Kingaku], [TDenAft-GenTanka], [TDenAft-Genka]) VALUES
    (130, 1, 0, 2, '一般整備', 2, '一般', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0, 0, 0),
    (130, 2, 1, 101, 'エンジンオイル交換', 1, '一般整備', 1, 1, 2200, 2200, 0, 0, 11, '鈴木 健',
     0, 0, 0, NULL, 0, 0, 0, 0, 0, 0),
    (130, 3, 2, 5001, 'オイルフィルタ', 1, '部品', 11, 1, 1000, 1000, 800, 800, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0, 0, 0),
    (130, 4, 1, 103, 'ブレーキパッド交換（前）', 1, '一般整備', 1, 0, 0, 0, 0, 0, 11, '鈴木 健',
     130, 1, 1, '2025-06-20 00:00:00', 0, 1, 9800, 9800, 0, 0),
    (130, 5, 2, 5004, 'ブレーキパッド', 1, '部品', 11, 0, 0, 0, 0, 0, 0, NULL,
     130, 1, 2, '2025-06-20 00:00:00', 0, 1, 3000, 3000, 1800, 1800);

INSERT INTO TDenAfterInfo ([TDenAfter-No], [TDenAfter-No2], [TDenAfter-Type], [TDenAfter-GType], [TDenAfter-TokuNo],
                           [TDenAfter-VehiNo], [TDenAfter-DlDate]) VALUES
    (130, 1, 4, 1, 1002, 3, 0);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae1], [TDenSum-Ato1], [TDenSum-Mae11], [TDenSum-Ato11],
                         [TDenSum-Genka11]) VALUES
    (130, 2200, 2200, 1000, 1000, 800);
