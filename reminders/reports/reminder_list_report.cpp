/*
 * Feeds the report engine from the result grid and fills in what a layout cannot know by itself.
 * The constructor binds the engine's events to the handlers and then initializes the report, which
 * takes its field names from the grid's column keys, so gvsList must be set before construction. A
 * run begins by reading printer, title and header texts from settings and screen; then rows are
 * fetched one by one, formatted and tidied before printing. The handlers share the row cursor, the
 * mark filter and the traits that select the steps of each layout.
 */
#include "reminders/reports/reminder_list_report.h"

#include "platform/report/saved_printer.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

using gv::report::Control;
using gv::report::Kind;
using gv::report::ReportEvent;
using gv::report::Rev;

namespace {

const QString kPageHeader = QStringLiteral("PageHeader");
const QString kDetail = QStringLiteral("Detail");
// This field has no grid column of its own: it takes the data, not the text, of the due-date cell.
const QString kSecondDueDate = QStringLiteral("TVehi-Manki2");
// The plate text box's font shrinks beyond this many bytes so the plate fits its box.
constexpr int kPlateBytes = 21;
// The print number the four lists' printer is saved under.
constexpr std::int32_t kReminderPrinterNo = 300;

}  // namespace

// Keeps the design's caption apart because each start rebuilds the title from it. The handlers
// capture this, which holds because the object cannot be copied and owns the report that calls
// them.
ReminderListReport::ReminderListReport(const gv::report::Design& design, ListTraits traits)
    : report_(std::make_unique<gv::report::Report>(design)), designCaption_(design.caption), traits_(traits) {
    gv::report::Report& r = *report_;
    r.on(Rev::Initialize, [this](ReportEvent&) { ActiveReport_Initialize(); });
    r.on(Rev::ReportStart, [this](ReportEvent&) { ActiveReport_ReportStart(); });
    r.on(Rev::FetchData, [this](ReportEvent& e) { ActiveReport_FetchData(e); });
    r.on(Rev::Format, [this](ReportEvent& e) {
        if (e.section->name() == kPageHeader) {
            PageHeader_Format();
        } else if (e.section->name() == kDetail) {
            Detail_Format(e);
        }
    });
    r.on(Rev::BeforePrint, [this](ReportEvent& e) {
        if (e.section->name() == kDetail) {
            Detail_BeforePrint();
        }
    });
    if (traits_.inspection) {
        r.on(Rev::ToolbarClick, [this](ReportEvent& e) { ActiveReport_ToolbarClick(e.toolCaption); });
    }
    r.on(Rev::ReportEnd, [this](ReportEvent&) { ActiveReport_ReportEnd(); });
    // Comes last, so that the Initialize handler bound above is there to receive the event.
    r.initialize();
}

// Defined here because unique_ptr needs the complete SysHelper to delete it, and the header only
// declares that class.
ReminderListReport::~ReminderListReport() = default;

void ReminderListReport::Show() {
    report_->show(nullptr);
}

// Turns a missing control into std::logic_error, so callers can write through the reference
// without a null check.
Control& ReminderListReport::pageHeader(const QString& name) {
    Control* c = report_->section(kPageHeader).control(name);
    if (c == nullptr) {
        throw std::logic_error("list layout without " + name.toStdString());
    }
    return *c;
}

// The same lookup for the detail band. A name must exist in each layout that reaches the call, so
// calls that differ are chosen by a trait.
Control& ReminderListReport::detail(const QString& name) {
    Control* c = report_->section(kDetail).control(name);
    if (c == nullptr) {
        throw std::logic_error("list layout without " + name.toStdString());
    }
    return *c;
}

// --- once per report object ---------------------------------------------------------------------

void ReminderListReport::ActiveReport_Initialize() {
    // Without a grid the report is still constructed, but has no fields, no swap tool and no
    // window place.
    gv::ui::Grid* grid = gvsList;
    if (grid == nullptr) {
        return;
    }
    if (traits_.inspection) {
        report_->toolbar().add(kSwapTool);
    }
    // Columns without a key are skipped: a field can only be found by its name.
    for (int col = 0; col < grid->Cols(); ++col) {
        const QString key = grid->ColKey(col);
        if (!key.isEmpty()) {
            report_->addField(key);
        }
    }
    if (traits_.inspection) {
        report_->addField(kSecondDueDate);
    }
    if (traits_.detailed) {
        placeFreeItems(traits_.inspection ? gstrEnv1047 : gstrEnv1072);
    }
    if (gfrmReminder != nullptr) {
        report_->window = gfrmReminder->rect();
    }
}

