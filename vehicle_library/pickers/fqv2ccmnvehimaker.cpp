/*
 * Runs two linked grids: makers filtered by two groups of options, and the model names that belong
 * to the confirmed maker. setUp() keeps the caller's codes and picks a start option, with
 * optionClicked() as the handler that loads the makers, preselects the caller's one and loads its
 * models. After that, confirming a maker reloads the model grid and withdrawing it resets that
 * grid. The start codes serve a single run of optionClicked(). The static selection() reads the
 * outcome from gintMakerRet and from the Tags and cells of both grids.
 */
#include "vehicle_library/pickers/fqv2ccmnvehimaker.h"

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

using gv::ui::Align;
using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;

namespace {

constexpr QStringView kMakerTitle = u"メーカー／車種名選択 - ";
constexpr int kMakerGridRows = 23;  // the header row and 22 rows

using gv::ui::kind;
constexpr gv::ui::ControlDesign kMakerControls[] = {
    {kind<gv::ui::Frame>, u"Frame", 0, {45, 0, 2580, 660}},
    {kind<gv::ui::Frame>, u"Frame", 1, {2700, 0, 3900, 660}},
    {kind<gv::ui::Option>, u"xOption1", 0, {105, 180, 1185, 420}, {u"Frame", 0}, u"初　期"},
    {kind<gv::ui::Option>, u"xOption1", 1, {1350, 180, 1185, 420}, {u"Frame", 0}, u"全　て"},
    {kind<gv::ui::Option>, u"xOption1", 2, {105, 180, 1185, 420}, {u"Frame", 1}, u"国産車"},
    {kind<gv::ui::Option>, u"xOption1", 3, {1350, 180, 1185, 420}, {u"Frame", 1}, u"輸入車"},
    {kind<gv::ui::Option>, u"xOption1", 4, {2595, 180, 1185, 420}, {u"Frame", 1}, u"全　て"},
    {kind<Grid>, u"VSGridCD", 0, {45, 675, 6480, 5940}},
    {kind<Grid>, u"VSGridCD", 1, {6585, 675, 4275, 5940}},
};
constexpr gv::ui::FormDesign kMakerDesign{
    10905, 7725, kMakerTitle, {u"ＭＳ ゴシック", 11.25}, kMakerControls};

// The data value of a text field: Null gives Empty.
gv::Value dataOf(const gv::Value& v) {
    // An empty name is stored as an empty string and a Null one as an empty Value, so the cell
    // data keeps the two apart.
    return gv::vb::isNull(v) ? gv::Value() : gv::Value(gv::vb::cstr(v));
}

// Grows a grid so that it holds count data rows below its header; it never shrinks here.
void growFor(Grid& grid, long count) {
    // Rows() includes the header: 22 records fit the 23 design rows, while 30 records make the
    // grid 31 rows long.
    if (count > grid.Rows() - 1) {
        grid.setRows(int(count) + 1);
    }
}

// The first data row whose key data equals code, scanning down to the first blank key; -1 if none.
int rowOfCode(const Grid& grid, int keyCol, std::int32_t code) {
    // The blank key marks the end of the list, since a short list leaves unused rows below it.
    // This needs the loaders to fill rows from 1 without gaps and to set both text and data of the
    // key cell.
    for (int row = 1; row < grid.Rows() && !grid.text(row, keyCol).isEmpty(); ++row) {
        if (grid.data(row, keyCol).toLongLong() == code) {
            return row;
        }
    }
    return -1;
}

// A grid's Tag as a positive code, else 0.
std::int32_t tagCode(const Grid& grid) {
    const QString& tag = grid.Tag();
    // Checked first so that a Tag that is no number is never converted. "12" gives 12, while "0"
    // and "-3" give 0, which callers read as nothing confirmed.
    if (!gv::vb::isNumeric(tag)) {
        return 0;
    }
    const double value = gv::vb::cdbl(gv::Value(tag));
    return value > 0 ? gv::vb::clng(gv::Value(tag)) : 0;
}

}  // namespace

FQV2CCMNVEHIMAKER::FQV2CCMNVEHIMAKER()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIMAKER"), kMakerDesign, 6720, gintMakerRet) {
    // Both makers at design time: the kind filter starts on "全　て".
    xOption1(4)->setValue(true);
    // Attached after the default value is set, so setting it cannot start a load from the
    // constructor.
    for (gv::ui::Option* option : xOption1.all()) {
        option->on(Ev::Click, [this](Event&) { optionClicked(); });
    }
    enableAtActivation({Frame(0), Frame(1)}, true);

    adoptGrid(VSGridCD(0), {.keyCol = ColCode,
                            .chooseOnEnter = ChooseOnEnter::Always,
                            .rowChangeDisablesChoose = true,
                            .arrowsOnlyMoveFocus = true,
                            .greyCols = 3});
    // A choice is complete without a model, as selection() can report the maker alone; moving
    // through this grid is therefore not set to disable the choose button.
    adoptGrid(VSGridCD(1), {.keyCol = PetColCode,
                            .chooseOnEnter = ChooseOnEnter::Never,
                            .rowChangeDisablesChoose = false,
                            .arrowsOnlyMoveFocus = true});
    initMakerGrid();
    initPetGrid();
}

