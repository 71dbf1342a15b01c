-- Voucher 101's stored billing as its summary rows and costs give it: work 10,800 after its
-- 10 % discount and parts 3,000 make 13,800 with 1,380 tax; 43,980 of costs without tax
-- (weight tax, insurance, stamps, delivery) and the 100 yen agency fee with 10 yen tax.
UPDATE TDenBaseInfo SET [TDenBase-UriKei] = 13800, [TDenBase-UriZeiGaku] = 1380, [TDenBase-HikaZeiKei] = 43980,
    [TDenBase-KaZeiKei] = 100, [TDenBase-HiyoZeiGaku] = 10
    WHERE [TDenBase-No] = 101;

-- Vehicle 7 of 大井商事, a hybrid first registered in March 2016 whose first inspection (after three years)
-- fell under the weight-tax special measure, and intake 160 of that inspection: its weight tax
-- is 0, the stamp and insurance as usual. The vehicle's due dates have moved on since.
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Ruibetu1], [TVehi-Ruibetu2],
                       [TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Grade], [TVehi-Gendoki], [TVehi-Shubetu],
                       [TVehi-Youto], [TVehi-JikaKubun], [TVehi-BodyKeijyo], [TVehi-Teiin1], [TVehi-Sekisai1], [TVehi-Juryo1],
                       [TVehi-SouJuryo1], [TVehi-Nagasa1], [TVehi-Haba1], [TVehi-Takasa1], [TVehi-Haikiryo], [TVehi-Nenryo],
                       [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen],
                       [TVehi-1stYukoNen], [TVehi-TenMonth], [TVehi-NewBodyPrice], [TVehi-JuryoZei], [TVehi-JuryoZeiCD],
                       [TVehi-Jibaiseki], [TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-DaikoRyo],
                       [TVehi-RyokinCL], [TVehi-ActKm], [TVehi-DM], [TVehi-ShoyuShaMei], [TVehi-OwnerAdr1], [TVehi-OwnerTyome],
                       [TVehi-OwnerAdr2], [TVehi-SiyouShaMei], [TVehi-UserAdr1], [TVehi-UserTyome], [TVehi-UserAdr2],
                       [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (7, 1, 1012, 1012, 301, '300', 'て', '3150', 'ZVW50-8012345', 'DAA-ZVW50', 18310, 1, 1, 1, 101, 'A', '2ZR', 3,
     1, 1, 2, 5, 0, 1360, 1635, 4540, 1760, 1470, 1.797, 1, 1230, 2, 372, 2016, 3, 2, 3, 12, 2700000, 0, 103,
     25830, 1, 1, 1800, 11000, 0, 31200, 1, '有限会社 大井商事', '東京都品川区大井', '4', '2-9', '有限会社 大井商事',
     '東京都品川区大井', '4', '2-9', '2016-03-18 00:00:00', 'sample', 0);
UPDATE QVNumbering SET LastNo = 7 WHERE TableName = 'TVehiInfo' AND LastNo < 7;

INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-FLGName], [TVehi3-ActiveFLG],
                        [TVehi3-MankiBi], [TVehi3-adDate], [TVehi3-AdUser]) VALUES
    (7, 1, 1, 0, '車検満期日', 1, '2019-03-20 00:00:00', '2016-03-18 00:00:00', 'sample'),
    (7, 2, 1, 0, '自賠責満期日', 1, '2019-03-21 00:00:00', '2016-03-18 00:00:00', 'sample'),
    (7, 1, 2, 0, '車検満期日', 0, datetime('now', 'localtime', 'start of month', '+3 months', '+19 days'),
     datetime('now', 'localtime', 'start of day', '-2 years'), 'sample'),
    (7, 2, 2, 0, '自賠責満期日', 0, datetime('now', 'localtime', 'start of month', '+3 months', '+20 days'),
     datetime('now', 'localtime', 'start of day', '-2 years'), 'sample');

INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-MiDT],
                          [TDenBase-ShakenDT], [TDenBase-JibaiTuki], [TDenBase-UriKei], [TDenBase-UriZeiGaku],
                          [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei], [TDenBase-KaZeiKei], [TDenBase-HiyoZeiGaku],
                          [TDenBase-HiyoZeiRitu], [TDenBase-Azukari], [TDenBase-SyoTen], [TDenBase-SyoHasu], [TDenBase-Rate],
                          [TDenBase-PltRikuCD], [TDenBase-PltRikuNM], [TDenBase-PltBunrui], [TDenBase-PltKana],
                          [TDenBase-PltNo], [TDenBase-km], [TDenBase-JGrpCD], [TDenBase-MechaCD], [TDenBase-UketukeCD],
                          [TDenBase-AkaDenNo], [TDenBase-NyukinNo], [TDenBase-DlDate]) VALUES
    (160, 3, 1012, 1012, 7, 1, 1, '2019-03-01 00:00:00', '2019-03-04 00:00:00', '2019-03-01 00:00:00',
     '2019-03-20 00:00:00', 25, 16000, 1280, 8, 27630, 11000, 880, 8, 0, 1, 1, 8800,
     301, '品川', '300', 'て', '3150', 31200, 1, 11, 1, 0, 0, 0);

INSERT INTO TDenHiyoInfo ([TDenHiyo-No], [TDenHiyo-CD1], [TDenHiyo-Name1], [TDenHiyo-Gaku1], [TDenHiyo-CD2],
                          [TDenHiyo-Name2], [TDenHiyo-Gaku2], [TDenHiyo-CD3], [TDenHiyo-Name3], [TDenHiyo-Gaku3],
                          [TDenHiyo-CD4], [TDenHiyo-Name4], [TDenHiyo-Gaku4], [TDenHiyo-Flg4]) VALUES
    (160, 1, '重量税', 0, 2, '自賠責保険料', 25830, 6, '印紙代', 1800, 7, '車検代行料', 11000, 1);

INSERT INTO TDenSumInfo ([TDenSum-No], [TDenSum-Mae2], [TDenSum-Ato2], [TDenSum-CD1], [TDenSum-CD2], [TDenSum-CD3],
                         [TDenSum-CD4], [TDenSum-CD5], [TDenSum-CD6], [TDenSum-CD7], [TDenSum-CD8], [TDenSum-CD9],
                         [TDenSum-CD10], [TDenSum-CD11], [TDenSum-CD12], [TDenSum-CD13], [TDenSum-CD14], [TDenSum-CD15],
                         [TDenSum-CD16], [TDenSum-CD17], [TDenSum-CD18], [TDenSum-CD19], [TDenSum-CD20]) VALUES
    (160, 16000, 16000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);

INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], [TDenDet-Name],
                         [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka],
                         [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], [TDenDet-MechaNM],
                         [TDenAft-No], [TDenAft-No2], [TDenAft-ASeq], [TDenAft-NextDT], [TDenAft-DenNo],
                         [TDenAft-Suryo], [TDenAft-Tanka], [TDenAft-Kingaku]) VALUES
    (160, 1, 0, 1, '車検', 1, '車検', 0, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, NULL, 0, 0, 0, 0),
    (160, 2, 1, 201, '24ヶ月定期点検', 2, '車検整備', 2, 1, 16000, 16000, 0, 0, 11, '鈴木 健', 0, 0, 0, NULL, 0, 0, 0, 0);
