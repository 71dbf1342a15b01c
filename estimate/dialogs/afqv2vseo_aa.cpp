#include "estimate/dialogs/afqv2vseo_aa.h"

#include <QImage>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/set_window_enabled.h"
#include "platform/report/preview.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/ticker.h"

namespace garavio::estimate {

using gv::report::Kind;
using gv::report::ReportEvent;
using gv::report::Rev;

namespace {

const QString kCloseTool = QStringLiteral("【閉じる】");
// The standard tools the sheet does without: everything but printing, zoom and paging.
constexpr int kHiddenTools[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 19, 20};
constexpr int kA4 = 9;
constexpr int kPortrait = 1;

const gv::report::Design kDesign = [] {
    gv::report::Design d;
    d.name = QStringLiteral("AFQV2VSEO_AA");
    d.printWidth = 8955;
    d.paperSize = 1;  // designed on Letter; every run prints on A4
    d.sections = {{QStringLiteral("Detail"), 11850}};
    d.items = {{.section = QStringLiteral("Detail"),
                .kind = Kind::Picture,
                .name = QStringLiteral("Image1"),
                .left = 31,
                .top = 63,
                .width = 8804,
                .height = 11780}};
    return d;
}();

// The shared sheet, and the release asked for while the sheet's own handler ran (its close tool
// activates the estimate form, which releases the sheet): it happens once the events of that
// moment are over. Never destroyed: a sheet left open when the program ends goes with it.
struct Shared {
    std::unique_ptr<AFQV2VSEO_AA> sheet;
    std::unique_ptr<gv::ui::Ticker> later;
};

Shared& shared() {
    static auto* held = new Shared;
    return *held;
}

void releaseLater() {
    Shared& s = shared();
    // Made afresh each time: the clock of the environment of now.
    s.later = gv::ui::Env::get().createTicker([] {
        shared().later->stop();
        AFQV2VSEO_AA::release();
    });
    s.later->start(0);
}

// The estimate form's window; it is enabled again however the sheet goes.
void enableEstimateForm(bool enabled) {
    if (gfrmEstOrder != nullptr) {
        SetWindowEnabled(gfrmEstOrder, enabled ? -1 : 0);
    }
}

}  // namespace

AFQV2VSEO_AA::AFQV2VSEO_AA() : report_(std::make_unique<gv::report::Report>(kDesign)) {
    // Every handler counts itself in, so a release the handler causes waits until it is over.
    const auto guarded = [this](auto action) {
        return [this, action](ReportEvent& e) {
            ++handling_;
            struct Out {
                int& n;
                ~Out() { --n; }
            } out{handling_};
            action(e);
        };
    };
    report_->on(Rev::Initialize, guarded([this](ReportEvent&) { ActiveReport_Initialize(); }));
    report_->on(Rev::ReportStart, guarded([this](ReportEvent&) { ActiveReport_ReportStart(); }));
    report_->on(Rev::ToolbarClick,
                guarded([this](ReportEvent& e) { ActiveReport_ToolbarClick(e.toolCaption); }));
    report_->on(Rev::Closed, guarded([this](ReportEvent&) { previewClosed(); }));
    report_->initialize();
}

AFQV2VSEO_AA::~AFQV2VSEO_AA() = default;

const gv::report::Design& AFQV2VSEO_AA::design() {
    return kDesign;
}

gv::ui::Form* AFQV2VSEO_AA::open() {
    // The sheet before (one that could not go while its own handler ran, too) goes first.
    Shared& s = shared();
    s.sheet.reset();
    s.sheet = std::make_unique<AFQV2VSEO_AA>();
    s.sheet->show();
    return s.sheet != nullptr ? s.sheet->report_->preview() : nullptr;
}

void AFQV2VSEO_AA::release() {
    AFQV2VSEO_AA* sheet = shared().sheet.get();
    if (sheet == nullptr) {
        return;
    }
    if (sheet->handling_ > 0) {
        if (auto* preview = sheet->report_->preview(); preview != nullptr && preview->isLoaded()) {
            preview->unload();
        }
        releaseLater();
        return;
    }
    shared().sheet.reset();
}

AFQV2VSEO_AA* AFQV2VSEO_AA::instance() {
    return shared().sheet.get();
}

void AFQV2VSEO_AA::show() {
    report_->show(gfrmEstOrder);
    auto* preview = report_->preview();
    if (preview == nullptr || !preview->isShown()) {
        // Nothing came up: the estimate form must not stay disabled behind nothing.
        enableEstimateForm(true);
    }
}

// --- the report's events -------------------------------------------------------------------

void AFQV2VSEO_AA::ActiveReport_Initialize() {
    if (gfrmEstOrder != nullptr) {
        report_->window = {gfrmEstOrder->Left() + 100, gfrmEstOrder->Top() + 3400,
                           gfrmEstOrder->Width() - 200, gfrmEstOrder->Height() - 3500};
        report_->Tag = gfrmEstOrder->xFVS(1)->Text() + QStringLiteral("　オークション出品票");
    }
    for (int tool : kHiddenTools) {
        report_->toolbar().tool(tool).visible = false;
    }
    report_->toolbar().add(kCloseTool);
}

void AFQV2VSEO_AA::ActiveReport_ReportStart() {
    enableEstimateForm(false);
    report_->printer().setPaperSize(kA4);
    report_->printer().setOrientation(kPortrait);
    // A picture that cannot be read leaves the page empty.
    if (gfrmEstOrder != nullptr) {
        const QImage picture(gfrmEstOrder->xCmdBtn1(7)->Tag());
        if (!picture.isNull()) {
            report_->section(QStringLiteral("Detail")).control(QStringLiteral("Image1"))->Picture = picture;
        }
    }
}

void AFQV2VSEO_AA::ActiveReport_ToolbarClick(const QString& caption) {
    if (caption != kCloseTool) {
        return;
    }
    enableEstimateForm(true);
    release();
}

void AFQV2VSEO_AA::previewClosed() {
    enableEstimateForm(true);
}

namespace {
[[maybe_unused]] const bool kAFQV2VSEO_AARegistered =
    (registerEstimateDialog(QStringLiteral("AFQV2VSEO_AA"),
                            {.show = &AFQV2VSEO_AA::open, .release = &AFQV2VSEO_AA::release}),
     true);
}  // namespace

}  // namespace garavio::estimate
