/*
 * Builds a dialog of separate sections, each with preset input fields and one or more answer rows.
 * Pressing an answer row reads the fields as they stand then, calls one function of the vehicle
 * library and returns the answer as text. The handlers reach the library through one shared lambda
 * that checks library_ on each call. The weight tax section by expiry date is driven by a table,
 * and there an empty field is passed on as absent.
 */
#include "vehicle_lookup_panel.h"

#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

#include <QFormLayout>
#include <QLineEdit>

#include <optional>
#include <stdexcept>

namespace garavio::host {

namespace {

// Turns a field without a valid value into nullopt, so that the library can tell an attribute left
// out from one given. The other sections pass fieldValue on directly.
std::optional<gv::Value> given(const QLineEdit* field) {
    const gv::Value value = fieldValue(field);
    return value.isValid() ? std::optional<gv::Value>(value) : std::nullopt;
}

}  // namespace

// The press handlers run long after this constructor has returned, so they capture by value: the
// field pointers and the lib lambda are copied into them. Capturing by reference would leave them
// pointing at dead locals.
VehicleLookupPanel::VehicleLookupPanel(CQV2CCMNVEHI* library, Reporter report, QWidget* parent)
    : QDialog(parent), library_(library) {
    setWindowTitle(QStringLiteral("車両ライブラリの参照"));
    const Columns columns = twoColumns(this);
    // The return type is spelled out because a lambda without it would return the library by value
    // instead of by reference.
    auto lib = [this]() -> CQV2CCMNVEHI& {
        if (library_.isNull()) {
            // Throwing ends the handler before a library function is reached, so no answer text is
            // made.
            throw std::runtime_error("the vehicle library instance is gone");
        }
        return *library_;
    };

    // Premium.
    QFormLayout* jibai = addSection(columns.left, QStringLiteral("自賠責保険料"));
    auto* jibaiCode =
        addField(jibai, QStringLiteral("自賠責コード"), QStringLiteral("1"), QStringLiteral("jibaiCode"));
    auto* jibaiCategory =
        addField(jibai, QStringLiteral("区分"), QStringLiteral("1"), QStringLiteral("jibaiCategory"));
    auto* jibaiMonths =
        addField(jibai, QStringLiteral("月数"), QStringLiteral("24"), QStringLiteral("jibaiMonths"));
    onPress(addAnswerRow(jibai, QStringLiteral("保険料"), QStringLiteral("jibai")), report, [=] {
        return QString::number(
            lib().GetJibaiValue(fieldValue(jibaiCode), fieldValue(jibaiCategory), fieldValue(jibaiMonths)));
    });

    // Fees.
    QFormLayout* hiyo = addSection(columns.left, QStringLiteral("諸費用"));
    auto* hiyoCode =
        addField(hiyo, QStringLiteral("費用コード"), QStringLiteral("6"), QStringLiteral("hiyoCode"));
    auto* hiyoClass =
        addField(hiyo, QStringLiteral("料金区分"), QStringLiteral("2"), QStringLiteral("hiyoClass"));
    onPress(addAnswerRow(hiyo, QStringLiteral("費用"), QStringLiteral("hiyo")), report,
            [=] { return QString::number(lib().GetHiyoValue(fieldValue(hiyoCode), fieldValue(hiyoClass))); });
    // Uses the same two fields as the row above, but also shows the flag that the library writes
    // to taxable. The call stands in its own statement so that taxable is filled before the text
    // is built: fee 1100 with flag 1 reads "1100 (課税区分 1)".
    onPress(addAnswerRow(hiyo, QStringLiteral("費用と課税区分"), QStringLiteral("hiyoZeiFlg")), report, [=] {
        gv::Value taxable;
        const std::int32_t fee =
            lib().GetHiyoValueZeiFlg(fieldValue(hiyoCode), fieldValue(hiyoClass), &taxable);
        return QStringLiteral("%1 (課税区分 %2)").arg(fee).arg(shownValue(taxable));
    });

    // Weight tax.
    QFormLayout* weight = addSection(columns.left, QStringLiteral("重量税"));
    auto* weightCode =
        addField(weight, QStringLiteral("重量税コード"), QStringLiteral("103"), QStringLiteral("weightCode"));
    auto* weightYears =
        addField(weight, QStringLiteral("有効年数"), QStringLiteral("2"), QStringLiteral("weightYears"));
    auto* weightKubun =
        addField(weight, QStringLiteral("自家区分"), QStringLiteral("1"), QStringLiteral("weightKubun"));
    onPress(addAnswerRow(weight, QStringLiteral("重量税"), QStringLiteral("weight")), report, [=] {
        return QString::number(lib().GetJyuryoZeiValue(fieldValue(weightCode), fieldValue(weightYears),
                                                       fieldValue(weightKubun)));
    });

    // Weight tax by the 2010 rules: attributes left empty are read from the vehicle record.
    QFormLayout* h22 = addSection(columns.right, QStringLiteral("重量税（満期日の税額）"));
    auto* expiry = addDateField(h22, QStringLiteral("満期日"), QStringLiteral("2018/03/01"),
                                QStringLiteral("h22Expiry"));
    // One row ties an input field to the member of WeightTaxAttributes that it fills, so creating
    // the fields and reading them are both plain loops over the table.
    struct Attribute {
        const char* name;   // the field's name, its column in the vehicle record
        const char* label;  // what the person reads
        // A pointer to member, applied to a fresh WeightTaxAttributes at each press.
        std::optional<gv::Value> vehicle::WeightTaxAttributes::*member;
        const char* initial;
    };
    // Must be static, since fields keeps pointers to these rows and the handler follows them after
    // the constructor has ended. A further attribute needs only a new row here.
    static const Attribute attributes[] = {
        {"TVehi-JuryoZeiCD", "重量税コード", &vehicle::WeightTaxAttributes::TVehi_JuryoZeiCD, "102"},
        {"TVehi-ShodoNen", "初度登録年", &vehicle::WeightTaxAttributes::TVehi_ShodoNen, "2000"},
        {"TVehi-ShodoTuki", "初度登録月", &vehicle::WeightTaxAttributes::TVehi_ShodoTuki, "4"},
        {"TVehi-Shubetu", "種別", &vehicle::WeightTaxAttributes::TVehi_Shubetu, "2"},
        {"TVehi-Youto", "用途", &vehicle::WeightTaxAttributes::TVehi_Youto, "1"},
        {"TVehi-JikaKubun", "自家用・事業用", &vehicle::WeightTaxAttributes::TVehi_JikaKubun, "1"},
        {"TVehi-SouJuryo1", "車両総重量 (kg)", &vehicle::WeightTaxAttributes::TVehi_SouJuryo1, "1275"},
        {"TVehi-Nenryo", "燃料", &vehicle::WeightTaxAttributes::TVehi_Nenryo, "1"},
        {"TVehi-YukoNen", "有効年数", &vehicle::WeightTaxAttributes::TVehi_YukoNen, "2"},
        {"TVehi-ExGas", "排出ガス", &vehicle::WeightTaxAttributes::TVehi_ExGas, "0"},
        {"TVehi-FuelCost", "燃費", &vehicle::WeightTaxAttributes::TVehi_FuelCost, "0"},
        {"TVehi-Hybrid", "ハイブリッド", &vehicle::WeightTaxAttributes::TVehi_Hybrid, "0"},
    };
    // Pairs each table row with its line edit. The handler holds its own copy of this vector.
    std::vector<std::pair<const Attribute*, QLineEdit*>> fields;
    for (const Attribute& attribute : attributes) {
        const QString name = QString::fromLatin1(attribute.name);
        // The label is decoded as UTF-8 because it holds Japanese text; the name and the initial
        // value are plain ASCII, for which Latin-1 is enough.
        fields.emplace_back(&attribute, addField(h22, QString::fromUtf8(attribute.label),
                                                 QString::fromLatin1(attribute.initial), name));
    }
    onPress(addAnswerRow(h22, QStringLiteral("重量税"), QStringLiteral("h22")), report, [=] {
        // Starts empty at each press, so nothing carries over from an earlier one.
        vehicle::WeightTaxAttributes given_;
        for (const auto& [attribute, field] : fields) {
            // With "2000" in the field TVehi-ShodoNen, the member TVehi_ShodoNen holds that value;
            // with the field cleared it is nullopt.
            given_.*(attribute->member) = given(field);
        }
        const gv::Value day = fieldValue(expiry);
        // An empty expiry field gives a default OaDate and keeps cdate from being called on an
        // invalid value.
        const gv::OaDate mankibi = day.isValid() ? gv::vb::cdate(day) : gv::OaDate();
        // The tax is worked out before JyuRyoPrefix is read, so the text shows the prefix as it
        // stands after this call.
        const std::int32_t tax = lib().GetJyuryoZeiValueH22(mankibi, given_);
        return QStringLiteral("%1 (JyuRyoPrefix \"%2\")").arg(tax).arg(lib().JyuRyoPrefix());
    });

    // Address expansion.
    QFormLayout* address = addSection(columns.left, QStringLiteral("番地の展開"));
    // The doubled backslashes are C++ escapes; the field itself shows 3\001 5\003 12\004.
    auto* banchi = addField(address, QStringLiteral("番地 (コード付き)"),
                            QStringLiteral("3\\001 5\\003 12\\004"), QStringLiteral("banchi"));
    // Passes the text exactly as typed, without fieldValue, so an empty field arrives as an empty
    // string.
    onPress(addAnswerRow(address, QStringLiteral("展開"), QStringLiteral("banchi")), report,
            [=] { return shownValue(lib().AdrExpCdToBanchi(banchi->text())); });

    // Owner look-up: the head of the owner file's connect text, as a caller passes it.
    QFormLayout* owner = addSection(columns.right, QStringLiteral("所有者コード参照"));
    auto* ownerHead = addField(owner, QStringLiteral("接続文字列の先頭"), QStringLiteral(";pwd="),
                               QStringLiteral("ownerHead"));
    auto* ownerCode = addField(owner, QStringLiteral("所有者コード"), QStringLiteral("100101"),
                               QStringLiteral("ownerCode"));
    // The head goes over as raw text, while the code is converted to a whole number by clng first.
    onPress(addAnswerRow(owner, QStringLiteral("所有者"), QStringLiteral("owner")), report, [=] {
        return shownValue(lib().GetOwnerCD(ownerHead->text(), gv::vb::clng(fieldValue(ownerCode))));
    });
}

}  // namespace garavio::host
