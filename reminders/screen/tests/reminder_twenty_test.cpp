// The sample's twenty reminder vehicles with their due dates and previous works moved to fixed
// days, listed for March 2022 in both kinds: the texts of the shown columns and of the cost
// columns, row by row in the list's final order.
#include <gtest/gtest.h>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::ReminderFixture;

// Due dates of March 2022 (some registered two years earlier and rolled on, some a year earlier
// and so due in 2023), inspections of September 2022 whose checks fall in March, previous works
// on fixed days. Vehicle 59, electric and new in March 2019, is at its first inspection.
void fixTheDates(ReminderFixture& f) {
    // Each day comes from the vehicle number and stays within 1 to 28, so it is a valid date in
    // both months: vehicle 57 gives 57 * 3 = 171, 171 % 28 = 3, so the 4th. The order of the CASE
    // branches matters: 70 divides by both 5 and 7 and takes the 2020 date, which leaves only 56
    // and 63 with 2021. The two-digit padding keeps the text a well-formed date. Vouchers 951 and
    // 956 get two different days, so the expected texts also pin which one is printed: 11 March
    // 2020 and 3 August 2021, the TDenBase-IriDT ones.
    f.ws.execute(QStringLiteral(
        "DELETE FROM TVehi3Info WHERE [TVehi3-No] NOT BETWEEN 51 AND 70;"
        "UPDATE TVehi3Info SET [TVehi3-MankiBi] = "
        "  CASE WHEN [TVehi3-No] IN (53, 54, 62, 66, 67) THEN '2022-09-' WHEN [TVehi3-No] % 5 = 0 THEN "
        "'2020-03-' "
        "       WHEN [TVehi3-No] % 7 = 0 THEN '2021-03-' ELSE '2022-03-' END"
        "  || printf('%02d', 1 + ([TVehi3-No] * 3) % 28) || ' 00:00:00' WHERE [TVehi3-FLG] = 1;"
        "UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2022-03-' || printf('%02d', 1 + ([TVehi3-No] * 5) % 28) "
        "|| "
        "  ' 00:00:00' WHERE [TVehi3-FLG] = 3;"
        "UPDATE TDenBaseInfo SET [TDenBase-IriDT] = '2021-10-06 09:00:00', [TDenBase-UriDT] = '2021-10-06 "
        "17:00:00' "
        "  WHERE [TDenBase-No] IN (953, 954);"
        "UPDATE TDenBaseInfo SET [TDenBase-IriDT] = '2021-05-13 00:00:00', [TDenBase-UriDT] = '2021-05-13 "
        "00:00:00' "
        "  WHERE [TDenBase-No] = 955;"
        "UPDATE TDenBaseInfo SET [TDenBase-IriDT] = '2021-08-03 00:00:00', [TDenBase-UriDT] = '2021-08-10 "
        "00:00:00' "
        "  WHERE [TDenBase-No] = 956;"
        "UPDATE TDenBaseInfo SET [TDenBase-IriDT] = '2020-03-11 00:00:00', [TDenBase-UriDT] = '2020-03-13 "
        "00:00:00' "
        "  WHERE [TDenBase-No] = 951;"
        "UPDATE TDenBaseInfo SET [TDenBase-IriDT] = '2021-12-21 00:00:00', [TDenBase-UriDT] = '2021-12-21 "
        "00:00:00' "
        "  WHERE [TDenBase-No] = 952;"));
}

// Today in the days before the period, as a garage would build the list.
const QDateTime kToday(QDate(2022, 2, 10), QTime(9, 0));

// Fills both ends of the period, side 0 with the first day and side 1 with the last. Year 4 is
// counted within the chosen era, and the listed dates then read R04, which is 2022.
void setMarch2022(FQV2XDP11& s) {
    for (int side : {0, 1}) {
        gv::ui::Combo& era = *s.xCDgg(side);
        // The era is found by its item data and not by its position, so the order of the combo's
        // entries doesn't matter. If no entry carries 3, the selection stays as it was and the
        // year below is read in another era.
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.ItemData(i) == 3) {
                era.setListIndex(i);
            }
        }
        // The number boxes lie in one run of six, three to a side: 0, 1, 2 are year, month and day
        // of the start, and 3, 4, 5 those of the end.
        s.xNNkin(side * 3)->setValue(4);
        s.xNNkin(side * 3 + 1)->setValue(3);
        s.xNNkin(side * 3 + 2)->setValue(side == 0 ? 1 : 31);
    }
}

