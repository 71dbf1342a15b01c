#pragma once

#include <QString>

// Records of the print forms' tests: customer 9081, whose consumption tax is rounded to ten yen
// (code 11) and whose one-line name has chōme 3 and block number 12-5, billed to company 9082
// without a rounding setting (code 0, chōme "0"); their vehicle 9081 has its weight tax and its
// premium typed (codes 0), an owner with chōme and block number and a user whose block number
// holds address-expression codes ("8\0031\004": 8番1号).
namespace garavio::prints::testing {

inline const QString kPrintSampleRecords = QStringLiteral(R"sql(
INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-KeishouNM], [TUser-Post], [TUser-Adr1],
                       [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], [TUser-TEL1], [TUser-Type], [TUser-SeikyuNo],
                       [TUser-SimeBi], [TUser-SyoHasu], [TUser-AdDate], [TUser-DlDate]) VALUES
    (9081, '佐々木 一郎', NULL, 'ｻｻｷ ｲﾁﾛｳ', '様', '140-0004', '東京都品川区南品川', '3', '12-5', 'グリーンハイツ205',
     '03-3458-8101', 0, 9082, 31, 11, datetime('now', 'localtime', 'start of day', '-2 years'), 0),
    (9082, '株式会社 港南商事', '経理部', 'ｶﾌﾞｼｷｶﾞｲｼｬ ｺｳﾅﾝｼｮｳｼﾞ', '御中', '108-0075', '東京都港区港南', '0', '2-16-1',
     NULL, '03-5463-8200', 0, 9082, 20, 0, datetime('now', 'localtime', 'start of day', '-5 years'), 0);
INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], [TVehi-PlateRiku], [TVehi-PlateBunrui],
                       [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Shamei],
                       [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Shubetu], [TVehi-Youto], [TVehi-JikaKubun],
                       [TVehi-SouJuryo1], [TVehi-Nenryo], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen],
                       [TVehi-1stYukoNen], [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-Jibaiseki], [TVehi-JibaisekiCD],
                       [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-DaikoRyo], [TVehi-RyokinCL], [TVehi-ShoyuShaMei],
                       [TVehi-OwnerAdr1], [TVehi-OwnerTyome], [TVehi-OwnerAdr2], [TVehi-SiyouShaMei], [TVehi-UserAdr1],
                       [TVehi-UserTyome], [TVehi-UserAdr2], [TVehi-adDate], [TVehi-AdUser], [TVehi-DlDate]) VALUES
    (9081, 1, 9081, 9082, 301, '501', 'そ', '8101', 'NRE210-0081810', '6AA-NRE210', 1, 1, 101, 3, 1, 1, 1625, 1, 2020, 4,
     2, 3, 16400, 0, 17650, 0, 1, 1700, 11000, 0, '株式会社 港南商事', '東京都港区港南', '3', '12-5', '佐々木 一郎',
     '東京都品川区南品川', '0', '8\0031\004', datetime('now', 'localtime', 'start of day', '-2 years'), 'sample', 0);
)sql");

}  // namespace garavio::prints::testing
