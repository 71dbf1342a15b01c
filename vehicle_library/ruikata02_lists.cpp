/*
 * Fills the four linked lists of the vehicle-model picker from RuiKata02.fdb. Each load runs one
 * statement narrowed by the values marked in the lists to its left, resets its own grid and those
 * to its right, then deciphers and sorts the rows. The first three lists keep the enciphered value
 * as cell data beside the plain text, because the next statement compares with stored values. The
 * file must be open before a load, and each load sets the key of the shared cipher before it
 * reads.
 */
#include "vehicle_library/ruikata02_lists.h"

#include <algorithm>

#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/ruikata_search.h"

namespace garavio::vehicle {

using gv::Align;
using gv::ColType;
using gv::ui::Grid;

namespace {

constexpr std::array<std::int16_t, 19> kListConnectChars{26, 79, 86, 67, 28, 49, 84, 72, 42, 64,
                                                         83, 64, 15, 17, 44, 78, 67, 68, 75};
constexpr std::array<std::int16_t, 24> kListKeyChars{53, 68, 71, 72, 66, 75, 68, 44, 78, 67, 68, 75,
                                                     43, 72, 82, 83, 12, 42, 68, 88, 2,  15, 17, 19};

constexpr gv::ui::OleColor kHeadingGrey = 0xE0E0E0;
constexpr gv::ui::OleColor kBrowsingYellow = 0x00FFFF;

struct ListTexts {
    QStringView caption;
    QStringView startFailure;
    QStringView unexpected;
};

constexpr std::array<ListTexts, 4> kLists{{
    {u"メーカー名", u"メーカー名一覧の作成開始に失敗しました。",
     u"メーカー名一覧の作成において予期しないエラーが発生しました。"},
    {u"車　種　名", u"車種名一覧の作成開始に失敗しました。",
     u"車種名一覧の作成において予期しないエラーが発生しました。"},
    {u"型　　式", u"型式一覧の作成開始に失敗しました。",
     u"型式一覧の作成において予期しないエラーが発生しました。"},
    {u"型式指定･類別区分番号", u"型式類別番号一覧の作成開始に失敗しました。",
     u"型式類別番号一覧の作成において予期しないエラーが発生しました。"},
}};

// A stored value as text; a field without a value cannot be read.
QString storedText(const gv::Value& stored) {
    // Null raises here, so load() reports an unexpected error instead of showing a blank row.
    if (gv::vb::isNull(stored)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return stored.toString();
}

// Sorts rows 1..lastRow of a list by the text of column 0, each row moving whole.
void sortByText(Grid& grid, int lastRow) {
    // Text, data and alignment travel together, so a sorted text keeps the stored value that the
    // next list is looked up with.
    struct Line {
        QList<QString> texts;
        QList<QVariant> data;
        QList<Align> aligns;
    };
    QList<Line> lines;
    for (int r = 1; r <= lastRow; ++r) {
        Line line;
        for (int c = 0; c < grid.Cols(); ++c) {
            line.texts << grid.text(r, c);
            line.data << grid.data(r, c);
            line.aligns << grid.cellAlignment(r, c);
        }
        lines << line;
    }
    // Stable, so texts that compare equal, such as "1" and "01", keep the order in which they were
    // read.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return genericCompare(a.texts[0], b.texts[0]) < 0; });
    for (int r = 1; r <= lastRow; ++r) {
        // Grid row 1 takes lines[0]; the heading in row 0 is not part of the sort.
        const Line& line = lines[r - 1];
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.setText(r, c, line.texts[c]);
            grid.setData(r, c, line.data[c]);
            grid.setCellAlignment(r, c, line.aligns[c]);
        }
    }
}

}  // namespace

QString ruikata02Connect(const gv::suite::SysHelper& helper) {
    return gv::suite::joinKeyChars(helper, kListConnectChars);
}

QString ruikata02ListKey(const gv::suite::SysHelper& helper) {
    return gv::suite::joinKeyChars(helper, kListKeyChars);
}

QString makerListStatement() {
    // Grouping gives each stored maker once. Ordering in the statement would follow the enciphered
    // text, so the visible order is made after deciphering, in fillShashuList.
    return QStringLiteral("SELECT Table01.[Field01] FROM Table01 GROUP BY Table01.[Field01]");
}

QString modelListStatement(const QString& makerKey) {
    return QStringLiteral("SELECT Table01.[Field02] FROM Table01 WHERE Table01.[Field01]='") +
           gv::db::sqlText(makerKey) + QStringLiteral("' GROUP BY Table01.[Field02]");
}

QString typeListStatement(const QString& makerKey, const QString& modelKey) {
    return QStringLiteral("SELECT Table01.[Field05] FROM Table01 WHERE Table01.[Field01]='") +
           gv::db::sqlText(makerKey) + QStringLiteral("' AND Table01.[Field02]='") +
           gv::db::sqlText(modelKey) + QStringLiteral("' GROUP BY Table01.[Field05]");
}

QString pairListStatement(const QString& makerKey, const QString& modelKey, const QString& typeKey) {
    // There is no grouping here, so a pair stored twice under the same three keys appears as two
    // rows.
    return QStringLiteral(
               "SELECT Table01.[Field03],Table01.[Field04] FROM Table01 WHERE Table01.[Field01]='") +
           gv::db::sqlText(makerKey) + QStringLiteral("' AND Table01.[Field02]='") +
           gv::db::sqlText(modelKey) + QStringLiteral("' AND Table01.[Field05]='") +
           gv::db::sqlText(typeKey) + QStringLiteral("' ");
}

int genericCompare(const QString& a, const QString& b) {
    // With two numbers "9" comes before "10"; as texts the order would be the reverse. One text
    // that is no number is enough to compare both by character code.
    if (gv::vb::isNumeric(a) && gv::vb::isNumeric(b)) {
        const double x = gv::vb::cdbl(a);
        const double y = gv::vb::cdbl(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return a.compare(b);
}

void InitGrids(Grid& grid, int index) {
    grid.clear();
    grid.setColDataType(0, ColType::String);
    grid.setBackColorFixed(kHeadingGrey);
    grid.setBackColorSel(kBrowsingYellow);
    grid.setText(0, 0, kLists[index].caption.toString());
    // The two hidden columns carry the pair's numbers as data, while column 0 shows them joined.
    if (index == kPairList) {
        for (int c = 1; c <= 2; ++c) {
            grid.setColDataType(c, ColType::Long);
            grid.setColHidden(c, true);
        }
    }
    grid.setRows(kShashuListRows);
    grid.setCellAlignment(0, 0, Align::Center);
    grid.setHighLight(gv::ui::HighLight::WithFocus);
    grid.setTag(QString());
    grid.select(1, std::max(grid.Col(), 0));
    grid.setTopRow(1);
}

void fillShashuList(Grid& grid, int index, gv::db::Recordset& rs, gv::suite::FieldCipher& cipher) {
    // An empty result leaves the grid as it was set up and counts as a successful fill.
    if (rs.bof() && rs.eof()) {
        return;
    }
    // The count is read on the last row. Without the moveFirst that follows, the loop would see
    // that row alone.
    rs.moveLast();
    const int count = int(rs.recordCount());
    // The grid only grows: 30 hits give 31 rows, while 5 hits keep the 22 from set-up.
    if (grid.Rows() - 1 < count) {
        grid.setRows(count + 1);
    }
    rs.moveFirst();
    int row = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++row;
        if (index != kPairList) {
            const QString stored = storedText(rs.value(0));
            grid.setData(row, 0, stored);
            grid.setText(row, 0, cipher.Decipher(stored, 0, 0));
            grid.setCellAlignment(row, 0, Align::Left);
            continue;
        }
        for (int c = 1; c <= 2; ++c) {
            const QString plain =
                cipher.Decipher(storedText(rs.value(c == 1 ? u"Field03" : u"Field04")), 1, 1);
            grid.setData(row, c, gv::vb::clng(plain));
            grid.setText(row, c, plain);
        }
        // The padding works on the numbers stored as data: 123 and 45 give "00123 - 0045". The
        // fixed width also makes the text order follow the numbers.
        const QString pair = gv::vb::format(grid.data(row, 1), u"00000") + QStringLiteral(" - ") +
                             gv::vb::format(grid.data(row, 2), u"0000");
        grid.setText(row, 0, pair);
        grid.setData(row, 0, pair);
        grid.setCellAlignment(row, 0, Align::Center);
    }
    if (row > 1) {
        sortByText(grid, row);
        // The sort rewrites the rows under the cursor, so the cursor is put back on the first
        // value.
        grid.select(1, std::max(grid.Col(), 0));
    }
}

// --- the picker's file and lists ---------------------------------------------------------------

ShashuLists::ShashuLists(std::shared_ptr<gv::suite::SysHelper> helper, std::array<Grid*, 4> grids)
    : helper_(std::move(helper)), grids_(grids), cipher_(std::make_unique<gv::suite::FieldCipher>()) {}

// Defined here because the unique_ptr member needs the full FieldCipher type, which the header
// only declares.
ShashuLists::~ShashuLists() = default;

bool ShashuLists::OpenRuikata02Db() {
    return file_.open(u"RuiKata02.fdb", ruikata02Connect(*helper_), kRuikataTitle,
                      u"型式類別データへの接続が失敗しました。");
}

bool ShashuLists::CloseRuikata02Db() {
    file_.close();
    return true;
}

void ShashuLists::InitGrids(int index) {
    vehicle::InitGrids(*grids_[index], index);
}

bool ShashuLists::LoadMakerGrid() {
    return load(kMakerList, makerListStatement());
}

bool ShashuLists::LoadPetNameGrid(const QString& makerKey) {
    return load(kModelList, modelListStatement(makerKey));
}

bool ShashuLists::LoadKatasikiGrid(const QString& makerKey, const QString& modelKey) {
    return load(kTypeList, typeListStatement(makerKey, modelKey));
}

bool ShashuLists::LoadRuibetuGrid(const QString& makerKey, const QString& modelKey, const QString& typeKey) {
    return load(kPairList, pairListStatement(makerKey, modelKey, typeKey));
}

bool ShashuLists::load(int index, const QString& statement) {
    cipher_->SetKey(ruikata02ListKey(*helper_));
    std::unique_ptr<gv::localdb::Recordset> rs;
    try {
        // A file that is not open takes the same path as a failed statement. Both return before a
        // grid is touched, so the lists shown so far stay.
        if (!file_.isOpen()) {
            throw gv::VbError::objectNotSet();
        }
        rs = file_.database().OpenRecordset(statement);
    } catch (...) {
        showLibraryMessage(kShashuTitle.toString(),
                           errorBoxText(kLists[index].startFailure.toString(),
                                        describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        return false;
    }
    bool filled = true;
    try {
        // The lists to the right depend on the choice made in this one, so their rows go too:
        // loading the type list (2) resets 2 and 3.
        for (int i = index; i < int(grids_.size()); ++i) {
            InitGrids(i);
        }
        fillShashuList(*grids_[index], index, *rs, *cipher_);
    } catch (...) {
        showLibraryMessage(kShashuTitle.toString(), errorBoxText(kLists[index].unexpected.toString(),
                                                                 describeError(std::current_exception())));
        filled = false;
    }
    // Also reached after a failed fill, since the catch above only notes the result.
    rs->close();
    return filled;
}

}  // namespace garavio::vehicle
