#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <type_traits>

#include "outside/testing/scoped_entry_class.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/ui/form.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher::testing {

// The edit locks held in the workstation's suite database.
inline int editLocks() {
    gv::db::Connection connection;
    connection.open(gv::suite::DbAccess().DataBasePath());
    return gv::db::testing::rowsOf(connection, QStringLiteral("SELECT COUNT(*) FROM QVLock"))
        .value(0)
        .value(0)
        .toInt();
}

// A library the voucher opens, recording what it is handed and shown.
template <class Library>
class Recording : public Library {
  public:
    void hand(const QString& member, const QVariant& value) override {
        members.append(member);
        values.append(value);
    }
    bool show(std::int32_t argument) override {
        shown.append(argument);
        return showAnswer;
    }
    QVariant value(const QString& member) const { return values.value(members.indexOf(member)); }

    QStringList members;
    QList<QVariant> values;
    QList<std::int32_t> shown;
    bool showAnswer = true;
};

class RecordingLibrary : public Recording<HandOffLibrary> {
  public:
    void close(std::int32_t next) { emit TerminateForm(next); }
};

using RecordingCustomerPicker = Recording<CustomerPickerLibrary>;
using RecordingVehiclePicker = Recording<VehiclePickerLibrary>;

class RecordingSupplement : public SupplementLibrary {
  public:
    void setBCODE(std::int32_t) override {}
    void setID(std::int32_t) override {}
    void setComputerName(const QString&) override {}
    void setUserName(const QString&) override {}
    void setTitleName1(const QString&) override {}
    void setTitleName2(const QString&) override {}
    void setTitleName3(const QString&) override {}
    void setOwnerForm(QObject* form) override {
        if (auto* f = dynamic_cast<gv::ui::Form*>(form)) {
            owner = f;
        }
    }
    void setCCOLVH(const Record&) override {}
    void setCCOLSU(const Record&) override {}
    void setCCOLSL(const Record&) override {}
    void setCCOLDENPL1(const Record&) override {}
    void setCCOLDENPL2(const Record&) override {}
    void setCCOLDENPL3(const Record&) override {}
    void setCCOLDENSELF(const Record& voucher) override { denBase = voucher; }
    void setPNameStr(const QString&) override {}
    std::int32_t ShowForm(std::int32_t) override { return owner == nullptr ? -200 : 0; }
    void setShowMode(std::int32_t mode) override { showMode = mode; }
    Record denBase;
    QPointer<gv::ui::Form> owner;
    std::int32_t showMode = 0;
};

// The totals dialog: a form the voucher opens over itself; the test closes it with a button.
class TotalsDialogDouble : public gv::ui::Form {
  public:
    TotalsDialogDouble() : gv::ui::Form(kTotalsDialog.name) { setDeleteOnUnload(true); }
};

// For the life of a test the library is the double; `last` is the one created last.
template <class T>
class Doubled {
  public:
    // The double must be of the interface the voucher binds the library to.
    template <class Library>
    explicit Doubled(const LibraryOf<Library>& library) : Doubled(library.name) {
        static_assert(std::is_base_of_v<Library, T>);
    }
    explicit Doubled(const QString& library)
        : scope_(library, [this] {
              auto object = std::make_unique<T>();
              last = object.get();
              ++created;
              return std::unique_ptr<QObject>(object.release());
          }) {}
    QPointer<T> last;
    int created = 0;

  private:
    gv::outside::test::ScopedEntryClass scope_;
};

}  // namespace garavio::voucher::testing
