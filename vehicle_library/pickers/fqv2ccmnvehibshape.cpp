#include "vehicle_library/pickers/fqv2ccmnvehibshape.h"

#include "platform/db/recordset.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

using gv::ui::Align;
using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;

namespace {

constexpr QStringView kBodyShapeTitle = u"車体形状選択 - ";
constexpr int kBodyShapeGridRows = 23;  // the header row and 22 rows
constexpr int kOptionCount = 6;

using gv::ui::kind;
constexpr gv::ui::ControlDesign kBodyShapeControls[] = {
    {kind<gv::ui::Frame>, u"Frame", 0, {45, 0, 6225, 660}},
    {kind<gv::ui::Frame>, u"Frame", 1, {6555, 0, 2025, 660}},
    {kind<gv::ui::Option>, u"xOption1", 0, {105, 180, 915, 420}, {u"Frame", 0}, u"全　て"},
    {kind<gv::ui::Option>, u"xOption1", 1, {1125, 180, 915, 420}, {u"Frame", 0}, u"乗　用"},
    {kind<gv::ui::Option>, u"xOption1", 2, {2145, 180, 915, 420}, {u"Frame", 0}, u"乗　合"},
    {kind<gv::ui::Option>, u"xOption1", 3, {3165, 180, 915, 420}, {u"Frame", 0}, u"貨　物"},
    {kind<gv::ui::Option>, u"xOption1", 4, {4185, 180, 915, 420}, {u"Frame", 0}, u"特　種"},
    {kind<gv::ui::Option>, u"xOption1", 5, {5205, 180, 915, 420}, {u"Frame", 0}, u"特　殊"},
    {kind<gv::ui::Check>, u"xCheck1", 0, {105, 180, 855, 420}, {u"Frame", 1}, u"二輪"},
    {kind<gv::ui::Check>, u"xCheck1", 1, {1065, 180, 855, 420}, {u"Frame", 1}, u"三輪"},
    {kind<Grid>, u"VSGridCD", -1, {45, 675, 10800, 5940}},
};
constexpr gv::ui::FormDesign kBodyShapeDesign{
    10905, 7725, kBodyShapeTitle, {u"ＭＳ ゴシック", 9.75}, kBodyShapeControls};

QString kubunText(const gv::Value& kubun) {
    if (gv::vb::isNull(kubun)) {
        return {};
    }
    switch (gv::vb::clng(kubun)) {
        case 1:
            return QStringLiteral("乗用");
        case 2:
            return QStringLiteral("乗合");
        case 3:
            return QStringLiteral("貨物");
        case 4:
            return QStringLiteral("特種");
        case 5:
            return QStringLiteral("特殊");
        case 999:
            return QStringLiteral("なし");
        default:
            return {};
    }
}

// The option the caller's use code starts on: 1 passenger, 2 cargo, 3 special purpose, 4 bus.
int optionOfYouto(std::int32_t youto) {
    switch (youto) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

FQV2CCMNVEHIBSHAPE::FQV2CCMNVEHIBSHAPE()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIBSHAPE"), kBodyShapeDesign, 6720, gintBShapeRet) {
    for (gv::ui::Option* option : xOption1.all()) {
        option->on(Ev::Click, [this](Event&) { filterClicked(); });
    }
    for (gv::ui::Check* box : xCheck1.all()) {
        box->on(Ev::Click, [this](Event&) { filterClicked(); });
    }
    enableAtActivation({Frame(0), Frame(1)}, true);

    adoptGrid(VSGridCD(), {.keyCol = ColCode,
                           .chooseOnEnter = ChooseOnEnter::Always,
                           .rowChangeDisablesChoose = true,
                           .arrowsOnlyMoveFocus = true,
                           .greyCols = 2});
    VSGridCD()->setCols(kCols);
    InitGrid();
}

// --- loading -------------------------------------------------------------------------------

bool FQV2CCMNVEHIBSHAPE::setUp() {
    gintBShapeRet = 0;
    curYoutoCd_ = glngCurYoutoCd;
    curBShapeCd_ = glngCurBShapeCd;
    gv::ui::Option* start = xOption1(optionOfYouto(curYoutoCd_));
    pickStartOption(*start, [this] { filterClicked(); });
    return true;
}

void FQV2CCMNVEHIBSHAPE::filterClicked() {
    if (LoadBodyShapeList() && isShown()) {
        VSGridCD()->SetFocus();
    }
    // Only the first list preselects the caller's shape.
    curYoutoCd_ = 0;
    curBShapeCd_ = 0;
}

QString FQV2CCMNVEHIBSHAPE::bodyShapeSql() const {
    QString sql = QStringLiteral(
        "SELECT TBodyShape.[BShapeCode],TBodyShape.[BShapeKubun],TBodyShape.[BShapeName],"
        "TBodyShape.[BShapeFlg35],TBodyShape.[BShapeFlg14],TBodyShape.[BShapeFlg22],"
        "TBodyShape.[BShapeFlg88],TBodyShape.[BShapeFlg09],"
        "TBodyShape.[BShapeFlgSanrin],TBodyShape.[BShapeFlgNirin],"
        "TBodyShape.[BShapeBiko],TBodyShape.[BShape88Kubun],TBodyShape.[BShape88Descript] "
        "FROM TBodyShape "
        "WHERE (TBodyShape.[BShapeDlDate]=0 ");
    static const QString kClassTerms[kOptionCount] = {
        QString(),
        QStringLiteral("AND TBodyShape.[BShapeFlg35]=1 "),
        QStringLiteral("AND TBodyShape.[BShapeFlg22]=1 "),
        QStringLiteral("AND TBodyShape.[BShapeFlg14]=1 "),
        QStringLiteral("AND TBodyShape.[BShapeFlg88]=1 "),
        QStringLiteral("AND TBodyShape.[BShapeFlg09]=1 "),
    };
    for (int i = 1; i < kOptionCount; ++i) {
        if (xOption1(i)->Value()) {
            sql += kClassTerms[i];
            break;
        }
    }
    sql += xCheck1(0)->Value() != 0 ? QStringLiteral("AND TBodyShape.[BShapeFlgNirin]<=1 ")
                                    : QStringLiteral("AND TBodyShape.[BShapeFlgNirin]=0 ");
    sql += xCheck1(1)->Value() != 0 ? QStringLiteral("AND TBodyShape.[BShapeFlgSanrin]<=1 ")
                                    : QStringLiteral("AND TBodyShape.[BShapeFlgSanrin]=0 ");
    sql += QStringLiteral(
        ") "
        "OR (TBodyShape.[BShapeDlDate]=0 AND TBodyShape.[BShapeCode]>=9000) "
        "ORDER BY TBodyShape.[BShapeKubun],TBodyShape.[BShape88Kubun],"
        "TBodyShape.[BShapeFlgSanrin],TBodyShape.[BShapeFlgNirin],"
        "TBodyShape.[BShapeCode] ");
    return sql;
}

bool FQV2CCMNVEHIBSHAPE::LoadBodyShapeList() {
    LookupSession session(kBodyShapeTitle.toString(),
                          QStringLiteral("車体形状情報の読込において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        gv::db::Recordset rs;
        rs.open(bodyShapeSql(), session.connection());
        InitGrid();
        Grid& grid = *VSGridCD();
        if (!rs.eof()) {
            if (rs.recordCount() > grid.Rows() - 1) {
                grid.setRows(int(rs.recordCount()) + 1);
            }
            for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
                grid.setText(row, ColKubun, kubunText(rs.value(u"BShapeKubun")));
                const std::int32_t code = gv::vb::clng(rs.value(u"BShapeCode"));
                grid.setText(row, ColCode, QString::number(code));
                grid.setData(row, ColCode, code);
                grid.setText(row, ColName, gv::vb::cstr(rs.value(u"BShapeName")));
                grid.setText(row, ColBiko, gv::vb::cstr(rs.value(u"BShapeBiko")));
                grid.setText(row, Col88Descript, gv::vb::cstr(rs.value(u"BShape88Descript")));
            }
            if (curBShapeCd_ >= 1) {
                for (int row = 1; row < grid.Rows() && !grid.text(row, ColCode).isEmpty(); ++row) {
                    if (grid.data(row, ColCode).toLongLong() == curBShapeCd_) {
                        preselect(grid, row, ColCode);
                        xCmdBtn(10)->setEnabled(true);
                        break;
                    }
                }
            }
        }
        grid.AutoSize(ColBiko, Col88Descript);
    });
}

