/*
 * Looks up vehicle specifications in RuiKata.fdb by a pair of numbers, lists the hits in a grid
 * and copies a chosen hit into the vehicle record. SearchRuikata takes the numbers from the record
 * or the shared library context, enciphers them into the statement, sets up the columns, fills the
 * rows and closes the file again. kColumns ties table fields to record columns; a grid column's
 * key and type then decide how its values are deciphered, converted and named. Cell data holds the
 * converted value and cell text what the user reads, so the copy to the record uses the data.
 */
#include "vehicle_library/ruikata_search.h"

#include <array>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/field_cipher.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/spec_fields.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {

using gv::Align;
using gv::ColType;

namespace {

constexpr std::array<std::int16_t, 19> kSearchConnectChars{26, 79, 86, 67, 28, 49, 84, 72, 42, 64,
                                                           83, 64, 51, 65, 75, 17, 15, 15, 24};
constexpr std::array<std::int16_t, 22> kSearchKeyChars{51, 88, 79, 68, 35, 68, 82, 72, 70, 77, 64,
                                                       83, 72, 78, 77, 12, 42, 68, 88, 2,  17, 17};

constexpr int kMinimumRows = 11;  // the heading and ten hit rows

// An entry's index is its grid column. The two fixed columns, kFuelCostColumn and the test of
// column 0 in RuikataToInfoSet rely on this order, so a new entry in the middle shifts them.
const std::array<RuikataColumn, kRuikataColumnCount> kColumns{{
    {u"Field02", u"TVehi-Ruibetu1", u"型式指定", true, Align::Right, ColType::Long},
    {u"Field03", u"TVehi-Ruibetu2", u"類別区分", true, Align::Right, ColType::Long},
    {u"Field06", u"TVehi-Shamei", u"メーカー", true, Align::Left, ColType::Long},
    {u"Field07", u"TVehi-AishouMkCd", u"車種名Mｺｰﾄﾞ", false, Align::Left, ColType::Long},
    {u"Field08", u"TVehi-Aishou", u"車種名", true, Align::Left, ColType::Long},
    {u"Field40", u"TVehi-Aishou2", u"車種名2", false, Align::Left, ColType::String},
    {u"Field41", u"TVehi-Katasiki", u"型式", true, Align::Left, ColType::String},
    {u"Field39", u"TVehi-Gendoki", u"原動機", true, Align::Left, ColType::String},
    {u"Field09", u"TVehi-Shubetu", u"種別", true, Align::Left, ColType::Integer},
    {u"Field10", u"TVehi-Youto", u"用途", true, Align::Left, ColType::Integer},
    {u"Field13", u"TVehi-BodyKeijyo", u"車体形状", true, Align::Left, ColType::Integer},
    {u"Field14", u"TVehi-Teiin1", u"定員１", true, Align::Right, ColType::Integer},
    {u"Field15", u"TVehi-Teiin2", u"定員２", true, Align::Right, ColType::Integer},
    {u"Field16", u"TVehi-ChildFlg", u"幼児車フラグ", false, Align::Right, ColType::Integer},
    {u"Field17", u"TVehi-ChildTeiin1", u"大人定員", false, Align::Right, ColType::Integer},
    {u"Field18", u"TVehi-ChildTeiin2", u"幼児定員", false, Align::Right, ColType::Integer},
    {u"Field19", u"TVehi-Sekisai1", u"最大積載量１", true, Align::Right, ColType::Long},
    {u"Field20", u"TVehi-Sekisai2", u"最大積載量２", true, Align::Right, ColType::Long},
    {u"Field21", u"TVehi-Juryo1", u"車両重量", true, Align::Right, ColType::Long},
    {u"Field22", u"TVehi-SouJuryo1", u"車両総重量１", true, Align::Right, ColType::Long},
    {u"Field23", u"TVehi-SouJuryo2", u"車両総重量２", true, Align::Right, ColType::Long},
    {u"Field24", u"TVehi-Nagasa1", u"長さ", true, Align::Right, ColType::Long},
    {u"Field25", u"TVehi-Haba1", u"幅", true, Align::Right, ColType::Long},
    {u"Field26", u"TVehi-Takasa1", u"高さ", true, Align::Right, ColType::Long},
    {u"Field34", u"TVehi-ZenZenJiku", u"前前軸重", true, Align::Right, ColType::Long},
    {u"Field35", u"TVehi-ZenKoJiku", u"前後軸重", true, Align::Right, ColType::Long},
    {u"Field36", u"TVehi-KoZenJiku", u"後前軸重", true, Align::Right, ColType::Long},
    {u"Field37", u"TVehi-KoKoJiku", u"後後軸重", true, Align::Right, ColType::Long},
    {u"Field30", u"TVehi-Haikiryo", u"排気量", true, Align::Right, ColType::Single},
    {u"Field31", u"TVehi-Haikiryo2", u"排気量補足", false, Align::Right, ColType::Long},
    {u"Field33", u"TVehi-Nenryo", u"燃料", true, Align::Left, ColType::Long},
    {u"Field38", u"TVehi-ShataiNo", u"車体番号", false, Align::Left, ColType::String},
    {u"Field42", u"TVehi-FuelCost", u"燃費基準区分", false, Align::Left, ColType::Long},
}};

// The columns a chosen hit sets to 0 after its own.
constexpr std::array<QStringView, 8> kSecondaryColumns{
    u"TVehi-Katasiki2", u"TVehi-Teiin3",  u"TVehi-Sekisai3", u"TVehi-Juryo2",
    u"TVehi-SouJuryo3", u"TVehi-Nagasa2", u"TVehi-Haba2",    u"TVehi-Takasa2"};

constexpr QStringView kFrameNoKey = u"TVehi-ShataiNo";
constexpr QStringView kModelCodeKey = u"TVehi-Katasiki";

QString sixDigits(std::int32_t n) {
    // 1234 gives "001234". The search compares enciphered texts, so a number without its leading
    // zeros would not match one stored with them.
    return gv::vb::format(gv::Value(n), u"000000");
}

void setUpColumn(gv::RowTable& grid, int col, const RuikataColumn& column, const QString& source) {
    const QString key = column.key.toString();
    grid.setColKey(col, key);
    const int keyed = grid.ColIndex(key);
    grid.setColAlignment(keyed, column.align);
    grid.setColDataType(keyed, column.type);
    grid.setColHidden(keyed, !column.shown);
    // The heading's data holds the table field's name, by which fillRuikataRows finds the column;
    // the user sees only the caption.
    grid.setData(0, keyed, source);
    grid.setText(0, keyed, column.caption.toString());
    grid.setCellAlignment(0, keyed, Align::Center);
}

gv::Value converted(const QString& plain, ColumnReading::As as) {
    switch (as) {
        case ColumnReading::As::Long:
            return gv::Value(gv::vb::clng(plain));
        case ColumnReading::As::Integer:
            return gv::integer(gv::vb::cint(plain));
        case ColumnReading::As::Single:
            return gv::Value(float(gv::vb::cdbl(plain)));
        case ColumnReading::As::Text:
            break;
    }
    QString text = plain;
    // Only text columns get here; the numeric cases have returned above.
    text.remove(u'\r').remove(u'\n').remove(u'\t');
    return text;
}

// The names of the suite database, read through a connection of its own.
class SuiteNames : public NameReader {
  public:
    // Keeps references only, so the connection must outlive the reader. SearchRuikata declares the
    // connection in the outer scope for that.
    SuiteNames(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection)
        : dbAccess_(dbAccess), connection_(connection) {}
    QString read(QStringView table, QStringView column, const QString& condition) override {
        // Without a connection the name is empty, as it is for a code with no entry, and the fill
        // goes on.
        if (!connection_.isOpen()) {
            return {};
        }
        const gv::Value name = dbAccess_.ReadRow(connection_, table, column, condition);
        return gv::vb::isNull(name) ? QString() : gv::vb::cstr(name);
    }

