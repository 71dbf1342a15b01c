#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "platform/outside/stand_in_form.h"
#include "platform/values/value.h"

namespace gv::suite {
class clsCCOL;
}
namespace gv::ui {
class Grid;
}

namespace gv::outside {

// One value a caller handed an outside library: the member it went to and the value as shown
// (a number in plain decimal, a text as it is, a record, grid or form by what it is).
struct HandedValue {
    QString member;
    QString text;
    friend bool operator==(const HandedValue&, const HandedValue&) = default;
};

// The entry object of an outside library's stand-in. It keeps every value its caller hands it
// in the order handed, which its window shows and a test reads, and the window it opened.
class OutsideEntry : public QObject {
    Q_OBJECT
  public:
    explicit OutsideEntry(QString library, QObject* parent = nullptr);
    // A window still open stays open; its close then answers nobody.
    ~OutsideEntry() override;

    const QString& library() const { return library_; }
    // Every value handed so far, in order; a member handed twice appears twice.
    const QList<HandedValue>& handed() const { return handed_; }
    // The value handed last to a member (numbers and texts); Empty when none was.
    Value value(const QString& member) const { return values_.value(member); }
    // The same as text ("" when none was handed).
    QString text(const QString& member) const;
    // The window's caption: TitleName1, TitleName2 (this default when none was handed) and
    // TitleName3.
    QString title(const QString& defaultPart2) const;
    gv::ui::Form* ownerForm() const { return owner_; }
    // The window opened last, while it is open.
    StandInForm* window() const { return window_; }

  protected:
    void hand(const QString& member, const Value& value);
    void handOwner(const QString& member, gv::ui::Form* form);
    void handRecord(const QString& member, const std::shared_ptr<gv::suite::clsCCOL>& record);
    void handGrid(const QString& member, const gv::ui::Grid* grid);

    // Keeps the window and shows it modeless, owned by the owner form when one was handed;
    // windowClosed runs when it unloads, unless this object has opened another one since.
    // Answers True.
    bool open(StandInForm* window);
    // Opens the window of a stand-in that prints nothing yet, listing what was handed.
    bool openHandedValues(const QString& formName, const QString& defaultPart2);
    // Raises the library's TerminateForm with what the window answers.
    virtual void windowClosed(StandInForm& window) = 0;

  private:
    void record(const QString& member, const QString& text);

    QString library_;
    QList<HandedValue> handed_;
    QHash<QString, Value> values_;
    QPointer<gv::ui::Form> owner_;
    QPointer<StandInForm> window_;
};

}  // namespace gv::outside
