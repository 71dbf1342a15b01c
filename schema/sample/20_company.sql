-- One company with two branches (each branch's own-company row is row 1 of that branch) (its own-company rows on the service and the sales side)
-- and their stores, and the numbered system options.
INSERT INTO TSelfInfo ([TSelfInfo-No], [TSelfInfo-BranchCD], [TSelfInfo-Name1], [TSelfInfo-Name2], [TSelfInfo-Jusho1],
                       [TSelfInfo-Jusho2], [TSelfInfo-TEL], [TSelfInfo-jName1], [TSelfInfo-jName2], [TSelfInfo-jJusho1],
                       [TSelfInfo-jJusho2], [TSelfInfo-jTEL], [TSelfInfo-Koza0], [TSelfInfo-Koza1], [TSelfInfo-NNo],
                       [TSelfInfo-SNo], [TSelfInfo-ZeiPer], [TSelfInfo-DenMHasu], [TSelfInfo-NormRate],
                       [TSelfInfo-ShakenRate], [TSelfInfo-RateGenka], [TSelfInfo-JSLowKin], [TSelfInfo-JSZeiPer],
                       [TSelfInfo-KSLowKin], [TSelfInfo-KSZeiPer], [TSelfInfo-IniRCode], [TSelfInfo-IniRKanku],
                       [TSelfInfo-Biko1], [TSelfInfo-Env1071]) VALUES
    (1, 1, 'ガラビオ自動車株式会社', '本社工場', '東京都品川区東品川三丁目', '1番2号', '03-5400-1200',
     '㈱ガラビオ自動車', '本社工場', '東京都品川区東品川3-1-2', NULL, '03-5400-1200',
     '東都銀行 品川支店 普通 1234567', 'ひかり信用金庫 大井支店 当座 7654321', '第3-1234号', '関認第0567号',
     10, 0, 8800, 9240, 6000, 500000, 2, 500000, 2, 301, 3,
     '毎度ありがとうございます。', '本社工場'),
    (1, 2, 'ガラビオ自動車株式会社', '北支店', '東京都練馬区北町一丁目', '23番4号', '03-3931-5500',
     '㈱ガラビオ自動車', '北支店', '東京都練馬区北町1-23-4', NULL, '03-3931-5500',
     '東都銀行 練馬支店 普通 2345678', NULL, '第3-2345号', '関認第0678号',
     10, 0, 8500, 9000, 5800, 500000, 2, 500000, 2, 302, 3,
     'またのご来店をお待ちしております。', '北支店');
INSERT INTO TVSSelfInfo SELECT * FROM TSelfInfo;

-- Stores: Youto 0 service side, 1 vehicle-sales side.
INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-Name1], [TTen-Name2], [TTen-Jusho1], [TTen-Jusho2], [TTen-TEL],
                        [TTen-NormRate], [TTen-ShakenRate], [TTen-RateGenka], [TTen-IniRCode], [TTen-IniRKanku], [TTen-DlDate]) VALUES
    (1, 1, '本社工場', 0, 'ガラビオ自動車株式会社', '本社工場', '東京都品川区東品川三丁目', '1番2号', '03-5400-1200', 8800, 9240, 6000, 301, 3, 0),
    (1, 2, '大井サービス', 0, 'ガラビオ自動車株式会社', '大井サービス工場', '東京都品川区大井一丁目', '5番6号', '03-5400-1300', 8800, 9240, 6000, 0, 0, 0),
    (1, 1, '品川販売', 1, 'ガラビオ自動車株式会社', '品川ショールーム', '東京都品川区東品川三丁目', '1番2号', '03-5400-1210', 0, 0, 0, 301, 3, 0),
    (2, 1, '北支店工場', 0, 'ガラビオ自動車株式会社', '北支店工場', '東京都練馬区北町一丁目', '23番4号', '03-3931-5500', 8500, 9000, 5800, 302, 3, 0),
    (2, 2, '北支店販売', 1, 'ガラビオ自動車株式会社', '北支店ショールーム', '東京都練馬区北町一丁目', '23番4号', '03-3931-5510', 0, 0, 0, 302, 3, 0);

-- Numbered options (category '' unless named). An option missing here is 0.
INSERT INTO QVSysOption (Category, OptNo, Value, Memo) VALUES
    ('', 4, 1, 'ダイレクトメール'),
    ('', 5, 1, '帳票発行'),
    ('', 6, 1, '点数表（作業ワーク）'),
    ('', 7, 1, '純正部品価格'),
    ('', 8, 0, 'リース'),
    ('', 10, 0, '印刷メニュー（0: QV2XD601）'),
    ('', 12, 1, '経費入力'),
    ('', 13, 0, 'ナンバー一連番号5桁'),
    ('', 14, 1, '按分'),
    ('', 15, 1, 'メカニック配分'),
    ('', 16, 1, '診断書作成'),
    ('', 17, 1, '検査ライン'),
    ('', 24, 1, '支店選択'),
    ('OPTION', 23, 1, '支局の初期値に支店コードを使う');
