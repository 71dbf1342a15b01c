#include <gtest/gtest.h>

#include <QMap>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/reversal_refusal.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/header_entry.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"
#include "voucher/totals/fqv2xd122_1.h"

// A voucher saved the way a person saves it (編集, 集計, 保存のみ), on both databases: what it
// stores is what it showed.

namespace garavio::voucher::save {
namespace {

using voucher::testing::VoucherFixture;

// The tables that hold a voucher, each with the column that holds the voucher's number.
const struct {
    QString table;
    QString number;
} kVoucherTables[] = {
    {QStringLiteral("TDenBaseInfo"), QStringLiteral("TDenBase-No")},
    {QStringLiteral("TDenBaseSInfo"), QStringLiteral("TDenBase-No")},
    {QStringLiteral("TDenSumInfo"), QStringLiteral("TDenSum-No")},
    {QStringLiteral("TDenHiyoInfo"), QStringLiteral("TDenHiyo-No")},
    {QStringLiteral("TDenDetInfo"), QStringLiteral("TDenDet-No")},
    {QStringLiteral("TDenPlus1"), QStringLiteral("TDenPlus-DenNo")},
    {QStringLiteral("TDenPlus2"), QStringLiteral("TDenPlus-DenNo")},
    {QStringLiteral("TDenPlus3"), QStringLiteral("TDenPlus-DenNo")},
    {QStringLiteral("TDenAfterInfo"), QStringLiteral("TDenAfter-No")},
    {QStringLiteral("TDenSample"), QStringLiteral("TDenSam-DenNo")},
    {QStringLiteral("TDenEmploInfo"), QStringLiteral("TDenEmplo-No")},
};

// What a save writes by rule whatever the voucher held: the time and the person of the save, the
// names of the header's codes as their combos show them, the vehicle's due dates and the sales
// date on every line; the mechanics' shares are rebuilt from the lines.
const QSet<QString> kWrittenByRule = {
    QStringLiteral("TDenBaseInfo.TDenBase-UpDate"),    QStringLiteral("TDenBaseInfo.TDenBase-UpUser"),
    QStringLiteral("TDenBaseInfo.TDenBase-JGrpNM"),    QStringLiteral("TDenBaseInfo.TDenBase-JGrpClass"),
    QStringLiteral("TDenBaseInfo.TDenBase-UketukeNM"), QStringLiteral("TDenBaseInfo.TDenBase-MechaNM"),
    QStringLiteral("TDenBaseInfo.TDenBase-FuriNM"),    QStringLiteral("TDenBaseInfo.TDenBase-ShakenDT"),
    QStringLiteral("TDenBaseInfo.TDenBase-JibaiDT"),   QStringLiteral("TDenDetInfo.TDenDet-UriageDT"),
    QStringLiteral("TDenAfterInfo.TDenAfter-UpDate"),  QStringLiteral("TDenAfterInfo.TDenAfter-UpUser"),
    QStringLiteral("TDenBaseSInfo.TDenBase-UpDate"),   QStringLiteral("TDenBaseSInfo.TDenBase-UpUser"),
};
const QSet<QString> kRebuiltByRule = {QStringLiteral("TDenEmploInfo")};
// A code stored as 0 (none) opens as the first entry of its list, and is saved so.
const QSet<QString> kFirstEntryForNone = {
    QStringLiteral("TDenBaseInfo.TDenBase-UketukeCD"),
    QStringLiteral("TDenBaseInfo.TDenBase-MechaCD"),
    QStringLiteral("TDenBaseInfo.TDenBase-JGrpCD"),
};
// The header's dates are days: a time of day stored with one is not kept.
const QSet<QString> kDays = {
    QStringLiteral("TDenBaseInfo.TDenBase-MiDT"),
    QStringLiteral("TDenBaseInfo.TDenBase-IriDT"),
    QStringLiteral("TDenBaseInfo.TDenBase-DeDT"),
    QStringLiteral("TDenBaseInfo.TDenBase-UriDT"),
};
// Supplement rows are written, empty, for a voucher that had none.
const QStringList kWrittenWhenMissing = {QStringLiteral("TDenPlus1."), QStringLiteral("TDenPlus2."),
                                         QStringLiteral("TDenPlus3.")};

// A billing party's row repeats the header in every column but the party's own.
const QSet<QString> kPartysOwn = {
    QStringLiteral("TDenBase-No"),          QStringLiteral("TDenBase-No2"),
    QStringLiteral("TDenBase-ANo"),         QStringLiteral("TDenBase-SeikyuNo"),
    QStringLiteral("TDenBase-SeikyuNM"),    QStringLiteral("TDenBase-SeikyuFLG"),
    QStringLiteral("TDenBase-SeikyuDT"),    QStringLiteral("TDenBase-JissekiFLG"),
    QStringLiteral("TDenBase-JissekiDT"),   QStringLiteral("TDenBase-AnbunSeiRitu"),
    QStringLiteral("TDenBase-UriKei"),      QStringLiteral("TDenBase-UriZeiGaku"),
    QStringLiteral("TDenBase-HikaZeiKei"),  QStringLiteral("TDenBase-KaZeiKei"),
    QStringLiteral("TDenBase-HiyoZeiGaku"), QStringLiteral("TDenBase-TotalKin"),
    QStringLiteral("TDenBase-HIKIATE"),
};

// Whether a column's change is one the save makes by rule. A provisionally closed voucher that is
// corrected is open again (closing flag 6 becomes 3).
bool changedByRule(const QString& column, const QString& before, const QString& after) {
    if (column.startsWith(QStringLiteral("TDenBaseSInfo.")) &&
        !kPartysOwn.contains(column.mid(column.indexOf(u'.') + 1))) {
        return true;
    }
    if (kFirstEntryForNone.contains(column) && before == u"0") {
        return true;
    }
    if (kDays.contains(column) && before.left(10) == after.left(10)) {
        return true;
    }
    return column.endsWith(QStringLiteral("FLG")) && before == u"6" && after == u"3";
}

// Every stored column of every row of a voucher, as "table.column[row]" and its text.
using VoucherColumns = QMap<QString, QString>;

VoucherColumns voucherColumns(gv::db::Connection& db, double number) {
    VoucherColumns columns;
    for (const auto& t : kVoucherTables) {
        if (!db.hasTable(t.table) || kRebuiltByRule.contains(t.table)) {
            continue;
        }
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = %3").arg(t.table, t.number).arg(number), db);
        QList<QStringList> rows;
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            names << rs.column(i).name;
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                // Null and an empty text are the same empty entry.
                row << (gv::vb::isNull(rs.value(i)) ? QString() : gv::vb::cstr(rs.value(i)));
            }
            rows << row;
        }
        std::sort(rows.begin(), rows.end());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (int i = 0; i < names.size(); ++i) {
                const QString column = t.table + u'.' + names[i];
                if (!kWrittenByRule.contains(column)) {
                    columns.insert(QStringLiteral("%1[%2]").arg(column).arg(r), rows[r][i]);
                }
            }
        }
    }
    return columns;
}

// The columns whose texts differ, other than by rule, each with its text before and after.
QStringList differences(const VoucherColumns& before, const VoucherColumns& after) {
    QSet<QString> keys(before.keyBegin(), before.keyEnd());
    keys.unite(QSet<QString>(after.keyBegin(), after.keyEnd()));
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    const auto hadAny = [&before](const QString& table) {
        return std::any_of(before.keyBegin(), before.keyEnd(),
                           [&](const QString& k) { return k.startsWith(table); });
    };
    QStringList found;
    const QString none = QStringLiteral("<none>");
    for (const QString& key : sorted) {
        const QString was = before.value(key, none);
        const QString is = after.value(key, none);
        const QString column = key.left(key.indexOf(u'['));
        const bool added =
            std::any_of(kWrittenWhenMissing.begin(), kWrittenWhenMissing.end(),
                        [&](const QString& table) { return key.startsWith(table) && !hadAny(table); });
        if (was != is && !added && !changedByRule(column, was, is)) {
            found << key + QStringLiteral(": ") + was + QStringLiteral(" -> ") + is;
        }
    }
    return found;
}

