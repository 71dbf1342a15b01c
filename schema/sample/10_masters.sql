-- Eras: the codes, names, marks and first days of the environment class's era table.
INSERT INTO TDate (TDateCode, TDateRyaku, TDateGengo, TDateStart, TDateDlDate) VALUES
    (-2, 'M', '明治', '1868-01-01 00:00:00', 0),
    (-1, 'T', '大正', '1912-07-30 00:00:00', 0),
    (1, 'S', '昭和', '1926-12-25 00:00:00', 0),
    (2, 'H', '平成', '1989-01-08 00:00:00', 0),
    (3, 'R', '令和', '2019-05-01 00:00:00', 0);

-- Exhaust-gas certification list (title 1400): the vehicle's TVehi-ExGas holds the item
-- code; a type designation is matched by the first letter of its prefix against the first
-- character of the title. Sample titles after the certification marks in use since 2005.
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1400, 0, '- 認定なし', '認定なし', 0, 20, 0),
    (1400, 10, 'Z 電気自動車等', '電気自動車等', 1, 20, 0),
    (1400, 120, 'C 平成17年基準50%低減', '☆☆☆', 2, 20, 0),
    (1400, 130, 'D 平成17年基準75%低減', '☆☆☆☆', 3, 20, 0),
    (1400, 330, 'L 平成17年基準75%低減（ハイブリッド）', '☆☆☆☆', 4, 20, 0),
    (1400, 540, 'Q 平成21年基準（重量車）', 'ポスト新長期', 5, 20, 0),
    (1400, 1220, '6 平成30年基準50%低減', '☆☆☆', 6, 20, 0),
    (1400, 1230, '5 平成30年基準75%低減', '☆☆☆☆', 7, 20, 0),
    (1400, 1240, '6 平成30年基準75%低減（ハイブリッド）', '☆☆☆☆', 8, 20, 0);

-- Lists of the vehicle's specification, whose names the type-designation look-up shows:
-- kind (301), use (302), displacement supplement (306) and fuel (307).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (301, 1, '軽自動車', '軽', 1, 10, 0),
    (301, 2, '小型', '小型', 2, 10, 0),
    (301, 3, '普通', '普通', 3, 10, 0),
    (301, 4, '大型特殊', '大特', 4, 10, 0),
    (301, 5, '小型特殊', '小特', 5, 10, 0),
    (302, 1, '乗用', '乗用', 1, 10, 0),
    (302, 2, '貨物', '貨物', 2, 10, 0),
    (302, 3, '特種', '特種', 3, 10, 0),
    (302, 4, '乗合', '乗合', 4, 10, 0),
    (302, 5, '特殊', '特殊', 5, 10, 0),
    (306, 0, 'なし', 'なし', 0, 10, 0),
    (306, 1, 'ターボ', 'ターボ', 1, 10, 0),
    (306, 2, 'スーパーチャージャー', 'ＳＣ', 2, 10, 0),
    (307, 1, 'ガソリン', 'ガソリン', 1, 10, 0),
    (307, 2, '軽油', '軽油', 2, 10, 0),
    (307, 3, 'ＬＰＧ', 'ＬＰＧ', 3, 10, 0),
    (307, 4, '灯油', '灯油', 4, 10, 0),
    (307, 5, '電気', '電気', 5, 10, 0);

-- Offices that engrave frame numbers ex officio.
INSERT INTO ejbDakoku ([ejbDakoku-Code], [ejbDakoku-Name], [ejbDakoku-Kana], [ejbDakoku-Sikyoku], [ejbDakoku-Sort]) VALUES
    ('01', NULL, 'ほんしょう', '本省', 1),
    ('05', '品', 'しながわ', '関東運輸局東京運輸支局', 2),
    ('06', '練', 'ねりま', '関東運輸局東京運輸支局練馬自動車検査登録事務所', 3),
    ('11', '横', 'よこはま', '関東運輸局神奈川運輸支局', 4),
    ('21', '名', 'なごや', '中部運輸局愛知運輸支局', 5),
    ('31', '大', 'おおさか', '近畿運輸局大阪運輸支局', 6);
