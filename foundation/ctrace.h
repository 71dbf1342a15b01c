#pragma once

#include "platform/values/operator_box.h"
#include "platform/values/value.h"
#include "platform/values/vb_error.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace garavio {

// The run-time error that Ctrace raises when its calls are unbalanced; its source is "Ctrace".
class CtraceError : public gv::VbError {
  public:
    CtraceError(int number, const QString& description) : gv::VbError(number, description) {}
    QString source() const { return QStringLiteral("Ctrace"); }
};

// Failure reporting of a deliverable: traced procedures register on entry, mark their
// progress, and unregister on exit; an error handler writes the report with the chain of
// open calls to Error.log and shows it to the operator through the box the UI registered
// (gv::OperatorBox), so libraries without windows can trace too.
class Ctrace {
  public:
    static constexpr std::int32_t kRemoveWithoutCall = -2147221505;  // &H8003FFFF
    static constexpr std::int32_t kSeqWithoutCall = -2147221506;     // &H8003FFFE

    Ctrace();

    void Add(const QString& moduleName, const QString& procedureName, const gv::Value& arguments = {});
    void Remove();
    void TraceLogOut(std::int32_t number, const QString& message, bool showMessageBox);
    void MessageLogOut(std::int32_t number, const QString& message);

    void setSEQ(std::int32_t mark);
    std::int32_t SEQ() const { return seq_; }
    void setLogPath(const QString& path) { logPath_ = path; }
    // The file set by setLogPath, else Error.log beside the programs of the installation root
    // the process runs in, looked up when written.
    QString LogPath() const;
    void setLevel(std::int16_t level) { level_ = level; }
    std::int16_t Level() const { return level_; }
    // While on, TraceLogOut writes its report at once but keeps its message for
    // takeHeldMessageBoxes(): a caller holding a database write lock shows them once it has
    // let go, rather than stall other workstations behind a box.
    void setHoldMessageBoxes(bool hold) { holdBoxes_ = hold; }
    QList<gv::OperatorMessage> takeHeldMessageBoxes();

    // Registers a procedure for the lifetime of the scope, so that every exit path,
    // the error path included, unregisters it.
    class Scope {
      public:
        Scope(Ctrace& trace, const QString& moduleName, const QString& procedureName,
              const gv::Value& arguments = {});
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Ctrace& trace_;
    };

  private:
    struct Entry {
        QString moduleName;
        QString procedureName;
        gv::Value arguments;
        QList<std::int32_t> marks;
    };

    void LogOut(const QString& text);
    static QString FormatCallLine(int index, const QString& text, const gv::Value& arguments);
    bool appendLines(const QStringList& lines, const QString& procedure);
    QString headerTime() const;

    std::int32_t seq_ = 0;
    QString logPath_;
    std::int16_t level_ = 1;
    std::int32_t lineCount_ = 0;
    QList<Entry> stack_;  // the open calls, oldest first
    bool holdBoxes_ = false;
    QList<gv::OperatorMessage> heldBoxes_;
};

// The deliverable's one trace instance, created on first use.
Ctrace& ctrace();
// Discards the deliverable's instance; the next use creates a fresh one with default settings.
void releaseCtrace();

}  // namespace garavio
