// The lines of the benchmarks' large voucher: its work-group line, then work and parts lines
// in turn (two of work to one of parts), with quantities, prices, costs and a mechanic.
#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace garavio::voucher::bench {

inline void insertLines(gv::db::Connection& connection, double voucher, int lines) {
    const QString insert =
        QStringLiteral(
            "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], "
            "[TDenDet-Code], [TDenDet-Name], [TDenDet-ClassCD], [TDenDet-ClassNM], "
            "[TDenDet-SumCD], [TDenDet-Suryo], [TDenDet-Tanka], [TDenDet-Kingaku], "
            "[TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], [TDenDet-MechaNM], "
            "[TDenDet-MechaIO]) VALUES (%1, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 11, '鈴木 健', 1)")
            .arg(voucher);
    connection.execute(insert,
                       {1, 0, 2, QStringLiteral("一般整備"), QStringLiteral("一般"), 0, 0, 0, 0, 0, 0});
    for (int seq = 2; seq <= lines + 1; ++seq) {
        const bool work = seq % 3 != 0;
        connection.execute(
            insert, {seq, work ? 1 : 2, work ? 101 + seq % 4 : 5001 + seq % 4,
                     work ? QStringLiteral("エンジンオイル交換") : QStringLiteral("オイルフィルタ"),
                     work ? QStringLiteral("一般整備") : QStringLiteral("部品"), work ? 1 : 11, 1.5, 2000,
                     3000, work ? 0 : 800, work ? 0 : 1200});
    }
}

}  // namespace garavio::voucher::bench
