/*
 * Keeps a stack of the procedures now running and writes it to a log when an error is reported.
 * Add pushes a call, setSEQ marks progress on the innermost one, Remove pops it, and TraceLogOut
 * turns what is open into a report. The level decides what is written when: 0 writes nothing, 1
 * keeps calls and marks in memory until an error, 2 also logs each call and exit at once, and 3
 * logs the marks at once too. Add has to come before setSEQ and Remove, and Scope pairs it with
 * Remove. All log output goes through appendLines, which opens and closes the file each time.
 */
#include "foundation/ctrace.h"

#include "foundation/module_file.h"
#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <utility>

namespace garavio {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStars = QString(80, QLatin1Char('*'));

// What the file layer answers when the log cannot be opened or written.
struct FileFailure {
    std::int32_t number;
    QString description;
};

// Called after the open has failed, to choose between two errors: 76 when the folder does not
// exist, 75 for every other cause.
FileFailure openFailure(const QString& path) {
    if (!QFileInfo(path).dir().exists()) {
        return {76, QStringLiteral("パスが見つかりません。")};
    }
    return {75, QStringLiteral("パス/ファイル アクセス エラーです。")};
}

// A failure of the log cannot be written to the log, so it goes to the operator directly.
void showFailureBox(const QString& procedure, const FileFailure& failure) {
    gv::showOperatorMessage({QStringLiteral("実行時エラーが発生しました。") + kCrLf +
                                 QStringLiteral("モジュール:Ctrace") + kCrLf +
                                 QStringLiteral("プロシージャ:") + procedure + kCrLf +
                                 QStringLiteral("ｴﾗｰｺｰﾄﾞ:") + QString::number(failure.number) +
                                 QStringLiteral("「") + failure.description + QStringLiteral("」"),
                             programName()});
}

// The beginning of a message as the error box shows it: a message carrying a statement with
// every column of a record would run the box past the foot of the screen, its button out of
// reach. The log holds the message whole, and the box names the log.
QString boxedMessage(const QString& message) {
    constexpr qsizetype kCharacters = 400;
    constexpr qsizetype kLines = 12;
    QString shown = message.left(kCharacters);
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Cuts at the twelfth line feed, so a message of 13 lines keeps its first 12. The limit of
        // 400 characters has been applied before, and whichever is reached first decides.
        if (shown[i] == u'\n' && ++breaks == kLines) {
            shown.truncate(i);
            break;
        }
    }
    return shown.size() < message.size() ? shown + QStringLiteral("…") : shown;
}

// Reported from its handler, a failure that says what became of the work (a lost link to the
// server) is shown in its own words alone, not as a run-time error: the clerk has no fault of the
// program to report. Empty for any other.
QString whatHappened(const QString& message) {
    // Rethrowing with no exception in flight would end the process, so a call from outside a
    // handler leaves here.
    if (!std::current_exception()) {
        return {};
    }
    try {
        throw;
    } catch (const gv::RunTimeError& error) {
        // The message must begin with the description of the exception being handled, otherwise it
        // belongs to some other failure. What the caller added after the description is left out
        // of the answer.
        if (error.saysWhatHappened() && message.startsWith(error.description())) {
            return error.description();
        }
    } catch (...) {
    }
    return {};
}

// Marks 10, 20 and 30 become "SEQ:10→20→30", so the last number is the last point the procedure
// passed.
QString marksLine(const QList<std::int32_t>& marks) {
    QStringList texts;
    for (const std::int32_t mark : marks) {
        texts << QString::number(mark);
    }
    return QStringLiteral("\t\tSEQ:") + texts.join(QStringLiteral("→"));
}

// A null is spelled out only at the outer level: the arguments 5, Null and the list (1, Null, 3)
// are written as 5, Null and Array(1,,3).
QString argumentText(const gv::Value& value) {
    if (gv::vb::isNull(value)) {
        return QStringLiteral("Null");
    }
    if (value.typeId() == QMetaType::QVariantList) {
        // Inner elements are written without the null test: a null contributes nothing.
        QStringList inner;
        for (const gv::Value& element : value.toList()) {
            inner << (gv::vb::isNull(element) ? QString() : gv::vb::cstr(element));
        }
        return QStringLiteral("Array(") + inner.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return gv::vb::cstr(value);
}

// A static inside the function is made at the first call, so use from another file's static
// initialisation finds it ready. Holding a pointer lets releaseCtrace discard the instance and
// ctrace() make a new one.
std::unique_ptr<Ctrace>& sharedInstance() {
    static std::unique_ptr<Ctrace> instance;
    return instance;
}

}  // namespace

