#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/ui/input_control.h"
#include "platform/ui/text_edit_state.h"

class QComboBox;

namespace gv::ui {

// The multi-column drop-down combo (xCombo): a list of items, each with a text (column 0),
// further column texts and a 32-bit item data, and an edit part whose Text may also hold a
// text that is not in the list.
//
// Events: Click when the selected item changes (by the person or by code), Change when the
// edit part's text changes; GotFocus, LostFocus, KeyDown, KeyPress as for every control.
// Keys: Up and Down select the previous and next item, Enter moves the focus on, typed
// characters edit the text and replace its selection. Gaining the focus and Ctrl+A select the
// whole text.
class Combo : public InputControl {
  public:
    explicit Combo(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Combo() override;

    QString kind() const override { return QStringLiteral("xCombo"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    // Adds an item and answers its index. position is where it goes (clamped to the list;
    // -1 appends), so appending with positions 1, 2, 3 ... also keeps the order.
    int AddItem(const QString& text, int itemData = 0, int position = -1);
    // Sets the text of a further column (1, 2, ...) of an item.
    void AddSubItem(int item, int column, const QString& text);
    // Declares a column and its width in pixels (-1: the next column).
    void AddColumn(int widthPx, int column = -1);
    // Removes every item; nothing is selected afterwards and the text is empty.
    void Clear();

    // While a batch lives, the items added or renamed are kept but not yet put into the
    // widget: a list of many rows is shown once, when the outermost batch ends.
    class Batch {
      public:
        explicit Batch(Combo& combo);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        QPointer<Combo> combo_;
    };

    int ListCount() const { return int(items_.size()); }
    // Item texts (column 0); an index outside the list reads as "".
    QString List(int item) const;
    void setList(int item, const QString& text);
    // The text of a further column of an item, "" when not set.
    QString SubItem(int item, int column) const;
    // Item data; an index outside the list (such as ListIndex -1) reads as 0.
    int ItemData(int item) const;
    void setItemData(int item, int data);

    // The selected item, -1 for none. Selecting puts the item's text into Text and raises Click.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int item);

    // The edit part. Setting it selects the item with exactly that text (or none) and raises
    // Change when the text differs.
    QString Text() const { return edit_.text(); }
    virtual void setText(const QString& text);

    // The caption drawn left of the list, and its width in pixels.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int CaptionSize() const { return captionSize_; }
    void setCaptionSize(int px);
    int DroppedWidth() const { return droppedWidth_; }
    void setDroppedWidth(int px) { droppedWidth_ = px; }
    // The look of the drop-down list: the height of an item in pixels (0: the font's), lines
    // under each item (ItemBorder 1) and between the columns (ItemVertBorder 1) in their
    // colours, and the back colour of the selected item.
    int DefHeight() const { return defHeight_; }
    void setDefHeight(int px);
    int ItemBorder() const { return itemBorder_; }
    void setItemBorder(int on);
    OleColor ItemBorderColor() const { return itemBorderColor_; }
    void setItemBorderColor(OleColor colour);
    int ItemVertBorder() const { return itemVertBorder_; }
    void setItemVertBorder(int on);
    OleColor ItemVertBorderColor() const { return itemVertBorderColor_; }
    void setItemVertBorderColor(OleColor colour);
    OleColor SelectedColor() const { return selectedColor_; }
    void setSelectedColor(OleColor colour);

    // Column widths in pixels as declared with AddColumn.
    const QList<int>& columnWidths() const { return columnWidths_; }

    // The SQL text of the list, kept with the control at design time.
    const QString& ListSql() const { return listSql_; }
    void setListSql(const QString& sql) { listSql_ = sql; }

  protected:
    // A drop list (xDrop) has no edit part: its text is always the selected item's.
    virtual bool editable() const { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;
    // Away from the focus the text shows from its start again.
    void focusLeaving() override { refresh(); }
    QString ownCaption() const override { return caption_; }

    // Selects the item the person chose in the list.
    void selectedByPerson(int item);
    const QString& itemText(int item) const { return items_[item].text; }

  private:
    // Shows the items changed, unless a batch holds them back.
    void refreshItems();
    // Makes the box's drop-down list (at its first drop-down), and shows the columns' widths and
    // the selected item's colour in it once it is there.
    void makeList();
    void showList();
    // The columns the list shows: the declared ones, or as many as an item fills.
    int shownColumns() const;
    bool listMade_ = false;
    int batchDepth_ = 0;
    // Whether the items or columns changed since the widget's list was last built: a change of
    // colour or text alone leaves the list as it is.
    bool itemsChanged_ = true;
    struct Item {
        QString text;
        int itemData = 0;
        QStringList columns;  // columns 1, 2, ...
    };

    bool validItem(int item) const { return item >= 0 && item < int(items_.size()); }
    void selectAll();
    void changeText(const QString& text);
    // The text a person's typing gives, as the column behind the combo takes it (a code typed in
    // full-width digits arrives half-width); nothing when it does not fit.
    std::optional<QString> typedText(const QString& text) const;

    QList<Item> items_;
    int listIndex_ = -1;
    TextEditState edit_;
    QString caption_;
    int captionSize_ = 0;
    int droppedWidth_ = 0;
    QList<int> columnWidths_;
    QString listSql_;
    int defHeight_ = 0;
    int itemBorder_ = 0;
    OleColor itemBorderColor_ = 0;
    int itemVertBorder_ = 0;
    OleColor itemVertBorderColor_ = 0;
    OleColor selectedColor_ = kSysHighlight;
    bool updatingWidget_ = false;
    QPointer<QComboBox> box_;
};

}  // namespace gv::ui