  private:
    gv::suite::DbAccess& dbAccess_;
    gv::db::Connection& connection_;
};

// The search numbers: the record's when it holds both, else the library's when both are given.
bool searchNumbers(std::int32_t& designationNo, std::int32_t& classNo) {
    const LibraryContext& c = context();
    // Without a record nothing is searched, even when the library holds a pair of numbers.
    if (c.vehicleRecord == nullptr) {
        return false;
    }
    const gv::Value rui1 = c.vehicleRecord->GetValue(u"TVehi-Ruibetu1");
    const gv::Value rui2 = c.vehicleRecord->GetValue(u"TVehi-Ruibetu2");
    // Both numbers must be above 0. A record with 12345 and 0 falls through to the library's pair;
    // one number from each source is never combined.
    if (FieldNumber(rui1).greater(0) && FieldNumber(rui2).greater(0)) {
        designationNo = gv::vb::clng(rui1);
        classNo = gv::vb::clng(rui2);
        return true;
    }
    if (c.lngRui1 >= 1 && c.lngRui2 >= 1) {
        designationNo = c.lngRui1;
        classNo = c.lngRui2;
        return true;
    }
    return false;
}

}  // namespace

QString ruikataConnect(const gv::suite::SysHelper& helper) {
    return gv::suite::joinKeyChars(helper, kSearchConnectChars);
}

