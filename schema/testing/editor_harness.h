#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/db/dialect.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace gv::schema::testing {

// An editor of the suite opened as the host opens it, for the editor's tests: the workstation
// (the sample suite database, a file or a database of the test's own on the test server),
// message boxes going to the test environment (answered by `env.answer`), and the entry class
// `Entry` made anew for each opening, handed the operator, branch and store (those of them its
// class has), the record's keys and a screen mode. Every TerminateForm the entry raises is kept
// in `terminated`. An entry whose ShowForm takes its caller's argument (a dialog library opened
// over its caller's form, which `keys` hands it) is shown with 0 and answers 0 when it opened.
template <class Entry>
class EditorHarness {
  public:
    using Form = std::remove_pointer_t<decltype(std::declval<const Entry&>().form())>;

    explicit EditorHarness(db::sql::Target target = db::sql::Target::Sqlite) : workstation(target) {}
    ~EditorHarness() {
        close();
        entry.reset();
    }
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    // Makes the entry object and hands it who opens it, the mode and (through `keys`) the record.
    Entry& prepare(std::int32_t mode, const std::function<void(Entry&)>& keys) {
        entry = std::make_unique<Entry>();
        QObject::connect(entry.get(), &Entry::TerminateForm,
                         [this](std::int32_t next) { terminated.append(next); });
        entry->setID(operatorId);
        entry->setBCODE(branch);
        if constexpr (requires(Entry & e) { e.setTCODE(store); }) {
            entry->setTCODE(store);
        }
        entry->setShowMode(mode);
        keys(*entry);
        return *entry;
    }
    // The same, then ShowForm; answers the form it opened (nullptr when none stayed open).
    Form* open(std::int32_t mode, const std::function<void(Entry&)>& keys) {
        Entry& made = prepare(mode, keys);
        if constexpr (requires(Entry & e) { e.ShowForm(); }) {
            EXPECT_TRUE(made.ShowForm());
        } else {
            EXPECT_EQ(made.ShowForm(0), 0);
        }
        return entry->form();
    }

    // Closes a form still open without a question: its state button (command button 0, where
    // the form has one) reads 参照, as after a save, and it unloads as usual (TerminateForm too).
    void close() { closeQuietly(entry != nullptr ? entry->form() : nullptr); }
    static void closeQuietly(Form* form) {
        if (form != nullptr && form->isLoaded()) {
            for (ui::CmdBtn* button : form->xCmdBtn.all()) {
                if (button->index() == 0) {
                    button->setCaption(QStringLiteral("参照"));
                }
            }
            form->unload();
        }
    }

    ui::test::TestEnv env;
    Workstation workstation;
    std::unique_ptr<Entry> entry;
    QList<std::int32_t> terminated;
    std::int32_t operatorId = 1;
    std::int32_t branch = 1;
    std::int32_t store = 1;
};

}  // namespace gv::schema::testing