// --- loading -------------------------------------------------------------------------------

bool FQV2CCMNVEHIMAKER::setUp() {
    startMakerCd_ = glngCurMakerCd;
    gintMakerRet = 0;
    // The model grid's visibility doubles as the mode switch: makerSql(), optionClicked() and
    // rowConfirmed() all test it. It and the start codes must be settled before the start option
    // is picked below, because the load reads them.
    if (glngCurPetNmCd == kMakerOnly) {
        VSGridCD(1)->setVisible(false);
        startPetNmCd_ = 0;
    } else {
        VSGridCD(1)->setVisible(true);
        startPetNmCd_ = glngCurPetNmCd;
    }
    // A maker the caller already has is always in the full list.
    gv::ui::Option* start = xOption1(startMakerCd_ <= 0 ? 0 : 1);
    pickStartOption(*start, [this] { optionClicked(); });
    return true;
}

// Serves both the first load and each later click on a filter. The two differ only in the start
// codes, which are set for the first run and 0 afterwards.
void FQV2CCMNVEHIMAKER::optionClicked() {
    Grid* makers = VSGridCD(0);
    Grid* pets = VSGridCD(1);
    int makerCount = 0;
    if (loadMakerList(makerCount)) {
        if (isShown()) {
            makers->SetFocus();
        }
        // Models are loaded here just for the maker the caller came with. On later clicks
        // startMakerCd_ is 0, and models are loaded through rowConfirmed() once a maker is
        // confirmed.
        if (pets->Visible() && makerCount > 0 && startMakerCd_ > 0) {
            int petCount = 0;
            const std::int32_t petNmIdx = gv::vb::clng(makers->data(makers->Row(), ColPetNmIdx));
            // The focus goes on to the models only if there are some; with an empty list it stays
            // with the makers.
            if (loadPetList(petNmIdx, petCount) && petCount > 0) {
                if (isShown()) {
                    pets->SetFocus();
                } else {
                    // The focus moves on by one control once the form shows.
                    sendTab();
                }
            }
        }
    }
    // Used up even when the load failed. If they were kept, a later click on a filter would
    // preselect the caller's maker again.
    startMakerCd_ = 0;
    startPetNmCd_ = 0;
}

// Builds the statement from the options as they stand. Each fragment ends in a space so that the
// next can follow directly. With options 1 and 2 set and the model grid visible, the conditions
// are MakerDlDate = 0 and MakerJapan = 1, ordered by index and code.
QString FQV2CCMNVEHIMAKER::makerSql() const {
    QString sql = QStringLiteral(
                      "SELECT TMaker.[MakerCode],TMaker.[MakerName],TMaker.[MakerNameIdx],"
                      "TMaker.[MakerJapan],TMaker.[MakerImport],TMaker.[MakerMemo],"
                      "TMaker.[MakerPetNmIdx] ") +
                  QStringLiteral("FROM TMaker ") + QStringLiteral("WHERE TMaker.[MakerDlDate] = 0 ");
    const bool standard = xOption1(0)->Value();
    if (standard) {
        sql += QStringLiteral("AND TMaker.[MakerStdDisp]=1 ");
    }
    // Option 4 needs no branch: with neither 2 nor 3 set, no condition on origin is added.
    if (xOption1(2)->Value()) {
        sql += QStringLiteral("AND TMaker.[MakerJapan]=1 ");
    } else if (xOption1(3)->Value()) {
        sql += QStringLiteral("AND TMaker.[MakerImport]=1 ");
    }
    if (!VSGridCD(1)->Visible()) {
        sql += QStringLiteral("AND TMaker.[MakerCode]=TMaker.[MakerPetNmIdx] ");
    }
    // MakerSort leads the order in the standard list only. The full list runs by index first,
    // which brings equal index cells together for the merging set up in initMakerGrid().
    sql += standard ? QStringLiteral("ORDER BY TMaker.[MakerSort],TMaker.[MakerNameIdx],TMaker.[MakerCode]")
                    : QStringLiteral("ORDER BY TMaker.[MakerNameIdx],TMaker.[MakerCode]");
    return sql;
}