QString ruikataSearchKey(const gv::suite::SysHelper& helper) {
    return gv::suite::joinKeyChars(helper, kSearchKeyChars);
}

std::span<const RuikataColumn> ruikataColumns() {
    return kColumns;
}

void designHitGrid(gv::ui::Grid& grid) {
    grid.setCols(kRuikataColumnCount);
    grid.setFixedRows(1);
    // The fixed columns are the first two entries of kColumns, the pair of numbers searched for.
    grid.setFixedCols(2);
    grid.setRows(kMinimumRows);
}

QString ruikataSearchStatement(gv::suite::FieldCipher& cipher, std::int32_t designationNo,
                               std::int32_t classNo) {
    // Enciphering comes first because the table is compared in its enciphered form, and quoting
    // comes last so that a quote character in the result cannot end the literal. Modes 0 and 1 are
    // the ones columnReading gives for reading Field02 and Field03 back.
    auto literal = [&](const QString& plain) { return gv::db::sqlText(cipher.Encipher(plain, 0, 1)); };
    return QStringLiteral("SELECT Table01.* FROM Table01 ") + QStringLiteral("WHERE (Table01.Field01='") +
           literal(QStringLiteral("0")) + QStringLiteral("' OR Table01.Field01='") +
           literal(QStringLiteral("2")) + QStringLiteral("') AND ") + QStringLiteral("Table01.Field02='") +
           literal(sixDigits(designationNo)) + QStringLiteral("' AND Table01.Field03='") +
           literal(sixDigits(classNo)) + QStringLiteral("'");
}

void setUpRuikataColumns(gv::RowTable& grid, const gv::db::Recordset& rs) {
    // Only fields present in the result give their column a key and a heading. The fill and the
    // copy to the record both pass over columns without a key.
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const QString& name = rs.column(f).name;
        for (int c = 0; c < kRuikataColumnCount; ++c) {
            if (kColumns[c].field == name) {
                setUpColumn(grid, c, kColumns[c], name);
                break;
            }
        }
    }
    // When the result brought no such field, the column still gets its key but an empty source
    // name. No field matches it, so the fill leaves its cells alone, while RuikataToInfoSet still
    // copies them to the record.
    const RuikataColumn& fuelCost = kColumns[kFuelCostColumn];
    if (grid.ColIndex(fuelCost.key.toString()) < 0) {
        setUpColumn(grid, kFuelCostColumn, fuelCost, QString());
    }
}

