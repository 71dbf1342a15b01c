-- Fenmor整備保証書: a sample layout on plain A4 (10 mm margins): the bound rows, the company rows and
-- caption rows from 5001 that make plain paper read as the document.
INSERT INTO PrtPositIdx VALUES (502006, 'Fenmor整備保証書', 9, 1, 10, 10, 10, 10, 0, 0, 0, 1);
INSERT INTO PrtPositDat VALUES (502006, 31, 0, NULL, 10, 1, 0, 1, 60, 238, 110, '', 'TSelfInfo', 'TSelfInfo-Name1');
INSERT INTO PrtPositDat VALUES (502006, 32, 0, NULL, 9, 0, 0, 1, 60, 244, 110, '', 'TSelfInfo', 'TSelfInfo-Jusho1');
INSERT INTO PrtPositDat VALUES (502006, 33, 0, NULL, 9, 0, 0, 1, 60, 250, 110, '', 'TSelfInfo', 'TSelfInfo-Jusho2');
INSERT INTO PrtPositDat VALUES (502006, 34, 0, NULL, 9, 0, 0, 1, 60, 256, 110, '', 'TSelfInfo', 'TSelfInfo-TEL');
INSERT INTO PrtPositDat VALUES (502006, 5001, 0, NULL, 20, 1, 0, 1, 10, 20, 20, '整備保証書', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5002, 0, NULL, 10, 0, 0, 1, 80, 45, 20, 'この度は点検整備をご用命いただき、誠にありがとうございました。', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5003, 0, NULL, 10, 0, 0, 1, 80, 53, 20, '下記の整備につきまして、整備完了日から6ヶ月または走行5,000kmの', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5004, 0, NULL, 10, 0, 0, 1, 80, 61, 20, 'いずれか早い方まで、当社の責任において保証いたします。', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5005, 0, NULL, 10, 0, 0, 1, 80, 69, 20, '保証の対象は当社で整備した部位とし、消耗品・事故・改造による', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5006, 0, NULL, 10, 0, 0, 1, 80, 77, 20, '不具合は対象外とさせていただきます。', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5010, 0, NULL, 10, 0, 0, 1, 30, 100, 20, '整備完了日　　　年　　月　　日', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5011, 0, NULL, 10, 0, 0, 1, 38, 110, 20, 'お客様名　　　　　　　　　　　　　　様', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5012, 0, NULL, 10, 0, 0, 1, 8, 120, 20, '登録番号', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5013, 0, NULL, 10, 0, 0, 1, 26, 130, 20, '走行距離　　　　　　　　km', '', '');
INSERT INTO PrtPositDat VALUES (502006, 5014, 0, NULL, 9, 1, 0, 1, 6, 232, 110, '保証者', '', '');
