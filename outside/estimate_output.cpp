/*
 * Registers VSEstOutput and shows in a grid what the estimate form handed over. hand() keeps each
 * member and also holds on to the EstOrderInfo record; show() lists the kept values and, if that
 * record came, appends a title row and the header's amounts. Members must be handed before show(),
 * which reads them once.
 */
#include "outside/estimate_output.h"

#include "outside/entry_registry.h"
#include "outside/handed_values_form.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("VSEstOutput", EstimateOutputStandIn);

namespace {

// One amount row of the grid: the caption shown and the header column it is read from.
struct Figure {
    QStringView caption;
    QStringView column;
};

// The figures of the header a printed estimate or order shows first.
constexpr Figure kFigures[] = {
    {u"車両本体価格", u"TVSE-BodyPrice"},       {u"値引", u"TVSE-Discount"},
    {u"付属品（部品）価格", u"TVSE-Accessory"}, {u"特別仕様価格", u"TVSE-SPAccessory"},
    {u"手続代行費用等", u"TVSE-Agency"},        {u"預法定費用等", u"TVSE-Litigation"},
    {u"合計　①", u"TVSE-SalesTotal"},           {u"消費税額", u"TVSE-TaxValue"},
    {u"下取車価格", u"TVSE-InVehiVL"},          {u"現金又は割賦元金", u"TVSE-OriginVL"},
};

// GetValue() can answer an invalid value or Null; both become an empty text here, before cstr() is
// reached.
QString textIn(const suite::clsCCOL& record, QStringView column) {
    const Value v = record.GetValue(column);
    return !v.isValid() || vb::isNull(v) ? QString() : vb::cstr(v);
}

// Null and other non-numeric values show as 0, so a figure keeps its row even without an amount;
// 1234567 shows as 1,234,567.
QString amountIn(const suite::clsCCOL& record, QStringView column) {
    const Value v = record.GetValue(column);
    return vb::format(vb::isNumeric(v) ? v : Value(0), u"#,##0");
}

}  // namespace

EstimateOutputStandIn::EstimateOutputStandIn()
    : OutsideEntry(
          QStringLiteral("VSEstOutput"),
          {QStringLiteral("BCODE"), QStringLiteral("ID"), QStringLiteral("TitleName1"),
           QStringLiteral("TitleName2"), QStringLiteral("TitleName3"), QStringLiteral("LoginName"),
           QStringLiteral("EstOrderInfo"), QStringLiteral("EstOrderPayment"),
           QStringLiteral("EstOrderAgency"), QStringLiteral("EstOrderLitigation"),
           QStringLiteral("EstOrderKeepDoc"), QStringLiteral("EstOrderInVehi"),
           QStringLiteral("EstOrderAttachItem"), QStringLiteral("VehiInfo"), QStringLiteral("InVehiInfo"),
           QStringLiteral("SelfInfo"), QStringLiteral("TenpoInfo"), QStringLiteral("OwnerForm")}) {}

void EstimateOutputStandIn::hand(const QString& member, const QVariant& value) {
    keep(member, value);
    // The type is checked first, so a value of another type is still kept for display but leaves
    // header_ as it was.
    if (member == QStringLiteral("EstOrderInfo") && value.metaType() == QMetaType::fromType<Record>()) {
        header_ = value.value<Record>();
    }
}

bool EstimateOutputStandIn::show(std::int32_t /*argument*/) {
    auto* window = new HandedValuesForm(
        QStringLiteral("FVSEstOutput"),
        QStringLiteral("VSEstOutput はまだ印刷しません。受け取った値と見積注文の金額を表示します。"),
        handed());
    window->setCaption(title(QStringLiteral("見積注文書印刷 - ")));
    if (header_ != nullptr) {
        gv::ui::Grid& grid = *window->vsHanded();
        // The value 2 marks an order. Null becomes 0 and so counts as an estimate, like other
        // numbers.
        const bool order = vb::cdbl(vb::nz(header_->GetValue(u"TVSE-Making"), 0)) == 2;
        QList<std::pair<QString, QString>> rows{{order ? QStringLiteral("注文書") : QStringLiteral("見積書"),
                                                 QStringLiteral("№") + textIn(*header_, u"TVSE-OrderNo") +
                                                     QStringLiteral("　") +
                                                     textIn(*header_, u"TVSE-UserNM")}};
        for (const Figure& f : kFigures) {
            rows.append({f.caption.toString(), amountIn(*header_, f.column)});
        }
        // Rows() is also the index of the first new row, since rows count from 0. With 11 rows to
        // add (the title and ten figures), a grid of 19 grows to 30 and the loop fills rows 19 to
        // 29.
        int row = grid.Rows();
        grid.setRows(row + int(rows.size()));
        for (const auto& [caption, text] : rows) {
            grid.setText(row, 0, caption);
            grid.setText(row, 1, text);
            ++row;
        }
    }
    return open(window);
}

void EstimateOutputStandIn::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