class ResaveFixture : public ::testing::Test {
  protected:
    explicit ResaveFixture(gv::db::sql::Target target) : fixture{target} { gintTotalsCloseBtn = 0; }

    // The voucher open for correction under its edit lock; null when it cannot be edited.
    FQV2XD122* editing(double number) {
        // As the voucher list opens a voucher: with its own branch and store.
        const QStringList place =
            gv::db::testing::rowsOf(reader(),
                                    QStringLiteral("SELECT [TDenBase-BranchCD], [TDenBase-TCODE] FROM "
                                                   "TDenBaseInfo WHERE [TDenBase-No] = %1")
                                        .arg(number))
                .value(0);
        fixture.branch = place.value(0, QStringLiteral("1")).toInt();
        fixture.store = place.value(1, QStringLiteral("1")).toInt();
        FQV2XD122* form = fixture.open(1, number);
        if (form == nullptr) {
            return nullptr;
        }
        form->xCmdBtn_Click(0);
        fixture.env.advance(600);
        return form->xCmdBtn(0)->Caption() == QStringLiteral("編集中") ? form : nullptr;
    }
    // 集計, then 保存のみ in the totals dialog; beforeSave runs with the totals dialog open. False
    // when the dialog did not open or, for a voucher filed as a sample, when the save did not
    // begin (the filing is its first step).
    bool saveThroughTotals(FQV2XD122& form, const std::function<void()>& beforeSave = {}) {
        form.xCmdBtn_Click(1);
        fixture.env.advance(600);
        auto* dialog = dynamic_cast<FQV2XD122_1*>(form.totalsDialog());
        if (dialog == nullptr) {
            return false;
        }
        if (beforeSave) {
            beforeSave();
        }
        const QString filing = QStringLiteral("FQV2XD122_4");
        if (gcolDenSample != nullptr && gintSampleFlag == 1) {
            // A voucher filed as a sample: the filing stays as it was (戻る).
            fixture.env.onModal(filing, [this](gv::ui::Form& sample) {
                fixture.env.click(sample.control(QStringLiteral("xCmdBtn"), 11));
            });
        }
        dialog->xCmdBtn_Click(1);
        fixture.env.advance(1500);
        return !fixture.env.withdrawModal(filing);
    }
    // Every question of the correction and the save answered as the clerk who corrects a
    // voucher answers it: go on editing a voucher with receipts matched against it, keep the
    // vehicle's mileage; any other box with its default button.
    void answerAsAClerk() {
        fixture.env.answerBoxesByDefault(true);
        fixture.env.whileBoxShows([this](const gv::ui::MsgBox& box) {
            if (box.text.contains(QStringLiteral("入金引当")) && box.buttons == gv::ui::MsgButtons::YesNo) {
                fixture.env.answer(gv::ui::Answer::Yes);
            } else if (box.text.contains(QStringLiteral("走行距離")) &&
                       box.buttons == gv::ui::MsgButtons::YesNo) {
                fixture.env.answer(gv::ui::Answer::No);
            }
        });
    }
    // A new sale of inspection work for sample vehicle 1, taken in, completed and sold today,
    // saved as the person saves it; answers its number (0 when it was not stored).
    double saveInspectionSale() {
        fixture.branch = 1;
        fixture.store = 1;
        FQV2XD122* form = fixture.open(2, 0, 1, 1001);
        if (form == nullptr) {
            return 0;
        }
        form->xCDen(0)->setListIndex(FindItemDataIndex(QStringLiteral("4"), *form->xCDen(0)));
        for (int group = kIntakeDate; group <= kSalesDate; ++group) {
            voucher::testing::enterDate(*form, group, gv::Clock::today().date());
        }
        answerAsAClerk();
        fixture.env.clearMessages();
        if (!saveThroughTotals(*form)) {
            return 0;
        }
        const double number = dblOf(gcolDenBase, u"TDenBase-No");
        voucher::testing::closeUnasked(fixture.entry->form());
        return number;
    }
    gv::db::Connection& reader() {
        if (!reader_.isOpen()) {
            EXPECT_EQ(gv::suite::DbAccess().OpenConnection(reader_), 0);
        }
        return reader_;
    }
    QString shown() const { return testing::shownTexts(fixture.env); }

    VoucherFixture fixture;
    gv::db::Connection reader_;
};