// The rows' texts of the given columns, "|"-joined, data rows only.
QStringList texts(const gv::ui::Grid& list, const QStringList& keys) {
    QStringList rows;
    // Row 0 is the header and the last five rows are not data. The inspection list's 13 vehicles
    // make 19 rows, so the loop runs from 1 to 13; a grid of six rows or fewer gives an empty
    // list.
    for (int row = 1; row < list.Rows() - 5; ++row) {
        QStringList cells;
        for (const QString& key : keys) {
            cells.append(list.text(row, list.ColIndex(key)));
        }
        // An empty cell still keeps its place, as two bars side by side, so a value that slips
        // into a neighbouring column shows up as a difference.
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Takes the keys from the built grid in its column order, so a column that becomes hidden, visible
// or moved changes every expected row of the shown texts.
QStringList shown(const gv::ui::Grid& list) {
    QStringList keys;
    for (int col = 0; col < list.Cols(); ++col) {
        if (!list.ColHidden(col)) {
            keys.append(list.ColKey(col));
        }
    }
    return keys;
}

void expectRows(const QStringList& actual, const QStringList& expected) {
    EXPECT_EQ(actual.size(), expected.size());
    // Runs to the longer of the two lists. QStringList::value gives an empty string past the end,
    // so a missing or surplus row is reported with its text instead of reading out of range, and
    // the rows after a mismatch are still compared.
    for (int i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(actual.value(i), expected.value(i)) << "row " << i + 1;
    }
}

TEST(ReminderTwenty, TheInspectionListsShownAndCostColumns) {
    ReminderFixture f;
    // Holds the clock for as long as this object lives, so it has to stay in scope until the last
    // check; the result then doesn't depend on the day the test is run.
    gv::PinnedClock today(kToday);
    // The dates are changed before the view is made and the screen opened, so neither can start
    // from the sample's own days.
    fixTheDates(f);
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));  // every customer, mail or not
    setMarch2022(s);
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    // A message here ends the test before the grid is compared. The text after the stream operator
    // is evaluated only on failure, so messages()[0] isn't touched when the list is empty.
    ASSERT_TRUE(f.env.messages().isEmpty()) << f.env.messages()[0].text.toStdString();
    const gv::ui::Grid& list = *s.vsList();
    // Thirteen of the twenty vehicles remain, in order of their day in March 2022. Left out are
    // the five due in September and 56 and 63, whose 2021 dates make them due in 2023. Vehicle 60,
    // dated 13 March 2020, is listed at 13 March 2022.
    expectRows(
        texts(list, shown(list)),
        QStringList{
            QStringLiteral(" |○|R04/03/04|山本 健|ﾔﾏﾓﾄ ｹﾝ|品川    330あ5707|DAA-NHP10|プリウス|R02   "
                           "|03-3441-5404|090-5404-0004||東京都品川区東五反田3-4-5"),
            QStringLiteral(" |○|R04/03/07|山本 健|ﾔﾏﾓﾄ ｹﾝ|品川    "
                           "100い5808|QDF-KDH201V|ハイエース|H28/"
                           "01|03-3441-5404|090-5404-0004||東京都品川区東五反田3-4-5"),
            QStringLiteral(" |×|R04/03/09|有限会社 大井モータース\r\n車両管理課|ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ|品川    "
                           "330し6818|DAA-NHP10|プリウス|H26/02|03-3471-5202|||東京都品川区東大井5丁目2-9"),
            QStringLiteral(" |○|R04/03/10|山本 健|ﾔﾏﾓﾄ ｹﾝ|品川    "
                           "300う5909|ZAA-ZE1||H31/03|03-3441-5404|090-5404-0004||東京都品川区東五反田3-4-5"),
            QStringLiteral(
                " |○|R04/03/12|佐々木 美咲|ｻｻｷ ﾐｻｷ|練馬    "
                "580す6919|5AA-MH95S|ワゴンＲ|R02/06|03-3931-5303|080-5303-0003||東京都練馬区早宮1丁目4-20"),
            QStringLiteral(" |○|R04/03/13|合同会社 五反田商事|ｺﾞｳﾄﾞｳｶﾞｲｼｬ ｺﾞﾀﾝﾀﾞｼｮｳｼﾞ|練馬    "
                           "530え6010|5AA-MH95S|ワゴンＲ|R03/07|03-3491-5505|||東京都品川区西五反田1-2-3"),
            QStringLiteral(" |○|R04/03/14|田中 一郎|ﾀﾅｶ ｲﾁﾛｳ|品川    "
                           "300た5101|DAA-NHP10|プリウス|H31/"
                           "04|03-3450-5101|090-5101-0001||東京都品川区北品川2丁目7-1\r\nグリーンコート305"),
            QStringLiteral(
                " |○|R04/03/15|山本 健|ﾔﾏﾓﾄ ｹﾝ|品川    "
                "300せ7020|DAA-ZVW50|プリウス|H28/09|03-3441-5404|090-5404-0004||東京都品川区東五反田3-4-5"),
            QStringLiteral(
                " |×|R04/03/16|合同会社 五反田商事|ｺﾞｳﾄﾞｳｶﾞｲｼｬ ｺﾞﾀﾝﾀﾞｼｮｳｼﾞ|練馬    "
                "400お6111|QDF-TRH200V|ハイエース|H27/10|03-3491-5505|||東京都品川区西五反田1-2-3"),
            QStringLiteral(" |○|R04/03/17|田中 一郎|ﾀﾅｶ ｲﾁﾛｳ|品川    "
                           "500ち5102|DBA-JF1|Ｎ－ＢＯＸ|H24/"
                           "09|03-3450-5101|090-5101-0001||東京都品川区北品川2丁目7-1\r\nグリーンコート305"),
            QStringLiteral(
                " |○|R04/03/25|佐々木 美咲|ｻｻｷ ﾐｻｷ|品川    "
                "330く6414|DAA-NHP10|プリウス|R05/05|03-3931-5303|080-5303-0003||東京都練馬区早宮1丁目4-20"),
            QStringLiteral(
                " |○|R04/03/26|佐々木 美咲|ｻｻｷ ﾐｻｷ|練馬    "
                "530と5305|5AA-MH95S|ワゴンＲ|R03/07|03-3931-5303|080-5303-0003||東京都練馬区早宮1丁目4-20"),
            QStringLiteral(
                " |○|R04/03/28|山本 健|ﾔﾏﾓﾄ ｹﾝ|品川    "
                "500け6515|DBA-JF1|Ｎ－ＢＯＸ|H31/04|03-3441-5404|090-5404-0004||東京都品川区東五反田3-4-5"),
        });
    // The same vehicles in the same order, by number. HiyoTax is a tenth of TVehi-DaikoRyo plus
    // EtcHiyoZeiSum, and HiyoSum adds up the amounts and that tax. For 57: 6600 + 3850 + 0 =
    // 10450, a tenth of 13200 + 10450 is 2365, and 24600 + 17650 + 1700 + 13200 + 10450 + 2365 =
    // 69965. Vehicle 59 has a weight tax of 0 and comes to 41130. A vehicle with no previous work
    // has a single space in FinalAction.
    expectRows(
        texts(list, {"TVehi-No", "JuryoZeiHiyoNM", "TVehi-JuryoZei", "JuryoZeiHiyoZei", "JryouKGNM",
                     "TVehi-Jibaiseki", "JibaisekiHiyoZei", "TVehi-InsiDai", "TVehi-DaikoRyo",
                     "DaikoRyoHiyoZei", "Etc1HiyoNM", "Etc1HiyoGaku", "Etc1HiyoZei", "Etc2HiyoGaku",
                     "Etc3HiyoGaku", "EtcHiyoZeiSum", "HiyoTax", "HiyoSum", "FinalAction"}),
        QStringList{
            QStringLiteral("57|重量税|24600|| "
                           "|17650||1700|13200|課税|納車費用|6600|課税|3850|0|10450|2365|69965|"
                           "【一般整備】R03/10/06 31200km"),
            QStringLiteral(
                "58|重量税|16400|| |13310||1800|13200|課税|納車費用|6600|課税|3850|0|10450|2365|57525| "),
            QStringLiteral(
                "68|重量税|24600|| |17650||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|65730| "),
            QStringLiteral(
                "59|重量税|0|免税|免税|17650||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|41130| "),
            QStringLiteral(
                "69|重量税|6600|| |17540||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|47620| "),
            QStringLiteral(
                "60|重量税|6600|| |17540||1700|13200|課税|納車費用|6600|課税|3850|0|10450|2365|51855| "),
            QStringLiteral("51|重量税|24600|| "
                           "|17650||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|65730|【車検】R02/03/"
                           "11 38200km"),
            QStringLiteral(
                "70|重量税|24600|| |17650||1700|13200|課税|納車費用|6600|課税|3850|0|10450|2365|69965| "),
            QStringLiteral(
                "61|重量税|13000|| |13310||1700|13200|課税|納車費用|6600|課税|3850|0|10450|2365|54025| "),
            QStringLiteral(
                "52|重量税|6600|| |17540||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|47620| "),
            QStringLiteral(
                "64|重量税|24600|| |17650||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|65730| "),
            QStringLiteral(
                "55|重量税|6600|| |17540||1700|11000|課税|納車費用|5500|課税|3300|0|8800|1980|47620| "),
            QStringLiteral(
                "65|重量税|6600|| |17540||1700|13200|課税|納車費用|6600|課税|3850|0|10450|2365|51855| "),
        });
    // The header and the five closing rows make six, so the count shown on the screen has to equal
    // the number of data rows, here 13.
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), list.Rows() - 6);
}

