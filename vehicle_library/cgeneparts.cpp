/*
 * Turns the enciphered genuine-parts prices for the current vehicle into TPPriceWork rows.
 * SetGeneParts drives the work: it opens the four files while index_ is still null, has
 * ReadPartsIndex collect the index rows that fit the vehicle's type, class and first registration,
 * queries one price file for their code pairs, drops price rows whose flags miss those index rows,
 * and inserts the rest in one transaction. The connection must be set before that insert.
 * ReadPartsIndex also puts the key into cipher_, and the price query and the deciphering after it
 * depend on that.
 */
#include "vehicle_library/cgeneparts.h"

#include <QHash>

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/price_view_texts.h"
#include "vehicle_library/reference_file.h"

namespace garavio::vehicle {

namespace {

// Positions in the environment class's key-character table of the connect text's tail (14) and
// of the cipher key (27).
constexpr std::int16_t kPartsConnectTailChars[] = {70, 64, 81, 64, 85, 72, 78, 79, 64, 81, 83, 82, 15, 19};
constexpr std::int16_t kPartsCipherKeyChars[] = {38, 64, 81, 64, 85, 72, 78, 37, 78, 84, 81, 47, 64, 81,
                                                 83, 82, 42, 68, 88, 12, 17, 15, 16, 24, 12, 15, 16};

// Block k carries the flags of applicability numbers 80k+1 to 80k+80: block 0 has 1 to 80, block 1
// has 81 to 160.
constexpr int kFlagsPerBlock = 80;
// Must stay absent from the table in priceFileOf: SetGeneParts relies on getting -1 for it to stop
// without running a price query.
const QString kNoGroup = QStringLiteral("0000");

// The price file (0, 1, 2 for PriceSysP01 to P03) of a group code; -1 for one no file holds.
int priceFileOf(const QString& group) {
    // Codes are matched as four-character text, so "1" or an empty code finds nothing and gives
    // -1.
    static const QHash<QString, int> files = {
        {QStringLiteral("0001"), 0}, {QStringLiteral("0003"), 0}, {QStringLiteral("0004"), 0},
        {QStringLiteral("0005"), 0}, {QStringLiteral("0018"), 0}, {QStringLiteral("0006"), 1},
        {QStringLiteral("0009"), 2}, {QStringLiteral("0011"), 2}, {QStringLiteral("0012"), 2},
        {QStringLiteral("0015"), 2}, {QStringLiteral("0016"), 2}};
    return files.value(group, -1);
}

// Called inside the try blocks of ReadPartsIndex and SetGeneParts, so an error raised by the
// conversion ends there in a message and False.
std::int32_t wholeNumber(const QString& text) {
    return gv::vb::clng(gv::Value(text));
}

// A Null or unset field counts as 0, which the callers read as not known: no type or class number
// for the query, no year or month for the date check.
double recordNumber(QStringView field) {
    const gv::Value value = price_views::vehicleValue(field);
    return gv::vb::isNull(value) || !value.isValid() ? 0 : gv::vb::cdbl(value);
}

// Whether the vehicle's first registration lies in an index row's range: by month when the
// month is known, by whole years otherwise; a vehicle without a year takes every row.
bool registrationAdmits(const PartsIndexRow& row, double year, double month) {
    if (year <= 0) {
        return true;
    }
    if (month > 0) {
        // Year 2019 and month 3 give 201903, directly comparable with the yyyymm limits. A row
        // valid from 201904 to 202103 rejects it, while month 4 is admitted because both ends are
        // inclusive.
        const double yearMonth = year * 100 + month;
        return row.earliest <= yearMonth && yearMonth <= row.latest;
    }
    // Integer division drops the months: 201904 to 202103 becomes 2019 to 2021, so year 2019 is
    // admitted.
    return row.earliest / 100 <= year && year <= row.latest / 100;
}

// The date range does not count: rows with equal codes and applicability but different ranges are
// one row, since nothing after the date check uses the range.
bool sameIndexRow(const PartsIndexRow& a, const PartsIndexRow& b) {
    return a.group == b.group && a.sub == b.sub && a.applicability == b.applicability;
}

bool contains(const QList<PartsIndexRow>& rows, const PartsIndexRow& row) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const PartsIndexRow& r) { return sameIndexRow(r, row); });
}

