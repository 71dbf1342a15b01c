/*
 * Checks the era panel by filling in its fields and reading the text each button press returns: a
 * date written in the era, an era date turned back, and an amount rounded by a code. Failures show
 * as an empty date with a negative status, so both parts are compared.
 */
#include "host/era_panel.h"

#include "host/tests/panel_driving.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

using testing::fill;
using testing::press;

TEST(EraPanel, ShowsADateInTheEraAndBack) {
    // The reporter is empty, so the panel has to answer without anyone to report to.
    EraPanel panel(Reporter{});
    struct Case {
        const char* date;
        QString shown;
    };
    // Two neighbouring days on either side of an era change: year 31 of H ends and year 1 of R
    // begins. The text pads numbers to two digits, the fields do not.
    const Case cases[] = {
        {"2019/04/30", QStringLiteral("H31/04/30 / 平成31年04月30日 (欄: H 31年 4月 30日)")},
        {"2019/05/01", QStringLiteral("R01/05/01 / 令和01年05月01日 (欄: R 1年 5月 1日)")},
    };
    for (const Case& c : cases) {
        fill(panel, QStringLiteral("date"), QString::fromLatin1(c.date));
        EXPECT_EQ(press(panel, QStringLiteral("eraText")), c.shown) << c.date;
    }

    auto* era = panel.findChild<QComboBox*>(QStringLiteral("era"));
    era->setCurrentIndex(era->findData(QStringLiteral("R")));
    fill(panel, QStringLiteral("eraYear"), QStringLiteral("6"));
    fill(panel, QStringLiteral("eraMonth"), QStringLiteral("5"));
    fill(panel, QStringLiteral("eraDay"), QStringLiteral("10"));
    // Year 1 of R is 2019, so year 6 is 2024.
    EXPECT_EQ(press(panel, QStringLiteral("eraDate")), QStringLiteral("\"2024/05/10\" (状態 0)"));
    // Year 6 stays from above; 30 February does not exist in any year, so no date comes back.
    fill(panel, QStringLiteral("eraMonth"), QStringLiteral("2"));
    fill(panel, QStringLiteral("eraDay"), QStringLiteral("30"));
    EXPECT_EQ(press(panel, QStringLiteral("eraDate")), QStringLiteral("\"\" (状態 -101)"));
    // No era selected: the answer is empty (the last check that failed gives the status).
    era->setCurrentIndex(0);
    fill(panel, QStringLiteral("eraDay"), QStringLiteral("0"));
    EXPECT_EQ(press(panel, QStringLiteral("eraDate")), QStringLiteral("\"\" (状態 -100)"));
}

TEST(EraPanel, RoundsAmountsAndShowsTheCodeHandedBack) {
    EraPanel panel(Reporter{});
    fill(panel, QStringLiteral("amount"), QStringLiteral("1234.56"));
    fill(panel, QStringLiteral("roundingCode"), QStringLiteral("11"));
    // 1234.56 loses its units as well as its fraction, and the code comes back unchanged.
    EXPECT_EQ(press(panel, QStringLiteral("round")), QStringLiteral("1230 (コード 11)"));
    // A labour line when the company rounds only parts lines by the customer's code.
    fill(panel, QStringLiteral("amount"), QStringLiteral("1299.99"));
    fill(panel, QStringLiteral("roundingCode"), QStringLiteral("22"));
    fill(panel, QStringLiteral("lineKind"), QStringLiteral("1"));
    fill(panel, QStringLiteral("roundingTarget"), QStringLiteral("2"));
    // Only the fraction goes, and the code handed back is 3, not the 22 entered.
    EXPECT_EQ(press(panel, QStringLiteral("round")), QStringLiteral("1299 (コード 3)"));
}

}  // namespace
}  // namespace garavio::host
