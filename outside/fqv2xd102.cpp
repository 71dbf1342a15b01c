/*
 * Shows one customer's card and writes it back, either as an UPDATE of the row shown or as an
 * INSERT of a new numbered one. start() or startNew() comes first and sets userNo_ and
 * canRegister_, the two members that steer registerCard(): the second decides whether it may
 * write, the first, by being 0 or not, which statement it runs. The table kFields drives reading,
 * length checks and both statements, so a field's place in it is also its control index. Both
 * writes run in a ScopedTransaction that is committed as the last step, and the outcome is told in
 * a message box.
 */
#include "outside/fqv2xd102.h"

#include "foundation/sys_round_amount.h"

#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

// The card's fields: caption, column and its size in characters.
struct CardField {
    QStringView caption;
    QStringView column;
    int size;
};
// The order is a contract: entry i is the control xFUser(i), the column that start() reads at i
// and the text that registerCard() collects at i. Entry 3, for example, is the postal code in
// xFUser(3), at most 10 characters. A new entry also needs its controls in kXd102Controls.
constexpr CardField kFields[] = {
    {u"名称1", u"TUser-Name1", 60},   {u"名称2", u"TUser-Name2", 60}, {u"カナ", u"TUser-Kana", 60},
    {u"郵便番号", u"TUser-Post", 10}, {u"住所1", u"TUser-Adr1", 60},  {u"住所2", u"TUser-Adr2", 60},
    {u"電話1", u"TUser-TEL1", 20},    {u"電話2", u"TUser-TEL2", 20},
};
constexpr int kFieldCount = int(std::size(kFields));

// The closing day of a customer closed at the month's end.
constexpr std::int32_t kMonthEnd = 31;