// The free items: "key=caption" items separated by tabs, at most five; an item without "=" leaves
// its pair as it is.
void ReminderListReport::placeFreeItems(const QString& items) {
    // Only the first two parts count: "Zen01Bi=前回=余分" gives field Zen01Bi and caption 前回. The
    // check for "=" guarantees that a second part exists.
    auto place = [this](int i, const QString& item) {
        if (!item.contains(u'=')) {
            return;
        }
        const QStringList parts = item.split(u'=');
        detail(QStringLiteral("FFreeItem%1").arg(i + 1)).DataField = parts.at(0);
        pageHeader(QStringLiteral("LFreeHead%1").arg(i + 1)).Caption = parts.at(1);
    };
    if (items.isEmpty()) {
        return;
    }
    if (items.contains(u'\t')) {
        const QStringList parts = items.split(u'\t');
        // The pairs are numbered 1 to 5, so seven items give min(6, 4) = 4 and the last two are
        // ignored. A skipped item still uses up its number.
        const int last = std::min<int>(int(parts.size()) - 1, 4);
        for (int i = 0; i <= last; ++i) {
            place(i, parts.at(i));
        }
    } else {
        place(0, items);
    }
}

// --- each run -----------------------------------------------------------------------------------

void ReminderListReport::ActiveReport_ReportStart() {
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    // Set, not appended: a report shown again or restarted keeps one suffix.
    report_->Caption = designCaption_ + gstrTitleName3;

    const QString saved = gv::report::GetSavedPrinterName(kReminderPrinterNo);
    if (saved != gv::report::kDefaultPrinterChoice) {
        report_->printer().DeviceName = saved;
    }
    // In the Windows numbering 8 is A3 and 2 is landscape.
    report_->printer().setPaperSize(8);
    report_->printer().setOrientation(2);
    // Settings from 0 to 9 leave the zoom alone: 5 changes nothing, while -1 and 100 are taken
    // over.
    if (glngEnv1055 < 0 || glngEnv1055 > 9) {
        report_->Zoom = glngEnv1055;
    }
    // Every showing is fed from the first row.
    mlngRow = 0;

    FQV2XDP11* form = gfrmReminder;
    if (form == nullptr) {
        return;
    }
    if (!traits_.inspection) {
        pageHeader(QStringLiteral("LTenken")).Caption = form->xDrop()->Text();
    }
    // Inputs 0 to 2 are year, month and day of the period's start, 3 to 5 those of its end; a 2
    // becomes "02".
    auto twoDigits = [form](int i) { return gv::vb::format(form->xNNkin(i)->Value(), u"00"); };
    Control& period = pageHeader(QStringLiteral("FPartKikan"));
    period.Text =
        form->xCDgg(0)->Text() + twoDigits(0) + u"年"_qs + twoDigits(1) + u"月"_qs + twoDigits(2) + u"日"_qs;
    period.Text = period.Text + u"　～　"_qs + form->xCDgg(1)->Text() + twoDigits(3) + u"年"_qs +
                  twoDigits(4) + u"月"_qs + twoDigits(5) + u"日"_qs;
    pageHeader(QStringLiteral("LPartTokuKeyNM")).Caption = form->xSCombo()->Text();

    Control& note = pageHeader(QStringLiteral("Label2"));
    // The check box sets the note and also the filter that Detail_Format applies to each record.
    // Both branches assign the note, so the text added below does not pile up when the report runs
    // again.
    if (form->xAllCheck()->Value() == 1) {
        note.Caption = u"× :一覧対象外"_qs;
        mintMarkFilter = 1;
    } else {
        note.Caption.clear();
        mintMarkFilter = 0;
    }
    // The total comes from the screen and is not counted from the printed records; xNSum(1)
    // belongs to the filtered list.
    report_->section(QStringLiteral("ReportFooter")).control(QStringLiteral("FGTOTKensu"))->Text =
        gv::vb::cstr(form->xNSum(mintMarkFilter == 1 ? 1 : 0)->Value()) + u"件"_qs;
    if (form->xCOver()->Value() == 1) {
        note.Caption += u"  "_qs + form->xCOver()->Caption();
    }

    if (gv::ui::Grid* grid = gvsList; grid != nullptr) {
        // A label's Tag is a column key and grid row 0 holds the captions. A tag that matches no
        // column keeps the design's caption.
        for (const auto& c : report_->section(kPageHeader).controls()) {
            if (c->kind() != Kind::Label || c->Tag.isEmpty()) {
                continue;
            }
            if (const int col = grid->ColIndex(c->Tag); col >= 0) {
                c->Caption = grid->text(0, col);
            }
        }
    }

    // The era of the whole date: 30 April 2019 is still 平成.
    const QDateTime now = gv::Clock::now();
    std::int32_t eraCode = 0;
    std::int32_t eraYear = 0;
    QString eraName;
    // For 4 February 2026 this fills in 令和 and 8, printed as 令和8年2月4日 without padding.
    mobjSysHelper->DateToEra(now.date(), eraCode, eraYear, &eraName);
    pageHeader(QStringLiteral("FPrintDate")).Text = QStringLiteral("%1%2年%3月%4日")
                                                        .arg(eraName)
                                                        .arg(eraYear)
                                                        .arg(now.date().month())
                                                        .arg(now.date().day());
    pageHeader(QStringLiteral("FPrintTime")).Text = now.time().toString(QStringLiteral("hh:mm"));
    pageHeader(QStringLiteral("FPage")).Text = QString::number(report_->pageNumber());
}

