/*
 * Searches the owner-code file in two ways: by part of a name, listing the matches in a grid, and
 * by code, returning a single owner record. The name column is stored as plain text and can be
 * searched with LIKE, while the other columns used are enciphered and are deciphered as they are
 * read. Both searches reuse an open database or open one themselves, and both close it when done,
 * even if the caller had opened it. Failures are shown in message boxes and reach the caller as
 * False, an empty value or a record whose flag is 0.
 */
#include "vehicle_library/cvehiownercd.h"

#include <QStringBuilder>

#include <iterator>
#include <limits>

#include "foundation/sys_text.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "platform/values/width.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

namespace {

// Positions in the environment class's key-character table of the cipher key (24), the connect
// text's tail (14) and the search's head (5).
constexpr std::int16_t kOwnerCipherKeyChars[] = {46, 86, 77, 68, 81, 34, 78, 67, 68, 42, 68, 88,
                                                 12, 38, 64, 81, 64, 85, 72, 78, 17, 15, 17, 19};
constexpr std::int16_t kOwnerConnectTailChars[] = {38, 64, 81, 64, 85, 72, 78, 46, 86, 77, 68, 81, 17, 19};
constexpr std::int16_t kSearchHeadChars[] = {26, 79, 86, 67, 28};

// Counted in Shift-JIS bytes, not characters.
constexpr int kMaxNameBytes = 90;
// Blank rows the search leaves after the last owner.
constexpr int kBlankRowsAfter = 5;

const QString kOwnerCdFile = QStringLiteral("OwnerCD.fdb");

}  // namespace

// Names within the limit are returned unchanged; longer ones are converted to narrow characters.
// 45 full-width characters make 90 bytes and pass as they are, 46 make 92 and are converted. The
// length is not checked again afterwards and nothing is cut off.
QString ownerNameForCaller(const QString& name) {
    return gv::sjis::byteLength(name) <= kMaxNameBytes ? name : gv::width::narrow(name);
}

// The cipher key is set once here, so every later Encipher and Decipher call of this object works
// with the same key.
CVehiOwnerCD::CVehiOwnerCD() : sysHelper_(shareSysHelper()) {
    sysHelper_->setSystemIdentity(context().systemIdentity);
    cipher_.SetKey(gv::suite::joinKeyChars(*sysHelper_, kOwnerCipherKeyChars));
}

CVehiOwnerCD::~CVehiOwnerCD() {
    CloseOwnerDb();
}

// An object that is not a Grid is stored as nullptr, which makes SetGridOwnerCD answer False
// without searching.
void CVehiOwnerCD::setGridOwnerCD(QObject* grid) {
    grid_ = dynamic_cast<gv::ui::Grid*>(grid) != nullptr ? grid : nullptr;
}

gv::ui::Grid* CVehiOwnerCD::GridOwnerCD() const {
    return dynamic_cast<gv::ui::Grid*>(grid_.data());
}

// The connect text is the caller's head followed by a fixed tail. On failure database_ is reset,
// so that null keeps meaning "not open" for the tests before each search.
bool CVehiOwnerCD::OpenOwnerDb(const QString& head) {
    const QString connect = head + gv::suite::joinKeyChars(*sysHelper_, kOwnerConnectTailChars);
    try {
        database_ =
            gv::localdb::Database::OpenDatabase(gv::localdb::filePath(kOwnerCdFile), false, false, connect);
        return true;
    } catch (...) {
        database_.reset();
        const ErrorReport error = describeError(std::current_exception());
        const LibraryContext& c = context();
        gv::ui::messageBox(
            {QStringLiteral("所有者コードデータベースへの接続が失敗しました。\r\n\r\nError: ") +
                 QString::number(error.number) + QStringLiteral("\r\n") + error.description,
             c.titleName1 + QStringLiteral("所有者ｺｰﾄﾞ - ") + c.titleName3, gv::ui::MsgButtons::Ok,
             gv::ui::MsgIcon::Exclamation});
        return false;
    }
}

// Does nothing when no file is open, so the destructor may call it after a search has already
// closed the file.
bool CVehiOwnerCD::CloseOwnerDb() {
    if (database_ != nullptr) {
        try {
            database_->Close();
        } catch (...) {
            // Closing a read-only file cannot lose anything; the answer stands.
        }
        database_.reset();
    }
    return true;
}

