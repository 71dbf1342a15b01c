#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

namespace garavio::reminders {

class FQV2XDP11;

// The entry class of the reminder library. A caller hands it the operator, store and branch,
// the calling program and the caption parts, and calls ShowForm; when the reminder screen
// unloads, TerminateForm tells the caller. Every property writes into the library's module
// state, which the screen reads, so the last instance to set a value sets it for all.
class CQV2XDP11 : public QObject {
    Q_OBJECT
  public:
    // Sets the caption parts to their defaults ("", "車検・定期点検案内 - ", "Garavio").
    explicit CQV2XDP11(QObject* parent = nullptr);
    // Lets go of the screen; a screen still open stays open and its unload raises nothing.
    ~CQV2XDP11() override;

    // Members in the order of the class's interface.
    void setID(std::int32_t id);
    void setTCODE(std::int32_t store);
    void setBCODE(std::int32_t branch);
    void setPGName(const QString& program);
    void setUserINSQL(const QString& text);
    void setVehiINSQL(const QString& text);
    QString TitleName1() const;
    void setTitleName1(const QString& title);
    QString TitleName2() const;
    void setTitleName2(const QString& title);
    QString TitleName3() const;
    void setTitleName3(const QString& title);
    // Opens a new reminder screen, modeless and without owner; always answers True, also when
    // the screen cannot reach the database.
    bool ShowForm();

    // The screen this instance opened last, while it is open.
    FQV2XDP11* form() const;

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  private:
    QPointer<FQV2XDP11> mfrmQV2XDP11;
};

}  // namespace garavio::reminders