Ctrace::Ctrace() = default;

QString Ctrace::LogPath() const {
    return logPath_.isEmpty() ? gv::InstallRoot::programsDir() + QStringLiteral("/Error.log") : logPath_;
}

// At a level outside 1 to 3 nothing is registered, and Remove does nothing either. Changing the
// level between the two leaves the stack one call too long or too short.
void Ctrace::Add(const QString& moduleName, const QString& procedureName, const gv::Value& arguments) {
    if (level_ < 1 || level_ > 3) {
        return;
    }
    // Pushed before the line is logged, so the stack size is already this call's number, counted
    // from 1.
    stack_.append(Entry{moduleName, procedureName, arguments, {}});
    if (level_ >= 2) {
        LogOut(FormatCallLine(stack_.size(), QStringLiteral("Call ") + procedureName, arguments));
    }
}

void Ctrace::Remove() {
    if (level_ < 1 || level_ > 3) {
        return;
    }
    if (stack_.isEmpty()) {
        throw CtraceError(
            kRemoveWithoutCall,
            QStringLiteral("トレースのRemoveが要求されましたが、これ以上、削除するトレースがありません。"));
    }
    // Logged before the entry is dropped, because the line needs its name and the same number its
    // Call line had.
    if (level_ >= 2) {
        LogOut(QStringLiteral("\t") + QString::number(stack_.size()) + QStringLiteral(":Exit ") +
               stack_.last().procedureName);
    }
    stack_.removeLast();
}

void Ctrace::setSEQ(std::int32_t mark) {
    // At level 3 the mark goes straight to the log, and neither seq_ nor the stack is touched.
    if (level_ == 3) {
        LogOut(QStringLiteral("\t\tSEQ:") + QString::number(mark));
        return;
    }
    if (level_ != 1 && level_ != 2) {
        return;
    }
    // Stored before the stack is tested, so SEQ() gives the new mark even when the call ends in
    // the exception.
    seq_ = mark;
    if (stack_.isEmpty()) {
        throw CtraceError(
            kSeqWithoutCall,
            QStringLiteral("現在実行中のプロシージャが登録されていません。SEQプロパティを設定するには、少なく"
                           "とも、1度は、Addメソッドにより、プロシージャの登録が必要です。"));
    }
    stack_.last().marks.append(mark);
}

// Builds the report from the stack without changing it: the calls stay open and are still
// unregistered by their own Remove.
void Ctrace::TraceLogOut(std::int32_t number, const QString& message, bool showMessageBox) {
    if (level_ == 0) {
        return;
    }
    // With no call open the names are left blank, so an error outside any traced procedure can
    // still be reported.
    const Entry innermost = stack_.isEmpty() ? Entry{} : stack_.last();
    // Used twice, with the whole message for the log and with a shortened one for the box, so the
    // other lines agree in both.
    const auto blockOf = [&](const QString& shownMessage) {
        return QStringList{
            QStringLiteral("実行時エラーが発生しました。"),
            QStringLiteral("ｴﾗｰｺｰﾄﾞ=") + QString::number(number),
            QStringLiteral("「") + shownMessage + QStringLiteral("」"),
            QStringLiteral("モジュール名=") + innermost.moduleName,
            QStringLiteral("プロシージャ名=") + innermost.procedureName,
            QStringLiteral("ログ情報が、") + LogPath() + QStringLiteral("に出力されました。"),
        }
            .join(kCrLf);
    };
    const QString block = blockOf(message);

    QStringList report;
    // At level 1 no line is logged as calls come and go, so each report brings its own heading. At
    // levels 2 and 3 LogOut writes one before its first line.
    if (level_ == 1) {
        report << kStars << QStringLiteral("プログラム名    :\t") + programName()
               << QStringLiteral("発生日時        :\t") + headerTime();
    }
    report << QStringLiteral("エラーコード    :\t") + QString::number(number)
           << QStringLiteral("エラーメッセージ:\t") + block;
    if (level_ == 1) {
        report << QStringLiteral("[プロシージャトレース]");
    }
    // Level 1 lists each call, oldest first, with its marks below it. At level 2 Add has already
    // logged the calls, so only the stored marks are missing from the file. At level 3 the marks
    // are there as well.
    if (level_ == 1 || level_ == 2) {
        for (int i = 0; i < stack_.size(); ++i) {
            const Entry& call = stack_.at(i);
            if (level_ == 1) {
                report << FormatCallLine(i + 1, call.moduleName + QStringLiteral("->") + call.procedureName,
                                         call.arguments);
            }
            if (!call.marks.isEmpty()) {
                report << marksLine(call.marks);
            }
        }
    }
    // The whole report is on disk before the box waits for the operator, so a log call made
    // while the box is open cannot split it.
    const bool written = appendLines(report, QStringLiteral("TraceLogOut"));
    // The box tells the operator that the log was written, so it appears only when that is true.
    // After a failed write appendLines has already shown a box of its own.
    if (written && showMessageBox) {
        // Works only while the handler of the failed call is still running. Reported later, the
        // same error gets the full box.
        const QString plain = whatHappened(message);
        const gv::OperatorMessage shown{plain.isEmpty() ? blockOf(boxedMessage(message)) : plain,
                                        programName()};
        if (holdBoxes_) {
            heldBoxes_.append(shown);
        } else {
            gv::showOperatorMessage(shown);
        }
    }
}

