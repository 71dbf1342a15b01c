#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"

// The keys a clerk gives an era date's era with, by its mark or by its code, and the Gregorian
// year each means: the forms' tests type them into an era combo and read the year stored.
namespace garavio::testing {

struct EraKeys {
    QStringList keys;  // "Tab" a Tab; a text in brackets is committed through the input method
    int storedYear;
};

inline const EraKeys kEraKeys[] = {
    {{"H04"}, 1992},
    {{"h04"}, 1992},
    {{"Ｈ04"}, 1992},
    {{"[Ｈ０４]"}, 1992},
    {{"H", "Tab", "04"}, 1992},
    {{"S", "Tab", "50"}, 1975},
    {{"2", "Tab", "04"}, 1992},
    {{"R45"}, 2063},
};

// Types the keys into the control that has the focus, as the clerk gives them.
inline void typeEraKeys(gv::ui::test::TestEnv& env, gv::ui::Control* focused, const QStringList& keys) {
    for (const QString& key : keys) {
        if (key == QStringLiteral("Tab")) {
            env.press(gv::ui::VkTab);
        } else if (key.startsWith(u'[')) {
            const QString committed = key.mid(1, key.size() - 2);
            env.compose(focused, committed, committed);
        } else {
            env.type(key);
        }
    }
}

}  // namespace garavio::testing
