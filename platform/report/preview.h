#pragma once

#include <QPointer>

#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace gv::report {

class ReportPreview;

// The page on show in a preview: only the visible page is painted, at the preview's zoom,
// inside a scrolling view.
class PageView : public ui::Control {
  public:
    PageView(ui::Form* form, const QString& name, int index, ui::Control* container);
    QString kind() const override { return QStringLiteral("PageView"); }

  protected:
    friend class ReportPreview;
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
};

// The preview window of a report: modeless and resizable, a tool bar above the page. The tools
// are the buttons "Tool"(index) at the toolbar's places (2 印刷, 11 縮小, 12 拡大, 13 倍率, 15 前頁,
// 16 次頁, the label 17 showing "page / pages", 21 and on the report's own); every click raises
// the report's ToolbarClick with the tool's caption before the tool does its own work. Page Up,
// Page Down, Home and End page too. Closing the window any way raises the report's Closed.
class ReportPreview : public ui::Form, public ReportWindow {
  public:
    explicit ReportPreview(Report& report);
    ~ReportPreview() override;

    ui::Form& form() override { return *this; }

    // The page shown, from 1, and the number of pages of the run.
    int currentPage() const { return page_; }
    int pageCount() const;
    void setCurrentPage(int page);
    // The zoom as the report names it (0 default 100 %, -1 page width, other negatives whole
    // page, 10 and above a percentage), and the scale it gives now: screen pixels a twip.
    int zoom() const { return zoom_; }
    void setZoom(int zoom) override;
    double pixelsPerTwip() const;

    // The report made a new run: page 1 of it is shown.
    void documentChanged() override;
    // Shows the window (placed at the report's window, else centred) or brings it forward.
    void showPreview(ui::Form* owner) override;
    // The report goes away: the window no longer calls it.
    void detach() override;

    const Document* document() const;

  private:
    void buildTools();
    void layOut();
    void toolClick(int index);
    void zoomStep(int direction);
    void refreshPage();
    void keyDown(ui::Event& event);

    Report* report_;
    int page_ = 1;
    int zoom_ = 0;
    PageView* view_ = nullptr;
};

}  // namespace gv::report
