/*
 * Builds a dialog that runs the suite's vehicle tax calculators on values typed or chosen by hand.
 * The choice lists are read from the database while the dialog is built; the fields are read at
 * each press of an answer row. The two tax answers load the branch's masters afresh for that press
 * through LoadedMasters, which also lends the automobile-tax table to the calculators through a
 * global pointer. That object must therefore live until the calculation is done, and only one may
 * exist at a time.
 */
#include "tax_panel.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/cstax.h"
#include "vehicle_taxes/cttax.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <functional>
#include <stdexcept>

namespace garavio::host {

namespace {

// The estimate's tax masters of a branch, loaded from the suite database for one calculation
// as the estimate form loads them (its own-company row, the automobile-tax table, the residual
// rates of the newer table or else the older one); the calculator's reference points at the
// tax table meanwhile.
class LoadedMasters {
  public:
    // Throws when the database cannot be opened. The global pointer is set by the last statement,
    // so a constructor that throws earlier leaves it untouched, which matters because the
    // destructor does not run then.
    explicit LoadedMasters(std::int32_t branchCode) {
        if (gv::suite::DbAccess().OpenConnection(connection) != 0) {
            throw std::runtime_error("the suite database cannot be opened");
        }
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                    QString::number(branchCode),
                connection);
        selfInfo.LoadRecord(rs);
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 ORDER BY [TVS-Code]"),
                connection);
        selfInfo.LoadRows(jidoushaZei, rs);
        rs.close();
        // The two residual-rate tables are read differently: the newer one whole, the older one as
        // four columns without its deleted rows. The flag tells the caller which of them was
        // loaded.
        hasShutokuZankaNew = gv::suite::DbAccess().TableExists(connection, u"TVSShutokuZanka_New");
        rs.open(hasShutokuZankaNew
                    ? QStringLiteral("SELECT * FROM TVSShutokuZanka_New ORDER BY [TVS-Code]")
                    : QStringLiteral(
                          "SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM "
                          "TVSShutokuZanka WHERE ([TVS-DlDate] = 0) ORDER BY [TVS-SHubetu],[TVS-Code]"),
                connection);
        selfInfo.LoadRows(shutokuZanka, rs);
        shutokuZanka.setRow(0);
        // Points into this object, so the object must stay where it is.
        estimate::gvsTVSJidoushaZei = &jidoushaZei;
    }
    ~LoadedMasters() { estimate::gvsTVSJidoushaZei = nullptr; }
    // A copy's destructor would clear the global pointer while the first object was still in use.
    LoadedMasters(const LoadedMasters&) = delete;
    LoadedMasters& operator=(const LoadedMasters&) = delete;

    gv::db::Connection connection;
    gv::suite::clsCCOL selfInfo;
    gv::RowTable jidoushaZei;
    gv::RowTable shutokuZanka;
    bool hasShutokuZankaNew = false;
};

}  // namespace

