-- The north branch works with the compulsory-insurance link: its vouchers show the link button,
-- which starts QV2EJB01 with the voucher's customer and vehicle.
UPDATE TSelfInfo SET [TSelfInfo-Env1006] = 1 WHERE [TSelfInfo-BranchCD] = 2;
