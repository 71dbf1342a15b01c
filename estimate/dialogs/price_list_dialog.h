#pragma once

#include <QString>
#include <QStringView>

#include <memory>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/mqv2vsestorder.h"
#include "platform/values/currency.h"

namespace gv::ui {
class CmdBtn;
class Field;
class Frame;
class Grid;
class Label;
class Num;
}  // namespace gv::ui

namespace garavio::estimate {

// What one price list is: its rows and columns, the total it hands back, its looks and whether
// it offers the branch's price master.
struct PriceListMembers {
    QStringView name;    // the form's name, FQV2VSEO02 ...
    int rows = 0;        // N: name fields xTVS(0..N-1), amounts xNVS(0..N-1)
    int totalIndex = 0;  // the total field xNVS(totalIndex)
    Record* rowRecord = nullptr;
    QStringView nameColumn;    // row i's name column is this followed by i + 1
    QStringView amountColumn;  // row i's amount column likewise
    QStringView totalColumn;   // of the estimate header
    // An amount the record holds beyond the rows the dialog shows, counted in the total.
    QStringView hiddenAmountColumn = {};
    QStringView title;    // the label down the left edge
    bool master = false;  // the price master: button 0, the navigator, buttons 1 and 2
    QStringView masterButton = {};
    bool inputSettingsOnOpening = true;
    bool anyKeyPicks = false;  // a key pressed in the navigator takes its row (else double-click)
    // Layout in twips.
    gv::ui::Twips firstRowTop = 15;
    gv::ui::Twips nameWidth = 3345;
    gv::ui::Twips amountLeft = 3765;
    gv::ui::Twips navigatorLeft = 390;
};

// A fixed list of named amounts of the estimate (accessories, special specification, agency
// fees) with its total. The rows come from the row record when the dialog opens; OK writes them
// back with the total into the estimate header, from which the estimate form takes it. The
// lists with a price master fill all rows from the branch's master or, through the navigator
// under the name being typed, one row at a time; prices from the master are net, the rows get
// them with the estimate's consumption tax.
class PriceListDialog : public OwnedDialog {
  public:
    ~PriceListDialog() override;

    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Field> xTVS{this, u"xTVS"};
    gv::ui::Array<gv::ui::Num> xNVS{this, u"xNVS"};
    gv::ui::Array<gv::ui::Grid> vsNavi{this, u"vsNavi"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

    const PriceListMembers& members() const { return members_; }
    // The row whose amount field had the focus last; -1 before any did.
    int currentRow() const { return mintCurrentRow; }

    // The amount a master price is offered at: the net price with the estimate's consumption
    // tax, rounded by the estimate's rounding code (a code the rounding does not know: no tax).
    static gv::Currency withTax(gv::Currency price);

  protected:
    explicit PriceListDialog(const PriceListMembers& members);

    void loadDialog() override;
    void runCommand(int index) override;
    void saveDialog() override { SaveListRows(); }

  private:
    void design();
    void wireEvents();

    void InitListRows();
    void LoadListRows(int mode);
    void SaveListRows();
    void DeleteListRow(int row);
    void InsertListRow(int row);
    void PickNavigatorRow();
    void SumListRows(int index);

    void xTVS_GotFocus(int index);
    void xNVS_GotFocus(int index);

    QString nameColumn(int row) const;
    QString amountColumn(int row) const;
    // Row i's name and amount as one move of the list sets them.
    void setRow(int row, const QString& name, const QVariant& amount);

    const PriceListMembers members_;
    int mintCurrentRow = -1;
    int mintNaviTarget = 0;
};

}  // namespace garavio::estimate