class Resave : public ResaveFixture, public ::testing::WithParamInterface<gv::db::sql::Target> {
  protected:
    Resave() : ResaveFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothTargets, Resave, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// The whole sample re-saved voucher by voucher takes minutes: each case takes one of four parts of
// it (every fourth voucher), so the parts run side by side.
constexpr int kSampleParts = 4;

class ResaveSample : public ResaveFixture,
                     public ::testing::WithParamInterface<std::tuple<gv::db::sql::Target, int>> {
  protected:
    ResaveSample() : ResaveFixture(std::get<0>(GetParam())) {}

    // The numbers of the sample vouchers of this case's part.
    QStringList partsNumbers() {
        const QStringList all = gv::db::testing::columnOf(gv::db::testing::rowsOf(
            reader(), QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo ORDER BY [TDenBase-No]")));
        EXPECT_GE(all.size(), 5 * kSampleParts);
        QStringList part;
        for (qsizetype i = std::get<1>(GetParam()); i < all.size(); i += kSampleParts) {
            part << all[i];
        }
        return part;
    }
};

INSTANTIATE_TEST_SUITE_P(BothTargets, ResaveSample,
                         ::testing::Combine(::testing::ValuesIn(gv::db::testing::kTargets),
                                            ::testing::Range(0, kSampleParts)),
                         [](const auto& info) {
                             return gv::db::testing::TargetCaseName()(
                                        ::testing::TestParamInfo<gv::db::sql::Target>(std::get<0>(info.param),
                                                                                      info.index)) +
                                    "_Part" + std::to_string(std::get<1>(info.param) + 1);
                         });

// Every sample voucher that can be corrected, opened and saved without a change, stores what it
// had, column for column.
TEST_P(ResaveSample, AnUnchangedVoucherStoresWhatItHad) {
    const QStringList numbers = partsNumbers();
    answerAsAClerk();
    QStringList saved;
    QStringList refused;
    for (const QString& text : numbers) {
        const double number = text.toDouble();
        SCOPED_TRACE(text.toStdString());
        const VoucherColumns before = voucherColumns(reader(), number);
        if (!before.contains(QStringLiteral("TDenDetInfo.TDenDet-Seq[0]"))) {
            continue;  // a header without lines is no voucher the editor writes
        }
        const auto stamp = [&] {
            return testing::rowsSeenElsewhere(
                reader(),
                QStringLiteral("SELECT [TDenBase-UpDate] FROM TDenBaseInfo WHERE [TDenBase-No] = %1")
                    .arg(text));
        };
        const QStringList stampBefore = stamp();
        fixture.env.clearMessages();
        FQV2XD122* form = editing(number);
        if (form != nullptr && saveThroughTotals(*form) && stamp() != stampBefore) {
            // Saved: the voucher carries the save's stamp and otherwise what it had.
            saved << text;
            EXPECT_EQ(form->denNo(), number);
            EXPECT_EQ(differences(before, voucherColumns(reader(), number)).join(u'\n'), QString())
                << shown().toStdString();
        } else {
            // A voucher the clerk may not correct or save as it stands (closed, a reversal without
            // its dates, billed below its receipts, its split to be checked first) says why before
            // the save; nothing drops out without a word, and no save fails.
            const auto refusal = [](const gv::ui::MsgBox& box) {
                return box.buttons == gv::ui::MsgButtons::Ok &&
                       !box.text.contains(QStringLiteral("保存できませんでした")) &&
                       !box.text.contains(QStringLiteral("エラー"));
            };
            const bool told =
                std::any_of(fixture.env.messages().begin(), fixture.env.messages().end(), refusal);
            EXPECT_TRUE(told) << "voucher " << text.toStdString()
                              << " was neither saved nor refused: " << shown().toStdString();
            refused << text + QStringLiteral(": ") + shown();
        }
        fixture.env.clearMessages();
        if (fixture.entry->form() != nullptr) {
            voucher::testing::closeUnasked(fixture.entry->form());
        }
    }
    // The sale split among three parties, one with a receipt matched against it, is among them.
    if (numbers.contains(QStringLiteral("121"))) {
        EXPECT_TRUE(saved.contains(QStringLiteral("121"))) << saved.join(u' ').toStdString();
    }
    // Ten saved in the whole sample at the least.
    EXPECT_GE(saved.size(), (10 + kSampleParts - 1) / kSampleParts)
        << saved.join(u' ').toStdString() << "\nrefused:\n"
        << refused.join(u'\n').toStdString();
}

// The detail rows a save writes are the lines the grid gives, field for field, for every sample
// voucher that can be corrected: codes and figures as numbers, names and marks as texts.
TEST_P(ResaveSample, TheDetailRowsAreTheLinesTheGridGives) {
    struct Field {
        const char* column;
        std::function<QString(const DetailLine&)> given;  // as the grid gives it
        bool number;
    };
    const auto textOf = [](QString DetailLine::*member) {
        return [member](const DetailLine& line) { return line.*member; };
    };
    const auto valueTextOf = [](gv::Value DetailLine::*member) {
        return [member](const DetailLine& line) { return gv::vb::cstr(line.*member); };
    };
    const Field fields[] = {
        {"Seq", textOf(&DetailLine::seq), true},
        {"Kubun", valueTextOf(&DetailLine::kind), true},
        {"Code", valueTextOf(&DetailLine::code), true},
        {"Code2", valueTextOf(&DetailLine::code2), true},
        {"Code3", valueTextOf(&DetailLine::code3), true},
        {"Name", textOf(&DetailLine::name), false},
        {"ClassCD", valueTextOf(&DetailLine::classCode), true},
        {"ClassNM", textOf(&DetailLine::className), false},
        {"SumCD", valueTextOf(&DetailLine::sumCode), true},
        {"Suryo", valueTextOf(&DetailLine::quantity), true},
        {"Tanka", valueTextOf(&DetailLine::unitPrice), true},
        {"Kingaku", valueTextOf(&DetailLine::amount), true},
        {"GenTanka", valueTextOf(&DetailLine::costUnit), true},
        {"Genka", valueTextOf(&DetailLine::cost), true},
        {"MechaCD", valueTextOf(&DetailLine::mechanicCode), true},
        {"MechaNM", textOf(&DetailLine::mechanicName), false},
        {"MechaIO", valueTextOf(&DetailLine::mechanicIO), true},
        {"SKbn", valueTextOf(&DetailLine::special), true},
        {"SYKbn", textOf(&DetailLine::bracket), false},
    };
    // The pending-work links, all numbers, where the voucher keeps pending work.
    const QStringList pendingKeys = {
        QStringLiteral("TDenAft-No"),      QStringLiteral("TDenAft-No2"),
        QStringLiteral("TDenAft-ASeq"),    QStringLiteral("TDenAft-DenNo"),
        QStringLiteral("TDenAft-Suryo"),   QStringLiteral("TDenAft-Tanka"),
        QStringLiteral("TDenAft-Kingaku"), QStringLiteral("TDenAft-GenTanka"),
        QStringLiteral("TDenAft-Genka"),
    };
    QStringList columns;
    for (const Field& field : fields) {
        columns << QStringLiteral("[TDenDet-%1]").arg(QLatin1String(field.column));
    }
    const auto sameNumber = [](const QString& a, const QString& b) {
        return gv::vb::numberOrZero(a) == gv::vb::numberOrZero(b);
    };
    const QStringList numbers = partsNumbers();
    fixture.env.answerBoxesByDefault(true);
    int compared = 0;
    for (const QString& text : numbers) {
        SCOPED_TRACE(text.toStdString());
        FQV2XD122* form = editing(text.toDouble());
        if (form == nullptr) {
            fixture.env.clearMessages();
            continue;
        }
        // The lines as the save takes them: after 集計, before 保存のみ (a saved voucher is shown
        // again as it was stored).
        const bool pending = form->vsDenpyo()->ColIndex(pendingKeys.front()) >= 0;
        QList<DetailLine> lines;
        if (!saveThroughTotals(*form, [&] {
                const gv::ui::Grid& grid = *form->vsDenpyo();
                lines = detailLines(grid, pending ? pendingKeys : QStringList());
                // A last line that holds only its kind is no line the save writes.
                const int last = int(lines.size());
                bool onlyKind = last > 1;
                for (const int col : {colCode, colName, colBracket, colQuantity, colUnitPrice, colAmount,
                                      colCostUnit, colCost}) {
                    onlyKind = onlyKind && grid.text(last, col).isEmpty();
                }
                if (onlyKind) {
                    lines.removeLast();
                }
            })) {
            fixture.env.clearMessages();
            continue;
        }
        QStringList selected = columns;
        if (pending) {
            for (const QString& key : pendingKeys) {
                selected << gv::db::sql::bracketName(key);
            }
        }
        const QList<QStringList> rows = gv::db::testing::rowsOf(
            reader(),
            QStringLiteral("SELECT %1 FROM TDenDetInfo WHERE [TDenDet-No] = %2 ORDER BY [TDenDet-Seq]")
                .arg(selected.join(u','), text));
        ASSERT_EQ(rows.size(), lines.size()) << shown().toStdString();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (qsizetype f = 0; f < qsizetype(std::size(fields)); ++f) {
                const QString given = fields[f].given(lines[r]);
                // An empty text is stored as Null.
                const QString stored = rows[r][f] == u"<null>" ? QString() : rows[r][f];
                EXPECT_TRUE(fields[f].number ? sameNumber(given, stored) : given == stored)
                    << "line " << r + 1 << " " << fields[f].column << ": the grid gives \""
                    << given.toStdString() << "\", the save wrote \"" << stored.toStdString() << '"';
            }
            for (qsizetype k = 0; k < lines[r].pending.size(); ++k) {
                EXPECT_TRUE(sameNumber(lines[r].pending[k], rows[r][std::size(fields) + k]))
                    << "line " << r + 1 << " " << pendingKeys[k].toStdString();
            }
        }
        compared += rows.isEmpty() ? 0 : 1;
        fixture.env.clearMessages();
        if (fixture.entry->form() != nullptr) {
            voucher::testing::closeUnasked(fixture.entry->form());
        }
    }
    // Ten compared in the whole sample at the least.
    EXPECT_GE(compared, (10 + kSampleParts - 1) / kSampleParts);
}

// A special amount chosen from the amount cell's list and left with Esc is what the line
// stores: no amount and the special kind, shown again when the voucher is opened again.
TEST_P(Resave, ASpecialAmountLeftWithEscapeIsStoredAsShown) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    gv::ui::Grid& lines = *form->vsDenpyo();
    ASSERT_EQ(lines.text(3, colAmount), QStringLiteral("10,000"));
    const gv::Currency totalBefore = gv::vb::ccur(gv::vb::nz(form->xNSum(7)->Value(), 0));
    fixture.env.clickCell(&lines, 3, colAmount);
    gv::ui::Grid& specials = *form->vsNavi(3);
    ASSERT_TRUE(specials.Visible());
    int entry = -1;
    for (int i = 0; i < specials.Rows(); ++i) {
        entry = specials.text(i, 0) == QStringLiteral("無償") ? i : entry;
    }
    ASSERT_GE(entry, 0);
    specials.SetFocus();
    specials.setRow(entry);
    fixture.env.press(gv::ui::VkReturn);
    ASSERT_TRUE(lines.Editing());
    fixture.env.press(gv::ui::VkEscape);
    EXPECT_FALSE(lines.Editing());
    EXPECT_EQ(lines.text(3, colAmount), QStringLiteral("無償"));
    EXPECT_EQ(gv::vb::ccur(gv::vb::nz(form->xNSum(7)->Value(), 0)),
              totalBefore - gv::Currency::fromLong(10000));
    ASSERT_TRUE(saveThroughTotals(*form));
    EXPECT_EQ(gv::db::testing::joined(gv::db::testing::rowsOf(
                  reader(), QStringLiteral("SELECT [TDenDet-Kingaku], [TDenDet-SKbn] FROM TDenDetInfo "
                                           "WHERE [TDenDet-No] = 101 AND [TDenDet-Seq] = 3"))),
              QStringList{QStringLiteral("0|%1").arg(specials.text(entry, 1))})
        << shown().toStdString();
    voucher::testing::closeUnasked(fixture.entry->form());
    form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->vsDenpyo()->text(3, colAmount), QStringLiteral("無償"));
}

