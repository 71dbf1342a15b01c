/*
 * Builds a dialog whose buttons run the inspection-date and weight-tax calculations on what is
 * typed in. The constructor does all the wiring: each button gets a lambda that reads the fields
 * at the time of the press and returns the answer as text. The two date calculations share most of
 * their inputs, while the tax decision has its own fields and also needs the suite database.
 */
#include "due_date_panel.h"

#include <QComboBox>

#include "foundation/cmankicalc.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include <stdexcept>

namespace garavio::host {

// Zero stands for "no date" and is tested first, since formatting it would show a day that nobody
// entered or calculated.
QString shownDate(gv::OaDate date) {
    return date.isZero() ? QStringLiteral("(なし)") : date.date().toString(QStringLiteral("yyyy/MM/dd"));
}

namespace {

// The box has no parent when it is made; addRow puts it under the layout's widget, which then owns
// it. The caption belongs to the box itself, so the row needs no separate label.
QCheckBox* addCheck(QFormLayout* layout, const QString& caption, bool checked, const QString& objectName) {
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    box->setObjectName(objectName);
    layout->addRow(box);
    return box;
}

}  // namespace

DueDatePanel::DueDatePanel(Reporter report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("車検・点検満期の計算"));
    const Columns columns = twoColumns(this);

    QFormLayout* dates = addSection(columns.left, QStringLiteral("次回車検満期・点検日"));
    auto* expiry = addDateField(dates, QStringLiteral("車検満期日"), QStringLiteral("2025/03/15"),
                                QStringLiteral("expiry"));
    auto* validity =
        addField(dates, QStringLiteral("有効年数"), QStringLiteral("2"), QStringLiteral("validityYears"));
    auto* firstRegistration = addField(dates, QStringLiteral("初度登録年"), QStringLiteral("2019"),
                                       QStringLiteral("firstRegistration"));
    auto* reference = addDateField(dates, QStringLiteral("基準日（空欄は今日）"),
                                   QStringLiteral("2024/05/10"), QStringLiteral("referenceDate"));
    auto* rollForward =
        addCheck(dates, QStringLiteral("過ぎた満期を先へ進める"), true, QStringLiteral("rollForward"));
    auto* earlyWindow =
        addCheck(dates, QStringLiteral("満期前の受検期間を見る"), true, QStringLiteral("earlyWindow"));
    // The lambda runs long after the constructor has returned, so it must copy the field pointers;
    // capturing by reference would leave it with dead locals.
    onPress(addAnswerRow(dates, QStringLiteral("次回車検満期"), QStringLiteral("shaken")), report, [=] {
        const CMankiCalc calc;
        return shownDate(calc.CalcShaken(fieldValue(expiry), fieldValue(validity),
                                         fieldValue(firstRegistration), rollForward->isChecked(),
                                         earlyWindow->isChecked(), fieldValue(reference)));
    });
    auto* currentCheck =
        addDateField(dates, QStringLiteral("今回点検日"), QString(), QStringLiteral("currentCheck"));
    auto* firstValidity = addField(dates, QStringLiteral("初回有効年数"), QStringLiteral("3"),
                                   QStringLiteral("firstValidityYears"));
    auto* checkMonths =
        addField(dates, QStringLiteral("点検月数"), QStringLiteral("12"), QStringLiteral("checkMonths"));
    // Besides the three fields just added, this reads the expiry, validity, first registration,
    // reference date and both check boxes of the calculation above, so a change to one of those
    // affects both answers.
    onPress(addAnswerRow(dates, QStringLiteral("次回点検日"), QStringLiteral("tenken")), report, [=] {
        const CMankiCalc calc;
        return shownDate(calc.CalcTenken(fieldValue(expiry), fieldValue(currentCheck), fieldValue(validity),
                                         fieldValue(firstValidity), fieldValue(firstRegistration),
                                         fieldValue(checkMonths), rollForward->isChecked(),
                                         earlyWindow->isChecked(), fieldValue(reference)));
    });

