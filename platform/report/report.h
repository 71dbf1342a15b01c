#pragma once

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/document.h"
#include "platform/ui/units.h"

namespace gv::ui {
class Form;
}

namespace gv::report {

class Report;
class ReportPreview;

// The window that shows a report's runs: the report opens it when first shown and tells it of
// each new run; the window draws the report's document and raises the report's tool and close
// events. The preview is the one there is (preview.h): it depends on the report, the report
// only on this.
class ReportWindow {
  public:
    virtual ~ReportWindow() = default;
    virtual ui::Form& form() = 0;
    // The zoom as the report names it (see Report::Zoom).
    virtual void setZoom(int zoom) = 0;
    // The report made a new run: page 1 of it is shown.
    virtual void documentChanged() = 0;
    // Shows the window or brings it forward.
    virtual void showPreview(ui::Form* owner) = 0;
    // The report goes away: the window no longer calls it.
    virtual void detach() = 0;
};

// Makes the window of a report, the report's own until it closes (defined with the preview).
ReportWindow* makeReportWindow(Report& report);

enum class Kind { Label, TextBox, Line, Picture };

// One control of a band: a label prints its caption, a text box its text (bound to a field
// through DataField, formatted by OutputFormat), a line is drawn from (Left, Top) to
// (Left + Width, Top + Height). Positions in twips from the band's top-left corner. Every
// member may change during a run; the next record or page prints what it holds then.
class Control {
  public:
    Control(Kind kind, const QString& name) : kind_(kind), name_(name) {}

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }

    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    QString Caption;
    QString Text;
    QString DataField;
    QString OutputFormat;
    QString Tag;
    QVariant Value;
    Font font;
    Alignment alignment = Alignment::Left;
    bool Visible = true;
    // Lines: weight (1 = 15 twips) and dots; boxes: a line along either side edge.
    int LineWeight = 1;
    bool Dotted = false;
    LineStyle leftEdge = LineStyle::None;
    LineStyle rightEdge = LineStyle::None;
    // A one-line text wider than its box is printed in a smaller font, half a point at a time,
    // until it fits (down to the smallest a caption is fitted to, then cut at the box).
    bool ShrinkToFit = false;
    QImage Picture;

    // Settings the layouts make that change nothing on this platform's sheet (a presentation
    // switch, a box's second setting): kept so they can be read back.
    void setRecorded(const QString& what, const QVariant& value) { recorded_[what] = value; }
    QVariant recorded(const QString& what) const { return recorded_.value(what); }

  private:
    Kind kind_;
    QString name_;
    QMap<QString, QVariant> recorded_;
};

// A band: its height and its controls in band order.
class Section {
  public:
    explicit Section(const QString& name, double height = 0) : Height(height), name_(name) {}

    const QString& name() const { return name_; }
    // Adds a control at the end of the band order (at design time or while a run starts).
    Control& add(Kind kind, const QString& name);
    // The control of that name (compared without regard to case); nullptr when absent.
    Control* control(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    double Height = 0;
    bool Visible = true;

  private:
    QString name_;
    std::vector<std::unique_ptr<Control>> controls_;
};

// A report as data: its sheet, its bands and their controls, like the forms' designs.
struct Design {
    struct Item {
        QString section;
        Kind kind = Kind::Label;
        QString name;
        double left = 0, top = 0, width = 0, height = 0;
        QString text;  // a label's caption, a text box's data field
        double size = 10;
        bool bold = false;
        Alignment alignment = Alignment::Left;
        QString format;
        QString tag;
        int weight = 1;
        bool dotted = false;
        LineStyle leftEdge = LineStyle::None;
        LineStyle rightEdge = LineStyle::None;
        bool shrinkToFit = false;
    };
    QString name;
    QString caption;
    double printWidth = 0;
    int paperSize = 9;
    int orientation = 1;
    double topMargin = 1440, bottomMargin = 1440, leftMargin = 1440, rightMargin = 1440;
    // The bands in print order, with their heights. A report has ReportHeader, PageHeader,
    // Detail, PageFooter and ReportFooter; the ones not listed are empty and have no height.
    std::vector<std::pair<QString, double>> sections;
    std::vector<Item> items;
};

// The report's events, raised in this order: Initialize once per object; for each run
// ReportStart (cancel: nothing is printed or shown), then per page the page header's Format and
// BeforePrint, per record FetchData (eof is preset: a handler clears it to give a record),
// the detail's Format and BeforePrint, PageEnd per page, the report footer, ReportEnd. The
// preview raises ToolbarClick for every tool and Closed when it closes.
enum class Rev {
    Initialize,
    ReportStart,
    FetchData,
    Format,
    BeforePrint,
    PageEnd,
    ReportEnd,
    ToolbarClick,
    Closed
};

struct ReportEvent {
    Rev kind = Rev::Initialize;
    Section* section = nullptr;  // Format, BeforePrint
    bool eof = true;             // FetchData
    bool printSection = true;    // Format: false leaves this record or band out, taking no space
    bool cancel = false;         // ReportStart
    QString toolCaption;         // ToolbarClick
    int toolIndex = -1;
};

// The printer of a run: the device ("" is the default printer), paper code and orientation.
class Printer {
  public:
    QString DeviceName;
    // An unknown code, or an orientation other than 1 and 2, raises run-time error 380 and
    // leaves the setting as it was.
    void setPaperSize(int paperSize);
    int PaperSize() const { return paperSize_; }
    void setOrientation(int orientation);
    int Orientation() const { return orientation_; }
    double PaperWidth() const;  // twips, as the sheet lies
    double PaperHeight() const;