ColumnReading columnReading(QStringView key, ColType type) {
    using As = ColumnReading::As;
    struct Named {
        QStringView key;
        ColumnReading reading;
    };
    // guide(301) gives "[TGuide-TitleNo]=301 AND [TGuide-Code]=", to which the fill appends the
    // row's code.
    auto guide = [](int title) {
        return QStringLiteral("[TGuide-TitleNo]=%1 AND [TGuide-Code]=").arg(title);
    };
    // The maker part of the model name's condition is the row's own model-name maker code.
    static const std::array<Named, 11> kNamed{{
        {u"TVehi-Ruibetu1", {0, 1, As::Long, {}, {}, {}}},
        {u"TVehi-Ruibetu2", {0, 1, As::Long, {}, {}, {}}},
        {u"TVehi-Shamei", {1, 0, As::Long, u"TMaker", u"MakerName", QStringLiteral("MakerCode=")}},
        {u"TVehi-AishouMkCd", {1, 0, As::Long, u"TMaker", u"MakerName", QStringLiteral("MakerCode=")}},
        {u"TVehi-Aishou", {1, 0, As::Long, u"TPetName", u"TPetNM-Name", QStringLiteral("[TPetNM-Maker]=")}},
        {u"TVehi-Shubetu", {1, 0, As::Integer, u"TGuide", u"TGuide-Title", guide(301)}},
        {u"TVehi-Youto", {1, 0, As::Integer, u"TGuide", u"TGuide-Title", guide(302)}},
        {u"TVehi-BodyKeijyo",
         {1, 0, As::Integer, u"TBodyShape", u"BShapeName", QStringLiteral("BShapeCode=")}},
        {u"TVehi-Haikiryo2", {1, 1, As::Long, u"TGuide", u"TGuide-Title", guide(306)}},
        {u"TVehi-Nenryo", {1, 1, As::Long, u"TGuide", u"TGuide-Title", guide(307)}},
        {u"TVehi-FuelCost", {1, 1, As::Long, {}, {}, {}}},
    }};
    // A named entry wins over the column's type: TVehi-Ruibetu1 is a Long column but is deciphered
    // with modes 0 and 1, not with the 1 and 1 of other Long columns.
    for (const Named& named : kNamed) {
        if (named.key == key) {
            return named.reading;
        }
    }
    switch (type) {
        // Unnamed Integer columns such as TVehi-Teiin1 are converted as Long too; they differ from
        // Long columns only in the second cipher mode.
        case ColType::Integer:
            return {1, 0, As::Long, {}, {}, {}};
        case ColType::Long:
            return {1, 1, As::Long, {}, {}, {}};
        case ColType::Single:
            return {1, 1, As::Single, {}, {}, {}};
        default:
            return {1, 0, As::Text, {}, {}, {}};
    }
}

void fillRuikataRows(gv::RowTable& grid, gv::db::Recordset& rs, gv::suite::FieldCipher& cipher,
                     NameReader* names) {
    // Each field's column: the first whose heading holds the field's name, when it has a key.
    struct Target {
        int field;
        int col;
        ColumnReading reading;
    };
    // Fields are matched to columns once, before the rows, so the headings are not searched again
    // for each cell. A field without a keyed column gets no target and is not read.
    QList<Target> targets;
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const QString& name = rs.column(f).name;
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.data(0, c).toString() == name) {
                if (!grid.ColKey(c).isEmpty()) {
                    targets.append({f, c, columnReading(grid.ColKey(c), grid.ColDataType(c))});
                }
                break;
            }
        }
    }
    // An index below 0 means the column was not set up; for the frame number or the model code
    // this switches off the stem step below.
    const int frameCol = grid.ColIndex(kFrameNoKey.toString());
    const int modelCodeCol = grid.ColIndex(kModelCodeKey.toString());
    const int modelMakerCol = grid.ColIndex(QStringLiteral("TVehi-AishouMkCd"));

    // The caller must have made sure that there are rows and that the grid is large enough, since
    // this loop checks neither. Starting from the first row matters because the caller has moved
    // to the last one to count.
    rs.moveFirst();
    for (int row = 1; !rs.eof(); ++row, rs.moveNext()) {
        for (const Target& t : targets) {
            const gv::Value stored = rs.value(t.field);
            // Null is deciphered as an empty text here, so a text column simply stays blank.
            const QString plain = cipher.Decipher(gv::vb::isNull(stored) ? QString() : stored.toString(),
                                                  t.reading.mode1, t.reading.mode2);
            const gv::Value value = converted(plain, t.reading.as);
            grid.setData(row, t.col, value);
            grid.setText(row, t.col, gv::suite::displayText(value));
        }
        // The names once the whole row is filled: the model name's condition reads the row's
        // model-name maker code, whichever field comes first in the table.
        for (const Target& t : targets) {
            // SearchRuikata passes no reader for a single hit, whose cells then keep showing the
            // codes.
            if (names == nullptr || t.reading.nameTable.isEmpty()) {
                continue;
            }
            QString condition = t.reading.conditionHead;
            // A model code is looked up together with its maker. Maker 3 and model 25 give
            // "[TPetNM-Maker]=3 AND [TPetNM-Code]=25".
            if (t.reading.nameTable == u"TPetName") {
                condition +=
                    gv::vb::cstr(grid.data(row, modelMakerCol)) + QStringLiteral(" AND [TPetNM-Code]=");
            }
            condition += gv::vb::cstr(grid.data(row, t.col));
            // Only the text becomes the name. The data keeps the code, which later conditions and
            // the record need.
            grid.setText(row, t.col, names->read(t.reading.nameTable, t.reading.nameColumn, condition));
        }
        // A hit with a model code but no frame number gets a stem made from the code. The row's
        // flag marks it as derived, so that RuikataToInfoSet can tell it from a frame number read
        // from the file.
        if (frameCol >= 0 && modelCodeCol >= 0 && grid.text(row, frameCol).isEmpty() &&
            !grid.text(row, modelCodeCol).isEmpty()) {
            const QString stem = frameNumberStem(grid.text(row, modelCodeCol));
            grid.setData(row, frameCol, stem);
            grid.setText(row, frameCol, stem);
            grid.setRowData(row, true);
        }
    }
}