// The reversal of the sale split among three parties, the third with a receipt of 8,000 matched
// against it: every party is billed its share back and has nothing matched, header alike, in what
// the save stores whether or not the clerk looked at the apportionment first, and in what the
// apportionment shows.
TEST_P(Resave, AReversalOfASplitSaleBillsEveryPartyBackWithNothingMatched) {
    answerAsAClerk();
    for (const bool throughApportionment : {false, true}) {
        SCOPED_TRACE(throughApportionment ? "請求按分 looked at" : "saved at once");
        fixture.branch = 1;
        fixture.store = 1;
        FQV2XD122* form = fixture.open(2, 121);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(lngOf(gcolDenBase, u"TDenBase-Type"), 9);
        form->xCmdBtn_Click(1);
        fixture.env.advance(600);
        auto* totals = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
        ASSERT_NE(totals, nullptr) << shown().toStdString();
        if (throughApportionment) {
            totals->xCmdBtn_Click(7);
            fixture.env.advance(600);
            auto* apportion = dynamic_cast<FQV2XD122_3*>(gv::ui::Form::active());
            ASSERT_NE(apportion, nullptr) << shown().toStdString();
            const gv::ui::Grid& parties = *apportion->vsTDenBaseInfo();
            const auto cell = [&parties](int row, const char* key) {
                return parties.text(row, parties.ColIndex(QString::fromLatin1(key)));
            };
            QStringList shownParties;
            for (int row = 1; row < parties.Rows() && !cell(row, "TDenBase-SeikyuNo").isEmpty(); ++row) {
                shownParties << cell(row, "TDenBase-SeikyuNo") + u'|' + cell(row, "TDenBase-TotalKin") +
                                    u'|' +
                                    gv::vb::cstr(
                                        gv::value(gv::vb::amountOrZero(cell(row, "TDenBase-HIKIATE"))));
            }
            EXPECT_EQ(shownParties,
                      QStringList({QStringLiteral("1002|-55,000|0"), QStringLiteral("1011|-33,000|0"),
                                   QStringLiteral("1012|-22,000|0")}));
            EXPECT_DOUBLE_EQ(gv::vb::cdbl(apportion->xNColSum(9)->Value()), 0);
            EXPECT_DOUBLE_EQ(gv::vb::cdbl(apportion->xNSum(12)->Value()), -110000);
            // 確定 keeps the parties as they are.
            apportion->xCmdBtn_Click(0);
            fixture.env.advance(1500);
        }
        fixture.env.clearMessages();
        totals->xCmdBtn_Click(1);
        fixture.env.advance(1500);
        const double saved = dblOf(gcolDenBase, u"TDenBase-No");
        ASSERT_GT(saved, 121) << shown().toStdString();
        EXPECT_EQ(testing::rowsSeenElsewhere(reader(),
                                             QStringLiteral("SELECT [TDenBase-SeikyuNo], [TDenBase-UriKei], "
                                                            "[TDenBase-TotalKin], [TDenBase-HIKIATE] FROM "
                                                            "TDenBaseSInfo WHERE [TDenBase-No] = %1 ORDER BY "
                                                            "[TDenBase-SeikyuNo]")
                                                 .arg(saved)),
                  QStringList({QStringLiteral("1002|-50000|-55000|0"), QStringLiteral("1011|-30000|-33000|0"),
                               QStringLiteral("1012|-20000|-22000|0")}))
            << shown().toStdString();
        EXPECT_EQ(testing::rowsSeenElsewhere(
                      reader(),
                      QStringLiteral("SELECT [TDenBase-UriKei], [TDenBase-TotalKin], [TDenBase-HIKIATE] FROM "
                                     "TDenBaseInfo WHERE [TDenBase-No] = %1")
                          .arg(saved)),
                  QStringList{QStringLiteral("-100000|-110000|0")});
        voucher::testing::closeUnasked(fixture.entry->form());
        // A sale is reversed once: the reversal let go (deleted), the sale may be reversed again.
        reader().execute(
            QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20250101 WHERE [TDenBase-No] = %1")
                .arg(saved));
    }
}

// Enter pressed on and on from the last line, as a clerk moving through the grid does, adds
// lines that hold nothing but their kind, class and mechanic: none of them is stored.
TEST_P(Resave, EnterThroughTheLinesStoresNoLineThatHoldsNothing) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    const int last = FindFirstEmptyLine(lines) - 1;
    ASSERT_EQ(last, 5);
    fixture.env.clickCell(&lines, last, colMechanic);
    for (int i = 0; i < 40; ++i) {
        fixture.env.press(gv::ui::VkReturn);
    }
    lines.FinishEditing();
    answerAsAClerk();
    ASSERT_TRUE(saveThroughTotals(*form));
    EXPECT_EQ(testing::rowsSeenElsewhere(
                  reader(), QStringLiteral("SELECT COUNT(*) FROM TDenDetInfo WHERE [TDenDet-No] = 101")),
              QStringList{QString::number(last)})
        << shown().toStdString();
}

// The changed lines as stored: line number, kind, code, name, quantity, unit price, amount, cost
// price, cost, bracket, special kind and the mechanic's flag (%1 the long name); on SQLite each
// with its stored type.
const QString kChangedLinesInTheFile = QStringLiteral(
    "integer:1|integer:0|integer:1|text:車検|integer:0|integer:0|integer:0|integer:0|integer:0|text:|integer:"
    "0|"
    "integer:1\n"
    "integer:2|integer:1|integer:101|text:%1|real:1.5|integer:2000|integer:2000|integer:0|integer:0|text:┐|"
    "integer:0|integer:1\n"
    "integer:3|integer:1|integer:103|text:ブレーキパッド交換（前）|integer:0|integer:1234|integer:0|integer:"
    "0|"
    "integer:0|text:|integer:0|integer:1\n"
    "integer:4|integer:1|integer:105|text:O'Neil's ''parts'' "
    "--|integer:0|integer:0|integer:0|integer:0|integer:"
    "0|text:|integer:0|integer:1");
const QString kChangedLinesOnTheServer = QStringLiteral(
    "1|0|1|車検|0.00|0|0|0|0||0|1\n"
    "2|1|101|%1|1.50|2000|2000|0|0|┐|0|1\n"
    "3|1|103|ブレーキパッド交換（前）|0.00|1234|0|0|0||0|1\n"
    "4|1|105|O'Neil's ''parts'' --|0.00|0|0|0|0||0|1");

// What the lines store, in the stored kind of every value, for lines the person changed after
// 集計: a long Japanese name with a bracket, a zero quantity and amount beside a grouped price, a
// cleared cost (Null) beside a cleared cost price, a name with apostrophes; a line left holding
// only its kind between them is not written, and the line after it takes its number. On SQLite each column is
// read with its stored type, so an amount stored as a fraction where it was a whole number shows.
TEST_P(Resave, ChangedLinesStoreEachValueInItsKind) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    answerAsAClerk();
    const QString longName = QStringLiteral("エンジンオイル交換・フィルタ清掃・下回り点検（長い作業名）");
    ASSERT_TRUE(saveThroughTotals(*form, [&] {
        gv::ui::Grid& lines = *form->vsDenpyo();
        lines.setText(2, colName, longName);
        lines.setCell(2, colBracket, QStringLiteral("┐"), QStringLiteral("┐"));
        lines.setCell(2, colQuantity, QStringLiteral("1.50"), 1.5);
        lines.setCell(3, colQuantity, QStringLiteral("0.00"), 0);
        lines.setCell(3, colAmount, QStringLiteral("0"), 0);
        lines.setCell(3, colUnitPrice, QStringLiteral("1,234"), 1234.0);
        lines.setCell(5, colCost, QString(), gv::null());
        lines.setCell(5, colCostUnit, QString(), QVariant());
        lines.setText(5, colName, QStringLiteral("O'Neil's ''parts'' --"));
        for (const int col :
             {colCode, colName, colBracket, colQuantity, colUnitPrice, colAmount, colCostUnit, colCost}) {
            lines.setCell(4, col, QString(), QVariant());
        }
    }));
    const bool server = GetParam() == gv::db::sql::Target::Server;
    QStringList columns;
    for (const char* column : {"Seq", "Kubun", "Code", "Name", "Suryo", "Tanka", "Kingaku", "GenTanka",
                               "Genka", "SYKbn", "SKbn", "MechaIO"}) {
        const QString name = QStringLiteral("[TDenDet-%1]").arg(QLatin1String(column));
        columns << (server ? QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(200)), 'null')").arg(name)
                           : QStringLiteral("typeof(%1) || ':' || COALESCE(%1, 'null')").arg(name));
    }
    const QList<QStringList> rows = gv::db::testing::rowsOf(
        reader(), QStringLiteral("SELECT %1 FROM TDenDetInfo WHERE [TDenDet-No] = 101 ORDER BY [TDenDet-Seq]")
                      .arg(columns.join(u',')));
    QStringList stored;
    for (const QStringList& row : rows) {
        stored << row.join(u'|');
    }
    const QString expected = server ? kChangedLinesOnTheServer : kChangedLinesInTheFile;
    EXPECT_EQ(stored.join(u'\n').toStdString(), expected.arg(longName).toStdString())
        << shown().toStdString();
}