// The selector belongs to the column and must be the same wherever that column is read: 0 for
// Field01, Field02, Field06 and Field08, 1 for Field09, Field10, Field11 and Field13. Null raises
// an error, which the searches catch and report.
QString CVehiOwnerCD::decipher(const gv::Value& stored, int selector) {
    if (gv::vb::isNull(stored)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return cipher_.Decipher(gv::vb::cstr(stored), selector, 1);
}

std::int32_t CVehiOwnerCD::decipherLong(const gv::Value& stored, int selector) {
    const QString text = decipher(stored, selector);
    // The stored numbers decipher to plain digits, read at once; anything else as the
    // runtime's conversion reads it (and refuses it).
    if (const auto number = gv::vb::plainWholeNumber(text);
        number && *number >= std::numeric_limits<std::int32_t>::min() &&
        *number <= std::numeric_limits<std::int32_t>::max()) {
        // The range test above makes this cast lossless. A text such as 3000000000 does not fit in
        // 32 bits and goes on to clng instead of being cut down here.
        return std::int32_t(*number);
    }
    return gv::vb::clng(gv::Value(text));
}

void CVehiOwnerCD::showSearchError(const QString& text) const {
    const LibraryContext& c = context();
    gv::ui::messageBox({text, c.titleName1 + c.titleName2 + c.titleName3, gv::ui::MsgButtons::Ok,
                        gv::ui::MsgIcon::Exclamation});
}

// Answers True when the query returned rows, even if all of them are then skipped as excluded. No
// match gives False without a message. An error part way gives False after a message, and rows
// already written stay in the grid.
bool CVehiOwnerCD::SetGridOwnerCD(const QString& strRetrKey) {
    QString text = strRetrKey;
    // The pattern below adds its own asterisks: AB*C' becomes ABC and is searched as '*ABC*'. A
    // text of asterisks alone becomes empty and is refused, where it would otherwise list every
    // owner.
    text.remove(u'*').remove(u'\'');
    gv::ui::Grid* grid = GridOwnerCD();
    if (grid == nullptr || text.isEmpty()) {
        return false;
    }
    if (database_ == nullptr && !OpenOwnerDb(gv::suite::joinKeyChars(*sysHelper_, kSearchHeadChars))) {
        return false;
    }
    // The text holds no apostrophe, so it cannot leave the literal; Jet's other wildcards keep
    // their meaning, as the operator may use them.
    const QString sql =
        QStringLiteral("SELECT Field01,Field02,Field05,Field06,Field08,Field09,Field10,Field11,Field13 ") +
        QStringLiteral("FROM TABLE01 ") + QStringLiteral("WHERE Field05 LIKE '*") + text +
        QStringLiteral("*'");
    std::unique_ptr<gv::localdb::Recordset> rs;
    try {
        rs = database_->OpenRecordset(sql);
    } catch (...) {
        showSearchError(errorBoxText(QStringLiteral("所有者コード検索開始処理に失敗しました。"),
                                     describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        CloseOwnerDb();
        return false;
    }

    try {
        grid->clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    } catch (...) {
        // A grid that cannot be cleared is written over.
    }

    bool answer = false;
    // The grid is painted once, when the list is complete.
    const bool redraw = grid->Redraw();
    // The former setting is restored after the try block. Since the catch lets nothing through, an
    // error while filling cannot leave the grid frozen.
    grid->setRedraw(false);
    try {
        const int colCode = grid->ColIndex(QStringLiteral("OwnerCD-CD"));
        const int colName = grid->ColIndex(QStringLiteral("OwnerCD-Name"));
        const int colKanku = grid->ColIndex(QStringLiteral("OwnerCD-KankuCD"));
        const int colId = grid->ColIndex(QStringLiteral("OwnerCD-ID"));
        const int colJusho = grid->ColIndex(QStringLiteral("OwnerCD-Jusho"));
        const int colChome = grid->ColIndex(QStringLiteral("OwnerCD-Chome"));
        const int colBanchi = grid->ColIndex(QStringLiteral("OwnerCD-Banchi"));
        const int colAddress = grid->ColIndex(QStringLiteral("所有者住所"));
        // A cell's text and value written at once: the grid packs each cell once.
        auto put = [grid](int row, int col, const gv::Value& value) {
            grid->setCell(row, col, gv::vb::cstr(value), value);
        };
        auto putNumber = [grid](int row, int col, std::int32_t number) {
            grid->setCell(row, col, QString::number(number), number);
        };
        if (!rs->eof()) {
            const int district = rs->indexOf(u"Field01");
            const int serial = rs->indexOf(u"Field02");
            const int name = rs->indexOf(u"Field05");
            const int code = rs->indexOf(u"Field06");
            const int address1 = rs->indexOf(u"Field08");
            const int address2 = rs->indexOf(u"Field09");
            const int chomeNo = rs->indexOf(u"Field10");
            const int blockNo = rs->indexOf(u"Field11");
            const int excluded = rs->indexOf(u"Field13");
            int n = 0;
            for (; !rs->eof(); rs->moveNext()) {
                // Tested before n is increased, so skipped owners leave no gaps between the grid
                // rows.
                if (decipherLong(rs->value(excluded), 1) != 0) {
                    continue;
                }
                ++n;
                // Row 0 is not used for owners, so Rows() - 1 rows are available. With Rows() at
                // 3, owners 1 and 2 fit and the third adds a row.
                if (grid->Rows() - 1 < n) {
                    grid->addRow();
                }
                const std::int32_t chome = decipherLong(rs->value(chomeNo), 1);
                const QString address = decipher(rs->value(address1), 0) + decipher(rs->value(address2), 1);
                const QString block = decipher(rs->value(blockNo), 1);
                putNumber(n, colCode, decipherLong(rs->value(code), 0));
                put(n, colName, rs->value(name));
                putNumber(n, colKanku, decipherLong(rs->value(district), 0));
                putNumber(n, colId, decipherLong(rs->value(serial), 0));
                put(n, colJusho, address);
                putNumber(n, colChome, chome);
                put(n, colBanchi, block);
                // The chome number is shown only when positive: address X, chome 2 and block 5-1
                // give X2丁目5-1, while chome 0 gives X5-1. Each branch is turned into a QString
                // because the % expressions have different types.
                grid->setText(n, colAddress,
                              chome > 0
                                  ? QString(address % QString::number(chome) % QStringLiteral("丁目") % block)
                                  : QString(address % block));
            }
            answer = true;
            if (n > 0) {
                // With 10 owners and Rows() at 12, only 1 blank row is left, so the count becomes
                // 16: row 0, 10 owners and 5 blank rows. A grid that already has more is not
                // shortened.
                if (grid->Rows() - 1 - n < kBlankRowsAfter) {
                    grid->setRows(n + kBlankRowsAfter + 1);
                }
                if (n > 1) {
                    // Limited to rows 1 to n, so the blank rows stay at the end. Owners are
                    // ordered by OwnerCD-KankuCD, then OwnerCD-ID.
                    grid->sort({colKanku, colId}, 1, n);
                }
                // A negative current column is replaced by 0, so that a valid cell is selected.
                grid->select(1, std::max(grid->Col(), 0));
                grid->ShowCell(1, 0);
            }
        }
    } catch (...) {
        showSearchError(errorBoxText(QStringLiteral("所有者コード検索で予期しないエラーが発生しました。"),
                                     describeError(std::current_exception())));
    }
    grid->setRedraw(redraw);
    // The recordset is closed before the database it was read from.
    rs->close();
    CloseOwnerDb();
    return answer;
}

// Answers an empty value when the file cannot be opened, and otherwise a full record. Its flag is
// 1 only when the owner was found and read completely, so callers must test for the empty value
// first and then the flag.
gv::Value CVehiOwnerCD::GetOwnerCD(const gv::Value& vntMode, std::int32_t lngOwnerCd) {
    using namespace owner_record;
    // Every slot from kKana to kAddress3 and the numeric ones get a typed default, so the caller
    // receives a usable record when nothing is found. The loop relies on those text slots having
    // consecutive indexes.
    QVariantList owner(kSize);
    owner[kFlag] = gv::integer(0);
    owner[kCode] = std::int32_t(0);
    owner[kCustomerNo] = 0.0;
    owner[kAddressCode1] = std::int32_t(0);
    owner[kAddressCode2] = gv::integer(0);
    owner[kAddressCode3] = gv::integer(0);
    for (int i = kKana; i <= kAddress3; ++i) {
        owner[i] = QString();
    }
    owner[kChome] = std::int32_t(0);

    if (database_ == nullptr && !OpenOwnerDb(gv::vb::cstr(vntMode))) {
        return {};
    }
    // A code below 1 skips the query and returns the blank record, but the file has been opened by
    // then, so a connection failure is still reported.
    if (lngOwnerCd >= 1) {
        std::unique_ptr<gv::localdb::Recordset> rs;
        try {
            // The code is enciphered and compared with the stored form, so no row has to be
            // deciphered to find it. It is padded to six digits first, 123 becoming 000123, and
            // uses selector 0, the one Field06 is deciphered with.
            const QString key =
                cipher_.Encipher(QStringLiteral("%1").arg(lngOwnerCd, 6, 10, QLatin1Char('0')), 0, 1);
            rs = database_->OpenRecordset(
                QStringLiteral("SELECT Field05,Field06,Field08,Field09,Field10,Field11 ") +
                QStringLiteral("FROM TABLE01 ") + QStringLiteral("WHERE Field06='") + SysQuoteSql(key) +
                QStringLiteral("'"));
        } catch (...) {
            showSearchError(errorBoxText(QStringLiteral("所有者コード検索開始処理に失敗しました。"),
                                         describeError(std::current_exception()),
                                         QStringLiteral("\r\n\r\n")));
        }
        // Null here means the query failed and its message has been shown; the record then goes
        // back with flag 0.
        if (rs != nullptr) {
            try {
                if (!rs->eof()) {
                    owner[kCode] = gv::vb::clng(gv::Value(decipher(rs->value(u"Field06"), 0)));
                    owner[kName] = ownerNameForCaller(gv::vb::cstr(rs->value(u"Field05")));
                    owner[kAddress] = decipher(rs->value(u"Field08"), 0) + decipher(rs->value(u"Field09"), 1);
                    owner[kBlock] = decipher(rs->value(u"Field11"), 1);
                    owner[kChome] = decipher(rs->value(u"Field10"), 1);
                    // Set last on purpose of order: if a field above fails to decipher, the flag
                    // stays 0 although some slots are already filled.
                    owner[kFlag] = gv::integer(1);
                }
            } catch (...) {
                showSearchError(
                    errorBoxText(QStringLiteral("所有者コード検索で予期しないエラーが発生しました。"),
                                 describeError(std::current_exception())));
            }
            rs->close();
        }
    }
    CloseOwnerDb();
    return owner;
}

}  // namespace garavio::vehicle
