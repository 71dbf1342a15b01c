/*
 * Shows a report's finished run one page at a time, in a window with a row of tools above a
 * scrolling page. The window owns no pages: it reads the report's document when it paints, sizes
 * or counts, and takes a missing report as having none. Changes of page, zoom, size or document
 * end in refreshPage, which clamps the page, rewrites the page label and has the view resize its
 * canvas. A tool click reaches the report's handlers before the tool's own work. The report must
 * call detach before it goes, as the window holds a plain pointer to it.
 */
#include "platform/report/preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <array>

#include "platform/report/paint.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"

namespace gv::report {

namespace {

constexpr ui::Twips kToolbarHeight = 480;
constexpr int kPagePaddingPx = 12;
// These numbers are places in the report's Toolbar, which serve as control indexes here too, so
// they must agree with the caption list in Toolbar's constructor.
constexpr int kPrintTool = 2;
constexpr int kZoomOutTool = 11;
constexpr int kZoomInTool = 12;
constexpr int kZoomTool = 13;
constexpr int kPreviousTool = 15;
constexpr int kNextTool = 16;
constexpr int kPageTool = 17;
// Must stay in ascending order: zoomStep takes the first match from the front when zooming in and
// from the back when zooming out.
constexpr std::array kZoomSteps{25, 50, 75, 100, 125, 150, 200, 300, 400};

// Paints the preview's current page on a grey desk.
class PageCanvas : public QWidget {
  public:
    explicit PageCanvas(ReportPreview* preview) : preview_(preview) {
        setAutoFillBackground(true);
        QPalette desk = palette();
        desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(desk);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const Document* document = preview_ != nullptr ? preview_->document() : nullptr;
        if (document == nullptr || document->pages.empty()) {
            return;
        }
        // Pages count from 1 and the vector from 0. The clamp keeps a paint that comes before
        // refreshPage inside a shorter new run: page 5 of 3 gives index 2.
        const std::size_t index =
            std::size_t(std::clamp(preview_->currentPage(), 1, int(document->pages.size())) - 1);
        const double scale = preview_->pixelsPerTwip();
        QPainter painter(this);
        const QRectF sheet(kPagePaddingPx, kPagePaddingPx, document->setup.paperWidth * scale,
                           document->setup.paperHeight * scale);
        painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(sheet, Qt::white);
        // Translate comes before scale so that the padding stays in screen pixels; after both, the
        // page is painted in twips from the sheet's corner.
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        paint(document->pages[index], document->setup, painter);
    }

