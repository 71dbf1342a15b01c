#pragma once

#include <cstdint>

#include <QHash>
#include <QString>
#include <QStringView>

#include <QList>

#include "platform/values/value.h"

// The select texts of the workstation's labour, set-job and parts price views. A name in braces
// is filled in by fillViewText: {BCODE}, {ID} and the classes as decimal numbers,
// {ComputerName} as a text between the quotes around it, a view name ({VJPrice} ...) between
// the brackets around it.
namespace gv::db {
class Connection;
}
namespace gv::suite {
class DbAccess;
class SysOption;
}  // namespace gv::suite

namespace garavio::vehicle::price_views {

// The running number of a genuine-parts code's first row in the parts work table; the code's
// further rows count on from it.
inline constexpr std::int32_t kFirstPartsRunningNo = 10000;

inline constexpr QStringView kJNameNo2CountPlaceholder =
    u"SELECT CAST(0 AS INT) AS CODE1,CAST(0 AS INT) AS RecCount";

inline constexpr QStringView kJPriceNo3Count =
    u"SELECT dbo.TJPriceWork.[TJPrice-Code],dbo.TJPriceWork.[TJPrice-Code2],COUNT(*) AS TuikaCnt FROM "
    u"dbo.TJPriceWork WHERE dbo.TJPriceWork.[TJPrice-Code2]=0 AND "
    u"dbo.TJPriceWork.[TJPrice-BranchCD]={BCODE} AND dbo.TJPriceWork.[TJPrice-MID]='{ComputerName}' AND "
    u"dbo.TJPriceWork.[TJPrice-ID]={ID} GROUP BY dbo.TJPriceWork.[TJPrice-Code],"
    u"dbo.TJPriceWork.[TJPrice-Code2]";

inline constexpr QStringView kJPriceStandard =
    u"SELECT dbo.TJPrice.[TJPrice-Code],dbo.TJPrice.[TJPrice-Code2],dbo.TJPrice.[TJPrice-Code3],CAST(1 AS "
    u"INT) AS SOURCE,dbo.TJPrice.[TJPrice-TenkenS],dbo.TJPrice.[TJPrice-IppanS],"
    u"dbo.TJPrice.[TJPrice-TenkenP], dbo.TJPrice.[TJPrice-IppanP],CAST(0 AS INT) AS NO2COUNT, CAST(0 AS "
    u"INT) AS NO3COUNT FROM dbo.TJPrice WHERE dbo.TJPrice.[TJPrice-DlDate] = 0 AND "
    u"dbo.TJPrice.[TJPrice-Class] IN (SELECT TOP (1) TJPrice2.[TJPrice-Class] FROM dbo.TJPrice AS "
    u"TJPrice2 WHERE (TJPrice.[TJPrice-Code]=TJPrice2.[TJPrice-Code]) AND "
    u"(TJPrice.[TJPrice-Code2]=TJPrice2.[TJPrice-Code2]) AND "
    u"(TJPrice.[TJPrice-Code3]=TJPrice2.[TJPrice-Code3]) AND (TJPrice2.[TJPrice-Class]=0 OR "
    u"TJPrice2.[TJPrice-Class]={TVehi-RyokinCL}) AND (TJPrice2.[TJPrice-DlDate]=0) ORDER BY "
    u"TJPrice2.[TJPrice-Code],TJPrice2.[TJPrice-Code2],TJPrice2.[TJPrice-Code3],TJPrice2.[TJPrice-Class] "
    u"DESC) ";

inline constexpr QStringView kJPriceLease =
    u"UNION ALL SELECT dbo.LSJPrice.[LSJPrice-Code],dbo.LSJPrice.[LSJPrice-Code2],"
    u"dbo.LSJPrice.[LSJPrice-Code3],CAST(777 AS INT) AS SOURCE,dbo.LSJPrice.[LSJPrice-TenkenS],"
    u"dbo.LSJPrice.[LSJPrice-IppanS],dbo.LSJPrice.[LSJPrice-TenkenP],dbo.LSJPrice.[LSJPrice-IppanP],"
    u"CAST(0 AS INT) AS NO2COUNT, CAST(0 AS INT) AS NO3COUNT FROM dbo.LSJPrice WHERE "
    u"dbo.LSJPrice.[LSJPrice-Company]={TUser-No} AND dbo.LSJPrice.[LSJPrice-DlDate] = 0 AND "
    u"dbo.LSJPrice.[LSJPrice-Class] IN (SELECT TOP (1) LSJPrice2.[LSJPrice-Class] FROM dbo.LSJPrice AS "
    u"LSJPrice2 WHERE (dbo.LSJPrice.[LSJPrice-Code]=LSJPrice2.[LSJPrice-Code]) AND "
    u"(dbo.LSJPrice.[LSJPrice-Code2]=LSJPrice2.[LSJPrice-Code2]) AND "
    u"(dbo.LSJPrice.[LSJPrice-Code3]=LSJPrice2.[LSJPrice-Code3]) AND (LSJPrice2.[LSJPrice-Class]=0 OR "
    u"LSJPrice2.[LSJPrice-Class]={LSInf-Class}) AND (LSJPrice2.[LSJPrice-DlDate]=0) AND "
    u"(LSJPrice2.[LSJPrice-Company]={TUser-No}) ORDER BY LSJPrice2.[LSJPrice-Code],"
    u"LSJPrice2.[LSJPrice-Code2],LSJPrice2.[LSJPrice-Code3],LSJPrice2.[LSJPrice-Class] DESC) ";

inline constexpr QStringView kJPriceWork =
    u"UNION ALL SELECT dbo.TJPriceWork.[TJPrice-Code],dbo.TJPriceWork.[TJPrice-Code2],"
    u"dbo.TJPriceWork.[TJPrice-Code3],CAST(888 AS INT) AS SOURCE,dbo.TJPriceWork.[TJPrice-TenkenS],"
    u"dbo.TJPriceWork.[TJPrice-IppanS],dbo.TJPriceWork.[TJPrice-TenkenP],dbo.TJPriceWork.[TJPrice-IppanP],"
    u"CAST(0 AS INT) AS NO2COUNT,CASE WHEN dbo.[{VJPriceNo3Count}].[TuikaCnt] Is Null THEN CAST(0 AS INT) "
    u"ELSE CASE WHEN dbo.TJPriceWork.[TJPrice-Code2] > 0 THEN CAST(dbo.[{VJPriceNo3Count}].[TuikaCnt] AS "
    u"INT) ELSE CAST(0 AS INT) END END As NO3COUNT FROM dbo.TJPriceWork LEFT OUTER JOIN "
    u"[{VJPriceNo3Count}] ON dbo.TJPriceWork.[TJPrice-Code]=dbo.[{VJPriceNo3Count}].[TJPrice-Code] WHERE "
    u"dbo.TJPriceWork.[TJPrice-BranchCD]={BCODE} AND dbo.TJPriceWork.[TJPrice-MID]='{ComputerName}' AND "
    u"dbo.TJPriceWork.[TJPrice-ID]={ID}";

inline constexpr QStringView kJNamePriceSum =
    u"SELECT dbo.TJName.[TJNM-No] AS CODE1,dbo.TJName.[TJNM-No2] AS CODE2,dbo.TJName.[TJNM-No3] AS CODE3,"
    u"dbo.TJName.[TJNM-Name] AS JNAME,dbo.TJName.[TJNM-Class] AS JCLASS,dbo.TJClsName.[TJCls-Name] AS "
    u"JCLASSNM,dbo.TJClsName.[TJCls-Sum] AS JCLASSSUM,CASE WHEN [{VJPrice}_V].[Source] Is Null THEN "
    u"CAST(0 AS INT) ELSE [{VJPrice}_V].[Source] END AS SOURCE,CASE WHEN [{VJPrice}_V].[TJPrice-TenkenS] "
    u"Is Null THEN CAST(0 AS REAL) ELSE [{VJPrice}_V].[TJPrice-TenkenS] END AS TENKENS,CASE WHEN "
    u"[{VJPrice}_V].[TJPrice-IppanS] Is Null THEN CAST(0 AS REAL) ELSE [{VJPrice}_V].[TJPrice-IppanS] END "
    u"AS IPPANS,CASE WHEN [{VJPrice}_V].[TJPrice-TenkenP] Is Null THEN CAST(0 AS INT) ELSE "
    u"[{VJPrice}_V].[TJPrice-TenkenP] END AS TENKENP,CASE WHEN [{VJPrice}_V].[TJPrice-IppanP] Is Null "
    u"THEN CAST(0 AS INT) ELSE [{VJPrice}_V].[TJPrice-IppanP] END AS IPPANP,CASE WHEN "
    u"dbo.[{VJNameNo2Count}].RecCount Is Null THEN CAST(0 AS INT) ELSE dbo.[{VJNameNo2Count}].RecCount "
    u"END AS NO2COUNT,CASE WHEN [{VJPrice}_V].NO3COUNT Is Null THEN CAST(0 AS INT) ELSE "
    u"[{VJPrice}_V].NO3COUNT END As NO3COUNT FROM dbo.TJName LEFT OUTER JOIN [{VJNameNo2Count}] ON "
    u"TJName.[TJNM-No]=[{VJNameNo2Count}].CODE1 LEFT OUTER JOIN dbo.TJClsName ON "
    u"dbo.TJName.[TJNM-Class]=dbo.TJClsName.[TJCls-Code] LEFT OUTER JOIN (SELECT ROW_NUMBER() "
    u"OVER(PARTITION BY [TJPrice-Code] ORDER BY [SOURCE] DESC,[TJPrice-Code2]) AS RowNo,[TJPrice-Code],"
    u"[TJPrice-Code2],[TJPrice-Code3],SOURCE,[TJPrice-TenkenS],[TJPrice-IppanS],[TJPrice-TenkenP],"
    u"[TJPrice-IppanP],NO2COUNT,NO3COUNT FROM dbo.[{VJPrice}] WHERE [TJPrice-Code2]>0) AS [{VJPrice}_V] "
    u"ON dbo.TJName.[TJNM-No]=[{VJPrice}_V].[TJPrice-Code] AND "
    u"dbo.TJName.[TJNM-No2]=[{VJPrice}_V].[TJPrice-Code2] AND "
    u"dbo.TJName.[TJNM-No3]=[{VJPrice}_V].[TJPrice-Code3] AND [{VJPrice}_V].RowNo=1 WHERE "
    u"((dbo.TJName.[TJNM-DlDate] = 0 AND (dbo.TJName.[TJNM-No2] > 0 AND dbo.TJName.[TJNM-No2] < 10000)) "
    u"OR (dbo.TJName.[TJNM-DlDate] = 0 AND dbo.TJName.[TJNM-No2] >= 10000 AND "
    u"([{VJPrice}_V].[TJPrice-TenkenS] <> 0 OR [{VJPrice}_V].[TJPrice-IppanS] <> 0))) AND "
    u"dbo.TJName.[TJNM-No2] IN (SELECT TOP 1 TJName2.[TJNM-No2] FROM dbo.TJName AS TJName2 WHERE "
    u"TJName2.[TJNM-No]=dbo.TJName.[TJNM-No] AND TJName2.[TJNM-No2] > 0 AND TJName2.[TJNM-DlDate]=0 ORDER "
    u"BY TJName2.[TJNM-No],TJName2.[TJNM-No2])";

inline constexpr QStringView kJNamePriceDet =
    u"SELECT dbo.TJName.[TJNM-No] AS CODE1,dbo.TJName.[TJNM-No2] AS CODE2,dbo.TJName.[TJNM-No3] AS CODE3,"
    u"dbo.TJName.[TJNM-Name] AS JNAME,dbo.TJName.[TJNM-Class] AS JCLASS,dbo.TJClsName.[TJCls-Name] AS "
    u"JCLASSNM,dbo.TJClsName.[TJCls-Sum] AS JCLASSSUM,CASE WHEN dbo.[{VJPrice}].[Source] Is Null THEN "
    u"CAST(0 AS INT) ELSE dbo.[{VJPrice}].[Source] END AS SOURCE,CASE WHEN "
    u"dbo.[{VJPrice}].[TJPrice-TenkenS] Is Null THEN CAST(0 AS REAL) ELSE "
    u"dbo.[{VJPrice}].[TJPrice-TenkenS] END AS TENKENS,CASE WHEN dbo.[{VJPrice}].[TJPrice-IppanS] Is Null "
    u"THEN CAST(0 AS REAL) ELSE dbo.[{VJPrice}].[TJPrice-IppanS] END AS IPPANS,CASE WHEN "
    u"dbo.[{VJPrice}].[TJPrice-TenkenP] Is Null THEN CAST(0 AS INT) ELSE "
    u"dbo.[{VJPrice}].[TJPrice-TenkenP] END AS TENKENP,CASE WHEN dbo.[{VJPrice}].[TJPrice-IppanP] Is Null "
    u"THEN CAST(0 AS INT) ELSE dbo.[{VJPrice}].[TJPrice-IppanP] END AS IPPANP,CASE WHEN "
    u"dbo.[{VJPrice}].NO3COUNT Is Null THEN CAST(0 AS INT) ELSE dbo.[{VJPrice}].NO3COUNT END As NO3COUNT "
    u"FROM dbo.TJName LEFT OUTER JOIN dbo.TJClsName ON dbo.TJName.[TJNM-Class]=dbo.TJClsName.[TJCls-Code] "
    u"LEFT OUTER JOIN dbo.[{VJPrice}] ON dbo.TJName.[TJNM-No]=dbo.[{VJPrice}].[TJPrice-Code] AND "
    u"dbo.TJName.[TJNM-No2]=dbo.[{VJPrice}].[TJPrice-Code2] AND "
    u"dbo.TJName.[TJNM-No3]=dbo.[{VJPrice}].[TJPrice-Code3] WHERE ((dbo.TJName.[TJNM-DlDate]=0 AND "
    u"(dbo.TJName.[TJNM-No2] > 0 AND dbo.TJName.[TJNM-No2] < 10000)) OR (dbo.TJName.[TJNM-DlDate]=0 AND "
    u"dbo.TJName.[TJNM-No2] >= 10000 AND (dbo.[{VJPrice}].[TJPrice-TenkenS] <> 0 OR "
    u"dbo.[{VJPrice}].[TJPrice-IppanS] <> 0))) OR (dbo.TJName.[TJNM-DlDate]=0 AND dbo.TJName.[TJNM-No2]=0 "
    u"AND dbo.TJName.[TJNM-No3] > 0 AND (dbo.[{VJPrice}].[TJPrice-TenkenS] <> 0 OR "
    u"dbo.[{VJPrice}].[TJPrice-IppanS] <> 0))";

inline constexpr QStringView kJNameNo2Count =
    u"SELECT CODE1,COUNT(*) AS RecCount FROM dbo.[{VJNamePriceDet}] WHERE CODE1 > 0 AND CODE2 > 0 GROUP "
    u"BY CODE1";

inline constexpr QStringView kSetLabourOwn =
    u"SELECT dbo.TJFixJob.[TJFix-Code] AS SETCODE,dbo.TJFixJob.[TJFix-Num] AS GYOUNO,"
    u"dbo.TJFixJob.[TJFix-JP] AS KUBUN,dbo.TJFixJob.[TJFix-JPCode] AS CODE1,dbo.TJFixJob.[TJFix-JPCode2] "
    u"AS CODE2,dbo.TJFixJob.[TJFix-JPCode3] AS CODE3,dbo.TJFixJob.[TJFix-JPName] AS JPNAME,"
    u"dbo.TJFixJob.[TJFix-Class] AS JPCLASS,dbo.TJClsName.[TJCls-Name] AS JPCLASSNM,"
    u"dbo.TJClsName.[TJCls-Sum] AS JPCLASSSUM,CAST(0 AS INT) AS SOURCE,dbo.TJFixJob.[TJFix-Sng1] AS "
    u"TENKENS,dbo.TJFixJob.[TJFix-Sng2] AS IPPANS,dbo.TJFixJob.[TJFix-Lng1] AS KINGAKU1,"
    u"dbo.TJFixJob.[TJFix-Lng2] AS KINGAKU2,CAST(1 AS INT) AS NO2COUNT, CAST(0 AS INT) AS NO3COUNT FROM "
    u"dbo.TJFixJob LEFT OUTER JOIN dbo.TJClsName ON dbo.TJFixJob.[TJFix-Class]=dbo.TJClsName.[TJCls-Code] "
    u"WHERE dbo.TJFixJob.[TJFix-Code] > 0 AND dbo.TJFixJob.[TJFix-JP]=1 AND dbo.TJFixJob.[TJFix-JPCode]=0 ";

inline constexpr QStringView kSetPartsOwn =
    u"UNION ALL SELECT dbo.TJFixJob.[TJFix-Code],dbo.TJFixJob.[TJFix-Num],dbo.TJFixJob.[TJFix-JP],"
    u"dbo.TJFixJob.[TJFix-JPCode],dbo.TJFixJob.[TJFix-JPCode2],dbo.TJFixJob.[TJFix-JPCode3],"
    u"dbo.TJFixJob.[TJFix-JPName],dbo.TJFixJob.[TJFix-Class],dbo.TPClsName.[TPCls-Name],"
    u"dbo.TPClsName.[TPCls-Sum],CAST(0 AS INT) AS SOURCE,dbo.TJFixJob.[TJFix-Sng1],"
    u"dbo.TJFixJob.[TJFix-Sng2],dbo.TJFixJob.[TJFix-Lng1],dbo.TJFixJob.[TJFix-Lng2],CAST(1 AS INT) AS "
    u"NO2COUNT,CAST(0 AS INT) AS NO3COUNT FROM dbo.TJFixJob LEFT OUTER JOIN dbo.TPClsName ON "
    u"dbo.TJFixJob.[TJFix-Class]=dbo.TPClsName.[TPCls-Code] WHERE dbo.TJFixJob.[TJFix-Code] > 0 AND "
    u"dbo.TJFixJob.[TJFix-JP]=2 AND dbo.TJFixJob.[TJFix-JPCode]=0 ";

inline constexpr QStringView kSetLabourCoded =
    u"UNION ALL SELECT dbo.TJFixJob.[TJFix-Code],dbo.TJFixJob.[TJFix-Num],dbo.TJFixJob.[TJFix-JP],"
    u"dbo.TJFixJob.[TJFix-JPCode],dbo.[{VJNamePriceSum}].CODE2,dbo.[{VJNamePriceSum}].CODE3,"
    u"dbo.[{VJNamePriceSum}].JNAME,dbo.[{VJNamePriceSum}].JCLASS,dbo.[{VJNamePriceSum}].JCLASSNM,"
    u"dbo.[{VJNamePriceSum}].JCLASSSUM,dbo.[{VJNamePriceSum}].SOURCE,dbo.[{VJNamePriceSum}].TENKENS,"
    u"dbo.[{VJNamePriceSum}].IPPANS,dbo.[{VJNamePriceSum}].TENKENP,dbo.[{VJNamePriceSum}].IPPANP,"
    u"dbo.[{VJNamePriceSum}].NO2COUNT,dbo.[{VJNamePriceSum}].NO3COUNT FROM dbo.TJFixJob LEFT OUTER JOIN "
    u"dbo.[{VJNamePriceSum}] ON dbo.TJFixJob.[TJFix-JPCode]=dbo.[{VJNamePriceSum}].CODE1 WHERE "
    u"dbo.TJFixJob.[TJFix-Code] > 0 AND dbo.TJFixJob.[TJFix-JP]=1 AND dbo.TJFixJob.[TJFix-JPCode] > 0 ";

inline constexpr QStringView kSetPartsCoded =
    u"UNION ALL SELECT dbo.TJFixJob.[TJFix-Code],dbo.TJFixJob.[TJFix-Num],dbo.TJFixJob.[TJFix-JP],"
    u"dbo.TJFixJob.[TJFix-JPCode],dbo.[{VPNamePriceSum}].CODE2,dbo.[{VPNamePriceSum}].CODE3,"
    u"dbo.[{VPNamePriceSum}].PNAME,dbo.[{VPNamePriceSum}].PCLASS,dbo.[{VPNamePriceSum}].PCLASSNM,"
    u"dbo.[{VPNamePriceSum}].PCLASSSUM,dbo.[{VPNamePriceSum}].SOURCE,CAST(0 AS REAL) AS TENKENS,CAST(0 AS "
    u"REAL) AS IPPANS,dbo.[{VPNamePriceSum}].GENKA,dbo.[{VPNamePriceSum}].TANKA,"
    u"dbo.[{VPNamePriceSum}].NO2COUNT,CAST(0 AS INT) as NO3COUNT FROM dbo.TJFixJob LEFT OUTER JOIN "
    u"dbo.[{VPNamePriceSum}] ON dbo.TJFixJob.[TJFix-JPCode]=dbo.[{VPNamePriceSum}].CODE1 WHERE "
    u"dbo.TJFixJob.[TJFix-Code] > 0 AND dbo.TJFixJob.[TJFix-JP]=2 AND dbo.TJFixJob.[TJFix-JPCode] > 0";

inline constexpr QStringView kPPriceStandard =
    u"SELECT dbo.TPPrice.[TPPrice-Code],dbo.TPPrice.[TPPrice-Code2],dbo.TPPrice.[TPPrice-Code3],CAST(1 AS "
    u"INT) AS SOURCE,dbo.TPPrice.[TPPrice-Dummy1],dbo.TPPrice.[TPPrice-Dummy2],"
    u"dbo.TPPrice.[TPPrice-Genka],dbo.TPPrice.[TPPrice-Tanka],CAST('' AS Varchar) AS PNAME,CAST('' AS "
    u"Varchar) AS MEMO FROM dbo.TPPrice WHERE dbo.TPPrice.[TPPrice-DlDate] = 0 AND "
    u"dbo.TPPrice.[TPPrice-Class] IN (SELECT TOP (1) TPPrice2.[TPPrice-Class] FROM dbo.TPPrice AS "
    u"TPPrice2 WHERE (dbo.TPPrice.[TPPrice-Code]=TPPrice2.[TPPrice-Code]) AND "
    u"(dbo.TPPrice.[TPPrice-Code2]=TPPrice2.[TPPrice-Code2]) AND "
    u"(dbo.TPPrice.[TPPrice-Code3]=TPPrice2.[TPPrice-Code3]) AND (TPPrice2.[TPPrice-Class]=0 OR "
    u"TPPrice2.[TPPrice-Class]={TVehi-RyokinCL}) AND (TPPrice2.[TPPrice-DlDate]=0) ORDER BY "
    u"TPPrice2.[TPPrice-Code],TPPrice2.[TPPrice-Code2],TPPrice2.[TPPrice-Code3],TPPrice2.[TPPrice-Class] "
    u"DESC) ";

inline constexpr QStringView kPPriceLease =
    u"UNION ALL SELECT dbo.LSPPrice.[LSPPrice-Code],dbo.LSPPrice.[LSPPrice-Code2],"
    u"dbo.LSPPrice.[LSPPrice-Code3],CAST(777 AS INT) AS SOURCE,dbo.LSPPrice.[LSPPrice-Dummy1],"
    u"dbo.LSPPrice.[LSPPrice-Dummy2],dbo.LSPPrice.[LSPPrice-Genka],dbo.LSPPrice.[LSPPrice-Tanka],CAST('' "
    u"AS Varchar) AS PNAME, CAST('' AS Varchar) AS MEMO FROM dbo.LSPPrice WHERE "
    u"dbo.LSPPrice.[LSPPrice-Company]={TUser-No} AND dbo.LSPPrice.[LSPPrice-DlDate] = 0 AND "
    u"dbo.LSPPrice.[LSPPrice-Class] IN (SELECT TOP (1) LSPPrice2.[LSPPrice-Class] FROM dbo.LSPPrice AS "
    u"LSPPrice2 WHERE (dbo.LSPPrice.[LSPPrice-Code]=LSPPrice2.[LSPPrice-Code]) AND "
    u"(dbo.LSPPrice.[LSPPrice-Code2]=LSPPrice2.[LSPPrice-Code2]) AND "
    u"(dbo.LSPPrice.[LSPPrice-Code3]=LSPPrice2.[LSPPrice-Code3]) AND (LSPPrice2.[LSPPrice-Class]=0 OR "
    u"LSPPrice2.[LSPPrice-Class]={LSInf-Class}) AND (LSPPrice2.[LSPPrice-DlDate]=0) AND "
    u"(LSPPrice2.[LSPPrice-Company]={TUser-No}) ORDER BY LSPPrice2.[LSPPrice-Code],"
    u"LSPPrice2.[LSPPrice-Code2],LSPPrice2.[LSPPrice-Code3],LSPPrice2.[LSPPrice-Class] DESC) ";

inline constexpr QStringView kPPriceWork =
    u"UNION ALL SELECT dbo.TPPriceWork.[TPWork-No],CAST(1 AS INT) AS [TPWork-No2],"
    u"dbo.TPPriceWork.[TPWork-No3],CAST(888 AS INT) AS SOURCE,dbo.TPPriceWork.[TPWork-Dummy1],"
    u"dbo.TPPriceWork.[TPWork-Dummy2],dbo.TPPriceWork.[TPWork-Genka],dbo.TPPriceWork.[TPWork-Tanka],"
    u"dbo.TPPriceWork.[TPWork-Name],dbo.TPPriceWork.[TPWork-Hinmei] FROM dbo.TPPriceWork WHERE "
    u"dbo.TPPriceWork.[TPWork-BranchCD]={BCODE} AND dbo.TPPriceWork.[TPWork-MID]='{ComputerName}' AND "
    u"dbo.TPPriceWork.[TPWork-ID]={ID}";

inline constexpr QStringView kPNamePriceDet =
    u"SELECT dbo.TPName.[TPNM-No] AS CODE1,dbo.TPName.[TPNM-No2] AS CODE2,CASE WHEN "
    u"dbo.[{VPPrice}].[Source] Is Null THEN CAST(0 AS INT) ELSE dbo.[{VPPrice}].[Source] END AS CODE3,"
    u"dbo.TPName.[TPNM-Alias] AS PNAME,dbo.TPName.[TPNM-Class] AS PCLASS,dbo.TPClsName.[TPCls-Name] AS "
    u"PCLASSNM,dbo.TPClsName.[TPCls-Sum] AS PCLASSSUM,CASE WHEN dbo.[{VPPrice}].[Source] Is Null THEN "
    u"CAST(0 AS INT) ELSE dbo.[{VPPrice}].[Source] END AS SOURCE,CASE WHEN "
    u"dbo.[{VPPrice}].[TPPrice-Genka] Is Null THEN CAST(0 AS INT) ELSE dbo.[{VPPrice}].[TPPrice-Genka] "
    u"END AS GENKA,CASE WHEN dbo.[{VPPrice}].[TPPrice-Tanka] Is Null THEN CAST(0 AS INT) ELSE "
    u"dbo.[{VPPrice}].[TPPrice-Tanka] END AS TANKA,CASE WHEN dbo.[{VPPrice}].PNAME Is Null THEN CAST('' "
    u"AS VARCHAR) ELSE dbo.[{VPPrice}].PNAME END AS PNAME2,CASE WHEN dbo.[{VPPrice}].Memo Is Null THEN "
    u"CAST('' AS VARCHAR) ELSE dbo.[{VPPrice}].Memo END As BIKO FROM dbo.TPName LEFT OUTER JOIN "
    u"dbo.TPClsName ON dbo.TPName.[TPNM-Class]=dbo.TPClsName.[TPCls-Code] LEFT OUTER JOIN dbo.[{VPPrice}] "
    u"ON dbo.TPName.[TPNM-No]=dbo.[{VPPrice}].[TPPrice-Code] AND "
    u"dbo.TPName.[TPNM-No2]=dbo.[{VPPrice}].[TPPrice-Code2] AND "
    u"dbo.TPName.[TPNM-No3]=dbo.[{VPPrice}].[TPPrice-Code3] WHERE dbo.TPName.[TPNM-DlDate]=0 AND "
    u"dbo.TPName.[TPNM-No2] > 0 ";

inline constexpr QStringView kPNameNo2Count =
    u"SELECT CODE1,COUNT(*) AS RecCount FROM dbo.[{VPNamePriceDet}] WHERE CODE1 > 0 AND CODE2 > 0 GROUP "
    u"BY CODE1";

inline constexpr QStringView kPNamePriceSum =
    u"SELECT [TPNM-No] AS [CODE1],[TPNM-No2] As [CODE2],CASE WHEN [SOURCE] IS NULL THEN CAST(0 AS INT) "
    u"ELSE [Source] END AS [CODE3],[TPNM-Alias] AS PNAME,[TPNM-Class] AS [PCLASS],"
    u"dbo.TPClsName.[TPCls-Name] AS PCLASSNM, dbo.TPClsName.[TPCls-Sum] AS PCLASSSUM,CASE WHEN [SOURCE] "
    u"IS NULL THEN CAST(0 AS INT) ELSE [Source] END AS [SOURCE],CASE WHEN [TPPrice-Genka] IS NULL THEN "
    u"CAST(0 AS INT) ELSE [TPPrice-Genka] END AS [GENKA],CASE WHEN [TPPrice-Tanka] IS NULL THEN CAST(0 AS "
    u"INT) ELSE [TPPrice-Tanka] END AS [TANKA],CASE WHEN [PNAME] IS NULL THEN CAST('' AS VARCHAR) ELSE "
    u"[PNAME] END AS PNAME2,CASE WHEN [MEMO] IS NULL THEN CAST('' AS VARCHAR) ELSE [Memo] END AS [BIKO],"
    u"CASE WHEN dbo.[{VPNameNo2Count}].RecCount IS NULL THEN CAST(1 AS INT) ELSE "
    u"dbo.[{VPNameNo2Count}].RecCount END As NO2COUNT FROM (SELECT ROW_NUMBER() OVER(PARTITION BY "
    u"[TPNM-No] ORDER BY [TPPrice-Tanka] DESC)AS RowNo,[TPNM-No],[TPNM-No2],[TPNM-No3],SOURCE,[TPNM-Name],"
    u"[TPNM-Alias],[TPNM-Class],[TPPrice-Genka],[TPPrice-Tanka],[PNAME],[Memo] FROM TPName LEFT JOIN "
    u"[{VPPrice}] ON [{VPPrice}].[TPPrice-Code]=[TPNM-No] AND [{VPPrice}].[TPPrice-Code2] = [TPNM-No2] "
    u"WHERE [TPNM-DlDate]=0) AS PNameSum LEFT OUTER JOIN dbo.TPClsName ON [TPNM-Class] = "
    u"dbo.TPClsName.[TPCls-Code] LEFT OUTER JOIN [{VPNameNo2Count}] ON [TPNM-No]=[{VPNameNo2Count}].CODE1 "
    u"WHERE RowNo = 1";

// The text with each {name} replaced by its value; the values are inserted as given.
QString fillViewText(QStringView text, const QHash<QString, QString>& values);

// The workstation's name of a price view: the base name, "_", BCODE, "_", ComputerName, "_", ID.
QString viewName(QStringView baseName);

// The values every view text of the workstation takes: {BCODE}, {ID}, {ComputerName} (apostrophes
// doubled) and the ten view names ({VJPrice} ...; closing brackets doubled).
QHash<QString, QString> workstationValues();

// A number read from a reference file or a record, as it goes into a statement: decimal, with a
// point before any fraction. Null raises "invalid use of Null", anything not a number "type
// mismatch", so no text can change what the statement does.
QString numberText(const gv::Value& value);
// The same number as a statement parameter: the integer or the double its text reads as, so a
// row written with parameters holds what the text would have written. A number without a
// finite value raises "overflow".
gv::Value numberValue(const gv::Value& value);
// A class or rate value of a record as it goes into a view text: as numberText, but Null and
// the empty value are 0.
QString classText(const gv::Value& value);

// A field of the current vehicle (or billing-customer) record; "object not set" without one.
gv::Value vehicleValue(QStringView name);
gv::Value billingValue(QStringView name);

// The workstation's values with the vehicle's rate class ({TVehi-RyokinCL}) and, when the lease
// prices apply (option 8 on, vehicle and billing customer both of the lease type), the billing
// customer's number ({TUser-No}) and the class of the vehicle's newest lease contract
// ({LSInf-Class}). `withLease` tells whether they apply.
QHash<QString, QString> priceValues(gv::suite::SysOption& options, gv::suite::DbAccess& dbAccess,
                                    gv::db::Connection& connection, bool& withLease);

struct ViewText {
    QStringView base;
    QString text;
};

// The labour price views in the order they are made: the name count first as a one-row
// stand-in (the name summary reads it before the detail view it counts exists), last with its
// real text. VJPrice takes the lease prices when they apply and the work rows with option 6.
QList<ViewText> labourViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection);
// The parts price views VPPrice (lease prices when they apply, work rows with option 7),
// VPNamePriceDet, VPNameNo2Count and VPNamePriceSum, in that order.
QList<ViewText> partsViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection);
// The set-job view VSetNamePrice (it reads VJNamePriceSum and VPNamePriceSum).
ViewText setJobView();

// Makes the views in order under the workstation's names; False at the first that cannot be
// made (the later ones are not tried).
bool createViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection, const QList<ViewText>& views);

}  // namespace garavio::vehicle::price_views
