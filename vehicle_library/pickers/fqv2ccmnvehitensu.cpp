/*
 * Lets the operator narrow TJPriceSysI from maker to model name, type and engine, and yields the
 * data number of the chosen engine row. PickerForm drives it: formLoad calls setUp, Enter or a
 * double click ends in rowPicked, and cursor moves end in rowChanged. The grids' Tags link these
 * steps: a pick writes the confirmed key there and loads the next grid through loadList, while a
 * move to another key withdraws it and empties the grids to the right. The stored position found
 * by LocateDataNo steers the start-up loads and is then cleared. Choosing sets gintTensuChose,
 * which selection reads with the engine grid.
 */
#include "vehicle_library/pickers/fqv2ccmnvehitensu.h"

#include <algorithm>
#include <iterator>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/ctensu.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/price_view_texts.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {

using gv::ui::Align;
using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;
using gv::ui::HighLight;

namespace {

constexpr QStringView kTensuTitle = u"点数表選択 - ";
constexpr QStringView kVehicleWord = u"車両情報    ";

using gv::ui::kind;
// The VSGridCD indexes 0 to 3 must follow the Grids enum, because the enum values also index
// kHeadings and kMessages. xLabel 0 carries the vehicle summary; xLabel 1, placed inside Frame1,
// carries the edition text.
constexpr gv::ui::ControlDesign kTensuControls[] = {
    {kind<gv::ui::Label>, u"xLabel", 0, {45, 60, 15135, 300}, {}, u"車両情報", {u"ＭＳ ゴシック", 12}},
    {kind<Grid>, u"VSGridCD", 0, {40, 375, 3405, 6070}, {}, {}, {u"ＭＳ ゴシック", 12}},
    {kind<Grid>, u"VSGridCD", 1, {3765, 375, 4005, 6070}, {}, {}, {u"ＭＳ ゴシック", 12}},
    {kind<Grid>, u"VSGridCD", 2, {8070, 375, 3405, 6070}, {}, {}, {u"ＭＳ ゴシック", 12}},
    {kind<Grid>, u"VSGridCD", 3, {11780, 375, 3405, 6070}, {}, {}, {u"ＭＳ ゴシック", 12}},
    {kind<gv::ui::Frame>, u"Frame1", -1, {30, 6510, 12795, 1080}},
    {kind<gv::ui::Label>, u"xLabel", 1, {9450, 165, 3300, 360}, {u"Frame1"}, {}, {u"ＭＳ ゴシック", 21}},
};
constexpr gv::ui::FormDesign kTensuDesign{15240, 7590, kTensuTitle, {u"ＭＳ ゴシック", 9.75}, kTensuControls};

// unloadWhenStartUpFailed belongs with setUp, which reports a failed load through setStartUp: this
// setting makes formActivate unload the picker instead of leaving it open.
constexpr PickerFrame kTensuFrame{.placement = PickerFrame::Placement::BottomOnOwner,
                                  .iconByIdentity = false,
                                  .unloadWhenStartUpFailed = true};

constexpr const char16_t* kHeadings[FQV2CCMNVEHITENSU::kGridCount] = {u"メーカー名", u"車種名称", u"型　　式",
                                                                      u"原動機型式"};

// Positions in the environment class's key-character table of the labour-point file's
// connect-text head (five characters).
constexpr std::int16_t kModeChars[] = {26, 79, 86, 67, 28};

struct OpenFailure {
    QString text;
    QString errorText;
};
const OpenFailure kMessages[FQV2CCMNVEHITENSU::kGridCount] = {
    {QStringLiteral("点数データのメーカー情報の読取開始に失敗しました。"),
     QStringLiteral("点数データのメーカー情報読込において予期しないエラーが発生しました。")},
    {QStringLiteral("点数データの車種名称情報読取開始に失敗しました。"),
     QStringLiteral("点数データの車種名称情報読込において予期しないエラーが発生しました。")},
    {QStringLiteral("点数データの型式情報読取開始に失敗しました。"),
     QStringLiteral("点数データの型式情報読取において予期しないエラーが発生しました。")},
    {QStringLiteral("点数データの原動機情報読取開始に失敗しました。"),
     QStringLiteral("点数データの原動機情報読取において予期しないエラーが発生しました。")},
};

// A key column of the list: a field without a value cannot be listed.
QString keyText(const gv::Value& value) {
    // An empty Tag means that nothing is confirmed, so a Null key must not turn into an empty
    // text. The exception ends in the catch block of LocateDataNo or loadList, which shows a
    // message and makes the load fail.
    if (gv::vb::isNull(value)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::cstr(value);
}

std::int32_t keyNumber(const gv::Value& value) {
    if (gv::vb::isNull(value)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::clng(value);
}

// A shown name: a field without a value shows nothing.
QString shownText(const gv::Value& value) {
    return gv::vb::isNull(value) || !value.isValid() ? QString() : gv::vb::cstr(value);
}

// A record number compared with 0: no value counts as 0.
double recordNumber(const gv::Value& value) {
    return gv::vb::isNull(value) || !value.isValid() ? 0 : gv::vb::cdbl(value);
}

}  // namespace

// What distinguishes the four loaders: their grid, query, row writer and the wanted key.
struct FQV2CCMNVEHITENSU::ListSpec {
    int grid = MakerGrid;
    // The fields selected here must fit the row writer that loadList picks by grid, since it reads
    // them by name.
    QString query;
    // Maker grid: the wanted maker key (below 1: none). Others: the wanted key text (empty: none).
    std::int32_t wantedMaker = 0;
    QString wantedKey;
    // Engine grid: the engine text that must go with the wanted data number.
    QString wantedEngine;
};

FQV2CCMNVEHITENSU::FQV2CCMNVEHITENSU()
    : PickerForm(QStringLiteral("FQV2CCMNVEHITENSU"), kTensuDesign, 6600, kTensuFrame) {
    setBackColor(kPickerBack);
    Frame1()->setBackColor(kPickerBack);
    xCmdBtn(10)->setEnabled(false);
    for (Grid* grid : VSGridCD.all()) {
        grid->setCols(2);
        grid->setColHidden(0, true);
        grid->setColWidth(1, grid->Width() - 330);
        grid->setColAlignment(1, Align::Left);
        // With confirmsRows off, the base class hands Enter straight to rowPicked and its own
        // gridRowChanged does nothing, so the handler added below does the withdrawing. InitGrids
        // must follow adoptGrid, which leaves "0" in the Tag, whereas the three right-hand grids
        // use an empty Tag for no choice.
        adoptGrid(grid, {.keyCol = 1, .confirmsRows = false});
        enableAtActivation({grid});
        grid->on(Ev::AfterRowColChange, [this, grid](Event& e) { rowChanged(*grid, e); });
        InitGrids(grid->index());
    }
}

FQV2CCMNVEHITENSU::~FQV2CCMNVEHITENSU() = default;

// --- loading -------------------------------------------------------------------------------

bool FQV2CCMNVEHITENSU::setUp() {
    gintTensuChose = 0;
    bool loadOK = true;
    dbAccess_ = std::make_unique<gv::suite::DbAccess>();
    tensu_ = std::make_unique<CTensu>();
    if (gdbPriceSys == nullptr) {
        QString mode;
        for (const std::int16_t at : kModeChars) {
            mode += sysHelper().KeyChar(at);
        }
        loadOK = tensu_->DbsOpen(mode);
    }
    std::int32_t vehiMaker = 0;
    // A failed step stops the ones after it. Without a vehicle record vehiMaker stays 0 and no
    // stored table is looked up, so the maker list opens with nothing confirmed.
    loadOK = loadOK && ShowVehicleHeader(vehiMaker);
    const auto& record = context().vehicleRecord;
    if (loadOK && record) {
        const QString dataNo = shownText(record->GetValue(u"TVehi-ETC"));
        // This comes before LoadMakerGrid because the position found here takes precedence over
        // the vehicle's maker. If the vehicle has maker 5 and its stored table belongs to maker 8,
        // the list starts on 8; without a stored table it starts on 5.
        if (!dataNo.isEmpty()) {
            loadOK = LocateDataNo(dataNo);
        }
    }
    if (loadOK) {
        long count = 0;
        loadOK = LoadMakerGrid(vehiMaker, count);
        if (loadOK) {
            runStartChain();
        }
        // Whatever the grids' focus: only the first loads position on the stored table.
        mlngTensuMakerV2 = 0;
        mstrTensuPetName.clear();
        mstrTensuKatasiki.clear();
        mstrTensuEngine.clear();
        mstrTensuDataNo.clear();
    }
    setStartUp(loadOK);
    // The focus starts in the first grid that the start-up left enabled (activation enables
    // the others again).
    for (Grid* grid : VSGridCD.all()) {
        if (grid->Enabled()) {
            grid->SetFocus();
            break;
        }
    }
    // True even after a failed load, since false would make formLoad stop before it places the
    // picker; setStartUp has already recorded the failure for formActivate.
    return true;
}

// Carries the confirmation from the makers to the right as far as the wanted keys are listed. Each
// loader sets its grid's Tag on a match, and that Tag decides whether the next list is loaded. A
// grid is disabled once the list to its right has loaded, so setUp can find where to put the
// focus: if maker and model name match but the type does not, grids 0 and 1 are disabled and the
// focus starts in grid 2. A chain that breaks off does not fail the start-up.
void FQV2CCMNVEHITENSU::runStartChain() {
    long count = 0;
    Grid* makers = VSGridCD(MakerGrid);
    Grid* pets = VSGridCD(PetNameGrid);
    Grid* types = VSGridCD(KatasikiGrid);
    if (makerTag() <= 0 || !LoadPetNameGrid(makerTag(), count)) {
        dropEdition();
        return;
    }
    makers->setEnabled(false);
    if (pets->Tag().isEmpty() || !LoadKatasikiGrid(makerTag(), pets->Tag(), count)) {
        dropEdition();
        return;
    }
    pets->setEnabled(false);
    if (types->Tag().isEmpty() || !LoadEngineGrid(makerTag(), pets->Tag(), types->Tag(), count)) {
        dropEdition();
        return;
    }
    types->setEnabled(false);
    if (VSGridCD(EngineGrid)->Tag().isEmpty()) {
        dropEdition();
        return;
    }
    showEdition();
}

bool FQV2CCMNVEHITENSU::ShowVehicleHeader(std::int32_t& lngVehiMaker) {
    gv::ui::Label* summary = xLabel(0);
    // The caption is reset first because the later steps append to what it holds.
    summary->setCaption(kVehicleWord.toString());
    const auto& record = context().vehicleRecord;
    if (!record) {
        return true;
    }
    gv::db::Connection connection;
    try {
        summary->setCaption(summary->Caption() + QStringLiteral("メーカー ： "));
        const gv::Value maker = record->GetValue(u"TVehi-Shamei");
        if (recordNumber(maker) > 0) {
            if (openSuiteConnection(*dbAccess_, connection) != 0) {
                return false;
            }
            const gv::Value model = record->GetValue(u"TVehi-Aishou");
            // A model code above 0 limits the query to that model. Otherwise TOP 1 takes one
            // joined row for the maker name alone, and the model name comes from TVehi-Aishou2,
            // which also serves when the joined name is Null.
            const bool withModel = recordNumber(model) > 0;
            QString sql = QStringLiteral(
                              "SELECT TOP 1 TMaker.MakerCode, TMaker.MakerName, TMaker.MakerPetNmIdx, "
                              "TPetName.[TPetNM-Code], TPetName.[TPetNM-Name] FROM TMaker LEFT OUTER JOIN "
                              "TPetName ON TMaker.MakerPetNmIdx = TPetName.[TPetNM-Maker] "
                              "WHERE TMaker.MakerCode=") +
                          price_views::numberText(maker);
            if (withModel) {
                sql += QStringLiteral(" AND TPetName.[TPetNM-Code]=") + price_views::numberText(model);
            }
            gv::db::Recordset rs;
            rs.open(sql, connection);
            if (!rs.eof()) {
                QString text =
                    summary->Caption() + shownText(rs.value(u"MakerName")) + QStringLiteral("  車種名 ： ");
                const gv::Value name = rs.value(u"TPetNM-Name");
                text += withModel && !gv::vb::isNull(name) ? gv::vb::cstr(name)
                                                           : shownText(record->GetValue(u"TVehi-Aishou2"));
                summary->setCaption(text);
            }
            rs.close();
            connection.close();
        }
        // Read even when TVehi-Shamei is 0 and the query above was skipped: this field supplies
        // the maker key for the list, the other one only the header.
        lngVehiMaker = gv::vb::clng(record->GetValue(u"TVehi-AishouMkCd"));
        summary->setCaption(summary->Caption() + QStringLiteral("  型式 : ") +
                            shownText(record->GetValue(u"TVehi-Katasiki")) + QStringLiteral("  原動機 : ") +
                            shownText(record->GetValue(u"TVehi-Gendoki")));
        return true;
    } catch (...) {
        const ErrorReport error = describeError(std::current_exception());
        connection.close();
        showListMessage(
            errorBoxText(QStringLiteral("車両情報の読込において予期しないエラーが発生しました。"), error));
        return false;
    }
}

// Turns the stored data number into the keys that the loaders look for. A number missing from
// TJPriceSysI is no error: the position is cleared and the maker list falls back on the vehicle's
// own maker. False means that the query or its row could not be read, and it fails the start-up.
bool FQV2CCMNVEHITENSU::LocateDataNo(const QString& strDataNo) {
    std::unique_ptr<gv::localdb::Recordset> rs;
    try {
        rs = gdbPriceSys->OpenRecordset(
            QStringLiteral("SELECT TJPriceSysI.[TJPrice-DataNo],TJPriceSysI.[TJPrice-MakerV2],"
                           "TJPriceSysI.[TJPrice-PetName],TJPriceSysI.[TJPrice-Katasiki],"
                           "TJPriceSysI.[TJPrice-Engine] FROM TJPriceSysI "
                           "WHERE TJPriceSysI.[TJPrice-DataNo] = '") +
            gv::db::sqlText(strDataNo) + QLatin1Char('\''));
    } catch (...) {
        showListMessage(errorBoxText(QStringLiteral("点数データ0の読取開始に失敗しました。"),
                                     describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        return false;
    }
    try {
        if (rs->eof()) {
            mlngTensuMakerV2 = 0;
            mstrTensuPetName.clear();
            mstrTensuKatasiki.clear();
            mstrTensuEngine.clear();
            mstrTensuDataNo.clear();
            return true;
        }
        mlngTensuMakerV2 = keyNumber(rs->value(u"TJPrice-MakerV2"));
        mstrTensuPetName = keyText(rs->value(u"TJPrice-PetName"));
        mstrTensuKatasiki = keyText(rs->value(u"TJPrice-Katasiki"));
        // The engine may be Null and goes through shownText, as it does when loadList fills the
        // engine rows, so both sides of the later comparison are converted alike.
        mstrTensuEngine = shownText(rs->value(u"TJPrice-Engine"));
        mstrTensuDataNo = strDataNo;
        return true;
    } catch (...) {
        showListMessage(
            errorBoxText(QStringLiteral("点数データの読取において予期しないエラーが発生しました。"),
                         describeError(std::current_exception())));
        return false;
    }
}

// Returns one grid to its heading and 20 blank rows with nothing confirmed. setUpGrid clears the
// grid and leaves "0" in the Tag, so the heading, the column types and the empty Tag have to be
// set after it.
void FQV2CCMNVEHITENSU::InitGrids(int intGrid) {
    Grid& grid = *VSGridCD(intGrid);
    setUpGrid(grid, kListRows);
    grid.setText(0, 1, QString::fromUtf16(kHeadings[intGrid]));
    grid.setColDataType(1, intGrid == MakerGrid ? ColType::Long : ColType::String);
    grid.setCellAlignment(0, 1, Align::Center);
    grid.setColDataType(0, ColType::Long);
    grid.setData(0, 0, 0);
    grid.setTag(QString());
}

// --- the four lists --------------------------------------------------------------------------

bool FQV2CCMNVEHITENSU::loadList(const ListSpec& list, long& lngRowCount) {
    lngRowCount = 0;
    std::unique_ptr<gv::localdb::Recordset> rs;
    try {
        if (gdbPriceSys == nullptr) {
            throw gv::VbError::objectNotSet();
        }
        rs = gdbPriceSys->OpenRecordset(list.query);
    } catch (...) {
        showListMessage(errorBoxText(kMessages[list.grid].text, describeError(std::current_exception()),
                                     QStringLiteral("\r\n\r\n")));
        return false;
    }
    Grid& grid = *VSGridCD(list.grid);
    try {
        // Clearing waits until the query has opened, so a query that fails leaves the rows as they
        // were. It takes in the grids to the right because their rows depended on the old choice:
        // loading model names clears grids 1, 2 and 3.
        for (int g = list.grid; g < kGridCount; ++g) {
            InitGrids(g);
        }
        if (list.grid == MakerGrid) {
            grid.setTag(QStringLiteral("0"));
        }
        if (rs->eof()) {
            grid.setData(0, 0, 0);
            return true;
        }
        rs->moveLast();
        const long count = rs->recordCount();
        // InitGrids has just set 21 rows, so up to 20 records keep that number and leave blank
        // rows below; 35 records raise it to 36, one of them the heading.
        if (grid.Rows() < count + 1) {
            grid.setRows(int(count) + 1);
        }
        rs->moveFirst();
        for (int row = 1; !rs->eof(); rs->moveNext(), ++row) {
            switch (list.grid) {
                // The key that goes into the Tag is TJPrice-MakerV2, kept as data behind the shown
                // name. TJPrice-Maker in the hidden column 0 takes no part in the confirmation.
                case MakerGrid: {
                    const std::int32_t code = keyNumber(rs->value(u"TJPrice-Maker"));
                    grid.setText(row, 0, QString::number(code));
                    grid.setData(row, 0, code);
                    grid.setCellAlignment(row, 0, Align::Right);
                    grid.setText(row, 1, shownText(rs->value(u"TJPrice-MakerName")));
                    grid.setData(row, 1, keyNumber(rs->value(u"TJPrice-MakerV2")));
                    break;
                }
                case EngineGrid:
                    grid.setText(row, 1, shownText(rs->value(u"TJPrice-Engine")));
                    grid.setData(row, 1, keyText(rs->value(u"TJPrice-DataNo")));
                    grid.setCellAlignment(row, 1, Align::Left);
                    break;
                default: {
                    const QString name = keyText(
                        rs->value(list.grid == PetNameGrid ? u"TJPrice-PetName" : u"TJPrice-Katasiki"));
                    grid.setText(row, 1, name);
                    grid.setData(row, 1, name);
                    grid.setCellAlignment(row, 1, Align::Left);
                    break;
                }
            }
        }
        grid.setData(0, 0, std::int32_t(count));
        lngRowCount = count;
        moveCursor(grid, 1);
        grid.setTopRow(1);

        // The stored choice (or, for the makers, the vehicle's maker) is confirmed when listed.
        QString wanted = list.wantedKey;
        if (list.grid == MakerGrid) {
            if (list.wantedMaker < 1) {
                grid.setTag(QStringLiteral("0"));
                return true;
            }
            wanted = QString::number(list.wantedMaker);
        } else if (wanted.isEmpty()) {
            grid.setTag(QString());
            return true;
        }
        for (int row = 1; row < grid.Rows() && !grid.text(row, 1).isEmpty(); ++row) {
            const QVariant key = grid.data(row, 1);
            // Makers are compared as numbers, the other keys as text. An engine row must also
            // match the engine text, because the query groups by both fields and can list one data
            // number more than once. Without a match the Tag stays "0" or empty.
            const bool match = list.grid == MakerGrid ? key.toLongLong() == list.wantedMaker
                               : list.grid == EngineGrid
                                   ? key.toString() == wanted && grid.text(row, 1) == list.wantedEngine
                                   : key.toString() == wanted;
            if (match) {
                // The Tag first, so that moving onto the row withdraws nothing.
                grid.setTag(wanted);
                moveCursor(grid, row);
                grid.setTopRow(row);
                grid.setBackColorSel(kConfirmedSelection);
                grid.setHighLight(HighLight::Always);
                break;
            }
        }
        return true;
    } catch (...) {
        showListMessage(
            errorBoxText(kMessages[list.grid].errorText, describeError(std::current_exception())));
        return false;
    }
}

bool FQV2CCMNVEHITENSU::LoadMakerGrid(std::int32_t lngVehiMaker, long& lngRowCount) {
    return loadList(
        {.grid = MakerGrid,
         .query = QStringLiteral("SELECT TJPriceSysI.[TJPrice-Maker],TJPriceSysI.[TJPrice-MakerV2],"
                                 "TJPriceSysI.[TJPrice-MakerName] FROM TJPriceSysI "
                                 "GROUP BY TJPriceSysI.[TJPrice-Maker],TJPriceSysI.[TJPrice-MakerV2],"
                                 "TJPriceSysI.[TJPrice-MakerName] ORDER BY TJPriceSysI.[TJPrice-Maker] ASC"),
         .wantedMaker = mlngTensuMakerV2 > 0 ? mlngTensuMakerV2 : lngVehiMaker},
        lngRowCount);
}

// After start-up mstrTensuPetName is empty, so a later load confirms nothing. Were it kept, the
// stored model name would be confirmed again whenever the operator returned to its maker; the same
// holds for the type and engine loaders.
bool FQV2CCMNVEHITENSU::LoadPetNameGrid(std::int32_t lngMakerV2, long& lngRowCount) {
    return loadList({.grid = PetNameGrid,
                     .query = QStringLiteral("SELECT TJPriceSysI.[TJPrice-PetName] FROM TJPriceSysI "
                                             "WHERE TJPriceSysI.[TJPrice-MakerV2] = ") +
                              QString::number(lngMakerV2) +
                              QStringLiteral(" GROUP BY TJPriceSysI.[TJPrice-PetName] "
                                             "ORDER BY TJPriceSysI.[TJPrice-PetName]"),
                     .wantedKey = mstrTensuPetName},
                    lngRowCount);
}

bool FQV2CCMNVEHITENSU::LoadKatasikiGrid(std::int32_t lngMakerV2, const QString& strPetName,
                                         long& lngRowCount) {
    return loadList(
        {.grid = KatasikiGrid,
         .query = QStringLiteral("SELECT TJPriceSysI.[TJPrice-Katasiki] FROM TJPriceSysI "
                                 "WHERE TJPriceSysI.[TJPrice-MakerV2] = ") +
                  QString::number(lngMakerV2) + QStringLiteral(" AND TJPriceSysI.[TJPrice-PetName] = '") +
                  gv::db::sqlText(strPetName) +
                  QStringLiteral("' GROUP BY TJPriceSysI.[TJPrice-Katasiki] "
                                 "ORDER BY TJPriceSysI.[TJPrice-Katasiki]"),
         .wantedKey = mstrTensuKatasiki},
        lngRowCount);
}

bool FQV2CCMNVEHITENSU::LoadEngineGrid(std::int32_t lngMakerV2, const QString& strPetName,
                                       const QString& strKatasiki, long& lngRowCount) {
    return loadList(
        {.grid = EngineGrid,
         .query = QStringLiteral("SELECT TJPriceSysI.[TJPrice-DataNo],TJPriceSysI.[TJPrice-Engine] "
                                 "FROM TJPriceSysI WHERE TJPriceSysI.[TJPrice-MakerV2] = ") +
                  QString::number(lngMakerV2) + QStringLiteral(" AND TJPriceSysI.[TJPrice-PetName] = '") +
                  gv::db::sqlText(strPetName) + QStringLiteral("' AND TJPriceSysI.[TJPrice-Katasiki] = '") +
                  gv::db::sqlText(strKatasiki) +
                  QStringLiteral("' GROUP BY TJPriceSysI.[TJPrice-DataNo],TJPriceSysI.[TJPrice-Engine] "
                                 "ORDER BY TJPriceSysI.[TJPrice-Engine]"),
         .wantedKey = mstrTensuDataNo,
         .wantedEngine = mstrTensuEngine},
        lngRowCount);
}

// --- grids ---------------------------------------------------------------------------------

std::int32_t FQV2CCMNVEHITENSU::makerTag() const {
    const QString& tag = VSGridCD(MakerGrid)->Tag();
    return gv::vb::isNumeric(tag) ? gv::vb::clng(gv::Value(tag)) : 0;
}

// Runs for Enter or a double click on a row whose text is not blank. The new key goes into the Tag
// before the next list is loaded, because the arguments of the load are read back from the Tags.
// The Tags to the right are emptied here too, since loadList does not reach them when its query
// cannot be opened.
void FQV2CCMNVEHITENSU::rowPicked(Grid& grid, int row) {
    const QVariant key = grid.data(row, 1);
    const auto confirmStyle = [&grid] {
        grid.setBackColorSel(kConfirmedSelection);
        grid.setHighLight(HighLight::Always);
    };
    long count = 0;
    switch (grid.index()) {
        case MakerGrid:
            if (key.toLongLong() != makerTag()) {
                grid.setTag(QString::number(key.toLongLong()));
                for (const int g : {PetNameGrid, KatasikiGrid, EngineGrid}) {
                    VSGridCD(g)->setTag(QString());
                }
                LoadPetNameGrid(makerTag(), count);
                confirmStyle();
            }
            sendTab();
            return;
        case PetNameGrid:
        case KatasikiGrid: {
            if (key.toString() == grid.Tag()) {
                return;
            }
            grid.setTag(key.toString());
            for (int g = grid.index() + 1; g < kGridCount; ++g) {
                VSGridCD(g)->setTag(QString());
            }
            const bool loaded =
                grid.index() == PetNameGrid
                    ? LoadKatasikiGrid(makerTag(), grid.Tag(), count)
                    : LoadEngineGrid(makerTag(), VSGridCD(PetNameGrid)->Tag(), grid.Tag(), count);
            if (loaded) {
                sendTab();
            }
            confirmStyle();
            return;
        }
        default:
            grid.setTag(key.toString());
            confirmStyle();
            showEdition();
            sendTab();
            return;
    }
}

// Withdraws the confirmation when the cursor reaches a row with another key; the heading, blank
// rows and rows with the same key leave it alone. With maker 8 confirmed, moving to maker 9 sets
// the Tag to "0", empties grids 1 to 3 and disables the choose button. Moving back to 8 restores
// nothing, so the row has to be picked again.
void FQV2CCMNVEHITENSU::rowChanged(Grid& grid, const Event& event) {
    if (event.newRow == event.oldRow || event.newRow < 1 || grid.text(event.newRow, 1).isEmpty()) {
        return;
    }
    const QVariant key = grid.data(event.newRow, 1);
    const QString keyText = grid.index() == MakerGrid ? QString::number(key.toLongLong()) : key.toString();
    if (grid.Tag() == keyText) {
        return;
    }
    grid.setHighLight(HighLight::WithFocus);
    grid.setBackColorSel(kBrowsingSelection);
    grid.setTag(grid.index() == MakerGrid ? QStringLiteral("0") : QString());
    for (int g = grid.index() + 1; g < kGridCount; ++g) {
        InitGrids(g);
    }
    dropEdition();
}

// Reads the cursor's row and not the Tag, so the cursor must already stand on the confirmed
// engine. The edition is the first four characters of the data number: one that begins with 2019
// shows 2019年版. The choose button is enabled here and disabled in dropEdition, which ties it to a
// confirmed engine.
void FQV2CCMNVEHITENSU::showEdition() {
    const Grid* engines = VSGridCD(EngineGrid);
    xLabel(1)->setCaption(engines->data(engines->Row(), 1).toString().left(4) + QStringLiteral("年版"));
    xCmdBtn(10)->setEnabled(true);
}

void FQV2CCMNVEHITENSU::dropEdition() {
    xLabel(1)->setCaption(QString());
    xCmdBtn(10)->setEnabled(false);
}

void FQV2CCMNVEHITENSU::showListMessage(const QString& text) const {
    showLibraryMessage(kTensuTitle.toString(), text);
}

// --- commands and closing ------------------------------------------------------------------

bool FQV2CCMNVEHITENSU::chosen() {
    // The picker closes only after a delay; disabled grids keep the operator from changing the row
    // and the Tag that selection reads.
    for (Grid* grid : VSGridCD.all()) {
        grid->setEnabled(false);
    }
    gintTensuChose = 1;
    return true;
}

void FQV2CCMNVEHITENSU::wentBack() {
    gintTensuChose = 0;
}

void FQV2CCMNVEHITENSU::releaseOnClose() {
    if (gdbPriceSys != nullptr && tensu_ != nullptr) {
        tensu_->DbsClose();
    }
    tensu_.reset();
    dbAccess_.reset();
}

// Separates three outcomes: false when nothing was chosen, true with an empty number when no
// engine is confirmed or no grid is given, and true with the data number in the engine grid's
// current row. A grid that is passed in must still exist at the time of the call.
TensuSelection FQV2CCMNVEHITENSU::selection(const Grid* engineGrid) {
    if (gintTensuChose != 1) {
        return {};
    }
    if (engineGrid == nullptr || engineGrid->Tag().isEmpty()) {
        return {true, QString()};
    }
    return {true, engineGrid->data(engineGrid->Row(), 1).toString()};
}

}  // namespace garavio::vehicle