QString frameNumberStem(const QString& modelCode) {
    // Only the first hyphen counts: "ABC-DE12" gives "DE12-", "DE12" gives "DE12-" and "A-B-C"
    // gives "B-C-".
    const qsizetype hyphen = modelCode.indexOf(u'-');
    return (hyphen < 0 ? modelCode : modelCode.mid(hyphen + 1)) + u'-';
}

void RuikataToInfoSet(const gv::RowTable& grid, int row, gv::suite::clsCCOL* record) {
    // Row 0 is the heading, and the spare rows that pad a short result have no text in column 0;
    // neither may overwrite the record.
    if (record == nullptr || row < 1 || grid.text(row, 0).isEmpty()) {
        return;
    }
    const bool derivedStem = grid.RowData(row).toBool();
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        if (key.isEmpty()) {
            continue;
        }
        // A derived stem gives way to a frame number the record already holds, whereas one read
        // from the file replaces it. An empty or Null entry in the record still takes the stem.
        if (derivedStem && key == kFrameNoKey &&
            !gv::vb::cstr(gv::vb::nz(record->GetValue(key), QString())).isEmpty()) {
            continue;
        }
        record->SetValue(key, grid.data(row, c));
    }
    // Without these zeros, values from a vehicle chosen earlier would stay in the record beside
    // the new hit's.
    for (QStringView column : kSecondaryColumns) {
        record->SetValue(column, gv::Value(0));
    }
}

void takeSearchNumbers(const std::optional<gv::Value>& lngRui1, const std::optional<gv::Value>& lngRui2) {
    auto usable = [](const std::optional<gv::Value>& v) {
        return v.has_value() && !gv::vb::isNull(*v) && gv::vb::isNumeric(*v);
    };
    LibraryContext& c = context();
    // Both numbers count or neither does. One that is missing, Null or not numeric clears the
    // pair, so nothing is left over from an earlier call, and searchNumbers then refuses the
    // zeros.
    if (usable(lngRui1) && usable(lngRui2)) {
        c.lngRui1 = gv::vb::clng(*lngRui1);
        c.lngRui2 = gv::vb::clng(*lngRui2);
    } else {
        c.lngRui1 = 0;
        c.lngRui2 = 0;
    }
}

// --- the look-up's file and search ------------------------------------------------------------

RuikataSearch::RuikataSearch(std::shared_ptr<gv::suite::SysHelper> helper)
    : helper_(std::move(helper)),
      cipher_(std::make_unique<gv::suite::FieldCipher>()),
      dbAccess_(std::make_unique<gv::suite::DbAccess>()) {}

// FieldCipher and DbAccess are complete types here, as destroying the owned objects requires.
RuikataSearch::~RuikataSearch() = default;

