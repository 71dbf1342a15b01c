-- Tables the voucher save posts to besides the voucher's own.

-- Vehicle-sales estimates and orders, as far as a voucher links to them (the estimate editor
-- declares the rest of its columns).
CREATE TABLE TVSEstOrderInfo (
    [TVSE-OrderNo]  FLOAT NOT NULL,
    [TVSE-OrderNo2] SMALLINT NOT NULL DEFAULT 0,
    [TVSE-DenNo]    FLOAT NOT NULL DEFAULT 0
);
