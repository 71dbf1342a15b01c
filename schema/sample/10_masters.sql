-- Eras (the era routines' codes), the exhaust-gas certification list and a few other lists.
INSERT INTO TDate (TDateCode, TDateRyaku, TDateGengo, TDateStart, TDateDlDate) VALUES
    (1, 'M', '明治', '1868-10-23 00:00:00', 0),
    (2, 'T', '大正', '1912-07-30 00:00:00', 0),
    (3, 'S', '昭和', '1926-12-25 00:00:00', 0),
    (4, 'H', '平成', '1989-01-08 00:00:00', 0),
    (5, 'R', '令和', '2019-05-01 00:00:00', 0);