// The database refusing the vehicle's row (its mileage) fails the save with a message that says
// what the database said, as for every other row, and stores nothing.
TEST_P(Resave, ARefusedVehicleRowNamesTheCause) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    form->xNDen(1)->setValue(gv::vb::cdbl(gcolVehi->GetValue(u"TVehi-ActKm")) + 1000);
    const QString refusal = QStringLiteral("CHECK constraint failed: Tvehi-ActKm");
    form->connection().setStatementProbe([&refusal](const QString& text, const gv::db::Parameters&) {
        if (text.contains(QStringLiteral("TVehiInfo")) && text.startsWith(QStringLiteral("UPDATE"))) {
            throw gv::db::DbError(refusal, text);
        }
    });
    const VoucherColumns before = voucherColumns(reader(), 101);
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Yes);  // the vehicle's mileage follows the voucher's
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(form->DenInfo_Setting(), 0);
    form->connection().setStatementProbe({});
    const QStringList texts = fixture.env.messageTexts();
    ASSERT_EQ(texts.size(), 2) << shown().toStdString();
    EXPECT_TRUE(texts.at(1).contains(refusal)) << texts.at(1).toStdString();
    EXPECT_EQ(differences(before, voucherColumns(reader(), 101)).join(u'\n'), QString());
}

// --- reversals ------------------------------------------------------------------------------

// The reversals stored of a sale, seen from another workstation.
QStringList reversalsOf(gv::db::Connection& db, double sale) {
    return testing::rowsSeenElsewhere(db, QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo WHERE "
                                                         "[TDenBase-Type] = 9 AND [TDenBase-AkaDenNo] = %1 "
                                                         "ORDER BY [TDenBase-No]")
                                              .arg(sale));
}

// A sale is reversed once: its reversal saved, the form asked again to reverse it, or to reverse
// the reversal, a deleted voucher, an estimate or a transfer (a type numbered above a sale's),
// refuses with the reason and never loads it.
TEST_P(Resave, ASaleIsReversedOnceAndOnlyASaleIsReversed) {
    fixture.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], [TDenBase-TokuNo], "
        "[TDenBase-SeikyuNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-DlDate]) "
        "VALUES (88001, 0, 5, 1002, 1002, 1, 1, 0)"));
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(lngOf(gcolDenBase, u"TDenBase-Type"), 9);
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QStringList stored = reversalsOf(reader(), 102);
    ASSERT_EQ(stored.size(), 1) << shown().toStdString();
    const QString reversal = stored.front();
    voucher::testing::closeUnasked(fixture.entry->form());

    const struct {
        double number;
        QString says;
    } cases[] = {
        {102, QStringLiteral("伝票番号 102 は既に赤伝（伝票番号 %1）で取り消されています。").arg(reversal)},
        {reversal.toDouble(), QStringLiteral("伝票番号 %1 は伝票番号 102 の赤伝です。").arg(reversal)},
        {104, QStringLiteral("伝票番号 104 は伝票番号 99 の赤伝です。")},
        {103, QStringLiteral("伝票番号 103 は削除されています。")},
        {201, QStringLiteral("伝票番号 201 は見積伝票です。")},
        {88001, QStringLiteral("伝票番号 88001 は振替伝票です。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        QPointer<FQV2XD122> refused = fixture.open(2, c.number);
        fixture.env.advance(600);
        ASSERT_EQ(fixture.env.messageTexts().size(), 1) << shown().toStdString();
        EXPECT_TRUE(fixture.env.messageTexts().front().startsWith(c.says)) << shown().toStdString();
        EXPECT_TRUE(refused == nullptr || !refused->isLoaded());
    }
    EXPECT_EQ(reversalsOf(reader(), 102), stored);
}

// Two workstations reverse the same sale at once: the one that saves second finds the first's
// reversal stored and stores none, saying which reversal exists.
TEST_P(Resave, TwoReversalsOfOneSaleStoreOne) {
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    // The other workstation's reversal, saved while this form is open.
    gv::db::Connection& other = reader();
    other.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], [TDenBase-TokuNo], "
        "[TDenBase-SeikyuNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-AkaDenNo], [TDenBase-DlDate]) "
        "VALUES (990, 0, 9, 1002, 1002, 1, 1, 102, 0)"));
    fixture.env.clearMessages();
    EXPECT_FALSE(saveThroughTotals(*form) && dblOf(gcolDenBase, u"TDenBase-No") > 0);
    EXPECT_TRUE(
        shown().contains(QStringLiteral("伝票番号 102 は既に赤伝（伝票番号 990）で取り消されています。")))
        << shown().toStdString();
    EXPECT_EQ(reversalsOf(reader(), 102), QStringList{QStringLiteral("990")});
    voucher::testing::closeUnasked(fixture.entry->form());
}

// Two workstations reverse the same sale at the same moment: the other workstation has read the
// sale as a save reads it and written its reversal, not yet committed, when this form's save begins.
// The save waits for that commit (on the server the sale's row is held; a file has one writer at a
// time), then finds the reversal and stores none.
TEST_P(Resave, TwoReversalsSavedAtOnceStoreOne) {
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    const bool server = GetParam() == gv::db::sql::Target::Server;
    gv::db::Connection other;
    gv::db::Connection watcher;
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(other), 0);
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(watcher), 0);
    const QString formsSession =
        server ? gv::db::testing::rowsOf(form->connection(), QStringLiteral("SELECT pg_backend_pid()"))
                     .value(0)
                     .value(0)
               : QString();

    std::mutex mutex;
    std::condition_variable written;
    bool reversalWritten = false;
    std::atomic<bool> saveEnded = false;
    QString otherRefusal;
    QString otherFailure;
    // Whether this form's save waits for a lock the other workstation holds. A file's writer lock
    // shows no waiter: the save is given a moment to reach it, and finds the reversal either way.
    const auto formWaits = [&] {
        if (!server) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return true;
        }
        return gv::db::testing::rowsOf(watcher, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                               "pid = %1 AND wait_event_type = 'Lock'")
                                                    .arg(formsSession))
                   .value(0)
                   .value(0) != u"0";
    };
    std::thread otherWorkstation;
    fixture.env.clearMessages();
    const bool saved = saveThroughTotals(*form, [&] {
        otherWorkstation = std::thread([&] {
            try {
                gv::db::ScopedTransaction transaction(other);
                otherRefusal = reversalRefusal(other, 102, true);
                if (otherRefusal.isEmpty()) {
                    other.execute(QStringLiteral(
                        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], "
                        "[TDenBase-TokuNo], [TDenBase-SeikyuNo], [TDenBase-BranchCD], [TDenBase-TCODE], "
                        "[TDenBase-AkaDenNo], [TDenBase-DlDate]) VALUES (990, 0, 9, 1002, 1002, 1, 1, 102, "
                        "0)"));
                }
                {
                    const std::lock_guard lock(mutex);
                    reversalWritten = true;
                }
                written.notify_all();
                // Held until this form's save waits for it, or has ended without waiting.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
                while (!saveEnded && !formWaits() && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                transaction.commit();
            } catch (const std::exception& e) {
                otherFailure = QString::fromUtf8(e.what());
                const std::lock_guard lock(mutex);
                reversalWritten = true;
                written.notify_all();
            }
        });
        std::unique_lock lock(mutex);
        written.wait(lock, [&] { return reversalWritten; });
    });
    saveEnded = true;
    if (otherWorkstation.joinable()) {
        otherWorkstation.join();
    }
    ASSERT_EQ(otherFailure, QString());
    ASSERT_EQ(otherRefusal, QString());
    EXPECT_FALSE(saved && dblOf(gcolDenBase, u"TDenBase-No") > 0);
    EXPECT_TRUE(
        shown().contains(QStringLiteral("伝票番号 102 は既に赤伝（伝票番号 990）で取り消されています。")))
        << shown().toStdString();
    EXPECT_EQ(reversalsOf(reader(), 102), QStringList{QStringLiteral("990")});
    voucher::testing::closeUnasked(fixture.entry->form());
}