// Delivers one row per call. Only a delivered row sets eof to false; each early return leaves it
// as it came, which ends the list.
void ReminderListReport::ActiveReport_FetchData(ReportEvent& event) {
    // The flag is cleared at once; left set, it would send each fetch back to row 1.
    if (traits_.inspection && mblnRestart) {
        mlngRow = 0;
        mblnRestart = false;
    }
    if (mlngRow == 0) {
        mlngRow = 1;
    }
    gv::ui::Grid* grid = gvsList;
    if (grid == nullptr || mlngRow >= grid->Rows()) {
        return;
    }
    // The first row without a customer number ends the list, even if filled rows follow.
    if (grid->text(mlngRow, grid->ColIndex(QStringLiteral("TUser-No"))).isEmpty()) {
        return;
    }
    for (int col = 0; col < grid->Cols(); ++col) {
        const QString key = grid->ColKey(col);
        if (key.isEmpty()) {
            continue;
        }
        // A column whose key was not there at Initialize has no field and is passed over.
        if (const int field = report_->fieldIndex(key); field >= 0) {
            report_->setFieldAt(field, grid->text(mlngRow, col));
        }
    }
    if (traits_.inspection) {
        report_->setField(kSecondDueDate,
                          grid->data(mlngRow, grid->ColIndex(QStringLiteral("ShakenMankiBi"))));
    }
    ++mlngRow;
    event.eof = false;
}

void ReminderListReport::PageHeader_Format() {
    // The start sets the number once for a run, so it is set again here for each page's header.
    pageHeader(QStringLiteral("FPage")).Text = QString::number(report_->pageNumber());
}

void ReminderListReport::Detail_Format(ReportEvent& event) {
    if (!traits_.inspection) {
        // Changes the text only, 12 becoming 12ヶ月点検; the value stays numeric for the zero check in
        // Detail_BeforePrint.
        detail(QStringLiteral("Field11")).Text += u"ヶ月点検"_qs;
    }
    // The record is fetched as usual and only its band is dropped, so the rows after it still
    // come.
    if (mintMarkFilter == 1 && report_->field(QStringLiteral("TVehi-DM")).toString() == u"×") {
        event.printSection = false;
    }
    Control& plate = detail(QStringLiteral("FPlateNo"));
    const int bytes = gv::sjis::byteLength(plate.Text);
    if (bytes > kPlateBytes) {
        // Scales by length: 22 bytes give 10 × 21 / 22, about 9.5 points.
        plate.font.size = 10.0 * kPlateBytes / bytes;
        plate.setRecorded(QStringLiteral("second setting"), 1);
    } else {
        // The same box serves each record, so the size must be put back after a long plate.
        plate.font.size = 10;
        plate.setRecorded(QStringLiteral("second setting"), 0);
    }
}

void ReminderListReport::Detail_BeforePrint() {
    detail(QStringLiteral("FJusho")).Text.remove(QStringLiteral("\r\n"));
    if (traits_.zeroBlanking) {
        // The value decides, not the text: an interval of 0 printed as "0ヶ月点検" is blanked.
        for (const auto& c : report_->section(kDetail).controls()) {
            // Values that are empty, null or blank are passed over first, so only a real 0 blanks
            // its box.
            if (c->kind() != Kind::TextBox || gv::vb::isEmpty(c->Value) || gv::vb::isNull(c->Value) ||
                c->Value.toString().isEmpty()) {
                continue;
            }
            if (gv::vb::isNumeric(c->Value) && gv::vb::cdbl(c->Value) == 0) {
                c->Text.clear();
            }
        }
    }
    if (traits_.inspection) {
        Control& second = detail(QStringLiteral("Field1"));
        if (second.Text == detail(QStringLiteral("FMankiBi")).Text) {
            second.Text.clear();
        }
    }
}

// Moves the compulsory insurance before the weight tax and runs the list again from its first
// row; the positions stay for the rest of this report object's life.
void ReminderListReport::ActiveReport_ToolbarClick(const QString& caption) {
    if (caption != kSwapTool) {
        return;
    }
    // Uses the nullable lookup, since the labels sit in the header band and the boxes in the
    // detail band.
    for (const QString& band : {kPageHeader, kDetail}) {
        gv::report::Section& section = report_->section(band);
        for (const char* name : {"LHiyo2", "FHiyo2"}) {
            if (Control* c = section.control(QString::fromLatin1(name))) {
                c->Left = 14567;
            }
        }
        for (const char* name : {"LHiyo1", "FHiyo1"}) {
            if (Control* c = section.control(QString::fromLatin1(name))) {
                c->Left = 16016;
            }
        }
    }
    // Must follow the moves above: the next box is set against the insurance box's new right edge.
    const Control& insurance = detail(QStringLiteral("FHiyo2"));
    detail(traits_.detailed ? QStringLiteral("Field23") : QStringLiteral("Field10")).Left =
        insurance.Left + insurance.Width;
    // Set before the restart, whose first fetch reads it.
    mblnRestart = true;
    report_->restart();
}

void ReminderListReport::ActiveReport_ReportEnd() {
    mobjSysHelper.reset();
}

}  // namespace garavio::reminders