  private:
    int paperSize_ = 9;
    int orientation_ = 1;
};

struct PageSettings {
    double TopMargin = 1440;
    double BottomMargin = 1440;
    double LeftMargin = 1440;
    double RightMargin = 1440;
};

// The preview's tools: the standard ones at fixed places (see ReportPreview), then those a
// report adds.
struct Tool {
    QString caption;
    bool visible = true;
};

class Toolbar {
  public:
    Toolbar();
    int count() const { return int(tools_.size()); }
    Tool& tool(int index) { return tools_.at(std::size_t(index)); }
    const Tool& tool(int index) const { return tools_.at(std::size_t(index)); }
    // Adds a tool after the others and answers its index.
    int add(const QString& caption);

  private:
    std::vector<Tool> tools_;
};

// A running report object: the design made live, its fields, its handlers, the document of its
// last run and its preview window. The library that owns one unloads it by destroying it; the
// next use makes a fresh one (Initialize again, the design's positions back).
class Report {
  public:
    using Handler = std::function<void(ReportEvent&)>;

    explicit Report(const Design& design);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    // Handlers run in the order they were subscribed.
    void on(Rev kind, Handler handler);
    // Raises Initialize once; later calls do nothing.
    void initialize();

    // ReportHeader, PageHeader, Detail, PageFooter, ReportFooter (by name, without regard to
    // case). An unknown name is a fault of the layout's code (logic_error).
    Section& section(const QString& name);
    const std::vector<std::unique_ptr<Section>>& sections() const { return sections_; }

    QString Caption;  // the title: the preview's caption, the print job's and the PDF's name
    QString Tag;
    double PrintWidth = 0;
    ui::Rect window;  // the preview window's place; empty: centred on the screen
    // The preview's zoom: 0 the default (100 %), -1 the page's width, other negatives the
    // whole page, 10 and above a percentage.
    int Zoom = 0;

    Printer& printer() { return printer_; }
    PageSettings& pageSettings() { return pageSettings_; }
    Toolbar& toolbar() { return toolbar_; }

    // The fields a run binds text boxes to (names compared without regard to case).
    void addField(const QString& name);
    bool hasField(const QString& name) const;
    void setField(const QString& name, const QVariant& value);
    QVariant field(const QString& name) const;
    int fieldCount() const { return int(fields_.size()); }
    // A field's place (-1 for none) and setting it by place: a feed that sets many fields for
    // every record looks their names up once.
    int fieldIndex(const QString& name) const;
    void setFieldAt(int index, const QVariant& value) { fields_.at(std::size_t(index)).second = value; }

    // The page being made (from 1).
    int pageNumber() const { return pageNumber_; }

    // Runs the report into its document. False when ReportStart cancelled; an error escaping a
    // handler goes to the caller.
    bool run();
    // Runs and shows the preview, modeless and owned by owner when given (shown already: shows
    // the new run from page 1). An error escaping a handler is written to the error log and
    // shown in one box titled with the caption; nothing is shown then.
    void show(ui::Form* owner = nullptr);
    // Runs and prints on the printer's device without a dialog; errors as show.
    void printDirect();
    // Runs again from ReportStart; an open preview shows page 1 of the new run.
    void restart();

    const Document& document() const { return document_; }
    // The preview window while it is open (defined with the preview).
    ReportPreview* preview() const;
    // The window while it is open.
    ReportWindow* openWindow() const;

    // The preview's part: a tool was clicked (ToolbarClick), the window closed (Closed).
    void toolClicked(int index);
    void previewClosed();

    // Switches of the old report object, by dispatch number, that change nothing on this
    // platform: kept so they can be read back.
    void setOption(int dispatchId, const QVariant& value) { options_[dispatchId] = value; }
    QVariant option(int dispatchId) const { return options_.value(dispatchId); }

  private:
    QMap<int, QVariant> options_;
    void raise(ReportEvent& event);
    void raise(Rev kind, Section* section = nullptr);
    bool runReporting();
    ReportWindow& ensureWindow();

    QString name_;
    std::vector<std::unique_ptr<Section>> sections_;
    std::vector<std::pair<Rev, Handler>> handlers_;
    bool initialized_ = false;
    Printer printer_;
    PageSettings pageSettings_;
    Toolbar toolbar_;
    std::vector<std::pair<QString, QVariant>> fields_;
    QHash<QString, int> fieldIndex_;  // lower-case name -> place in fields_
    // Names as they were asked for -> place (-1 for none): every record's bands ask the same
    // few names, and folding a name's case cost more than the rest of binding its box.
    mutable QHash<QString, int> askedIndex_;
    int pageNumber_ = 0;
    Document document_;
    // The window, valid while its form lives.
    ReportWindow* window_ = nullptr;
    QPointer<ui::Form> windowForm_;
};

}  // namespace gv::report