// A reversal takes back the sale's money, not the vehicle's mileage: saving it asks nothing about
// the mileage and leaves the vehicle's as it is. Nor does it open the vehicle's pending work by
// itself: its pending-work buttons are off.
TEST_P(Resave, AReversalLeavesTheMileageAndThePendingWorkAlone) {
    fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-ActKm] = 155202 WHERE [TVehi-No] = 3"));
    fixture.env.answerBoxesByDefault(true);
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    fixture.env.advance(1500);
    EXPECT_EQ(gv::ui::Form::active(), form);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(form->xSubToolBtn(i)->Enabled()) << i;
    }
    EXPECT_FALSE(form->xCmdBtn1(4)->Enabled());
    ASSERT_NE(gv::vb::cdbl(form->xNDen(1)->Value()), 155202);
    fixture.env.clearMessages();
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    EXPECT_EQ(reversalsOf(reader(), 102).size(), 1) << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("走行距離"))) << shown().toStdString();
    EXPECT_EQ(testing::rowsSeenElsewhere(
                  reader(), QStringLiteral("SELECT [TVehi-ActKm] FROM TVehiInfo WHERE [TVehi-No] = 3")),
              QStringList{QStringLiteral("155202")});
    voucher::testing::closeUnasked(fixture.entry->form());
}

// The vehicles' rows and their due-date history, as another workstation reads them.
gv::db::testing::TableDump vehicleRows(gv::db::Connection& db) {
    return gv::db::testing::dumpSavedTables(db, {QStringLiteral("TVehiInfo"), QStringLiteral("TVehi3Info")});
}

// A reversal takes back the sale's money and writes nothing of the vehicle's: saved as it opens,
// or with the inspection date moved in the totals dialog, it leaves every vehicle's row and the
// due-date history as they were. A sale saved with its inspection date moved still writes them.
TEST_P(Resave, AReversalWritesNothingOfTheVehicles) {
    const struct {
        const char* what;
        std::int32_t mode;
        bool moveInspection;
        bool vehicleWritten;
    } cases[] = {
        {"reversal", 2, false, false},
        {"reversal, inspection moved", 2, true, false},
        {"sale, inspection moved", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerAsAClerk();
        FQV2XD122* form = c.mode == 2 ? fixture.open(2, 102) : editing(102);
        ASSERT_NE(form, nullptr);
        fixture.env.advance(1500);
        const gv::db::testing::TableDump before = vehicleRows(reader());
        const QStringList reversalsBefore = reversalsOf(reader(), 102);
        fixture.env.clearMessages();
        ASSERT_TRUE(saveThroughTotals(*form, [&] {
            if (!c.moveInspection) {
                return;
            }
            // The totals dialog's 車検 date, given as the person types it.
            auto* totals = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
            ASSERT_NE(totals, nullptr);
            gv::suite::SysHelper helper;
            DateToEraFields(helper, gv::OaDate::fromDate(QDate(2027, 6, 20)), *totals->xCDen(2),
                            *totals->xNDate(3), *totals->xNDate(4), *totals->xNDate(5));
        })) << shown().toStdString();
        QStringList saved = reversalsOf(reader(), 102);
        for (const QString& earlier : reversalsBefore) {
            saved.removeOne(earlier);
        }
        ASSERT_EQ(saved.size(), c.mode == 2 ? 1 : 0) << shown().toStdString();
        const QString difference = testing::firstDifference(before, vehicleRows(reader()));
        if (c.vehicleWritten) {
            EXPECT_TRUE(difference.startsWith(QStringLiteral("TVehi3Info"))) << difference.toStdString();
        } else {
            EXPECT_EQ(difference, QString());
        }
        voucher::testing::closeUnasked(fixture.entry->form());
        // The reversal let go (deleted): the sale may be reversed again.
        for (const QString& reversal : saved) {
            reader().execute(
                QStringLiteral(
                    "UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20250101 WHERE [TDenBase-No] = %1")
                    .arg(reversal));
        }
    }
}

// Customer 1002's credit in branch 1 and the sales ledger rows of a voucher, from another
// workstation.
QStringList creditOf1002(gv::db::Connection& db) {
    return testing::rowsSeenElsewhere(
        db,
        QStringLiteral("SELECT [TCredit-Kubun], [TCredit-UriZan0], [TCredit-UriZei0], [TCredit-HiyoZan0], "
                       "[TCredit-HiyoZei0], [TCredit-UriKen0] FROM TCreditInfo WHERE [TCredit-TokuNo] = 1002 "
                       "AND [TCredit-BranchCD] = 1 AND [TCredit-Tuki] = 0 ORDER BY [TCredit-Kubun]"));
}
QStringList salesLedgerOf(gv::db::Connection& db, const QString& voucher) {
    return testing::rowsSeenElsewhere(
        db,
        QStringLiteral("SELECT [TLedger-TokuNo], [TLedger-BranchCD], [TLedger-Kingaku1], [TLedger-Kingaku2] "
                       "FROM TLedger WHERE [TLedger-Type] = 1 AND [TLedger-DenNo] = ") +
            voucher);
}

// Sale 102 was stored without apportionment rows (an older sale), with apportionment on: its
// reversal posts the sale's ledger row and credit negated, as the sale was posted, as a whole; the
// reversal saved again changes neither.
TEST_P(Resave, AReversalOfASaleWithoutApportionmentRowsTakesTheSaleOffLedgerAndCredit) {
    ASSERT_EQ(testing::rowsSeenElsewhere(reader(), QStringLiteral("SELECT COUNT(*) FROM TDenBaseSInfo WHERE "
                                                                  "[TDenBase-No] = 102")),
              QStringList{QStringLiteral("0")});
    ASSERT_EQ(testing::rowsSeenElsewhere(reader(),
                                         QStringLiteral("SELECT Value FROM QVSysOption WHERE OptNo = 14")),
              QStringList{QStringLiteral("1")});
    ASSERT_EQ(salesLedgerOf(reader(), QStringLiteral("102")), QStringList{QStringLiteral("1002|1|0|11000")});
    const QStringList creditBefore = creditOf1002(reader());
    ASSERT_EQ(creditBefore.size(), 2);
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QStringList stored = reversalsOf(reader(), 102);
    ASSERT_EQ(stored.size(), 1) << shown().toStdString();
    const QString reversal = stored.front();
    EXPECT_EQ(salesLedgerOf(reader(), reversal), QStringList{QStringLiteral("1002|1|0|-11000")});
    EXPECT_EQ(salesLedgerOf(reader(), QStringLiteral("102")), QStringList{QStringLiteral("1002|1|0|11000")});
    // Taken off as the sale was put on: 10,000 and its 1,000 tax, no costs, one sale fewer.
    QStringList creditAfter;
    for (const QString& row : creditBefore) {
        const QStringList f = row.split(u'|');
        creditAfter << QStringList{f[0],
                                   QString::number(f[1].toLongLong() - 10000),
                                   QString::number(f[2].toLongLong() - 1000),
                                   f[3],
                                   f[4],
                                   QString::number(f[5].toLongLong() - 1)}
                           .join(u'|');
    }
    EXPECT_EQ(creditOf1002(reader()), creditAfter);
    voucher::testing::closeUnasked(fixture.entry->form());

    // The reversal corrected and saved again unchanged.
    FQV2XD122* again = editing(reversal.toDouble());
    ASSERT_NE(again, nullptr) << shown().toStdString();
    ASSERT_TRUE(saveThroughTotals(*again)) << shown().toStdString();
    EXPECT_EQ(salesLedgerOf(reader(), reversal), QStringList{QStringLiteral("1002|1|0|-11000")});
    EXPECT_EQ(creditOf1002(reader()), creditAfter);
    voucher::testing::closeUnasked(fixture.entry->form());
}

// Sale 112 bills 12,000 of untaxed costs beside its work and was paid with a deposit: its
// reversal stores every amount of the sale negated, the costs among them, so that what it bills
// is its own sales, tax and costs.
TEST_P(Resave, AReversalStoresEveryAmountOfItsSaleNegated) {
    const auto amountsOf = [this](const QString& voucher) {
        return testing::rowsSeenElsewhere(
            reader(),
            QStringLiteral("SELECT [TDenBase-UriKei], [TDenBase-UriZeiGaku], [TDenBase-HikaZeiKei], "
                           "[TDenBase-KaZeiKei], [TDenBase-HiyoGaku], [TDenBase-HiyoZeiGaku], "
                           "[TDenBase-TotalKin], [TDenBase-Azukari] FROM TDenBaseInfo WHERE "
                           "[TDenBase-No] = ") +
                voucher);
    };
    const QStringList sale = amountsOf(QStringLiteral("112"));
    ASSERT_EQ(sale, QStringList{QStringLiteral("20000|2000|12000|0|12000|0|34000|30000")});
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, 112);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QStringList stored = reversalsOf(reader(), 112);
    ASSERT_EQ(stored.size(), 1) << shown().toStdString();
    EXPECT_EQ(amountsOf(stored.front()),
              QStringList{QStringLiteral("-20000|-2000|-12000|0|-12000|0|-34000|-30000")});
    EXPECT_EQ(amountsOf(QStringLiteral("112")), sale);
    voucher::testing::closeUnasked(fixture.entry->form());
}