    // The special measure: read on a connection of its own, opened and closed per decision.
    QFormLayout* tokurei = addSection(columns.right, QStringLiteral("重量税の特例"));
    // Labels hold Japanese text and must be decoded as UTF-8; the object names are plain ASCII,
    // for which Latin-1 is enough.
    auto field = [tokurei](const char* label, const char* initial, const char* name) {
        return addField(tokurei, QString::fromUtf8(label), QString::fromUtf8(initial),
                        QString::fromLatin1(name));
    };
    auto* shodoNen = field("初度登録年", "2016", "shodoNen");
    auto* shodoTuki = field("初度登録月", "3", "shodoTuki");
    auto* mankibi = addDateField(tokurei, QStringLiteral("車検満期日"), QStringLiteral("2019/03/20"),
                                 QStringLiteral("mankibi"));
    // Fuel, use and exhaust-gas certification are chosen from the vehicle record's code lists.
    const auto guide = [](int title) {
        // The title number replaces %1, so guide(307) asks for the TGuide rows with title number
        // 307 and a TGuide-DlDate of 0, in TGuide-Sort order. Each row gives a code first and its
        // title second.
        return codeList(
            QStringLiteral("SELECT [TGuide-Code], [TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=%1 "
                           "AND [TGuide-DlDate]=0 ORDER BY [TGuide-Sort]")
                .arg(title));
    };
    auto* nenryo = addChoice(tokurei, QStringLiteral("燃料"), guide(307), 1, QStringLiteral("nenryo"));
    auto* youto = addChoice(tokurei, QStringLiteral("用途"), guide(302), 1, QStringLiteral("youto"));
    auto* souJuryo1 = field("車両総重量 (kg)", "1500", "souJuryo1");
    auto* firstYukoNen = field("初回有効年数", "3", "firstYukoNen");
    auto* yukoNen = field("有効年数", "2", "yukoNen");
    auto* haiGas = addChoice(tokurei, QStringLiteral("排出ガス"), guide(1400), 130, QStringLiteral("haiGas"));
    auto* nenpi = field("燃費", "500", "nenpi");
    auto* hybrid = field("ハイブリッド", "2", "hybrid");
    auto* jyuryozeiCD = field("重量税コード", "100", "jyuryozeiCD");
    auto* jyuryozei = field("重量税 (円)", "24600", "jyuryozei");
    auto* ruibetu1 = field("型式指定番号", "0", "ruibetu1");
    auto* ruibetu2 = field("類別区分番号", "0", "ruibetu2");
    onPress(addAnswerRow(tokurei, QStringLiteral("特例の判定"), QStringLiteral("tokurei")), report, [=] {
        JyuryozeiTokureiInput v;
        v.shodoNen = gv::vb::clng(fieldValue(shodoNen));
        v.shodoTuki = gv::vb::clng(fieldValue(shodoTuki));
        const gv::Value expiryDay = fieldValue(mankibi);
        // Only a valid value goes through cdate; otherwise the input carries a default OaDate.
        v.mankibi = expiryDay.isValid() ? gv::vb::cdate(expiryDay) : gv::OaDate();
        v.nenryo = chosenCode(nenryo);
        v.youto = chosenCode(youto);
        v.souJuryo1 = gv::vb::clng(fieldValue(souJuryo1));
        v.firstYukoNen = gv::vb::clng(fieldValue(firstYukoNen));
        // Handed over as the field's Value, without the clng conversion its neighbours get.
        v.yukoNen = fieldValue(yukoNen);
        v.haiGas = chosenCode(haiGas);
        v.nenpi = gv::vb::clng(fieldValue(nenpi));
        v.hybrid = gv::vb::clng(fieldValue(hybrid));
        v.jyuryozeiCD = gv::vb::clng(fieldValue(jyuryozeiCD));
        v.jyuryozei = gv::vb::clng(fieldValue(jyuryozei));
        v.ruibetu1 = gv::vb::clng(fieldValue(ruibetu1));
        v.ruibetu2 = gv::vb::clng(fieldValue(ruibetu2));
        gv::db::Connection connection;
        // Any result but 0 means there is no usable connection. The exception leaves the lambda
        // before the decision is attempted, so no answer text is produced from missing data.
        if (gv::suite::DbAccess().OpenConnection(connection) != 0) {
            throw std::runtime_error("the suite database cannot be opened");
        }
        // The decision reads through this connection, so it may be closed only after the call has
        // returned.
        const auto answer = CMankiCalc().SetJyuryozeiTokurei(v, &connection);
        connection.close();
        // A first element of 100 is the exemption, and every other value is shown as no special
        // measure. The second element is shown as it comes: an answer of 100 and 2 reads "免税 (100,
        // 2)", one of 0 and 2 reads "特例なし (0, 2)".
        return answer[0] == 100 ? QStringLiteral("免税 (100, %1)").arg(answer[1])
                                : QStringLiteral("特例なし (%1, %2)").arg(answer[0]).arg(answer[1]);
    });
}

}  // namespace garavio::host