bool FQV2CCMNVEHIMAKER::loadMakerList(int& count) {
    count = 0;
    LookupSession session(kMakerTitle.toString(),
                          QStringLiteral("メーカー名情報の読込において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        gv::db::Recordset rs;
        rs.open(makerSql(), session.connection());
        // Both grids are reset once the query is open, so a query that throws leaves the old lists
        // in place. The models go as well, since they belong to a maker of the old list. An empty
        // result returns just after this, with count still 0.
        initMakerGrid();
        initPetGrid();
        if (rs.eof()) {
            return;
        }
        Grid& grid = *VSGridCD(0);
        growFor(grid, rs.recordCount());
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            const gv::Value index = rs.value(u"MakerNameIdx");
            // The cell shows the wide form, while its data keeps the index as the database holds
            // it.
            grid.setText(row, ColIndex, gv::width::wide(gv::vb::cstr(index)));
            grid.setData(row, ColIndex, dataOf(index));
            // The two flags are independent: 1/0 shows 国, 0/1 shows 輸, and 1/1 or 0/0 shows
            // nothing. A maker with 1/1 is listed under the domestic filter and under the import
            // filter.
            const std::int32_t japan = gv::vb::clng(rs.value(u"MakerJapan"));
            const std::int32_t import = gv::vb::clng(rs.value(u"MakerImport"));
            grid.setText(row, ColKind,
                         japan == 1 && import == 0   ? QStringLiteral("国")
                         : japan == 0 && import == 1 ? QStringLiteral("輸")
                                                     : QString());
            const std::int32_t code = gv::vb::clng(rs.value(u"MakerCode"));
            grid.setText(row, ColCode, QString::number(code));
            grid.setData(row, ColCode, code);
            const gv::Value name = rs.value(u"MakerName");
            grid.setText(row, ColName, gv::vb::cstr(name));
            grid.setData(row, ColName, dataOf(name));
            grid.setText(row, ColMemo, gv::vb::cstr(rs.value(u"MakerMemo")));
            // Set as data only, because the column is hidden; the code that needs the index reads
            // it with data().
            grid.setData(row, ColPetNmIdx, gv::vb::clng(rs.value(u"MakerPetNmIdx")));
            count = row;
        }
        // Comes after the loop because the width depends on the memos now in the column.
        grid.AutoSize(ColMemo);
        if (startMakerCd_ >= 1) {
            // A start maker missing from the filtered list is passed over: nothing is preselected
            // and the button is left alone.
            if (const int row = rowOfCode(grid, ColCode, startMakerCd_); row > 0) {
                preselect(grid, row, ColCode);
                // Enabled after preselect(), because this grid was adopted with row changes
                // disabling the choose button.
                xCmdBtn(10)->setEnabled(true);
            }
        }
    });
}

// Takes the maker's model-name index, not its code, so several makers can share one list: a maker
// 12 whose index is 10 gets the names stored under 10. Count is the number of rows filled, and 0
// when the list is empty or could not be read.
bool FQV2CCMNVEHIMAKER::loadPetList(std::int32_t petNmIdx, int& count) {
    count = 0;
    LookupSession session(kMakerTitle.toString(),
                          QStringLiteral("車種名称情報の読込において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        const QString sql =
            QStringLiteral("SELECT TPetName.[TPetNM-Code],TPetName.[TPetNM-Name] ") +
            QStringLiteral("FROM TPetName ") + QStringLiteral("WHERE TPetName.[TPetNM-DlDate] = 0 AND ") +
            QStringLiteral("TPetName.[TPetNM-Maker] = ") + QString::number(petNmIdx) + QStringLiteral(" ") +
            QStringLiteral("ORDER BY TPetName.[TPetNM-Name],TPetName.[TPetNM-Code]");
        gv::db::Recordset rs;
        rs.open(sql, session.connection());
        initPetGrid();
        if (rs.eof()) {
            return;
        }
        Grid& grid = *VSGridCD(1);
        growFor(grid, rs.recordCount());
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            const std::int32_t code = gv::vb::clng(rs.value(u"TPetNM-Code"));
            grid.setText(row, PetColCode, QString::number(code));
            grid.setData(row, PetColCode, code);
            const gv::Value name = rs.value(u"TPetNM-Name");
            // The wide form is for display and the data keeps the original spelling; selection()
            // returns both.
            grid.setText(row, PetColName, gv::width::wide(gv::vb::cstr(name)));
            grid.setData(row, PetColName, dataOf(name));
            count = row;
        }
        // Holds a code only until the first run of optionClicked() ends, so a maker confirmed
        // later starts with no model preselected.
        if (startPetNmCd_ >= 1) {
            if (const int row = rowOfCode(grid, PetColCode, startPetNmCd_); row > 0) {
                preselect(grid, row, PetColCode);
            }
        }
    });
}

