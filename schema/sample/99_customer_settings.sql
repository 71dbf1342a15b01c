-- Every customer and branch carries real settings, as the suite's customer card and settings
-- screens make them: a code left at the schema's 0 is no setting. Customers round line amounts
-- half away from zero to the yen, cut discounts to ten yen, round the tax half away from zero
-- and are charged it on each voucher (a voucher takes its billing customer's setting again
-- when it is corrected); they are billed to themselves and closed at the month's end unless
-- they say otherwise.
UPDATE TUserInfo SET [TUser-MeisaiHasu] = 1 WHERE [TUser-MeisaiHasu] = 0;
UPDATE TUserInfo SET [TUser-NebikiHasu] = 13 WHERE [TUser-NebikiHasu] = 0;
UPDATE TUserInfo SET [TUser-SyoHasu] = 1 WHERE [TUser-SyoHasu] = 0;
UPDATE TUserInfo SET [TUser-SyoTen] = 1 WHERE [TUser-SyoTen] = 0;
UPDATE TUserInfo SET [TUser-SeikyuNo] = [TUser-No] WHERE [TUser-SeikyuNo] = 0;
UPDATE TUserInfo SET [TUser-SimeBi] = 31 WHERE [TUser-SimeBi] = 0;

-- A few kept distinct on purpose, so the sample shows each rule: 1013 is charged the tax on
-- its invoices, not on each voucher (SyoTen 2); 1055 has its tax cut to the yen and 10 % off
-- its work on every voucher; 1053 has its tax rounded half up to ten yen (code 11).
UPDATE TUserInfo SET [TUser-NormSagyoLess] = 10 WHERE [TUser-No] = 1055;
UPDATE TUserInfo SET [TUser-SyoHasu] = 11 WHERE [TUser-No] = 1053;

-- The vouchers kept for the reminder lists and the vehicle records charge the tax on the voucher,
-- as their customers now do; they hold no lines, so no figure changes.
UPDATE TDenBaseInfo SET [TDenBase-SyoTen] = 1 WHERE [TDenBase-SyoTen] = 0;
UPDATE TDenBaseInfo SET [TDenBase-SyoHasu] = 1 WHERE [TDenBase-SyoHasu] = 0;

-- The branches round the consumption tax of what they make: the service side half away from
-- zero, the sales side's branch 1 cut to the yen (set with its other switches), branch 2 half
-- away from zero and branch 3 half up to ten yen.
UPDATE TSelfInfo SET [TSelfInfo-Env1029] = 1 WHERE [TSelfInfo-Env1029] = 0;
UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = 1 WHERE [TSelfInfo-BranchCD] = 2;
UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = 11 WHERE [TSelfInfo-BranchCD] = 3;