TaxPanel::TaxPanel(Reporter report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("車両税計算"));
    const Columns columns = twoColumns(this);

    QFormLayout* type = addSection(columns.left, QStringLiteral("型式の属性"));
    auto* katasiki =
        addField(type, QStringLiteral("型式"), QStringLiteral("DAA-ZVW30"), QStringLiteral("katasiki"));
    // The lambda holds the field's pointer, not its text, so each press reads what stands there
    // now.
    onPress(addAnswerRow(type, QStringLiteral("属性"), QStringLiteral("attributes")), report, [=] {
        const CTTax tax;
        const QString text = katasiki->text();
        return QStringLiteral("ハイブリッド %1, 燃料 %2, 用途 %3, 総重量 %4, 燃費 %5")
            .arg(tax.GetHybrid(text))
            .arg(tax.GetFuel(text))
            .arg(tax.GetYouto(text))
            .arg(tax.GetSoujyuuryo(text))
            .arg(tax.GetKatasikiToNenpi(text));
    });

    QFormLayout* common = addSection(columns.right, QStringLiteral("見積の条件"));
    auto* branch =
        addField(common, QStringLiteral("支店コード"), QStringLiteral("1"), QStringLiteral("branch"));

    // The codes are chosen from the lists the calculators read: the tax table's codes, and the
    // vehicle's kind, fuel and use from the code lists of the vehicle record.
    const CodeList taxCodes =
        codeList(QStringLiteral("SELECT [TVS-Code], [TVS-DaiNM], [TVS-NM] FROM TVSJidoushaZei WHERE "
                                "[TVS-DlDate]=0 ORDER BY [TVS-Sort]"));
    // Fetches one code list of TGuide by its title number, leaving out deleted entries; the query
    // runs at the call, once for each list below.
    const auto guide = [](int title) {
        return codeList(
            QStringLiteral("SELECT [TGuide-Code], [TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=%1 "
                           "AND [TGuide-DlDate]=0 ORDER BY [TGuide-Sort]")
                .arg(title));
    };
    // The kinds serve both tax sections; the uses and the fuels serve one each.
    const CodeList kinds = guide(301);
    const CodeList uses = guide(302);
    const CodeList fuels = guide(307);
    const CodeList privateOrCommercial{{1, QStringLiteral("自家用")}, {2, QStringLiteral("事業用")}};

    QFormLayout* jidousha = addSection(columns.left, QStringLiteral("自動車税（月割）"));
    auto* code =
        addChoice(jidousha, QStringLiteral("自動車税の区分"), taxCodes, 7201, QStringLiteral("jCode"));
    auto* months =
        addField(jidousha, QStringLiteral("月数"), QStringLiteral("11"), QStringLiteral("jMonths"));
    // Year and month go in as one number here, 201804 for April 2018, while the acquisition tax
    // below takes them in two fields.
    auto* shodo = addField(jidousha, QStringLiteral("初度登録年月（例 201804）"), QStringLiteral("201804"),
                           QStringLiteral("jShodo"));
    auto* shubetu = addChoice(jidousha, QStringLiteral("種別"), kinds, 2, QStringLiteral("jShubetu"));
    auto* nenryo = addChoice(jidousha, QStringLiteral("燃料"), fuels, 1, QStringLiteral("jNenryo"));
    auto* day = addDateField(jidousha, QStringLiteral("基準日（空欄は今日）"), QStringLiteral("2018/04/10"),
                             QStringLiteral("jDate"));
    onPress(addAnswerRow(jidousha, QStringLiteral("自動車税"), QStringLiteral("jidousha")), report, [=] {
        const std::int32_t taxCode = chosenCode(code);
        const std::int32_t kind = chosenCode(shubetu);
        const std::int32_t fuel = chosenCode(nenryo);
        const QString reference = dateText(day);
        // Must be a named object: a temporary would be destroyed at the end of its own statement,
        // and the global tax table pointer would be null again before the calculator ran. As it
        // stands, the return value is worked out first and the masters go afterwards.
        const LoadedMasters loaded(gv::vb::clng(fieldValue(branch)));
        return CJTax()
            .GetJidoushaZei(taxCode, gv::vb::clng(fieldValue(months)), gv::vb::clng(fieldValue(shodo)), kind,
                            fuel, reference)
            .toString();
    });

    QFormLayout* shutoku = addSection(columns.right, QStringLiteral("取得税"));
    auto* reference = addDateField(shutoku, QStringLiteral("基準日"), QStringLiteral("2018/07/01"),
                                   QStringLiteral("sDate"));
    auto* price = addField(shutoku, QStringLiteral("車両本体価格"), QStringLiteral("3000000"),
                           QStringLiteral("sPrice"));
    // From here on, the fields that fill the vehicle record carry its column names as their object
    // names.
    auto* kind = addChoice(shutoku, QStringLiteral("種別"), kinds, 2, QStringLiteral("TVehi-Shubetu"));
    auto* use = addChoice(shutoku, QStringLiteral("自家用・事業用"), privateOrCommercial, 1,
                          QStringLiteral("TVehi-JikaKubun"));
    auto* youto = addChoice(shutoku, QStringLiteral("用途"), uses, 1, QStringLiteral("TVehi-Youto"));
    auto* year = addField(shutoku, QStringLiteral("初度登録年"), QStringLiteral("2016"),
                          QStringLiteral("TVehi-ShodoNen"));
    auto* month = addField(shutoku, QStringLiteral("初度登録月"), QStringLiteral("4"),
                           QStringLiteral("TVehi-ShodoTuki"));
    onPress(addAnswerRow(shutoku, QStringLiteral("取得税"), QStringLiteral("shutoku")), report, [=] {
        const std::int32_t branchCode = gv::vb::clng(fieldValue(branch));
        // Not const, since the calculator is given pointers to its tables and the queries below
        // use its connection.
        LoadedMasters loaded(branchCode);
        // LoadedMasters falls back to the older table, but this calculation refuses to run on it.
        if (!loaded.hasShutokuZankaNew) {
            throw std::runtime_error("the suite database has no TVSShutokuZanka_New");
        }
        // Without the branch's own-company row the lower limit and rate read as 0, and the
        // calculator would answer a tax of 0 as if computed.
        gv::db::Recordset self;
        // COUNT(*) gives one row even when nothing matches, so value(0) can be read without a
        // check for an empty result.
        self.open(QStringLiteral("SELECT COUNT(*) FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=?"),
                  loaded.connection, {branchCode});
        if (gv::vb::clng(self.value(0)) == 0) {
            // Given back as the answer's text, not thrown as the missing table is.
            return QStringLiteral("支店 %1 の取得税の設定（自社情報）がありません").arg(branchCode);
        }
        // A vehicle record with every TVehi- column, empty but for the fields given here.
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM TVehiInfo WHERE 1=0"), loaded.connection);
        gv::suite::clsCCOL record;
        // Reads a result without rows, which still carries the table's columns.
        record.LoadRecord(rs);
        record.SetValue(u"TVehi-Shubetu", chosenCode(kind));
        record.SetValue(u"TVehi-JikaKubun", chosenCode(use));
        record.SetValue(u"TVehi-Youto", chosenCode(youto));
        record.SetValue(u"TVehi-ShodoNen", gv::vb::clng(fieldValue(year)));
        record.SetValue(u"TVehi-ShodoTuki", gv::vb::clng(fieldValue(month)));
        CSTax tax;
        // These setters take addresses. The masters and the record are declared before the
        // calculator and so outlive it; keep that order.
        tax.setTVSShutokuZanka(&loaded.shutokuZanka);
        tax.setCOLLSL(&loaded.selfInfo);
        tax.setCOLLVH(&record);
        // Handed to the calculator along with the inputs and printed after the amount; they start
        // at zero or empty.
        std::int32_t status = 0;
        float rate = 0;
        std::int32_t category = 0;
        QString life;
        const gv::Value referenceDay = fieldValue(reference);
        // An empty date is stopped here, before cdate() is asked to convert it. The automobile tax
        // above makes no such check and passes its date text on as it is.
        if (!referenceDay.isValid()) {
            throw InputError(QStringLiteral("基準日を入れてください"));
        }
        const gv::Currency amount = tax.GetShutokuzei(
            gv::vb::cdate(referenceDay), gv::vb::clng(fieldValue(price)), status, rate, category, life);
        return QStringLiteral("%1 (状態 %2, 残価率 %3, 軽減区分 %4, 耐用年数 \"%5\")")
            .arg(amount.toString())
            .arg(status)
            .arg(rate)
            .arg(category)
            .arg(life);
    });
}

}  // namespace garavio::host