  private:
    QPointer<ReportPreview> preview_;
};

}  // namespace

ReportWindow* makeReportWindow(Report& report) {
    return new ReportPreview(report);
}

ReportPreview* Report::preview() const {
    // The cast holds because makeReportWindow builds nothing but ReportPreview; with no open
    // window the null pointer passes through.
    return static_cast<ReportPreview*>(openWindow());
}

// --- the page view ------------------------------------------------------------------------------

PageView::PageView(ui::Form* form, const QString& name, int index, ui::Control* container)
    : ui::Control(form, name, index, container) {
    setTabStop(false);
}

QWidget* PageView::createWidget(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // The canvas keeps the size updateWidget gives it, so a page larger than the view scrolls
    // instead of being squeezed.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setWidget(new PageCanvas(static_cast<ReportPreview*>(form())));
    return area;
}

void PageView::updateWidget() {
    ui::Control::updateWidget();
    auto* area = static_cast<QScrollArea*>(widget());
    auto* preview = static_cast<ReportPreview*>(form());
    const Document* document = preview->document();
    QWidget* canvas = area->widget();
    if (document == nullptr) {
        canvas->resize(0, 0);
        return;
    }
    const double scale = preview->pixelsPerTwip();
    // Padding on both sides plus 3 pixels for the shadow that paintEvent draws to the right and
    // below. Paper 12000 twips wide at a scale of 0.05 gives 600 + 24 + 3 = 627 pixels.
    canvas->resize(int(document->setup.paperWidth * scale) + 2 * kPagePaddingPx + 3,
                   int(document->setup.paperHeight * scale) + 2 * kPagePaddingPx + 3);
    canvas->update();
}

// --- the preview window -------------------------------------------------------------------------

ReportPreview::ReportPreview(Report& report) : ui::Form(QStringLiteral("ReportPreview")), report_(&report) {
    setKeyPreview(true);
    buildTools();
    view_ = add<PageView>(QStringLiteral("PageView"));
    // A resize also refreshes the page, because the negative zooms depend on the view's size.
    on(ui::Ev::Resize, [this](ui::Event&) { layOut(); });
    on(ui::Ev::KeyDown, [this](ui::Event& e) { keyDown(e); });
    on(ui::Ev::Unload, [this](ui::Event&) {
        // A report being destroyed detaches before it unloads the window, so this finds null and
        // Closed is not raised on a report half torn down.
        if (report_ != nullptr) {
            report_->previewClosed();
        }
    });
    setZoom(report.Zoom);
}

ReportPreview::~ReportPreview() = default;

const Document* ReportPreview::document() const {
    return report_ != nullptr ? &report_->document() : nullptr;
}

int ReportPreview::pageCount() const {
    const Document* d = document();
    return d != nullptr ? int(d->pages.size()) : 0;
}

// Runs once, from the constructor, so tools added to the report's toolbar after the window is made
// get no button. The index given to a control is the tool's place, which is how a click finds its
// tool again.
void ReportPreview::buildTools() {
    const Toolbar& toolbar = report_->toolbar();
    ui::Twips left = 60;
    for (int i = 0; i < toolbar.count(); ++i) {
        const Tool& tool = toolbar.tool(i);
        if (!tool.visible || tool.caption.isEmpty()) {
            continue;
        }
        // Two characters come to 640 twips and are raised to 720; four give 1040.
        const ui::Twips width = std::max<ui::Twips>(720, ui::Twips(tool.caption.size()) * 200 + 240);
        // The page tool is a label of fixed width without a click handler; refreshPage writes its
        // text, so the tool's own caption is not shown.
        if (i == kPageTool) {
            auto* label = add<ui::Label>(QStringLiteral("Tool"), i);
            label->move({left, 120, 1200, 300});
            left += 1260;
            continue;
        }
        auto* button = add<ui::CmdBtn>(QStringLiteral("Tool"), i);
        button->setCaption(tool.caption);
        button->move({left, 60, width, 360});
        button->setTabStop(false);
        button->on(ui::Ev::Click, [this](ui::Event& e) { toolClick(e.index); });
        left += width + 30;
    }
}

void ReportPreview::layOut() {
    if (view_ == nullptr) {
        return;
    }
    // A window lower than the tool bar would give a negative height, hence the floor at 0.
    view_->move({0, kToolbarHeight, std::max(0, ScaleWidth()), std::max(0, ScaleHeight() - kToolbarHeight)});
    refreshPage();
}

void ReportPreview::showPreview(ui::Form* owner) {
    if (isShown()) {
        activate();
        return;
    }
    // A width or height of 0 means the report names no place for the window, which then takes four
    // fifths of the screen each way.
    if (report_ != nullptr && report_->window.width > 0 && report_->window.height > 0) {
        move(report_->window);
    } else {
        const ui::Rect screen = ui::Env::get().screen();
        move({0, 0, screen.width * 4 / 5, screen.height * 4 / 5});
        centerOnScreen();
    }
    show(owner);
    // refreshPage passes over a view that has no widget yet, so the layout is done again once the
    // window is shown.
    layOut();
}

void ReportPreview::detach() {
    report_ = nullptr;
}

void ReportPreview::setCurrentPage(int page) {
    // With no pages the upper bound is still 1, which keeps the clamp's range valid and page_ at
    // 1. Callers can therefore pass page_ - 1 or a page count of 0 unchecked.
    page_ = std::clamp(page, 1, std::max(1, pageCount()));
    refreshPage();
}

void ReportPreview::documentChanged() {
    page_ = 1;
    refreshPage();
}

void ReportPreview::setZoom(int zoom) {
    zoom_ = zoom;
    refreshPage();
}

// Zooms of 10 and above are percentages and 0 to 9 mean 100 %. Negative ones are worked out from
// the view on each call, and fall back to 100 % while there is no document, paper width or view to
// measure.
double ReportPreview::pixelsPerTwip() const {
    constexpr double kAtHundred = 1.0 / ui::kTwipsPerPixel;
    if (zoom_ >= 10) {
        return kAtHundred * zoom_ / 100.0;
    }
    const Document* d = document();
    if (zoom_ >= 0 || d == nullptr || d->setup.paperWidth <= 0 || view_ == nullptr) {
        return kAtHundred;
    }
    // Room for the page inside the view, less its padding and a scroll bar.
    const double widthPx = std::max(40, ui::toPixels(view_->Width()) - 2 * kPagePaddingPx - 20);
    const double heightPx = std::max(40, ui::toPixels(view_->Height()) - 2 * kPagePaddingPx - 4);
    const double byWidth = widthPx / d->setup.paperWidth;
    // The smaller ratio shows the whole sheet. Paper of 12000 by 16000 twips in a room of 600 by
    // 400 pixels gives 0.05 by width and 0.025 by height, so whole page takes 0.025.
    return zoom_ == -1 ? byWidth : std::min(byWidth, heightPx / d->setup.paperHeight);
}

void ReportPreview::zoomStep(int direction) {
    // Steps start from the scale on screen, not from zoom_, which may be negative. A page width
    // that comes to 83 % goes to 100 when zooming in and 75 when zooming out.
    const int percent = int(std::lround(pixelsPerTwip() * ui::kTwipsPerPixel * 100));
    int next = percent;
    if (direction > 0) {
        auto it =
            std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [percent](int s) { return s > percent; });
        next = it != kZoomSteps.end() ? *it : kZoomSteps.back();
    } else {
        auto it =
            std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [percent](int s) { return s < percent; });
        next = it != kZoomSteps.rend() ? *it : kZoomSteps.front();
    }
    setZoom(next);
}