// Whether a price row of block k with these flags applies to one of the index rows.
bool applies(const QList<PartsIndexRow>& index, std::int32_t block, const QString& flags) {
    for (const PartsIndexRow& row : index) {
        // The 1-based place of the row's number inside this block. Applicability 165 in block 2
        // gives 165 - 160 = 5, so flags.at(4) decides; in block 1 it gives 85 and is passed over.
        // The test against flags.size() keeps a flag text shorter than 80 from being read past its
        // end.
        const qint64 position = qint64(row.applicability) - qint64(kFlagsPerBlock) * block;
        if (position >= 1 && position <= kFlagsPerBlock && position <= flags.size() &&
            flags.at(position - 1) == u'1') {
            return true;
        }
    }
    return false;
}

}  // namespace

CGeneParts::CGeneParts() : sysHelper_(shareSysHelper()) {
    sysHelper_->setSystemIdentity(context().systemIdentity);
}

CGeneParts::~CGeneParts() {
    ClosePriceDbs();
}

// The pointer is borrowed, not owned: the connection has to outlive the calls to SetGeneParts and
// CreatePartsPriceView that use it.
void CGeneParts::setAdoConn(gv::db::Connection* connection) {
    if (connection != nullptr) {
        connection_ = connection;
    }
}

void CGeneParts::setCCDB(gv::suite::DbAccess* dbAccess) {
    if (dbAccess != nullptr) {
        dbAccess_ = dbAccess;
    }
}

void CGeneParts::showMessage(const QString& text) const {
    showLibraryMessage(QStringLiteral("純正部品 - "), text);
}

// Gives the text without surrounding apostrophes, which the callers write into the query. The
// result depends on the key cipher_ holds at the time, so ReadPartsIndex must have set it first.
QString CGeneParts::literal(const QString& plain, int mode1, int mode2) {
    return gv::suite::SysHelper::QuoteSql(cipher_.Encipher(plain, mode1, mode2));
}

bool CGeneParts::OpenPriceDbs(const gv::Value& vntMode) {
    const QString connect = priceFileConnect(*sysHelper_, gv::vb::cstr(vntMode), kPartsConnectTailChars);
    // The place in this array is the file's number. index_ comes first, so it is non-null as soon
    // as PriceSysP00 is open, even when a later file fails.
    std::unique_ptr<gv::localdb::Database>* handles[] = {&index_, &prices_[0], &prices_[1], &prices_[2]};
    for (int number = 0; number < 4; ++number) {
        const QString digits = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        try {
            *handles[number] = gv::localdb::Database::OpenDatabase(
                gv::localdb::filePath(QStringLiteral("PriceSysP") + digits + QStringLiteral(".fdb")), false,
                false, connect);
        } catch (...) {
            showMessage(QStringLiteral("純正部品単価データベース(") + digits +
                        QStringLiteral(")への接続が失敗しました。\r\n\r\n") +
                        errorLines(describeError(std::current_exception())));
            return false;
        }
    }
    return true;
}

// Resetting the handles makes a second call harmless and lets the next SetGeneParts open the files
// again, because that method tests index_ for null. A handle is reset even when its Close raised
// an error.
bool CGeneParts::ClosePriceDbs() {
    for (auto* handle : {&index_, &prices_[0], &prices_[1], &prices_[2]}) {
        if (*handle != nullptr) {
            try {
                (*handle)->Close();
            } catch (...) {
                // Read-only files: closing them cannot lose anything.
            }
            handle->reset();
        }
    }
    return true;
}

