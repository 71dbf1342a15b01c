#include <QDate>
#include <QScopeGuard>

#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_rows.h"
#include "vehicle_library/lookup_session.h"

namespace garavio::reminders {

namespace {

const QString kAbortRequest = QStringLiteral("中止");
constexpr int kReenableMs = 500;
// The bar and the counts follow the rows at a pace a person can see: each move of the bar
// repaints it at once, and the counts at the next events, so moved for every row they painted a
// short list some hundreds of times in a few milliseconds.
constexpr qint64 kProgressFrameMs = 40;

QDate periodDate(const QString& text) {
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// The period's start (0) or end (1) as it was entered: 平成31年5月1日, 令和9年12月0日.
QString FQV2XDP11::enteredPeriodDate(int end) const {
    auto part = [this, end](int i) {
        return QString::number(gv::vb::clng(gv::vb::nz(xNNkin(end * 3 + i)->Value(), 0)));
    };
    return xCDgg(end)->Text() + part(0) + u'年' + part(1) + u'月' + part(2) + u'日';
}

QString FQV2XDP11::unreadableDateMessage(int end) const {
    return QStringLiteral(
               "対象期間の%1「%2」は日付として正しくありません。\n正しい日付を入力してから抽出してください。")
        .arg(end == 0 ? QStringLiteral("開始日") : QStringLiteral("終了日"), enteredPeriodDate(end));
}

QString FQV2XDP11::endBeforeStartMessage() const {
    return QStringLiteral(
               "対象期間の終了日「%1」が開始日「%2」より前です。\n期間を入力し直してから抽出してください。")
        .arg(enteredPeriodDate(1), enteredPeriodDate(0));
}

// Builds the list of vehicles falling due in the period into vsList. Every way out arms
// Timer1, which enables the screen again half a second later.
void FQV2XDP11::GetList(bool blnTenken) {
    const QString strViewName = viewName();
    Ctrace& trace = ctrace();
    trace.Add(QStringLiteral("FQV2XDP11"), QStringLiteral("GetList"), gv::null());
    gv::ui::Env& env = gv::ui::Env::get();
    gv::ui::Grid& list = *vsList();
    QString strSQL;
    std::unique_ptr<gv::db::Recordset> rsList;
    std::unique_ptr<gv::suite::clsCCOL> clsRowLoader;
    QString strThemeOrder;
    mblnBuilding = true;
    try {
        [&] {
            std::int32_t status = 0;
            trace.setSEQ(100);
            const QString strFromDate =
                EraFieldsToDate(*mobjSysHelper, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2), status);
            trace.setSEQ(101);
            status = 0;
            const QString strToDate =
                EraFieldsToDate(*mobjSysHelper, *xCDgg(1), *xNNkin(3), *xNNkin(4), *xNNkin(5), status);

            trace.setSEQ(200);
            const QDate dtFrom = periodDate(strFromDate);
            const QDate dtTo = periodDate(strToDate);
            const QString refusal = !dtFrom.isValid() ? unreadableDateMessage(0)
                                    : !dtTo.isValid() ? unreadableDateMessage(1)
                                    : dtTo < dtFrom   ? endBeforeStartMessage()
                                                      : QString();
            if (!refusal.isEmpty()) {
                // The list of another period must not stay under these dates, nor go to paper
                // or to the mail outputs as if it were theirs.
                list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
                list.setRows(1);
                xNSum(0)->setValue(0);
                xNSum(1)->setValue(0);
                mstrListedPeriod.clear();
                gv::ui::messageBox(
                    {.text = refusal, .title = Caption(), .icon = gv::ui::MsgIcon::Exclamation});
                return;
            }

            mstrListedPeriod = enteredPeriod();
            trace.setSEQ(300);
            const bool blnRollForward = xCOver()->Value() != 1;
            rsList = std::make_unique<gv::db::Recordset>();
            clsRowLoader = std::make_unique<gv::suite::clsCCOL>();
            list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
            list.setRows(1);
            env.doEvents();
            list.setRedraw(false);
            xNSum(0)->setValue(0);
            xNSum(1)->setValue(0);
            for (std::int32_t col = 0; col < list.Cols(); ++col) {
                list.setData(0, col, QVariant());
                list.setText(0, col, QString());
            }
            env.doEvents();

            trace.setSEQ(350);
            if (!MakeViewWhenGone()) {
                return;
            }
            // The vehicles, the titles and the rows' fees and taxes read at one moment, in one
            // read of the file: the library's look-ups read through the screen's connection.
            const gv::db::ReadHold read(mcnReminder);
            const vehicle::LookupBatch lookups(mcnReminder);
            trace.setSEQ(400);
            QString conditions = MailCondition();
            trace.setSEQ(500);
            AddMonthFilter(conditions, blnTenken, dtFrom, dtTo);
            trace.setSEQ(600);
            if (!AddThemeCondition(conditions, strThemeOrder)) {
                return;
            }

            trace.setSEQ(700);
            InfoLabel()->setVisible(true);
            // Pending messages run once, which paints the notice before the query holds the
            // screen.
            env.doEvents();
            const ReminderListBuild::Services services = RowServices();
            std::vector<gv::suite::UnreadableField> unreadable;
            ReadDueRows(list, blnTenken, conditions, dtFrom, dtTo, blnRollForward, services, &unreadable,
                        strSQL);
            trace.setSEQ(800);
            LeaveOutUnreadableRows(list, unreadable);
            const std::int32_t records = std::int32_t(list.Rows() - 1);
            if (records != 0) {
                ProgressBar1()->setMax(records);
                ProgressBar1()->setValue(0);
                ProgressBar1()->setVisible(true);
            }

            trace.setSEQ(900);
            trace.setSEQ(1000);
            SetGuideColumnTitles(*rsList, strSQL, *clsRowLoader);

            trace.setSEQ(1100);
            SetPreviousWorkTitles(*rsList, strSQL);
            ReminderListBuild build(list, blnTenken, dtFrom, dtTo, blnRollForward, CheckIntervalChoice(),
                                    services);
            // The index is 32 bits wide, so a list of any length is visited whole.
            std::int32_t visited = 0;
            qint64 shownAt = env.nowMs();
            const auto showProgress = [&] {
                ProgressBar1()->setValue(visited);
                xNSum(0)->setValue(build.listed());
                xNSum(1)->setValue(build.marked());
                shownAt = env.nowMs();
            };
            // The bar and the counts end where the rows did, however the loop ends.
            const auto showAtEnd = qScopeGuard([&] {
                if (visited > 0) {
                    showProgress();
                }
            });
            for (std::int32_t row = list.Rows() - 1; row >= 1; --row) {
                build.VisitRow(row);
                env.doEvents();
                ++visited;
                if (env.nowMs() - shownAt >= kProgressFrameMs) {
                    showProgress();
                }
                if (Tag() == kAbortRequest) {
                    break;
                }
            }
            build.RemoveRowsOutOfPeriod();

            trace.setSEQ(1200);
            ApplyColumnLayout(blnTenken);
            trace.setSEQ(1300);
            SortAndMergeRows(list, blnTenken, strThemeOrder);
        }();
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), gv::db::failureWithStatement(error, strSQL), true);
    }

