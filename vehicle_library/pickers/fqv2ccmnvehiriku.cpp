/*
 * Lets the operator pick a district in a combo and one of its offices in a grid, both filled from
 * the database. While the form loads, setUp reads the workstation's defaults, settles which
 * district and office to open on, and then has the combo and the grid filled, each through a
 * session of its own. Afterwards Click and LostFocus on the combo end in comboChosen, which
 * reloads the grid only when the selected index differs from the one kept in the combo's Tag. Once
 * gintSikyokuRet is 1, selection turns the state of the two controls into a SikyokuSelection.
 */
#include "vehicle_library/pickers/fqv2ccmnvehiriku.h"

#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "vehicle_library/clsinifile.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"

#include <limits>

namespace garavio::vehicle {

using gv::ui::Align;
using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;

namespace {

constexpr QStringView kRikuTitle = u"運輸支局名選択 - ";

using gv::ui::kind;
// The combo has index 0 because xCJCD is a control array; VSGridCD is a single item and has -1.
constexpr gv::ui::ControlDesign kRikuControls[] = {
    {kind<gv::ui::Combo>, u"xCJCD", 0, {3038, 210, 4920, 405}, {}, u"管　　区"},
    {kind<Grid>, u"VSGridCD", -1, {3038, 750, 4920, 5760}},
};
constexpr gv::ui::FormDesign kRikuDesign{10875, 7725, kRikuTitle, {u"ＭＳ ゴシック", 9.75}, kRikuControls};
// InitKankuCombo reads the columns by position, so the code must stay first and the name second.
const QString kKankuListSql = QStringLiteral(
    "SELECT [TKanku-Code],[TKanku-Name1] FROM TKankuInfo WHERE [TKanku-DlDate] = 0 ORDER BY  [TKanku-Code]");

// A settings-file value as a number; a text that is no number counts as 0.
std::int32_t settingNumber(const QString& text) {
    return gv::vb::isNumeric(text) ? gv::vb::clng(gv::Value(text)) : 0;
}

// The district code shown beside a district's name: right-aligned in five characters.
QString paddedCode(std::int32_t code) {
    // Code 7 becomes four spaces and 7. A code longer than five digits is kept whole, because
    // rightJustified does not truncate by default.
    return QString::number(code).rightJustified(5, QLatin1Char(' '));
}

}  // namespace

FQV2CCMNVEHIRIKU::FQV2CCMNVEHIRIKU()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIRIKU"), kRikuDesign, 6720, gintSikyokuRet) {
    gv::ui::Combo* combo = xCJCD(0);
    combo->setCaptionSize(80);
    // The statement is only stored here; InitKankuCombo runs it during setUp.
    combo->setListSql(kKankuListSql);
    // The combo stays out of the tab order until activated puts it back.
    combo->setTabStop(false);
    // The index on entry goes into the Tag. comboChosen compares against it to skip a needless
    // reload, and comboLeft returns to it when the typed code matches no district.
    combo->on(Ev::GotFocus, [combo](Event&) { combo->setTag(QString::number(combo->ListIndex())); });
    combo->on(Ev::Click, [this](Event&) { comboChosen(); });
    combo->on(Ev::LostFocus, [this](Event&) { comboLeft(); });
    // Setting keyAscii to 0 drops the key. Digits, Backspace and Enter pass, so what is typed can
    // be looked up as a district code when the combo loses the focus.
    combo->on(Ev::KeyPress, [](Event& e) {
        const bool digit = e.keyAscii >= '0' && e.keyAscii <= '9';
        if (!digit && e.keyAscii != gv::ui::VkBack && e.keyAscii != gv::ui::VkReturn) {
            e.keyAscii = 0;
        }
    });

    Grid* grid = VSGridCD();
    grid->setCols(2);
    // Row 0 holds the headings, which leaves 22 rows for offices; LoadSikyokuList adds rows for a
    // longer list.
    grid->setRows(23);
    adoptGrid(grid, {.keyCol = ColCode,
                     .chooseOnEnter = ChooseOnEnter::WhenNewlyConfirmed,
                     .rowChangeDisablesChoose = true,
                     .arrowsOnlyMoveFocus = false});
    InitGrid();
}

// --- loading -------------------------------------------------------------------------------

