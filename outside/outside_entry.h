#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "outside/outside_libraries.h"
#include "outside/stand_in_form.h"
#include "platform/values/value.h"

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

// What the stand-in of an outside library keeps: every value its caller hands it, in the order
// handed, which its window shows and a test reads, and the window it opened.
class OutsideEntry {
  public:
    // The library's name and the members it has, in the order its callers hand them.
    OutsideEntry(QString library, QStringList members);
    // A window still open stays open; its close then answers nobody.
    virtual ~OutsideEntry();
    OutsideEntry(const OutsideEntry&) = delete;
    OutsideEntry& operator=(const OutsideEntry&) = delete;

    const QString& library() const { return library_; }
    const QStringList& members() const { return members_; }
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
    // The object (a grid or row table) handed last to a member, while it lives; the library
    // reads it as the caller left it when it shows.
    QObject* handedObject(const QString& member) const { return objects_.value(member); }
    // The window opened last, while it is open.
    StandInForm* window() const { return window_; }

  protected:
    // Keeps a value under its member: a form as the owner, a record or a grid by what it is,
    // anything else as a value. A member the library lacks raises run-time error 438.
    void keep(const QString& member, const QVariant& value);

    // Keeps the window and shows it modeless, owned by the owner form when one was handed;
    // windowClosed runs when it unloads, unless this object has opened another one since or
    // is gone. Answers True.
    bool open(StandInForm* window);
    // Opens the window of a stand-in that prints nothing yet, listing what was handed; a notice
    // other than empty says what the window is instead.
    bool openHandedValues(const QString& formName, const QString& defaultPart2, const QString& notice = {});
    // Raises the library's TerminateForm with what the window answers.
    virtual void windowClosed(StandInForm& window) = 0;

  private:
    void record(const QString& member, const QString& text);

    QString library_;
    QStringList members_;
    QList<HandedValue> handed_;
    QHash<QString, Value> values_;
    QPointer<gv::ui::Form> owner_;
    QHash<QString, QPointer<QObject>> objects_;
    QPointer<StandInForm> window_;
    // Held while this object lives, so a window's close can tell whether it still may answer.
    std::shared_ptr<OutsideEntry*> self_ = std::make_shared<OutsideEntry*>(this);
};

// A stand-in's entry class: the interface its callers bind (OutsideLibrary's kinds), with the
// values handed kept by OutsideEntry.
template <class Library>
class StandInEntry : public Library, public OutsideEntry {
  public:
    StandInEntry(QString library, QStringList members)
        : OutsideEntry(std::move(library), std::move(members)) {}

    void hand(const QString& member, const QVariant& value) final { keep(member, value); }
};

}  // namespace gv::outside