// The vehicle's current due dates (kind, detail, date), from another workstation.
QStringList currentDueDates(gv::db::Connection& db, double vehicle) {
    return testing::rowsSeenElsewhere(
        db, QStringLiteral("SELECT [TVehi3-FLG], [TVehi3-FLGDitail], "
                           "[TVehi3-MankiBi] FROM TVehi3Info WHERE [TVehi3-No] = %1 "
                           "AND [TVehi3-ActiveFLG] = 0 ORDER BY [TVehi3-FLG], "
                           "[TVehi3-FLGDitail]")
                .arg(vehicle));
}

// A sale of inspection work moves the vehicle's inspection, insurance and periodic-check dates; its
// reversal makes the dates before the sale current again and says so. Once the reversal is let go
// (deleted), the sale saved again moves them as a sale does.
TEST_P(Resave, AReversalGivesBackTheDueDatesItsSaleMoved) {
    const QStringList before = currentDueDates(reader(), 1);
    ASSERT_EQ(before.size(), 3);
    const double sale = saveInspectionSale();
    ASSERT_GT(sale, 0) << shown().toStdString();
    const QStringList moved = currentDueDates(reader(), 1);
    ASSERT_EQ(moved.size(), 3) << shown().toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(moved[i], before[i]) << i;
    }

    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, sale);
    ASSERT_NE(form, nullptr) << shown().toStdString();
    fixture.env.clearMessages();
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QStringList reversals = reversalsOf(reader(), sale);
    ASSERT_EQ(reversals.size(), 1) << shown().toStdString();
    EXPECT_EQ(currentDueDates(reader(), 1), before);
    EXPECT_TRUE(shown().contains(
        QStringLiteral(
            "売上伝票 %1 で更新された車検満期日・点検満期日・自賠責満期日を売上前の日付に戻しました。")
            .arg(sale)))
        << shown().toStdString();
    // The sale's own rows are marked replaced.
    EXPECT_EQ(testing::rowsSeenElsewhere(reader(), QStringLiteral("SELECT DISTINCT [TVehi3-ActiveFLG] FROM "
                                                                  "TVehi3Info WHERE [TVehi3-DenNo] = %1")
                                                       .arg(sale)),
              QStringList{QStringLiteral("1")});
    voucher::testing::closeUnasked(fixture.entry->form());

    // The reversal deleted, the sale corrected and saved again: its dates are current again.
    reader().execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20250101 WHERE [TDenBase-No] = ") +
        reversals.front());
    FQV2XD122* again = editing(sale);
    ASSERT_NE(again, nullptr) << shown().toStdString();
    ASSERT_TRUE(saveThroughTotals(*again)) << shown().toStdString();
    EXPECT_EQ(currentDueDates(reader(), 1), moved);
    voucher::testing::closeUnasked(fixture.entry->form());
}

// A due date that a later record moved after the sale stays as that record left it when the sale
// is reversed; the dates nothing moved since are given back, and the message names the one kept.
TEST_P(Resave, AReversalKeepsADueDateALaterVoucherMoved) {
    const QStringList before = currentDueDates(reader(), 1);
    const double sale = saveInspectionSale();
    ASSERT_GT(sale, 0) << shown().toStdString();
    // A later voucher moved the insurance date: its row superseded the sale's.
    reader().execute(
        QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 1 WHERE [TVehi3-No] = 1 AND "
                       "[TVehi3-FLG] = 2"));
    reader().execute(QStringLiteral("INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], "
                                    "[TVehi3-DenNo], [TVehi3-FLGDitail], "
                                    "[TVehi3-FLGName], [TVehi3-MankiBi], [TVehi3-Km], [TVehi3-UpDate], "
                                    "[TVehi3-UpUser]) VALUES (1, 2, 90, "
                                    "%1, 0, '自賠責満期日', '2030-03-31', 0, '01/01/2026 00:00:00', 'test')")
                         .arg(sale + 1));
    answerAsAClerk();
    FQV2XD122* form = fixture.open(2, sale);
    ASSERT_NE(form, nullptr) << shown().toStdString();
    fixture.env.clearMessages();
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QStringList after = currentDueDates(reader(), 1);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("2|0|2030/03/31"))) << after[1].toStdString();
    EXPECT_EQ(after[2], before[2]);
    EXPECT_TRUE(shown().contains(QStringLiteral("車検満期日・点検満期日を売上前の日付に戻しました。")))
        << shown().toStdString();
    EXPECT_TRUE(
        shown().contains(QStringLiteral("自賠責満期日はその後の記録で更新されているため、そのままです。")))
        << shown().toStdString();
    voucher::testing::closeUnasked(fixture.entry->form());
}

// --- the lines' numbers ---------------------------------------------------------------------

// The names of the voucher's lines as the grid shows them, from row 1 to the first empty line.
QStringList shownNames(const gv::ui::Grid& lines) {
    QStringList names;
    for (int row = 1; row < FindFirstEmptyLine(lines); ++row) {
        names << lines.text(row, colName);
    }
    return names;
}

// Starts a line in the first empty row as the person does, by moving there; answers its row.
int startLine(gv::ui::test::TestEnv& env, gv::ui::Grid& lines) {
    const int row = FindFirstEmptyLine(lines);
    env.clickCell(&lines, row, colName);
    lines.FinishEditing();
    return row;
}

