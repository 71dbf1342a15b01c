/*
 * Fills TPPriceWork with the current vehicle's genuine-parts prices from a three-file set: two
 * index files split by type designation number and one price file. SetGeneParts opens the files,
 * lets ReadPartsIndex turn the vehicle's type and class into whole-number keys, selects the price
 * rows by those keys, and writes them, with names replaced from TPName, in one transaction. Its
 * exits close the files again. The index and the prices use different keys on the same cipher_, so
 * the index must be read before the price key is set.
 */
#include "vehicle_library/cgenepartsr.h"

#include <iterator>

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/price_view_texts.h"

namespace garavio::vehicle {

namespace {

// Positions in the environment class's key-character table of the connect text's tail (13), the
// index key (28) and the price key (28).
constexpr std::int16_t kPartsRConnectTailChars[] = {38, 64, 81, 64, 85, 72, 78, 47, 64, 81, 83, 82, 22};
constexpr std::int16_t kIndexKeyChars[] = {38, 64, 81, 64, 85, 72, 78, 47, 64, 81, 83, 82, 40, 77,
                                           67, 68, 87, 42, 68, 88, 12, 17, 15, 16, 24, 12, 15, 16};
constexpr std::int16_t kPriceKeyChars[] = {38, 64, 81, 64, 85, 72, 78, 47, 64, 81, 83, 82, 47, 81,
                                           72, 66, 68, 42, 68, 88, 12, 17, 15, 16, 24, 12, 15, 16};

// Type designation numbers from here on are indexed in the second index file.
constexpr std::int32_t kHighIndexFrom = 8900;

// Puts the cipher's own error number and text under the message, beside what the exception
// reported.
QString withLastError(const QString& text, const gv::suite::FieldCipher& cipher) {
    return text + QStringLiteral("\r\nLastError:") + QString::number(cipher.LastErrorNumber()) +
           QStringLiteral("\r\n") + cipher.LastErrorText();
}

}  // namespace

CGenePartsR::CGenePartsR() : sysHelper_(shareSysHelper()) {
    sysHelper_->setSystemIdentity(context().systemIdentity);
}

// ClosePriceDbs swallows an error from Close, so none escapes the destructor.
CGenePartsR::~CGenePartsR() {
    ClosePriceDbs();
}

// Null leaves the earlier connection in place. The pointer is borrowed and must stay valid while
// SetGeneParts and CreatePartsPriceView run.
void CGenePartsR::setAdoConn(gv::db::Connection* connection) {
    if (connection != nullptr) {
        connection_ = connection;
    }
}

void CGenePartsR::setCCDB(gv::suite::DbAccess* dbAccess) {
    if (dbAccess != nullptr) {
        dbAccess_ = dbAccess;
    }
}

void CGenePartsR::showMessage(const QString& text) const {
    const LibraryContext& c = context();
    gv::ui::messageBox({text, c.titleName1 + QStringLiteral("純正部品 - ") + c.titleName3,
                        gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

// Stops at the first file that fails and leaves the earlier ones open; SetGeneParts then closes
// them.
bool CGenePartsR::OpenPriceDbs(const gv::Value& vntMode) {
    const QString connect =
        gv::vb::cstr(vntMode) + gv::suite::joinKeyChars(*sysHelper_, kPartsRConnectTailChars);
    // The number is what the message shows, and it differs from the file name: PriceSysP100 is
    // reported as 001 and PriceSysP101 as 002.
    const struct {
        std::unique_ptr<gv::localdb::Database>* member;
        QString file;
        QString number;
    } files[] = {{&price000_, QStringLiteral("PriceSysP000.fdb"), QStringLiteral("000")},
                 {&price100_, QStringLiteral("PriceSysP100.fdb"), QStringLiteral("001")},
                 {&price101_, QStringLiteral("PriceSysP101.fdb"), QStringLiteral("002")}};
    for (const auto& f : files) {
        try {
            *f.member =
                gv::localdb::Database::OpenDatabase(gv::localdb::filePath(f.file), false, false, connect);
        } catch (...) {
            const ErrorReport error = describeError(std::current_exception());
            showMessage(QStringLiteral("純正部品単価データベース(") + f.number +
                        QStringLiteral(")への接続が失敗しました。\r\n\r\nError: ") +
                        QString::number(error.number) + QStringLiteral("\r\n") + error.description);
            return false;
        }
    }
    return true;
}

// Can be called with some or none of the files open. The reset to null is what makes the next
// SetGeneParts open them again.
bool CGenePartsR::ClosePriceDbs() {
    for (auto* member : {&price000_, &price100_, &price101_}) {
        if (*member != nullptr) {
            try {
                (*member)->Close();
            } catch (...) {
                // Read-only files: closing them cannot lose anything.
            }
            member->reset();
        }
    }
    return true;
}

// Enciphers under the key set at the time, so the index key has to be in place. The callers write
// the surrounding apostrophes.
QString CGenePartsR::cipherLiteral(const QString& plain) {
    QString literal;
    sysHelper_->TextFromCipher(cipher_.Encipher(plain, 0, 1), literal);
    return literal;
}

// Collects the price keys for the vehicle's type and class. It dereferences the index file
// handles, so OpenPriceDbs must have succeeded before.
bool CGenePartsR::ReadPartsIndex(long& lngCount, QStringList& strKeys) {
    cipher_.SetKey(gv::suite::joinKeyChars(*sysHelper_, kIndexKeyChars));
    const gv::Value rui1 = price_views::vehicleValue(u"TVehi-Ruibetu1");
    const gv::Value rui2 = price_views::vehicleValue(u"TVehi-Ruibetu2");
    // The number is enciphered without leading zeros: 1234 is searched as "1234". A number that is
    // zero or less becomes 0 and is searched as the empty text.
    const std::int32_t typeNo = gv::vb::cdbl(rui1) > 0 ? std::int32_t(gv::vb::cdbl(rui1)) : 0;
    const QString typeLiteral = cipherLiteral(typeNo > 0 ? QString::number(typeNo) : QString());
    bool withClass = gv::vb::cdbl(rui2) > 0;
    const QString classLiteral = cipherLiteral(withClass ? gv::vb::cstr(rui2) : QString());
    // 8899 is looked up in price100_ and 8900 in price101_; an unknown type, being 0, goes to
    // price100_.
    gv::localdb::Database& index = typeNo < kHighIndexFrom ? *price100_ : *price101_;
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,18}$"));

    // Runs at most twice: a search with the class that finds nothing is repeated by type alone,
    // and withClass is then false, so an empty second answer ends with True and a count of 0.
    for (;;) {
        lngCount = 0;
        strKeys.clear();
        QString query = QStringLiteral("SELECT Table01.[Field04] FROM Table01 WHERE Table01.[Field02]='") +
                        typeLiteral + QStringLiteral("' ");
        if (withClass) {
            query += QStringLiteral(" AND Table01.[Field03]='") + classLiteral + QStringLiteral("' ");
        }
        // Grouping gives a key once even when several index rows carry it, so the IN list has no
        // repeats.
        query += QStringLiteral("GROUP BY Table01.[Field04]");
        std::unique_ptr<gv::localdb::Recordset> rows;
        try {
            rows = index.OpenRecordset(query);
        } catch (...) {
            showMessage(errorBoxText(QStringLiteral("純正部品単価インデックスの読取に失敗しました。"),
                                     describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
            return false;
        }
        if (rows->eof() && withClass) {
            withClass = false;
            continue;
        }
        try {
            for (; !rows->eof(); rows->moveNext()) {
                // The keys go unquoted into an IN list: only whole numbers pass.
                const QString key = gv::vb::cstr(rows->value(u"Field04")).trimmed();
                // "57" and "-3" pass; an empty text or "12,13" raises the error that ends in the
                // message and False.
                if (!wholeNumber.match(key).hasMatch()) {
                    throw gv::VbError::typeMismatch();
                }
                strKeys << key;
                ++lngCount;
            }
        } catch (...) {
            showMessage(withLastError(
                errorBoxText(
                    QStringLiteral("純正部品単価インデックスの読込において予期しないエラーが発生しました。"),
                    describeError(std::current_exception()), QStringLiteral("\r\n")),
                cipher_));
            return false;
        }
        return true;
    }
}

bool CGenePartsR::SetGeneParts(const gv::Value& vntMode) {
    // price000_ is the first file opened, so it alone would look open after a later one failed.
    // Closing on failure puts it back to null; otherwise the next call would skip opening and meet
    // a null index handle.
    if (price000_ == nullptr && !OpenPriceDbs(vntMode)) {
        ClosePriceDbs();
        return false;
    }
    long count = 0;
    QStringList keys;
    QString query;
    // Keys 12, 57 and 903 give IN (12,57,903). A failed index read, whose message has been shown
    // by then, and an empty one both leave the query empty, and the call ends with True.
    if (ReadPartsIndex(count, keys) && count > 0) {
        query = QStringLiteral(
                    "SELECT Table00.[Field03],Table00.[Field04],Table00.[Field05],"
                    "Table00.[Field06],Table00.[Field07] FROM Table00 WHERE Table00.[Field02] IN (") +
                keys.join(u',') +
                QStringLiteral(
                    ") ORDER BY Table00.[Field03],Table00.[Field06],Table00.[Field04],Table00.[Field07]");
    }
    // ReadPartsIndex left the index key in cipher_; the price rows decipher only after this
    // change.
    cipher_.SetKey(gv::suite::joinKeyChars(*sysHelper_, kPriceKeyChars));
    if (query.isEmpty()) {
        ClosePriceDbs();
        return true;
    }
    std::unique_ptr<gv::localdb::Recordset> rows;
    try {
        rows = price000_->OpenRecordset(query);
    } catch (...) {
        showMessage(errorBoxText(QStringLiteral("純正部品単価の作業領域開始処理に失敗しました。"),
                                 describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        ClosePriceDbs();
        return false;
    }

    const LibraryContext& c = context();
    // Quoted for the UPDATE text alone. The INSERT binds c.computerName as it is, because a bound
    // value needs no quoting.
    const QString computerName = gv::suite::SysHelper::QuoteSql(c.computerName);
    bool answer = true;
    try {
        // The rows are deciphered and converted here before the transaction starts, so an error in
        // one of them leaves the table untouched.
        QList<gv::db::Parameters> workRows;
        QString lastCode = QStringLiteral("*"), lastOrder = lastCode, lastText = lastCode,
                lastPrice = lastCode;
        std::int32_t runningNo = 0;
        for (; !rows->eof(); rows->moveNext()) {
            const QString code = gv::vb::cstr(rows->value(u"Field03"));
            const QString text = gv::vb::cstr(rows->value(u"Field04"));
            const QString order = gv::vb::cstr(rows->value(u"Field06"));
            const QString price = gv::vb::cstr(rows->value(u"Field07"));
            // The stored, still enciphered values are compared, and the sort puts equal ones
            // together, so one counter per code is enough. For one code, prices a, a, b give the
            // first running number, a skip, then the next number; a new code starts over. Field05
            // is not compared: rows differing only there count as a repeat and the first is kept.
            if (code != lastCode) {
                runningNo = price_views::kFirstPartsRunningNo;
            } else if (order != lastOrder || text != lastText || price != lastPrice) {
                ++runningNo;
            } else {
                continue;  // the row repeats the one before
            }
            lastCode = code;
            lastOrder = order;
            lastText = text;
            lastPrice = price;

            // A name the database's code page cannot hold is written as one space.
            auto converted = [&](const QString& stored) {
                // The call serves as the test of whether the text can be held; the SQL form it
                // writes is dropped, since the plain text is bound.
                const QString plain = cipher_.Decipher(stored, 0, 1);
                QString sql;
                return sysHelper_->TextFromCipher(plain, sql) ? plain : QStringLiteral(" ");
            };
            // The order must follow the question marks of the INSERT below: branch, computer,
            // operator, name number, running number, then name, price and text. The columns
            // between them are constants in the statement.
            gv::db::Parameters row{c.branchCode, c.computerName, c.operatorId,
                                   price_views::numberValue(cipher_.Decipher(code, 0, 1)), runningNo};
            row.append(converted(gv::vb::cstr(rows->value(u"Field05"))));
            row.append(price_views::numberValue(cipher_.Decipher(price, 0, 1)));
            row.append(converted(text));
            workRows.append(std::move(row));
        }
        if (!workRows.isEmpty()) {
            // One statement run for every row: one shape, translated and prepared once, each
            // row's values bound to it.
            const QString insert = QStringLiteral(
                "INSERT INTO TPPriceWork ([TPWork-BranchCD],[TPWork-MID],[TPWork-ID],[TPWork-No],"
                "[TPWork-No2],[TPWork-No3],[TPWork-Name],[TPWork-Class],[TPWork-Source],[TPWork-Type],"
                "[TPWork-Kubun],[TPWork-Maker],[TPWork-Aishou],[TPWork-Katasiki],[TPWork-Rclass],"
                "[TPWork-Dummy1],[TPWork-Dummy2],[TPWork-Genka],[TPWork-Tanka],[TPWork-Hinmei]) "
                "VALUES (?,?,?,?,?,0,?,10,888,0,0,0,0,'',0,0,0,0,?,?)");
            // Covers the INSERTs and the name UPDATE together, so an error in either leaves
            // neither behind.
            gv::db::ScopedTransaction transaction(*connection_);
            for (const gv::db::Parameters& row : std::as_const(workRows)) {
                connection_->execute(insert, row);
            }
            // The inner join touches only work rows whose name number has a TPName entry with No2
            // = 1 and No3 = 0; the others keep the name from the price file. The WHERE limits it
            // to this branch, computer and operator and to source 888.
            connection_->execute(
                QStringLiteral(
                    "UPDATE TPPriceWork SET [TPWork-Name]=[TPNM-Alias] FROM TPPriceWork INNER JOIN TPName "
                    "ON TPName.[TPNM-No]=TPPriceWork.[TPWork-No] AND TPName.[TPNM-No2]=1 AND "
                    "TPName.[TPNM-No3]=0 WHERE [TPWork-BranchCD]=") +
                QString::number(c.branchCode) + QStringLiteral(" AND [TPWork-MID]='") + computerName +
                QStringLiteral("' AND [TPWork-ID]=") + QString::number(c.operatorId) +
                QStringLiteral(" AND [TPWork-Source]=888"));
            transaction.commit();
        }
    } catch (...) {
        const ErrorReport error = describeError(std::current_exception());
        showMessage(withLastError(
            errorBoxText(QStringLiteral("純正部品単価の作業領域作成において予期しないエラーが発生しました。"),
                         error, QStringLiteral("\r\n")),
            cipher_));
        // No return here: the failure path still has to release the recordset and close the files
        // below.
        answer = false;
    }
    // The recordset was opened on price000_, so it is released before that database is closed.
    rows.reset();
    ClosePriceDbs();
    return answer;
}

// Needs both setCCDB and setAdoConn to have been given real objects, as the two pointers are
// dereferenced. The price files are not used, so they may be closed.
bool CGenePartsR::CreatePartsPriceView() {
    return price_views::createViews(*dbAccess_, *connection_,
                                    price_views::partsViews(*dbAccess_, *connection_));
}

}  // namespace garavio::vehicle