bool FQV2CCMNVEHIRIKU::setUp() {
    // Only a session that cannot be opened for the defaults makes this return false. A list that
    // fails to load later clears the start-up flag, but the answer is still true.
    const bool garavio = !context().isVorniq();
    std::int32_t branch = 0;
    std::int32_t tenpo = 0;
    std::int32_t defaultKanku = 0;
    std::int32_t defaultSikyoku = 0;
    std::unique_ptr<gv::suite::SysOption> option;
    {
        // The enclosing braces end this session before the helpers below open theirs. Only the
        // values declared above the block outlive it, among them option, which is asked again for
        // option 13.
        LookupSession session(kRikuTitle.toString(), QString());
        if (!session.open()) {
            setStartUp(false);
            return false;
        }
        clsIniFile ini;
        ini.setFileName(session.dbAccess().SettingsFilePath());
        ini.setSection(QStringLiteral("LocalSetting"));
        branch = settingNumber(ini.GetString(QStringLiteral("BranchCode"), QStringLiteral("0")));
        ini.setSection(QStringLiteral("LocalSetting"));
        tenpo = settingNumber(ini.GetString(QStringLiteral("TenpoCode"), QStringLiteral("0")));
        if (garavio) {
            option = std::make_unique<gv::suite::SysOption>();
            // When option 23 is 0, the branch code of the settings file is overridden, and both
            // default look-ups below ask for branch 0.
            if (option->GetOption(23, u"OPTION") == 0) {
                branch = 0;
            }
        }
        // Cleared at each load, because selection reports a choice only while this is 1; a result
        // left from an earlier use would otherwise count again.
        gintSikyokuRet = 0;
        curKankuCd_ = context().kankuCurCd;
        iniSikyokuCd_ = glngCurSikyokuCd;

        QList<gv::Value> defaults;
        if (tenpo >= 1) {
            defaults = session.dbAccess().ReadRow(
                session.connection(), u"TTenpoInfo",
                {QStringLiteral("TTen-IniRKanku"), QStringLiteral("TTen-IniRCode")},
                QStringLiteral("BranchCD=%1 AND [Youto]=0 AND TCODE=%2").arg(branch).arg(tenpo));
        }
        // The store's defaults count only when they name a district. With store 3 and a default
        // district of 0, the district and the office are both taken from the branch's row, never
        // one from each. QList::value answers a default-constructed value past the end, so a short
        // list is not indexed out of range.
        if (tenpo < 1 || gv::vb::clng(defaults.value(0)) == 0) {
            defaults = session.dbAccess().ReadRow(
                session.connection(), u"TSelfInfo",
                {QStringLiteral("TSelfInfo-IniRKanku"), QStringLiteral("TSelfInfo-IniRCode")},
                QStringLiteral("[TSelfInfo-BranchCD]=%1").arg(branch));
        }
        defaultKanku = gv::vb::clng(defaults.value(0));
        defaultSikyoku = gv::vb::clng(defaults.value(1));
    }

    loading_ = true;
    bool listed = true;
    // An office of 1 or more decides the district through TRikuInfo, and the defaults are ignored.
    // If office 12 is stored under district 3, the combo opens on district 3 and the row of office
    // 12 is preselected. Without such an office, both values come from the defaults.
    if (iniSikyokuCd_ >= 1) {
        listed = FindKankuOfSikyoku(iniSikyokuCd_);
    } else {
        curKankuCd_ = defaultKanku;
        iniSikyokuCd_ = defaultSikyoku;
    }
    if (listed) {
        InitKankuCombo();
        gv::ui::Combo* combo = xCJCD(0);
        // garavio has to be tested first, since option is created only in that case. The extra
        // entry is added before the index is searched, so that code 99 can be found as well; an
        // empty combo does not get it.
        if (garavio && combo->ListCount() > 0 && option->GetOption(13) == 1) {
            const int item = combo->AddItem(QStringLiteral("市区町村名"), kMunicipalities);
            combo->AddSubItem(item, 1, paddedCode(kMunicipalities));
        }
        // A district that is not in the combo gives -1 and so no selection, yet the grid is still
        // loaded for curKankuCd_.
        combo->setListIndex(FindKankuComboIndex(curKankuCd_));
        listed = LoadSikyokuList(curKankuCd_);
    }
    if (!listed) {
        setStartUp(false);
    }
    // The opening office applies to this first list only. With 0 here, lists loaded later for
    // another district skip the preselection.
    iniSikyokuCd_ = 0;
    loading_ = false;
    return true;
}

void FQV2CCMNVEHIRIKU::activated() {
    xCJCD(0)->setTabStop(true);
}