void FQV2CCMNVEHIMAKER::initMakerGrid() {
    Grid& grid = *VSGridCD(0);
    grid.setCols(kCols);
    setUpGrid(grid, kMakerGridRows);
    struct Column {
        const char16_t* caption;
        ColType type;
        Align align;
        gv::ui::Twips width;
    };
    // The entries must stand in the order of MakerCol, because the loop below uses their position
    // as the column number.
    static constexpr Column kColumns[kCols] = {
        {u"索", ColType::String, Align::Center, 420},  {u"区", ColType::String, Align::General, 420},
        {u"ｺｰﾄﾞ", ColType::Long, Align::Right, 660},   {u"メーカー名", ColType::String, Align::Left, 2700},
        {u"備考", ColType::String, Align::Left, 1800}, {u"", ColType::Long, Align::General, 0},
    };
    for (int c = 0; c < kCols; ++c) {
        grid.setText(0, c, QString::fromUtf16(kColumns[c].caption));
        grid.setCellAlignment(0, c, Align::Center);
        grid.setColDataType(c, kColumns[c].type);
        grid.setColAlignment(c, kColumns[c].align);
        grid.setColWidth(c, kColumns[c].width);
    }
    // Hidden but needed: rowConfirmed() and selection() read the model-name index from this
    // column.
    grid.setColHidden(ColPetNmIdx, true);
    grid.setColMerge(ColIndex, true);
    grid.setColMerge(ColKind, true);
    grid.setMergeCells(gv::ui::MergeMode::Free);
}

// Doubles as the reset of the model grid: the constructor, both loaders and
// confirmationWithdrawn() call it, so it sets headings and formats anew each time.
void FQV2CCMNVEHIMAKER::initPetGrid() {
    Grid& grid = *VSGridCD(1);
    grid.setCols(2);
    setUpGrid(grid, kMakerGridRows);
    grid.setText(0, PetColCode, QStringLiteral("ｺｰﾄﾞ"));
    grid.setText(0, PetColName, QStringLiteral("車種名称"));
    grid.setCellAlignment(0, PetColCode, Align::Center);
    grid.setCellAlignment(0, PetColName, Align::Center);
    grid.setColDataType(PetColCode, ColType::Long);
    grid.setColDataType(PetColName, ColType::String);
    grid.setColAlignment(PetColCode, Align::Right);
    grid.setColAlignment(PetColName, Align::Left);
    grid.setColWidth(PetColCode, 660);
    grid.setColWidth(PetColName, 3300);
}

// --- grids ---------------------------------------------------------------------------------

void FQV2CCMNVEHIMAKER::rowConfirmed(Grid& grid, int row) {
    // Confirming a model changes nothing else; selection() finds it later through that grid's own
    // Tag.
    if (&grid != VSGridCD(0)) {
        return;
    }
    Grid* pets = VSGridCD(1);
    // Drops the model confirmed under the previous maker, so that selection() cannot pair it with
    // the new one. It is done before the load and therefore holds even if the load fails.
    pets->setTag(QStringLiteral("0"));
    if (pets->Visible()) {
        int count = 0;
        loadPetList(gv::vb::clng(grid.data(row, ColPetNmIdx)), count);
    }
}

void FQV2CCMNVEHIMAKER::confirmationWithdrawn(Grid& grid) {
    // Only the loss of the maker resets the models; withdrawing a model leaves the maker
    // confirmed.
    if (&grid == VSGridCD(0)) {
        initPetGrid();
    }
}

// --- result --------------------------------------------------------------------------------

MakerSelection FQV2CCMNVEHIMAKER::selection(const Grid* makerGrid, const Grid* petGrid) {
    // Fills the result in stages and returns at the first part that is missing, so later fields
    // keep their defaults. With maker 12 confirmed and the model grid's Tag at "0", the maker
    // fields are filled, the model code is 0 and both model names are empty.
    MakerSelection s;
    if (gintMakerRet != 1) {
        return s;
    }
    s.blnSelFlg = true;
    if (makerGrid == nullptr) {
        return s;
    }
    const int makerRow = confirmedRow(*makerGrid, ColCode);
    const std::int32_t makerCode = tagCode(*makerGrid);
    // Both are needed: the Tag gives the code, and the row gives the name and the index that go
    // with it.
    if (makerCode <= 0 || makerRow < 0) {
        return s;
    }
    s.vntMakerCode = makerCode;
    s.vntMakerName = makerGrid->text(makerRow, ColName);
    s.vntPetNmIdxCode = gv::vb::clng(makerGrid->data(makerRow, ColPetNmIdx));
    if (petGrid == nullptr) {
        return s;
    }
    const int petRow = confirmedRow(*petGrid, PetColCode);
    const std::int32_t petCode = tagCode(*petGrid);
    if (petCode <= 0 || petRow < 0) {
        return s;
    }
    s.vntPetNmCode = petCode;
    s.vntPetName = gv::vb::cstr(gv::vb::nz(petGrid->data(petRow, PetColName), QString()));
    s.vntPetNameWide = petGrid->text(petRow, PetColName);
    return s;
}

}  // namespace garavio::vehicle