// A voucher stored with a gap in its line numbers and a number given twice (as earlier saves
// left them) opens in its stored order; a line started in the first empty row and saved: the lines
// are stored numbered 1..n in the order shown, and open again in that order.
TEST_P(Resave, LinesAreStoredNumberedOneToNInTheOrderShown) {
    fixture.execute(
        QStringLiteral("UPDATE TDenDetInfo SET [TDenDet-Seq] = [TDenDet-Seq] + 4 WHERE "
                       "[TDenDet-No] = 101 AND [TDenDet-Seq] >= 3"));
    fixture.execute(
        QStringLiteral("UPDATE TDenDetInfo SET [TDenDet-Seq] = 7 WHERE [TDenDet-No] = 101 AND "
                       "[TDenDet-Seq] = 8"));
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    QStringList order = shownNames(lines);
    ASSERT_EQ(order.size(), 5);
    const int row = startLine(fixture.env, lines);
    lines.setText(row, colName, QStringLiteral("最後に入れた行"));
    lines.FinishEditing();
    order << QStringLiteral("最後に入れた行");
    answerAsAClerk();
    ASSERT_TRUE(saveThroughTotals(*form));
    QStringList expected;
    for (qsizetype i = 0; i < order.size(); ++i) {
        expected << QStringLiteral("%1|%2").arg(i + 1).arg(order[i]);
    }
    EXPECT_EQ(testing::rowsSeenElsewhere(
                  reader(), QStringLiteral("SELECT [TDenDet-Seq], [TDenDet-Name] FROM TDenDetInfo "
                                           "WHERE [TDenDet-No] = 101 ORDER BY [TDenDet-Seq]")),
              expected)
        << shown().toStdString();
    voucher::testing::closeUnasked(fixture.entry->form());
    form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(shownNames(*form->vsDenpyo()), order);
}

// A line holding one thing the person gave it is a line: each is stored, numbered in its place;
// a line holding only what a new line starts with (its kind, its first class, a mechanic) is not.
TEST_P(Resave, ALineHoldingOneThingIsStored) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    const int before = FindFirstEmptyLine(lines) - 1;
    const gv::ui::Grid& workClasses = *form->vsNavi(1);
    ASSERT_GE(workClasses.Rows(), 2);
    const struct {
        const char* what;
        int col;
        QString text;
        QVariant data;
        std::int32_t kind;  // the kind of line: 0 a summary line (a note), 1 work
    } cases[] = {
        {"name", colName, QStringLiteral("ワイパー点検"), {}, 1},
        {"note", colName, QStringLiteral("次回オイル交換 5000km"), {}, 0},
        {"quantity", colQuantity, QStringLiteral("2.00"), 2, 1},
        {"unit price", colUnitPrice, QStringLiteral("1,500"), 1500, 1},
        {"amount", colAmount, QStringLiteral("3,000"), 3000, 1},
        {"cost", colCost, QStringLiteral("800"), 800, 1},
        {"class", colClass, workClasses.text(1, 0), gv::vb::textToValue(workClasses.text(1, 1)), 1},
    };
    QStringList expected;
    int written = before;
    for (const auto& c : cases) {
        // The line as a new line of its kind starts, then the one thing given.
        int row = startLine(fixture.env, lines);
        lines.setCell(row, colKind, kindText(c.kind), c.kind);
        if (c.kind == kindSummary) {
            lines.setCell(row, colClass, QString(), QVariant());
        } else {
            lines.setCell(row, colClass, workClasses.text(0, 0), gv::vb::textToValue(workClasses.text(0, 1)));
        }
        lines.setCell(row, c.col, c.text, c.data.isValid() ? c.data : QVariant(c.text));
        expected << QStringLiteral("%1|%2").arg(++written).arg(QLatin1String(c.what));
        // Between them a line the person only moved through.
        row = startLine(fixture.env, lines);
        ASSERT_TRUE(form->lines().HoldsOnlyItsStart(row)) << c.what;
    }
    lines.FinishEditing();
    answerAsAClerk();
    ASSERT_TRUE(saveThroughTotals(*form)) << shown().toStdString();
    const QList<QStringList> rows = gv::db::testing::rowsOf(
        reader(),
        QStringLiteral("SELECT [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Name], [TDenDet-Suryo], "
                       "[TDenDet-Tanka], [TDenDet-Kingaku], [TDenDet-Genka], [TDenDet-ClassCD] FROM "
                       "TDenDetInfo WHERE [TDenDet-No] = 101 AND [TDenDet-Seq] > %1 ORDER BY "
                       "[TDenDet-Seq]")
            .arg(before));
    QStringList stored;
    for (qsizetype i = 0; i < rows.size() && i < qsizetype(std::size(cases)); ++i) {
        stored << rows[i].value(0) + u'|' + QLatin1String(cases[i].what);
    }
    EXPECT_EQ(stored, expected) << shown().toStdString();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases))) << shown().toStdString();
    EXPECT_EQ(rows[0].value(2), QStringLiteral("ワイパー点検"));
    EXPECT_EQ(rows[1].value(1), QStringLiteral("0"));
    EXPECT_EQ(rows[1].value(2), QStringLiteral("次回オイル交換 5000km"));
    EXPECT_DOUBLE_EQ(rows[2].value(3).toDouble(), 2);
    EXPECT_DOUBLE_EQ(rows[3].value(4).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(rows[4].value(5).toDouble(), 3000);
    EXPECT_DOUBLE_EQ(rows[5].value(6).toDouble(), 800);
    EXPECT_EQ(rows[6].value(7), workClasses.text(1, 1).trimmed());
}

// --- dates given in part ----------------------------------------------------------------------

// An estimate whose completion day is cleared is refused at 集計, naming the date, and stores
// nothing; it used to be saved with no completion date while the screen showed the month.
TEST_P(Resave, AnEstimatesCompletionDateGivenInPartIsRefused) {
    FQV2XD122* form = editing(201);
    ASSERT_NE(form, nullptr);
    const HeaderDate& done = kHeaderDates[kCompletionDate];
    gv::suite::SysHelper helper;
    DateToEraFields(helper, gv::OaDate::fromDate(QDate(2026, 12, 8)), *form->xCDen(done.era),
                    *form->xNDate(done.year), *form->xNDate(done.year + 1), *form->xNDate(done.year + 2));
    form->xNDate(done.year + 2)->setValue(0);
    const VoucherColumns before = voucherColumns(reader(), 201);
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    form->xCmdBtn_Click(1);
    fixture.env.advance(600);
    EXPECT_EQ(form->totalsDialog(), nullptr);
    EXPECT_EQ(fixture.env.messageTexts(), QStringList{QStringLiteral("完成の日付が正しくありません。")});
    EXPECT_EQ(form->ActiveControl(), form->xNDate(done.year + 2));
    EXPECT_EQ(differences(before, voucherColumns(reader(), 201)).join(u'\n'), QString());
    voucher::testing::closeUnasked(fixture.entry->form());
}

// The totals dialog's deposit date moves on as each part fills, like every other date: 8, Tab, 12
// and 16 typed give 8/12/16 with nothing refused; a part cleared is refused at 保存のみ by name.
TEST_P(Resave, TheDepositDateMovesOnAsAPartFills) {
    FQV2XD122* form = editing(101);
    ASSERT_NE(form, nullptr);
    answerAsAClerk();
    form->xCmdBtn_Click(1);
    fixture.env.advance(600);
    auto* totals = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
    ASSERT_NE(totals, nullptr) << shown().toStdString();
    totals->xNSeikyu(9)->setValue(1000.0);
    totals->xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *totals->xCDen(1)));
    fixture.env.clearMessages();
    totals->xNDate(0)->SetFocus();
    fixture.env.type(QStringLiteral("8"));
    fixture.env.press(gv::ui::VkTab);
    fixture.env.type(QStringLiteral("12"));
    fixture.env.type(QStringLiteral("16"));
    EXPECT_EQ(fixture.env.messageTexts(), QStringList());
    EXPECT_EQ(QStringLiteral("%1/%2/%3")
                  .arg(gv::vb::cstr(totals->xNDate(0)->Value()), gv::vb::cstr(totals->xNDate(1)->Value()),
                       gv::vb::cstr(totals->xNDate(2)->Value())),
              QStringLiteral("8/12/16"));
    totals->xNDate(2)->setValue(0);
    fixture.env.answer(gv::ui::Answer::Ok);
    totals->xCmdBtn_Click(1);
    fixture.env.advance(1500);
    EXPECT_EQ(form->totalsDialog(), totals);
    EXPECT_EQ(fixture.env.messageTexts(),
              QStringList{QStringLiteral("預金入金日の日付が正しくありません。")});
    totals->xCmdBtn_Click(11);
    fixture.env.advance(600);
    voucher::testing::closeUnasked(fixture.entry->form());
}

}  // namespace
}  // namespace garavio::voucher::save