// The captions run one index ahead of the fields, because xLUser 0 belongs to the customer number:
// xLUser 4 stands beside xFUser 3.
constexpr gv::ui::ControlDesign kXd102Controls[] = {
    {kind<gv::ui::Label>, u"xLUser", 0, {120, 120, 1200, 330}, {}, u"得意先番号"},
    {kind<gv::ui::Label>, u"xLUserNo", -1, {1380, 120, 1500, 330}},
    {kind<gv::ui::Label>, u"xLUser", 1, {120, 540, 1200, 330}, {}, u"名称1"},
    {kind<gv::ui::Field>, u"xFUser", 0, {1380, 540, 5400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 2, {120, 930, 1200, 330}, {}, u"名称2"},
    {kind<gv::ui::Field>, u"xFUser", 1, {1380, 930, 5400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 3, {120, 1320, 1200, 330}, {}, u"カナ"},
    {kind<gv::ui::Field>, u"xFUser", 2, {1380, 1320, 5400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 4, {120, 1710, 1200, 330}, {}, u"郵便番号"},
    {kind<gv::ui::Field>, u"xFUser", 3, {1380, 1710, 1500, 330}},
    {kind<gv::ui::Label>, u"xLUser", 5, {120, 2100, 1200, 330}, {}, u"住所1"},
    {kind<gv::ui::Field>, u"xFUser", 4, {1380, 2100, 5400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 6, {120, 2490, 1200, 330}, {}, u"住所2"},
    {kind<gv::ui::Field>, u"xFUser", 5, {1380, 2490, 5400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 7, {120, 2880, 1200, 330}, {}, u"電話1"},
    {kind<gv::ui::Field>, u"xFUser", 6, {1380, 2880, 2400, 330}},
    {kind<gv::ui::Label>, u"xLUser", 8, {120, 3270, 1200, 330}, {}, u"電話2"},
    {kind<gv::ui::Field>, u"xFUser", 7, {1380, 3270, 2400, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {4320, 3840, 1200, 450}, {}, u"登録"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {5580, 3840, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXd102Design{7020, 4800, u"", {u"ＭＳ ゴシック", 9.75}, kXd102Controls};

// Names the columns in the order of kFields, which is what lets start() read them by position.
QString columnList() {
    QStringList names;
    for (const CardField& field : kFields) {
        names.append(gv::db::sql::bracketName(field.column));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

FQV2XD102::FQV2XD102() : StandInForm(QStringLiteral("FQV2XD102"), kXd102Design) {
    button(0)->setVKeyName(QStringLiteral("VK_F1"));
    // The result is dropped here: the person learns the outcome from the messages, and the card
    // stays open for further corrections.
    button(0)->on(gv::ui::Ev::Click, [this](gv::ui::Event&) { registerCard(); });
}

gv::ui::Field* FQV2XD102::xFUser(int index) const {
    return item<gv::ui::Field>(u"xFUser", index);
}

gv::ui::Label* FQV2XD102::xLUserNo() const {
    return item<gv::ui::Label>(u"xLUserNo");
}

void FQV2XD102::message(const QString& text, bool information) {
    gv::ui::MsgBox box;
    box.text = text;
    box.title = Caption();
    box.icon = information ? gv::ui::MsgIcon::Information : gv::ui::MsgIcon::Exclamation;
    gv::ui::Env::get().messageBox(box);
}

// Loads first and sets the locks last, because whether the card may be edited depends on the row
// being found. If the database does not open, found stays false and the card is locked without a
// message from this method.
void FQV2XD102::start(double userNo, bool editable) {
    userNo_ = userNo;
    xLUserNo()->setCaption(gv::vb::cstr(gv::Value(userNo)));
    bool found = false;
    if (openDatabase()) {
        gv::db::Recordset row;
        row.open(QStringLiteral("SELECT ") + columnList() +
                     QStringLiteral(" FROM TUserInfo WHERE [TUser-No] = ? AND [TUser-DlDate] = 0"),
                 database(), {userNo});
        found = !row.eof();
        for (int i = 0; found && i < kFieldCount; ++i) {
            const gv::Value value = row.value(i);
            // A Null column is shown as empty text, and a later 登録 writes it back as empty text.
            xFUser(i)->setText(gv::vb::isNull(value) ? QString() : gv::vb::cstr(value));
        }
        if (!found) {
            message(QStringLiteral("得意先が見つかりません。"));
        }
    }
    // Asking for an editable card is not enough: without a row there would be nothing for the
    // UPDATE to change.
    canRegister_ = editable && found;
    for (int i = 0; i < kFieldCount; ++i) {
        xFUser(i)->setLocked(!canRegister_);
    }
    button(0)->setEnabled(canRegister_);
}

void FQV2XD102::startNew(std::int32_t branch) {
    // The 0 is what makes registerCard() insert instead of update. The branch is kept because it
    // is needed only then, for drawing the number and for looking up the shop's rounding.
    userNo_ = 0;
    branch_ = branch;
    xLUserNo()->setCaption(QStringLiteral("新規"));
    canRegister_ = openDatabase();
    for (int i = 0; i < kFieldCount; ++i) {
        xFUser(i)->setText(QString());
        xFUser(i)->setLocked(!canRegister_);
    }
    button(0)->setEnabled(canRegister_);
}

// A new customer is taxed by the shop's rounding of consumption tax (its settings' 1029), or
// with whole yen cut off where the shop names none: a customer without a rounding setting gets
// no tax on the cost papers of programs that take the code as it stands.
std::int16_t FQV2XD102::newCustomerRounding() {
    gv::db::Recordset shop;
    shop.open(QStringLiteral("SELECT [TSelfInfo-Env1029] FROM TSelfInfo WHERE [TSelfInfo-BranchCD] = ?"),
              database(), {branch_});
    // Without a row for the branch, named is an empty Value. cint() is reached only for a value
    // that IsTaxRoundingCode() accepts; the rest falls back to whole yen cut off.
    const gv::Value named = shop.eof() ? gv::Value() : shop.value(0);
    return garavio::IsTaxRoundingCode(named) ? gv::vb::cint(named) : garavio::kWholeYenCutOff;
}

// Expects one text for each entry of kFields, already checked for length by registerCard(). The
// lists columns, marks and values must grow in step, since the nth mark takes the nth value. The 0
// returned on each failure has already been explained to the person, so the caller adds no
// message.
double FQV2XD102::insertCustomer(const QStringList& texts) {
    // A name of blanks counts as missing, as the test trims it; the text itself is stored as
    // typed.
    if (texts.value(0).trimmed().isEmpty()) {
        message(QStringLiteral("名称1を入力してください。"));
        xFUser(0)->SetFocus();
        return 0;
    }
    QStringList columns{QStringLiteral("[TUser-No]")};
    QStringList marks{QStringLiteral("?")};
    gv::db::Parameters values;
    for (int i = 0; i < kFieldCount; ++i) {
        columns.append(gv::db::sql::bracketName(kFields[i].column));
        marks.append(QStringLiteral("?"));
        values.append(texts.at(i));
    }
    try {
        // The number is drawn inside the write: a write that fails hands out no number.
        gv::db::ScopedTransaction transaction(database());
        gv::suite::DbAccess numbers;
        numbers.setCurrentBranch(branch_);
        long error = 0;
        const double number = numbers.NextRecordNumber(database(), u"TUserInfo", error);
        // Returning here skips commit(), so neither a number nor a row is kept.
        if (number <= 0) {
            message(QStringLiteral("得意先番号を取得できませんでした。（エラー番号 %1）").arg(error));
            return 0;
        }
        // The number's column leads the list but its value is known only now, hence prepend()
        // rather than append(). That makes 9 columns, marks and values (the number and 8 fields);
        // the 7 settings below bring each list to 16.
        values.prepend(number);
        // Every setting the suite reads of a customer is set: a code left at the schema's 0 is
        // no choice, and would bill nothing or look up no closing. The customer is billed to
        // himself, closed at the month's end, cut to whole yen where the shop names no rounding
        // and taxed on each voucher.
        const std::int16_t rounding = newCustomerRounding();
        const std::pair<QStringView, gv::Value> settings[] = {
            {u"TUser-SeikyuNo", number},
            {u"TUser-SimeBi", kMonthEnd},
            {u"TUser-SyoTen", garavio::kTaxOnEachVoucher},
            {u"TUser-SyoHasu", rounding},
            {u"TUser-MeisaiHasu", garavio::kWholeYenCutOff},
            {u"TUser-NebikiHasu", garavio::kWholeYenCutOff},
            {u"TUser-AdDate", gv::value(gv::Clock::today())},
        };
        for (const auto& [column, value] : settings) {
            columns.append(gv::db::sql::bracketName(column));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        database().execute(QStringLiteral("INSERT INTO TUserInfo (") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                           values);
        transaction.commit();
        return number;
    } catch (const gv::RunTimeError& error) {
        message(QStringLiteral("登録できませんでした。（エラー番号 %1）").arg(error.number()));
        return 0;
    }
}

// Checks all texts before anything is written, so one text that is too long stops the whole card.
// The texts go to insertCustomer(), while the assignments and values built in the same pass serve
// the UPDATE.
bool FQV2XD102::registerCard() {
    if (!canRegister_) {
        return false;
    }
    QStringList texts;
    QStringList assignments;
    gv::db::Parameters values;
    for (int i = 0; i < kFieldCount; ++i) {
        const QString text = xFUser(i)->Text();
        // size() counts UTF-16 units, so a character outside the basic plane counts as two. For
        // 名称1 a text of 60 passes and one of 61 is refused.
        if (text.size() > kFields[i].size) {
            message(QStringLiteral("%1は%2文字までです。").arg(kFields[i].caption).arg(kFields[i].size));
            return false;
        }
        texts.append(text);
        assignments.append(gv::db::sql::bracketName(kFields[i].column) + QStringLiteral(" = ?"));
        values.append(text);
    }
    if (userNo_ == 0) {
        const double number = insertCustomer(texts);
        if (number <= 0) {
            return false;
        }
        // From now on the card shows that customer: a second 登録 corrects the same row.
        userNo_ = number;
        xLUserNo()->setCaption(gv::vb::cstr(gv::Value(number)));
        message(QStringLiteral("登録しました。"), true);
        return true;
    }
    // Comes after the 8 field values because the mark for [TUser-No] is the last one in the
    // statement.
    values.append(userNo_);
    try {
        gv::db::ScopedTransaction transaction(database());
        const long changed = database().execute(
            QStringLiteral("UPDATE TUserInfo SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE [TUser-No] = ? AND [TUser-DlDate] = 0"),
            values);
        // A customer deleted since start() no longer matches the WHERE, so the count is 0. The
        // return leaves out commit().
        if (changed != 1) {
            message(QStringLiteral("得意先が見つかりません。"));
            return false;
        }
        transaction.commit();
    } catch (const gv::RunTimeError& error) {
        // The database's own text is for the log, not for the person.
        message(QStringLiteral("登録できませんでした。（エラー番号 %1）").arg(error.number()));
        return false;
    }
    message(QStringLiteral("登録しました。"), true);
    return true;
}

}  // namespace gv::outside