void ReportPreview::toolClick(int index) {
    // A handler may destroy the report, which calls detach on this window. The report frees the
    // window with deleteLater, so this object is still there for the check that follows.
    if (report_ != nullptr) {
        report_->toolClicked(index);
    }
    // The report may have gone (unloaded by its own tool) or run again meanwhile.
    if (report_ == nullptr) {
        return;
    }
    switch (index) {
        case kPrintTool:
            PrintSystem::get().printWithDialog(report_->document(), report_->printer().DeviceName);
            break;
        case kZoomOutTool:
            zoomStep(-1);
            break;
        case kZoomInTool:
            zoomStep(+1);
            break;
        case kZoomTool:
            // Page width, whole page, 100 %, and round again.
            setZoom(zoom_ == -1 ? -2 : zoom_ < -1 ? 100 : -1);
            break;
        case kPreviousTool:
            setCurrentPage(page_ - 1);
            break;
        case kNextTool:
            setCurrentPage(page_ + 1);
            break;
        default:
            break;
    }
}

void ReportPreview::keyDown(ui::Event& event) {
    switch (event.keyCode) {
        case ui::VkPrior:
            setCurrentPage(page_ - 1);
            break;
        case ui::VkNext:
            setCurrentPage(page_ + 1);
            break;
        case ui::VkHome:
            setCurrentPage(1);
            break;
        case ui::VkEnd:
            setCurrentPage(pageCount());
            break;
        default:
            return;
    }
    // Only keys that turned the page are cleared; others return above with their code intact for
    // whoever handles them next.
    event.keyCode = 0;
}

void ReportPreview::refreshPage() {
    // A new run can have fewer pages than the one on show, so the page is clamped here as well as
    // in setCurrentPage.
    page_ = std::clamp(page_, 1, std::max(1, pageCount()));
    // The lookup gives null when the page tool was hidden as the tools were built; the view is
    // still updated then.
    if (auto* label = dynamic_cast<ui::Label*>(control(QStringLiteral("Tool"), kPageTool))) {
        label->setCaption(QStringLiteral("%1 / %2").arg(page_).arg(pageCount()));
    }
    if (view_ != nullptr && view_->hasWidget()) {
        view_->updateWidget();
    }
}

}  // namespace gv::report