bool CGeneParts::ReadPartsIndex(long& count, QList<PartsIndexRow>& rows, QString& group) {
    cipher_.SetKey(gv::suite::joinKeyChars(*sysHelper_, kPartsCipherKeyChars));
    const double typeNo = recordNumber(u"TVehi-Ruibetu1");
    const double classNo = recordNumber(u"TVehi-Ruibetu2");
    // The index is searched by enciphered text, so the number must have exactly the stored width
    // before it is enciphered: type 1234 becomes "01234" and class 12 becomes "0012". An unknown
    // number is searched as the enciphered empty text.
    const QString typeLiteral = literal(
        typeNo > 0 ? QStringLiteral("%1").arg(qint64(typeNo), 5, 10, QLatin1Char('0')) : QString(), 0, 1);
    const QString classLiteral = literal(
        classNo > 0 ? QStringLiteral("%1").arg(qint64(classNo), 4, 10, QLatin1Char('0')) : QString(), 0, 1);
    const double year = recordNumber(u"TVehi-ShodoNen");
    const double month = recordNumber(u"TVehi-ShodoTuki");

    // Ends inside an open apostrophe; the class condition or the ORDER BY text appended below
    // closes it.
    const QString head =
        QStringLiteral(
            "SELECT Table02.[Field01], Table02.[Field02], Table02.[Field19], Table02.[Field20], "
            "Table02.[Field21] FROM Table02 WHERE Table02.[Field08]='") +
        typeLiteral;
    const QString order = QStringLiteral("' ORDER BY Table02.[Field01], Table02.[Field02]");
    std::unique_ptr<gv::localdb::Recordset> rs;
    // The second pass, by type alone, runs only when the first found no row. Leaving the loop
    // early keeps rs on its first row for the reading below.
    for (const bool withClass : {true, false}) {
        count = 0;
        rows.clear();
        try {
            rs = index_->OpenRecordset(withClass ? head + QStringLiteral("'  AND Table02.[Field09]='") +
                                                       classLiteral + order
                                                 : head + order);
        } catch (...) {
            showMessage(errorBoxText(QStringLiteral("純正部品単価インデックスの読取に失敗しました。"),
                                     describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
            return false;
        }
        if (!rs->eof()) {
            break;
        }
    }
    if (rs->eof()) {
        group = kNoGroup;
        return true;
    }
    try {
        // Taken from the first row before the date check, so it can come from a row that is then
        // set aside. It picks the price file for the whole vehicle.
        group = cipher_.Decipher(gv::vb::cstr(rs->value(u"Field01")), 0, 1);
        QList<PartsIndexRow> setAside;
        for (; !rs->eof(); rs->moveNext()) {
            PartsIndexRow row;
            row.groupCipher = gv::vb::cstr(rs->value(u"Field01"));
            row.subCipher = gv::vb::cstr(rs->value(u"Field02"));
            row.group = cipher_.Decipher(row.groupCipher, 0, 1);
            row.sub = cipher_.Decipher(row.subCipher, 0, 1);
            row.latest = wholeNumber(cipher_.Decipher(gv::vb::cstr(rs->value(u"Field19")), 0, 1));
            row.earliest = wholeNumber(cipher_.Decipher(gv::vb::cstr(rs->value(u"Field20")), 0, 1));
            row.applicability = wholeNumber(cipher_.Decipher(gv::vb::cstr(rs->value(u"Field21")), 1, 1));
            // Repeats of a kept row land in setAside too. That does no harm, because the list is
            // used only when no row was kept.
            if (registrationAdmits(row, year, month) && !contains(rows, row)) {
                rows.append(row);
                ++count;
            } else {
                setAside.append(row);
            }
        }
        // A registration no row admits: every row is taken after all.
        if (rows.isEmpty()) {
            // Same rule against repeats as above, and count keeps in step with rows.size().
            for (const PartsIndexRow& row : setAside) {
                if (!contains(rows, row)) {
                    rows.append(row);
                    ++count;
                }
            }
        }
        return true;
    } catch (...) {
        const QString text = errorBoxText(
            QStringLiteral("純正部品単価インデックスの読込において予期しないエラーが発生しました。"),
            describeError(std::current_exception()));
        showMessage(text + QStringLiteral("\r\nLastError:") + QString::number(cipher_.LastErrorNumber()) +
                    QStringLiteral("\r\n") + cipher_.LastErrorText());
        return false;
    }
}

bool CGeneParts::SetGeneParts(const gv::Value& vntMode) {
    if (index_ == nullptr && !OpenPriceDbs(vntMode)) {
        return false;
    }
    long count = 0;
    QList<PartsIndexRow> index;
    QString group;
    const bool indexRead = ReadPartsIndex(count, index, group);

    // One condition per key pair, a pair repeated in a row taken once.
    QList<std::pair<QString, QString>> pairs;
    if (indexRead && count > 0) {
        for (const PartsIndexRow& row : index) {
            // Comparing with the last pair is enough for equal stored codes, since the index query
            // sorts by both of them. Rows that differ only in applicability, such as two of
            // 0006/01 and one of 0006/02, give two conditions.
            if (pairs.isEmpty() || pairs.last() != std::pair{row.group, row.sub}) {
                pairs.append({row.group, row.sub});
            }
        }
    } else {
        // After an index read that found nothing the group is "0000", so this empty pair just
        // completes a query that is not run.
        pairs.append({QString(), QString()});
    }
    QString query = QStringLiteral(
        "SELECT Table03.[Field04],Table03.[Field05],Table03.[Field06],Table03.[Field07],Table03.[Field08],"
        "Table03.[Field09],Table03.[Field10],Table03.[Field13] FROM Table03 WHERE ");
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // The codes are enciphered afresh with selectors 0, 0, which the price rows are read with;
        // the index stores them under 0, 1, so groupCipher and subCipher would not match here.
        const QString condition = QStringLiteral("Table03.[Field01] = '") + literal(pairs[i].first, 0, 0) +
                                  QStringLiteral("' AND Table03.[Field02] = '") +
                                  literal(pairs[i].second, 0, 0);
        if (i > 0) {
            query += QStringLiteral(" OR (") + condition + QStringLiteral("') ");
        } else if (count >= 2) {
            // count is the number of index rows, not of pairs. More than one pair implies count >=
            // 2, so the first condition is bracketed whenever an OR follows; a single pair from
            // two rows merely gets spare brackets.
            query += QStringLiteral("(") + condition + QStringLiteral("' ) ");
        } else {
            query += condition + QStringLiteral("' ");
        }
    }
    query +=
        QStringLiteral(" ORDER BY Table03.[Field04],Table03.[Field08],Table03.[Field13],Table03.[Field05]");

    // One file serves the query, chosen by the first row's group even if later pairs carry another
    // code.
    const int file = priceFileOf(group);
    if (file < 0) {
        return true;
    }
    std::unique_ptr<gv::localdb::Recordset> rs;
    try {
        // The handle is null when this file failed to open in an earlier call that had already set
        // index_. Raising the error here sends it through the same message as a failed query.
        if (prices_[file] == nullptr) {
            throw gv::VbError::objectNotSet();
        }
        rs = prices_[file]->OpenRecordset(query);
    } catch (...) {
        showMessage(errorBoxText(QStringLiteral("純正部品単価の作業領域開始処理に失敗しました。"),
                                 describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        return false;
    }

    const LibraryContext& c = context();
    // The columns up to the operator are the same for the whole run, so they are written once; the
    // loop appends the other values in the column order given here.
    const QString head =
        QStringLiteral(
            "INSERT INTO TPPriceWork ([TPWork-BranchCD],[TPWork-MID],[TPWork-ID],[TPWork-No],[TPWork-No2],"
            "[TPWork-No3],[TPWork-Name],[TPWork-Class],[TPWork-Source],[TPWork-Type],[TPWork-Kubun],"
            "[TPWork-Maker],[TPWork-Aishou],[TPWork-Katasiki],[TPWork-Rclass],[TPWork-Dummy1],"
            "[TPWork-Dummy2],[TPWork-Genka],[TPWork-Tanka],[TPWork-Hinmei]) VALUES (") +
        QString::number(c.branchCode) + QStringLiteral(",'") +
        gv::suite::SysHelper::QuoteSql(c.computerName) + QStringLiteral("',") +
        QString::number(c.operatorId) + QLatin1Char(',');
    try {
        QStringList statements;
        // Kept by name number rather than as one counter: the query sorts by Field04 first, so a
        // number can come back after others and must go on from where it stopped.
        QHash<std::int32_t, std::int32_t> lastRunningNo;
        QString lastNo = QStringLiteral("*"), lastText = lastNo, lastPrice = lastNo;
        for (; !rs->eof(); rs->moveNext()) {
            auto plain = [&](QStringView field) {
                return cipher_.Decipher(gv::vb::cstr(rs->value(field)), 0, 0);
            };
            const QString nameNo = plain(u"Field08");
            const QString price = plain(u"Field05");
            const std::int32_t block = wholeNumber(plain(u"Field09"));
            const QString text = plain(u"Field13");
            // Tested before the comparison with the previous row, so a row that does not apply
            // leaves the last values alone, and two equal rows on either side of it still count as
            // a repeat.
            if (!applies(index, block, plain(u"Field10"))) {
                continue;
            }
            // A row is taken when name number, text or price differs from the last one taken. For
            // one number, A/1000, A/1000, A/1200, B/1200 gives three work rows: the second is
            // skipped.
            if (nameNo != lastNo) {
                lastNo = nameNo;
                lastText = text;
                lastPrice = price;
            } else if (text != lastText) {
                lastText = text;
                lastPrice = price;
            } else if (price != lastPrice) {
                lastPrice = price;
            } else {
                continue;  // the row repeats the one taken before
            }
            const std::int32_t number = wholeNumber(nameNo);
            const auto last = lastRunningNo.constFind(number);
            // Worked out before the insert, which may invalidate the iterator.
            const std::int32_t runningNo =
                last == lastRunningNo.constEnd() ? price_views::kFirstPartsRunningNo : *last + 1;
            lastRunningNo.insert(number, runningNo);
            statements << head + price_views::numberText(nameNo) + QLatin1Char(',') +
                              QString::number(runningNo) + QStringLiteral(",0,'") +
                              gv::suite::SysHelper::QuoteSql(plain(u"Field06")) +
                              QStringLiteral("',10,888,0,0,0,0,'',0,0,0,0,") +
                              price_views::numberText(price) + QStringLiteral(",'") +
                              gv::suite::SysHelper::QuoteSql(text) + QStringLiteral("' )");
        }
        if (!statements.isEmpty()) {
            // The statements go as one batch. An exception leaves the scope before commit, so no
            // part of the batch stays.
            gv::db::ScopedTransaction transaction(*connection_);
            connection_->execute(statements.join(QStringLiteral("\r\n")));
            transaction.commit();
        }
        return true;
    } catch (...) {
        const ErrorReport error = describeError(std::current_exception());
        showMessage(
            errorBoxText(QStringLiteral("純正部品単価の作業領域作成において予期しないエラーが発生しました。"),
                         error) +
            QStringLiteral("\r\nLastError:") + QString::number(cipher_.LastErrorNumber()) +
            QStringLiteral("\r\n") + cipher_.LastErrorText());
        return false;
    }
}

// Both pointers are dereferenced, so setCCDB and setAdoConn must have been called with real
// objects.
bool CGeneParts::CreatePartsPriceView() {
    return price_views::createViews(*dbAccess_, *connection_,
                                    price_views::partsViews(*dbAccess_, *connection_));
}

}  // namespace garavio::vehicle
