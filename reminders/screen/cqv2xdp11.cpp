/*
 * Copies a caller's settings into module-level variables, then opens a reminder screen that reads
 * them back. The screen joins the title parts and looks up its branch row while loading, so later
 * setter calls don't change its caption or tax rate. On unload, a signal carries the next-step
 * code back to the caller.
 */
#include "reminders/screen/cqv2xdp11.h"

#include "outside/entry_registry.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

GV_ENTRY_CLASS("QV2XDP11", CQV2XDP11);

// Constructing another instance also resets titles already set through an earlier one.
CQV2XDP11::CQV2XDP11(QObject* parent) : QObject(parent) {
    gstrTitleName1 = QString();
    gstrTitleName2 = QStringLiteral("車検・定期点検案内 - ");
    gstrTitleName3 = QStringLiteral("Garavio");
}

CQV2XDP11::~CQV2XDP11() = default;

void CQV2XDP11::setID(std::int32_t id) {
    glngID = id;
}

void CQV2XDP11::setTCODE(std::int32_t store) {
    glngTCODE = store;
}

void CQV2XDP11::setBCODE(std::int32_t branch) {
    glngBCODE = branch;
}

void CQV2XDP11::setPGName(const QString& program) {
    gstrPGName = program;
}

void CQV2XDP11::setUserINSQL(const QString& text) {
    gstrUserINSQL = text;
}

void CQV2XDP11::setVehiINSQL(const QString& text) {
    gstrVehiINSQL = text;
}

QString CQV2XDP11::TitleName1() const {
    return gstrTitleName1;
}

void CQV2XDP11::setTitleName1(const QString& title) {
    gstrTitleName1 = title;
}

QString CQV2XDP11::TitleName2() const {
    return gstrTitleName2;
}

void CQV2XDP11::setTitleName2(const QString& title) {
    gstrTitleName2 = title;
}

QString CQV2XDP11::TitleName3() const {
    return gstrTitleName3;
}

void CQV2XDP11::setTitleName3(const QString& title) {
    gstrTitleName3 = title;
}

// The form has no parent and deletes itself on unload, so nothing here frees it.
bool CQV2XDP11::ShowForm() {
    auto* form = new FQV2XDP11();
    gfrmReminder = form;
    mfrmQV2XDP11 = form;
    // Only the screen this instance opened last reports to it, and only while it lives.
    QPointer<CQV2XDP11> self(this);
    QPointer<FQV2XDP11> bound(form);
    // A cancelled unload leaves the screen open, so it isn't reported. After opening A then B,
    // closing A compares B with A and emits nothing. The code sent is read at unload: 1 if the
    // close button was pressed with Shift, otherwise 0.
    form->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && self->mfrmQV2XDP11 == bound) {
            emit self->TerminateForm(glngNextProc);
        }
    });
    form->show();
    return true;
}

FQV2XDP11* CQV2XDP11::form() const {
    return mfrmQV2XDP11;
}

}  // namespace garavio::reminders
