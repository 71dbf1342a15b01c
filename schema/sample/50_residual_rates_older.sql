-- Residual rates in the older layout (private passenger cars by whole years), which the
-- estimate lists only when the newer table is missing.
INSERT INTO TVSShutokuZanka ([TVS-Code], [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer], [TVS-DlDate]) VALUES
    (1, 1, '自家用乗用', 1, 0.681, 0),
    (2, 1, '自家用乗用', 2, 0.464, 0),
    (3, 1, '自家用乗用', 3, 0.316, 0),
    (4, 1, '自家用乗用', 4, 0.215, 0),
    (5, 1, '自家用乗用', 5, 0.146, 0),
    (6, 1, '自家用乗用', 6, 0.100, 0);
