-- The fee code of each of the ten cost positions of the cost sets (fee codes as in THiyoInfo):
-- 1 the vehicle form and cost statement, 2 the voucher, 3 the reminder list.
INSERT INTO THiyoCtlInfo ([THiyoCtl-No], [THiyoCtl-JuryoZei], [THiyoCtl-Jibaiseki], [THiyoCtl-Insi], [THiyoCtl-DaikoRyo],
                          [THiyoCtl-Etc1], [THiyoCtl-Etc2], [THiyoCtl-Etc3], [THiyoCtl-Etc4], [THiyoCtl-Etc5],
                          [THiyoCtl-Etc6]) VALUES
    (1, 1, 2, 6, 7, 8, 9, 0, 0, 0, 0),
    (2, 1, 2, 6, 7, 8, 9, 0, 0, 0, 0),
    (3, 1, 2, 6, 7, 0, 0, 0, 0, 0, 0);

-- Special measures: sample type designations in the ID blocks of each edition.
INSERT INTO TTax (ID, 型式指定番号, 類別区分番号FROM, 類別区分番号TO, TokureiResult, QVNenpi) VALUES
    (1, 17505, 1, 99, 1, 330),
    (2, 18722, 1, 40, 1, 320),
    (20001, 19304, 1, 60, 1, 340),
    (20002, 20155, 1, 20, 0, 310),
    (80001, 16011, 1, 30, 1, 320),
    (90001, 16011, 1, 30, 1, 320);