// Handing the boxes over empties the list, so none is shown twice. Holding itself stays on until
// setHoldMessageBoxes(false).
QList<gv::OperatorMessage> Ctrace::takeHeldMessageBoxes() {
    return std::exchange(heldBoxes_, {});
}

void Ctrace::MessageLogOut(std::int32_t number, const QString& message) {
    if (level_ == 0) {
        return;
    }
    appendLines({QString::number(number) + QLatin1Char(':') + message}, QStringLiteral("MessageLogOut"));
}

void Ctrace::LogOut(const QString& text) {
    if (level_ == 0) {
        return;
    }
    QStringList lines;
    // The heading goes before this instance's first line. The count rises only after a successful
    // write, so if the first write fails, the next one tries the heading again.
    if (lineCount_ == 0) {
        lines << kStars << QStringLiteral("プログラム名    :\t") + programName()
              << QStringLiteral("日時            :\t") + headerTime();
    }
    lines << text;
    if (appendLines(lines, QStringLiteral("LogOut"))) {
        ++lineCount_;
    }
}

// Index 2, text "Call Save" and the arguments 5 and Null give a tab and "2:Call Save(5,Null)". A
// single value is written without list handling, and missing arguments leave the brackets empty.
QString Ctrace::FormatCallLine(int index, const QString& text, const gv::Value& arguments) {
    QString argumentsText;
    if (!gv::vb::isEmpty(arguments) && !gv::vb::isNull(arguments)) {
        if (arguments.typeId() == QMetaType::QVariantList) {
            QStringList texts;
            for (const gv::Value& element : arguments.toList()) {
                texts << argumentText(element);
            }
            argumentsText = texts.join(QLatin1Char(','));
        } else {
            argumentsText = gv::vb::cstr(arguments);
        }
    }
    return QStringLiteral("\t") + QString::number(index) + QLatin1Char(':') + text + QLatin1Char('(') +
           argumentsText + QLatin1Char(')');
}

bool Ctrace::appendLines(const QStringList& lines, const QString& procedure) {
    const QString path = LogPath();
    // A symbolic link put at the log's name is not followed: the log's statements carry
    // customers' data.
    QFile file;
    if (!gv::private_file::openForAppend(file, path)) {
        showFailureBox(procedure, openFailure(path));
        return false;
    }
    // All lines are encoded into one buffer for a single write. The closing line break makes the
    // next entry start on its own line.
    const QByteArray bytes = gv::sjis::encode(lines.join(kCrLf) + kCrLf);
    // QFile buffers what it is given, so a full disk may show only at the flush, and both results
    // count. The file is closed before the box, so it is not held open while the operator reads.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        showFailureBox(procedure, {57, QStringLiteral("デバイス I/O エラーです。")});
        return false;
    }
    file.close();
    return true;
}

QString Ctrace::headerTime() const {
    return gv::vb::format(gv::value(gv::Clock::nowDate()), u"yy/mm/dd hh:mm");
}

Ctrace::Scope::Scope(Ctrace& trace, const QString& moduleName, const QString& procedureName,
                     const gv::Value& arguments)
    : trace_(trace) {
    trace_.Add(moduleName, procedureName, arguments);
}

// A destructor is noexcept by default, so an exception leaving it would end the process. Without a
// matching entry Remove throws CtraceError, which therefore stops here.
Ctrace::Scope::~Scope() {
    try {
        trace_.Remove();
    } catch (const CtraceError&) {
        // The level was changed while the procedure ran; nothing is left to unregister.
    }
}

Ctrace& ctrace() {
    auto& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<Ctrace>();
    }
    return *instance;
}

// References obtained from ctrace() dangle after this, including the one inside each open Scope,
// so no scope may still be open.
void releaseCtrace() {
    sharedInstance().reset();
}

}  // namespace garavio