// The item data carries the district code that FindKankuComboIndex and comboChosen work with; the
// second column only shows it as padded text. A null name is listed as an empty text.
void FQV2CCMNVEHIRIKU::InitKankuCombo() {
    LookupSession session(kRikuTitle.toString(), QString());
    if (!session.open()) {
        setStartUp(false);
        return;
    }
    gv::ui::Combo* combo = xCJCD(0);
    combo->Clear();
    combo->AddColumn(-1, 0);
    combo->AddColumn(60, 1);
    if (combo->ListSql().isEmpty()) {
        return;
    }
    // Errors here are not caught: they end the load and reach the caller of ShowSikyoku.
    gv::db::Recordset rs;
    rs.open(combo->ListSql(), session.connection());
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t code = gv::vb::clng(rs.value(0));
        const QString name = gv::vb::isNull(rs.value(1)) ? QString() : gv::vb::cstr(rs.value(1)).trimmed();
        const int item = combo->AddItem(name, code);
        combo->AddSubItem(item, 1, paddedCode(code));
    }
}

// Stores the office's district in curKankuCd_. An office without a row sets it to 0, and the
// answer does not tell this case apart, since it comes from opening the session and from guarded
// alone.
bool FQV2CCMNVEHIRIKU::FindKankuOfSikyoku(std::int32_t sikyokuCode) {
    LookupSession session(
        kRikuTitle.toString(),
        QStringLiteral("運輸支局名情報の読込(管区CD検索)において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TRikuInfo.[TRiku-Kanku] ") + QStringLiteral("FROM TRikuInfo ") +
                    QStringLiteral("WHERE TRikuInfo.[TRiku-Code] = ") + QString::number(sikyokuCode),
                session.connection());
        curKankuCd_ = rs.eof() ? 0 : gv::vb::clng(rs.value(0));
    });
}

bool FQV2CCMNVEHIRIKU::LoadSikyokuList(std::int32_t kankuCode) {
    LookupSession session(kRikuTitle.toString(),
                          QStringLiteral("運輸支局名情報の読込において予期しないエラーが発生しました。"));
    if (!session.open()) {
        return false;
    }
    return session.guarded([&] {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TRikuInfo.[TRiku-Code],") + QStringLiteral("TRikuInfo.[TRiku-Name] ") +
                    QStringLiteral("FROM TRikuInfo ") + QStringLiteral("WHERE TRikuInfo.[TRiku-Kanku] = ") +
                    QString::number(kankuCode) + QStringLiteral(" ORDER BY TRikuInfo.[TRiku-Sort] ASC,") +
                    QStringLiteral("TRikuInfo.[TRiku-Code] ASC"),
                session.connection());
        // The grid is reset only after the query has been opened, so a query that raises leaves
        // the previous list in place. A district without offices ends with the freshly reset grid.
        InitGrid();
        if (rs.eof()) {
            return;
        }
        Grid& grid = *VSGridCD();
        // One row is the heading. In a grid of 23 rows, 22 offices fit without a change, while 30
        // offices raise the count to 31.
        if (rs.recordCount() > grid.Rows() - 1) {
            grid.setRows(int(rs.recordCount()) + 1);
        }
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            const std::int32_t code = gv::vb::clng(rs.value(0));
            grid.setText(row, ColCode, QString::number(code));
            // The code is stored twice: its text marks the row as filled, and its data is the
            // number compared in the search below.
            grid.setData(row, ColCode, code);
            grid.setText(row, ColName, gv::vb::isNull(rs.value(1)) ? QString() : gv::vb::cstr(rs.value(1)));
        }
        if (iniSikyokuCd_ >= 1) {
            // The grid may have more rows than the list, so the search stops at the first empty
            // code as well as at the last row. Button 10 is enabled only when the opening office
            // is found; otherwise no row is preselected.
            for (int row = 1; row < grid.Rows() && !grid.text(row, ColCode).isEmpty(); ++row) {
                if (grid.data(row, ColCode).toLongLong() == iniSikyokuCd_) {
                    preselect(grid, row, ColCode);
                    xCmdBtn(10)->setEnabled(true);
                    break;
                }
            }
        }
    });
}