TEST(ReminderTwenty, TheCheckListsShownColumns) {
    ReminderFixture f;
    gv::PinnedClock today(kToday);
    fixTheDates(f);
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));
    // Changes from the inspection list, which the other test gets without touching this switch, to
    // the check list. The period is filled in after the change.
    f.env.click(s.Sw1(1));
    setMarch2022(s);
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    ASSERT_TRUE(f.env.messages().isEmpty()) << f.env.messages()[0].text.toStdString();
    const gv::ui::Grid& list = *s.vsList();
    // The order is by the interval in months first and by day only within it, so the 20th of the
    // 3-month group stands before the 3rd of the 6-month group. The five vehicles due in September
    // 2022 appear half a year earlier, and 63, dated 22 March 2021, appears as a 12-month check
    // one year later.
    expectRows(
        texts(list, shown(list)),
        QStringList{
            QStringLiteral(" |○|3|R04/03/06|田中 一郎|ﾀﾅｶ ｲﾁﾛｳ|品川    "
                           "400さ6717|QDF-KDH201V|ハイエース|H29/"
                           "08|03-3450-5101|090-5101-0001||東京都品川区北品川2丁目7-1\r\nグリーンコート305"),
            QStringLiteral(
                " |○|3|R04/03/20|有限会社 大井モータース\r\n車両管理課|ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ|品川   "
                " 400つ5203|QDF-KDH201V|ハイエース|H28/01|03-3471-5202|||東京都品川区東大井5丁目2-9"),
            QStringLiteral(" |○|6|R04/03/03|合同会社 五反田商事|ｺﾞｳﾄﾞｳｶﾞｲｼｬ ｺﾞﾀﾝﾀﾞｼｮｳｼﾞ|練馬    "
                           "300こ6616|DAA-ZVW50|プリウス|R01/05|03-3491-5505|||東京都品川区西五反田1-2-3"),
            QStringLiteral(" |○|6|R04/03/19|田中 一郎|ﾀﾅｶ ｲﾁﾛｳ|品川    "
                           "500か6212|DBA-JF1|Ｎ－ＢＯＸ|H24/"
                           "12|03-3450-5101|090-5101-0001||東京都品川区北品川2丁目7-1\r\nグリーンコート305"),
            QStringLiteral(
                " |×|6|R04/03/23|有限会社 大井モータース\r\n車両管理課|ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ|品川   "
                " 400て5204|QDF-KDH201V|ハイエース|H29/02|03-3471-5202|||東京都品川区東大井5丁目2-9"),
            QStringLiteral(" |○|12|R04/03/22|有限会社 大井モータース\r\n車両管理課|ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ|品川  "
                           "  300き6313|DAA-ZVW50|プリウス|H30/11|03-3471-5202|||東京都品川区東大井5丁目2-9"),
        });
    // ShakenMankiBi keeps the stored inspection date, while the TM_ columns hold the day of the
    // check: 67 has 6 September in the first and 6 March in the others, and 63 keeps its 2021 date
    // beside a check in 2022. The TM_ parts use full-width digits, with a full-width space before
    // a single digit.
    expectRows(texts(list, {"TVehi-No", "ShakenMankiBi", "TM_GGEE", "TM_MM", "TM_DD", "FinalAction"}),
               QStringList{
                   QStringLiteral("67|R04/09/06|令和　４年|　３月|　６日| "),
                   QStringLiteral("53|R04/09/20|令和　４年|　３月|２０日| "),
                   QStringLiteral("66|R04/09/03|令和　４年|　３月|　３日| "),
                   QStringLiteral("62|R04/09/19|令和　４年|　３月|１９日| "),
                   QStringLiteral("54|R04/09/23|令和　４年|　３月|２３日| "),
                   QStringLiteral("63|R03/03/22|令和　４年|　３月|２２日|【鈑金塗装】R03/08/03 88100km"),
               });
}

}  // namespace
}  // namespace garavio::reminders
