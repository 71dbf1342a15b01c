-- The costs of the estimates (after 97_estimates.sql, whose rows it completes): stock vehicle
-- B456 with its purchase total, the tax in it and the expenses booked on it, and order 2's cost
-- prices in every tab of the cost information, its 8 % items taxed line by line beside the
-- stock's 10 % on the body.

-- B456 was bought for 1,100,000 with 100,000 tax (body 1,000,000); 85,000 of expenses since.
UPDATE TVSHaiVehiInfo SET [TVSE-HaiTotal] = 1100000, [TVSE-BodyPrice] = 1000000, [TVSE-TaxValue] = 100000,
                          [TVSE-ZeiPer] = 10
 WHERE [TVSE-VehiID] = 'B456' AND [TVSE-DlDate] = 0;
UPDATE TVSVehi2Info SET [TVSE-TotalGkin] = 85000 WHERE [TVSE-StockNo] = 2 AND [TVSE-OrderNo2] = 0;

-- Order 2 gives a navigation fitting free of charge (special specification without a price).
UPDATE TVSEstOrderAttachItem SET [TVSE-SPSiyouNM1] = 'ナビ取付（サービス）', [TVSE-SPSiyouVL1] = 0
 WHERE [TVSE-OrderNo] = 2;

-- Order 2's costs: accessories 12,000 and 22,000, the navigation fitting 15,000, coating 18,000,
-- extended warranty 30,000, agency work 5,000, 3,000 and 2,000, the statutory costs as charged
-- (recycling none), and the tax by item: the body's 100,000 at the stock's 10 %, the rest at 8 %.
UPDATE TVSEstOrderGenka SET [TVSE-GFuzokuVL1] = 12000, [TVSE-GFuzokuVL2] = 22000, [TVSE-GSPSiyouVL1] = 15000,
                            [TVSE-GFreeVL3] = 18000, [TVSE-GFreeVL4] = 30000,
                            [TVSE-GAgencyVL1] = 5000, [TVSE-GAgencyVL2] = 3000, [TVSE-GAgencyVL3] = 2000,
                            [TVSE-GJidoushaZei] = 9500, [TVSE-GJyuryouZei] = 24600, [TVSE-GJibaiseki] = 25830,
                            [TVSE-GShutokuZei] = 9200, [TVSE-GHikaVL1] = 1500,
                            [TVSE-BodyTaxRT] = 10, [TVSE-AccessoryRT] = 8, [TVSE-SPAccessoryRT] = 8,
                            [TVSE-Free3RT] = 8, [TVSE-Free4RT] = 8, [TVSE-AgencyRT] = 8,
                            [TVSE-BodyTaxGK] = 100000, [TVSE-AccessoryGK] = 2720, [TVSE-SPAccessoryGK] = 1200,
                            [TVSE-Free3GK] = 1440, [TVSE-Free4GK] = 2400, [TVSE-AgencyGK] = 800,
                            [TVSE-TaxValue] = 108560
 WHERE [TVSE-OrderNo] = 2;