    // The exit path: from here on nothing may stop the screen from coming back.
    Timer1()->setInterval(kReenableMs);
    list.setRedraw(true);
    if (Tag() == kAbortRequest) {
        setTag(QString());
        list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    }
    if (rsList != nullptr && rsList->isOpen()) {
        rsList->close();
    }
    rsList.reset();
    clsRowLoader.reset();
    ProgressBar1()->setVisible(false);
    mblnBuilding = false;
    trace.Remove();
}

ReminderListBuild::Services FQV2XDP11::RowServices() {
    ReminderListBuild::Services services;
    services.helper = mobjSysHelper.get();
    services.manki = mclsCMankiCalc.get();
    services.vehicleLibrary = mclsQV2XCCMNVEHI.get();
    services.costSet = mclsTHiyoCtlInfo.get();
    services.costMaster = vsTHiyoInfo();
    services.taxRate = mcurZeiPer;
    services.connection = &mcnReminder;
    services.specialMeasure = mSpecialMeasure;
    return services;
}

void FQV2XDP11::LeaveOutUnreadableRows(gv::ui::Grid& list,
                                       const std::vector<gv::suite::UnreadableField>& unreadable) {
    if (unreadable.empty()) {
        return;
    }
    const auto text = [&list](int row, const char* key) {
        const int col = list.ColIndex(QString::fromLatin1(key));
        return col < 0 ? QString() : list.text(row, col).trimmed();
    };
    QList<int> rows;
    QStringList named;
    for (const gv::suite::UnreadableField& field : unreadable) {
        if (!rows.contains(field.row)) {
            rows << field.row;
        }
        const QString plate =
            QStringList{text(field.row, "TVehi-PlateRikuNM"), text(field.row, "TVehi-PlateBunrui"),
                        text(field.row, "TVehi-PlateKana"), text(field.row, "TVehi-PlateNo")}
                .join(u' ')
                .simplified();
        named << QStringLiteral("車両 No.%1　%2　%3（%4）")
                     .arg(text(field.row, "TVehi-No"), plate, text(field.row, "UserNM").simplified().left(40),
                          field.field);
    }
    list.removeRows(rows);
    gv::ui::messageBox(
        {.text = QStringLiteral("次の車両は金額が扱える範囲を超えているため、一覧に含めていません。"
                                "車両の金額を確かめてください。\n") +
                 named.join(u'\n'),
         .title = Caption(),
         .icon = gv::ui::MsgIcon::Exclamation});
}

}  // namespace garavio::reminders
