-- Reservations of the reminder vehicles, so that 予約済× on next month's lists has something
-- to mark: reservations count from 45 days before next month starts (the cut-off, midnight).
-- 957 and 958 reserve vehicle 51's inspection, one on the cut-off day at 10:00 and one after it
-- (the vehicle is marked once, in the inspection list only); 959 a sheet-metal job (class 3) of
-- vehicle 58 after the cut-off (marked in the periodic-check list only); 960 vehicle 52's
-- inspection, deleted; 961 vehicle 57's inspection, reserved the day before the cut-off (both
-- left alone).
INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-VehiNo],
                          [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-YoDT], [TDenBase-MiDT], [TDenBase-UriKei],
                          [TDenBase-UriZeiGaku], [TDenBase-UriZeiritu], [TDenBase-HikaZeiKei], [TDenBase-KaZeiKei],
                          [TDenBase-HiyoZeiGaku], [TDenBase-HiyoZeiRitu], [TDenBase-SyoTen], [TDenBase-Rate],
                          [TDenBase-JGrpCD], [TDenBase-JGrpNM], [TDenBase-JGrpClass], [TDenBase-MechaCD],
                          [TDenBase-UketukeCD], [TDenBase-SyoHasu], [TDenBase-DlDate], [TDenBase-DlUser]) VALUES
    (957, 2, 1051, 1051, 51, 1, 1, datetime('now', 'localtime', 'start of month', '+1 months', '-45 days', '+10 hours'),
     datetime('now', 'localtime', 'start of day'), 0, 0, 10, 0, 0, 0, 10, 0, 8800, 1, '車検', 1, 11, 1, 1, 0, NULL),
    (958, 2, 1051, 1051, 51, 1, 1, datetime('now', 'localtime', 'start of month', '+1 months', '+3 days', '+9 hours'),
     datetime('now', 'localtime', 'start of day'), 0, 0, 10, 0, 0, 0, 10, 0, 8800, 1, '車検', 1, 11, 1, 1, 0, NULL),
    (959, 2, 1054, 1054, 58, 1, 1, datetime('now', 'localtime', 'start of month', '+1 months', '-10 days', '+13 hours'),
     datetime('now', 'localtime', 'start of day'), 0, 0, 10, 0, 0, 0, 10, 0, 8800, 3, '板金', 3, 11, 1, 1, 0, NULL),
    (960, 2, 1051, 1051, 52, 1, 1, datetime('now', 'localtime', 'start of month', '+1 months', '+1 days', '+10 hours'),
     datetime('now', 'localtime', 'start of day'), 0, 0, 10, 0, 0, 0, 10, 0, 8800, 1, '車検', 1, 11, 1, 1,
     CAST(strftime('%Y%m%d', 'now', 'localtime') AS INTEGER), 'sample'),
    (961, 2, 1054, 1054, 57, 1, 1, datetime('now', 'localtime', 'start of month', '+1 months', '-46 days', '+15 hours'),
     datetime('now', 'localtime', 'start of day'), 0, 0, 10, 0, 0, 0, 10, 0, 8800, 1, '車検', 1, 11, 1, 1, 0, NULL);

UPDATE QVNumbering SET LastNo = 961 WHERE TableName = 'TDenBaseInfo' AND LastNo < 961;
