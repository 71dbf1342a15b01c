#include "platform/ui/testing/entry_walk.h"

#include <QPointer>

#include <algorithm>

#include "platform/ui/combo.h"
#include "platform/ui/edit_field.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui::test {

const QList<EntryInput>& entryInputs() {
    static const QList<EntryInput> inputs = {
        {QStringLiteral("12345678901234567890"), false},
        {QStringLiteral("abc"), false},
        {QStringLiteral("１２３"), true},
        {QString(QStringLiteral("日本語入力テスト")).repeated(8).left(60), true},
    };
    return inputs;
}

EntryWalk& EntryWalk::operator+=(const EntryWalk& other) {
    typed += other.typed;
    runTimeErrors += other.runTimeErrors;
    refusals += other.refusals;
    windowsClosed += other.windowsClosed;
    return *this;
}

bool within(const Control& control, const Control& container) {
    for (const Control* c = control.container(); c != nullptr; c = c->container()) {
        if (c == &container) {
            return true;
        }
    }
    return false;
}

QString controlName(const Control& control) {
    return control.index() < 0 ? control.name()
                               : QStringLiteral("%1(%2)").arg(control.name()).arg(control.index());
}

namespace {

bool isEntryControl(const Control& control) {
    const QString kind = control.kind();
    return kind == u"xCombo" || kind == u"xField" || kind == u"xNum" || kind == u"xText" || kind == u"xTel" ||
           kind == u"xZip" || kind == u"xKana";
}

// Empties what the control shows as the person would before typing over it.
void selectWhole(Control& control, TestEnv& env) {
    if (auto* field = dynamic_cast<EditField*>(&control)) {
        field->setSelStart(0);
        field->setSelLength(1 << 20);  // the whole text, however long
        // Deleted first: an entry the field refuses then leaves it empty, as a refused entry
        // leaves what the field held before it.
        env.press(VkDelete);
        return;
    }
    if (auto* combo = dynamic_cast<Combo*>(&control)) {
        env.press(VkEnd);
        for (qsizetype i = combo->Text().size(); i > 0 && combo->hasFocus(); --i) {
            env.press(VkBack);
        }
    }
}

// Closes the windows an entry opened over the form (a picker, a list: shown now and not before the
// walk) with their close boxes, as the person would to go on typing; answers how many.
int closeWindowsOver(const QList<QPointer<Form>>& before, TestEnv& env) {
    int closed = 0;
    for (Form* shown : Form::all()) {
        if (shown->isShown() && std::none_of(before.cbegin(), before.cend(),
                                             [shown](const QPointer<Form>& f) { return f == shown; })) {
            env.closeBox(*shown);
            ++closed;
        }
    }
    return closed;
}

}  // namespace

EntryWalk walkEntryControls(Form& form, TestEnv& env, const std::function<bool(const Control&)>& skip) {
    EntryWalk walk;
    env.answerBoxesByDefault(true);
    QList<QPointer<Control>> controls;
    for (Control* control : form.controls()) {
        if (isEntryControl(*control) && (!skip || !skip(*control))) {
            controls.append(control);
        }
    }
    const QPointer<Form> alive(&form);
    QList<QPointer<Form>> shownBefore;
    for (Form* shown : Form::all()) {
        if (shown->isShown()) {
            shownBefore.append(shown);
        }
    }
    for (const QPointer<Control>& control : controls) {
        for (const EntryInput& input : entryInputs()) {
            if (alive == nullptr || control == nullptr || !form.isShown() || !control->reachableByPerson()) {
                break;
            }
            const qsizetype seen = env.messages().size();
            env.click(control);
            if (control == nullptr || !control->hasFocus()) {
                break;  // its entry sent the focus elsewhere (a box, a hop): nothing to type into
            }
            selectWhole(*control, env);
            if (input.committed) {
                env.compose(control, input.text, input.text);
            } else {
                env.type(input.text);
            }
            if (control != nullptr && control->hasFocus()) {
                env.press(VkTab);
            }
            ++walk.typed;
            walk.windowsClosed += closeWindowsOver(shownBefore, env);
            const QString name = control != nullptr ? controlName(*control) : QStringLiteral("?");
            for (qsizetype i = seen; i < env.messages().size(); ++i) {
                const QString text = env.messages().at(i).text;
                if (text.startsWith(QStringLiteral("実行時エラー"))) {
                    walk.runTimeErrors << QStringLiteral("%1: %2 -> %3").arg(name, input.text, text);
                } else {
                    walk.refusals << QStringLiteral("%1: %2 -> %3").arg(name, input.text, text);
                }
            }
        }
    }
    env.answerBoxesByDefault(false);
    return walk;
}

}  // namespace gv::ui::test