void FQV2CCMNVEHIBSHAPE::InitGrid() {
    Grid& grid = *VSGridCD();
    setUpGrid(grid, kBodyShapeGridRows);
    struct Column {
        const char16_t* caption;
        ColType type;
        Align align;
        gv::ui::Twips width;
    };
    static constexpr Column kColumns[kCols] = {
        {u"区分", ColType::String, Align::Center, 720},      {u"ｺｰﾄﾞ", ColType::Long, Align::Right, 720},
        {u"車体の形状", ColType::String, Align::Left, 3000}, {u"備考", ColType::String, Align::Left, 3000},
        {u"特種区分", ColType::String, Align::Left, 3000},
    };
    for (int c = 0; c < kCols; ++c) {
        grid.setText(0, c, QString::fromUtf16(kColumns[c].caption));
        grid.setCellAlignment(0, c, Align::Center);
        grid.setColDataType(c, kColumns[c].type);
        grid.setColAlignment(c, kColumns[c].align);
        grid.setColWidth(c, kColumns[c].width);
    }
    grid.setColMerge(ColKubun, true);
    grid.setMergeCells(gv::ui::MergeMode::Free);
    xCmdBtn(10)->setEnabled(false);
}

BShapeSelection FQV2CCMNVEHIBSHAPE::selection(const Grid* grid) {
    BShapeSelection s;
    if (gintBShapeRet != 1) {
        return s;
    }
    s.blnSelFlg = true;
    if (grid == nullptr) {
        return s;
    }
    const int row = confirmedRow(*grid, ColCode);
    if (row < 0) {
        return s;
    }
    s.vntBShapeCode = gv::vb::clng(gv::Value(grid->Tag()));
    s.vntBShapeName = grid->text(row, ColName);
    return s;
}

}  // namespace garavio::vehicle