// Runs in the constructor and again before each list is filled. The formats and headings are set
// after setUpGrid, so they hold whatever that call does to the grid.
void FQV2CCMNVEHIRIKU::InitGrid() {
    Grid& grid = *VSGridCD();
    // The row count stays: a list never shrinks the grid.
    setUpGrid(grid, 0);
    grid.setColDataType(ColCode, ColType::Long);
    grid.setColDataType(ColName, ColType::String);
    grid.setColAlignment(ColCode, Align::Right);
    grid.setColAlignment(ColName, Align::Center);
    grid.setColWidth(ColCode, 900);
    grid.setColWidth(ColName, 3600);
    grid.setText(0, ColCode, QStringLiteral("コード"));
    grid.setText(0, ColName, QStringLiteral("運輸支局名称"));
    grid.setCellAlignment(0, ColCode, Align::Center);
    grid.setCellAlignment(0, ColName, Align::Center);
}

// Answers the first entry whose item data equals the code, or -1, which both callers can pass
// straight to setListIndex.
int FQV2CCMNVEHIRIKU::FindKankuComboIndex(std::int32_t kankuCode) const {
    const gv::ui::Combo* combo = xCJCD(0);
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (combo->ItemData(i) == kankuCode) {
            return i;
        }
    }
    return -1;
}

// --- the district combo --------------------------------------------------------------------

void FQV2CCMNVEHIRIKU::comboChosen() {
    // Reached from Click and, through comboLeft, from LostFocus. With Tag 2, index 2 returns at
    // once, while index 4 loads that district's offices and, when this succeeds, moves the Tag to
    // 4.
    gv::ui::Combo* combo = xCJCD(0);
    const int index = combo->ListIndex();
    // While loading, the load itself lists the offices once the district is selected.
    if (loading_ || index < 0 || QString::number(index) == combo->Tag()) {
        return;
    }
    combo->setTag(LoadSikyokuList(combo->ItemData(index)) ? QString::number(index) : QStringLiteral("0"));
}

void FQV2CCMNVEHIRIKU::comboLeft() {
    // Turns a typed district code into a selection: 12 selects the entry whose item data is 12.
    // Text that is not numeric, such as a listed name, leaves the selection as it is.
    gv::ui::Combo* combo = xCJCD(0);
    const QString text = combo->Text();
    if (gv::vb::isNumeric(text)) {
        // The combo takes any number of digits; a code beyond the district codes' range matches
        // no district instead of failing the conversion.
        const double code = gv::vb::cdbl(gv::Value(text));
        // The range is tested on the double before settingNumber converts to 32 bits. 3000000000
        // lies above 2147483647, so it gives -1 and the step below restores the earlier entry.
        const bool inRange = code >= std::numeric_limits<std::int32_t>::min() &&
                             code <= std::numeric_limits<std::int32_t>::max();
        combo->setListIndex(inRange ? FindKankuComboIndex(settingNumber(text)) : -1);
    }
    // Returns to the entry remembered in the Tag. toInt answers 0 for a Tag that holds no number,
    // which selects the first entry.
    if (combo->ListIndex() < 0) {
        combo->setListIndex(combo->Tag().toInt());
    }
    // Loads the offices if the steps above changed the district. If the list for this index is
    // already loaded, the Tag equals the index and nothing is read again.
    comboChosen();
}

// --- result --------------------------------------------------------------------------------

SikyokuSelection FQV2CCMNVEHIRIKU::selection(const Grid* grid, const gv::ui::Combo* combo) {
    // Unless gintSikyokuRet is 1, the caller gets the defaults with blnSelFlg false. Either
    // control may be null, and its part of the result then keeps its defaults.
    SikyokuSelection s;
    if (gintSikyokuRet != 1) {
        return s;
    }
    s.blnSelFlg = true;
    if (grid != nullptr) {
        const QString& tag = grid->Tag();
        const int row = confirmedRow(*grid, ColCode);
        // The code comes from the Tag and the name from the confirmed row, so both must be there.
        // If one is missing, the office stays 0 and unnamed although blnSelFlg is true.
        if (gv::vb::isNumeric(tag) && gv::vb::cdbl(gv::Value(tag)) > 0 && row >= 0) {
            s.vntSikyokuCode = gv::vb::clng(gv::Value(tag));
            s.vntSikyokuName = grid->text(row, ColName);
        }
    }
    // The district is read independently of the grid, so it is reported even when no office is.
    if (combo != nullptr && combo->ListIndex() >= 0) {
        s.vntKankuCode = combo->ItemData(combo->ListIndex());
        s.vntKankuName = combo->List(combo->ListIndex());
    }
    return s;
}

}  // namespace garavio::vehicle