bool RuikataSearch::DbsOpen() {
    return file_.open(u"RuiKata.fdb", ruikataConnect(*helper_), kRuikataTitle,
                      u"型式類別データへの接続が失敗しました。");
}

bool RuikataSearch::DbsClose() {
    file_.close();
    return true;
}

bool RuikataSearch::SearchRuikata(gv::ui::Grid& grid, std::int32_t& status) {
    // The key must be set before the statement is built, since that enciphers the numbers; the
    // fill later deciphers with the same object.
    cipher_->SetKey(ruikataSearchKey(*helper_));
    std::int32_t designationNo = 0;
    std::int32_t classNo = 0;
    const bool haveNumbers = searchNumbers(designationNo, classNo);
    const QString statement =
        haveNumbers ? ruikataSearchStatement(*cipher_, designationNo, classNo) : QString();

    bool result = true;
    std::unique_ptr<gv::localdb::Recordset> rs;
    // Declared outside the try blocks so that the end step can close it after a failure as well.
    auto connection = std::make_unique<gv::db::Connection>();
    // The file is opened only when there are numbers to search with. Either failure is told
    // through status while the answer stays true; DbsOpen has shown its own message, and missing
    // numbers show none.
    if (!haveNumbers || (!isOpen() && !DbsOpen())) {
        status = kRuikataFailed;
    } else {
        try {
            rs = file_.database().OpenRecordset(statement);
        } catch (...) {
            showLibraryMessage(
                kRuikataTitle.toString(),
                errorBoxText(QStringLiteral("型式類別データ検索開始処理に失敗しました。"),
                             describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
            // A search that could not start is a failure, not "no hit": the form closes itself.
            status = kRuikataFailed;
            result = false;
        }
        if (rs != nullptr) {
            try {
                // With no hit the grid keeps its earlier content, as it is cleared only when there
                // are rows to show.
                if (rs->bof() && rs->eof()) {
                    status = kRuikataNoHit;
                } else {
                    // The order matters: the fill finds its columns through the headings that
                    // setUpRuikataColumns writes, and clearing later would lose them.
                    grid.clear();
                    setUpRuikataColumns(grid, *rs);
                    rs->moveLast();
                    const long hits = rs->recordCount();
                    status = hits == 1 ? kRuikataOneHit : kRuikataChoose;
                    // One row is added for the heading: 3 hits keep the minimum of 11 rows, 25
                    // hits give 26.
                    grid.setRows(std::max<int>(int(hits) + 1, kMinimumRows));
                    std::unique_ptr<SuiteNames> names;
                    // A single hit needs no names, so the second connection is opened only when
                    // there are several hits to choose from.
                    if (hits >= 2) {
                        // A failure to open leaves the names empty; the search goes on.
                        openSuiteConnection(*dbAccess_, *connection);
                        names = std::make_unique<SuiteNames>(*dbAccess_, *connection);
                    }
                    fillRuikataRows(grid, *rs, *cipher_, names.get());
                    grid.setMergeCells(gv::ui::MergeMode::FixedOnly);
                    // The statement fixed both numbers, so the hits share them and each of the two
                    // columns can merge into one cell.
                    grid.setColMerge(0, true);
                    grid.setColMerge(1, true);
                    // Done after the fill so that the widths are measured on the final texts,
                    // names included.
                    grid.AutoSize(0, grid.Cols() - 1);
                }
            } catch (...) {
                // Replaces the hit status set before the fill, so that a partly filled grid is not
                // reported as a result.
                status = kRuikataFailed;
                showLibraryMessage(kRuikataTitle.toString(),
                                   QStringLiteral("型式類別データ検索処理でエラーが発生しました。\r\n\r\n") +
                                       errorLines(describeError(std::current_exception())));
                result = false;
            }
        }
    }
    // Also reached after a failed search, since the catches above only set status and answer. The
    // recordset is closed before the database it came from. The file does not stay open between
    // searches, so the next one goes through DbsOpen again.
    try {
        if (rs != nullptr) {
            rs->close();
        }
        if (isOpen()) {
            DbsClose();
        }
        if (connection->isOpen()) {
            connection->close();
        }
    } catch (...) {
        // The end step ignores errors.
    }
    return result;
}

}  // namespace garavio::vehicle
