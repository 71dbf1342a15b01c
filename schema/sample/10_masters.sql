-- Eras: the codes, names, marks and first days of the environment class's era table, the exhaust-gas certification list and a few other lists.
INSERT INTO TDate (TDateCode, TDateRyaku, TDateGengo, TDateStart, TDateDlDate) VALUES
    (-2, 'M', '明治', '1868-01-01 00:00:00', 0),
    (-1, 'T', '大正', '1912-07-30 00:00:00', 0),
    (1, 'S', '昭和', '1926-12-25 00:00:00', 0),
    (2, 'H', '平成', '1989-01-08 00:00:00', 0),
    (3, 'R', '令和', '2019-05-01 00:00:00', 0);
