/*
 * Builds a report from its design, runs it into a document of positioned page items, and hands
 * that document to the preview window or the print system. A run raises events around each band:
 * the handlers supply field values, alter controls and decide what prints, while PageMaker keeps
 * the vertical position and collects the items. The pages are built apart and replace the stored
 * document only at the end, so a cancelled or failed run leaves the previous one in place.
 * Showing, printing and restarting share runReporting, which turns an exception into a message on
 * the report's window.
 */
#include "platform/report/report.h"

#include <stdexcept>

#include "platform/report/paint.h"
#include "platform/report/paper.h"
#include "platform/report/print_system.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"
#include "platform/values/vb.h"

namespace gv::report {

namespace {

// The order is fixed: run() picks its sections out of this list by index.
const QString kSectionNames[] = {QStringLiteral("ReportHeader"), QStringLiteral("PageHeader"),
                                 QStringLiteral("Detail"), QStringLiteral("PageFooter"),
                                 QStringLiteral("ReportFooter")};

}  // namespace

// --- controls and sections --------------------------------------------------------------------

Control& Section::add(Kind kind, const QString& name) {
    // Controls are held by pointer, so the reference returned here stays valid as more controls
    // are added.
    controls_.push_back(std::make_unique<Control>(kind, name));
    return *controls_.back();
}

// Ignores case, answers the first match in the order added, and null when there is none.
Control* Section::control(const QString& name) const {
    for (const auto& c : controls_) {
        // Names of other lengths never match (the comparison folds each character alone): most
        // are passed over without comparing.
        if (c->name().size() == name.size() && c->name().compare(name, Qt::CaseInsensitive) == 0) {
            return c.get();
        }
    }
    return nullptr;
}

// --- printer and toolbar ------------------------------------------------------------------------

void Printer::setPaperSize(int paperSize) {
    // The result is dropped. Calling this before the assignment means that an exception from it
    // leaves the old paper size in force; setOrientation does the same.
    paperTwips(paperSize, orientation_);
    paperSize_ = paperSize;
}

void Printer::setOrientation(int orientation) {
    paperTwips(paperSize_, orientation);
    orientation_ = orientation;
}

double Printer::PaperWidth() const {
    return paperTwips(paperSize_, orientation_).width();
}

double Printer::PaperHeight() const {
    return paperTwips(paperSize_, orientation_).height();
}

// A tool's position in this list is its index, so the empty entries must stay. There are 21
// entries, 0 to 20, and the first tool a report adds gets 21.
Toolbar::Toolbar() {
    // The standard tools; those without a caption are places kept for the numbering only.
    const QString captions[] = {{},
                                {},
                                QStringLiteral("印刷"),
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                QStringLiteral("縮小"),
                                QStringLiteral("拡大"),
                                QStringLiteral("倍率"),
                                {},
                                QStringLiteral("前頁"),
                                QStringLiteral("次頁"),
                                QStringLiteral("頁"),
                                {},
                                {},
                                {}};
    for (const QString& caption : captions) {
        // Places without a caption start out invisible, and the preview makes no button for them.
        tools_.push_back({caption, !caption.isEmpty()});
    }
}

int Toolbar::add(const QString& caption) {
    tools_.push_back({caption, true});
    return count() - 1;
}

// --- the report -------------------------------------------------------------------------------

Report::Report(const Design& design)
    : Caption(design.caption), PrintWidth(design.printWidth), name_(design.name) {
    // All five sections are made whatever the design lists, so run() can count on them. One the
    // design leaves out gets height 0; if it is listed twice, the later height wins.
    for (const QString& name : kSectionNames) {
        double height = 0;
        for (const auto& [sectionName, h] : design.sections) {
            if (sectionName.compare(name, Qt::CaseInsensitive) == 0) {
                height = h;
            }
        }
        sections_.push_back(std::make_unique<Section>(name, height));
    }
    for (const Design::Item& item : design.items) {
        // An item that names a section outside the five makes section() throw, so a wrong design
        // fails while the report is being built.
        Control& c = section(item.section).add(item.kind, item.name);
        c.Left = item.left;
        c.Top = item.top;
        c.Width = item.width;
        c.Height = item.height;
        // The design's single text field is the caption of a label but the field name of a text
        // box; for other kinds it is not used.
        if (item.kind == Kind::Label) {
            c.Caption = item.text;
        } else if (item.kind == Kind::TextBox) {
            c.DataField = item.text;
        }
        c.font.size = item.size;
        c.font.bold = item.bold;
        c.alignment = item.alignment;
        c.OutputFormat = item.format;
        c.Tag = item.tag;
        c.LineWeight = item.weight;
        c.Dotted = item.dotted;
        c.leftEdge = item.leftEdge;
        c.rightEdge = item.rightEdge;
        c.ShrinkToFit = item.shrinkToFit;
    }
    printer_.setPaperSize(design.paperSize);
    printer_.setOrientation(design.orientation);
    pageSettings_ = {design.topMargin, design.bottomMargin, design.leftMargin, design.rightMargin};
}

Report::~Report() {
    if (ReportWindow* open = openWindow()) {
        // Order matters. The pointers are cleared first so that code run by the unload finds no
        // open window, and detach comes before unload so that the window does not report its
        // closing to an object being destroyed. deleteLater lets a click handler of that window
        // which led here finish first.
        window_ = nullptr;
        windowForm_ = nullptr;
        open->detach();
        open->form().unload();
        open->form().deleteLater();
    }
}

void Report::on(Rev kind, Handler handler) {
    handlers_.emplace_back(kind, std::move(handler));
}

void Report::raise(ReportEvent& event) {
    // Handlers run in the order they were registered and share one event object, so a later one
    // sees, and can overrule, what an earlier one set.
    for (auto& [kind, handler] : handlers_) {
        if (kind == event.kind) {
            handler(event);
        }
    }
}

void Report::raise(Rev kind, Section* section) {
    ReportEvent event{.kind = kind, .section = section};
    raise(event);
}

void Report::initialize() {
    if (initialized_) {
        return;
    }
    // Set before the event is raised, so a handler that leads back here does not raise Initialize
    // again.
    initialized_ = true;
    raise(Rev::Initialize);
}

Section& Report::section(const QString& name) {
    for (const auto& s : sections_) {
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) {
            return *s;
        }
    }
    throw std::logic_error("report " + name_.toStdString() + " has no section " + name.toStdString());
}

// A name already known in other letter case is ignored and its value kept, so handlers may declare
// their fields again on a later run.
void Report::addField(const QString& name) {
    const QString key = name.toLower();
    if (!fieldIndex_.contains(key)) {
        fieldIndex_.insert(key, int(fields_.size()));
        fields_.emplace_back(name, QVariant());
        askedIndex_.clear();  // a name asked for before may name this field
    }
}

bool Report::hasField(const QString& name) const {
    return fieldIndex(name) >= 0;
}

void Report::setField(const QString& name, const QVariant& value) {
    // Setting an unknown field throws, whereas reading one through field() gives an empty
    // QVariant.
    const int index = fieldIndex(name);
    if (index < 0) {
        throw VbError::subscriptOutOfRange(name);
    }
    fields_[std::size_t(index)].second = value;
}

// Looks a name up first as spelled, then in lower case, and remembers the answer under that
// spelling. "Name" and "NAME" thus make two entries for one index. Misses are kept as -1, which is
// why addField has to empty this cache.
int Report::fieldIndex(const QString& name) const {
    if (const auto asked = askedIndex_.constFind(name); asked != askedIndex_.constEnd()) {
        return *asked;
    }
    const int index = fieldIndex_.value(name.toLower(), -1);
    askedIndex_.insert(name, index);
    return index;
}

QVariant Report::field(const QString& name) const {
    const int index = fieldIndex(name);
    return index < 0 ? QVariant() : fields_[std::size_t(index)].second;
}

// --- the run ------------------------------------------------------------------------------------

namespace {

// Lays the bands of one run out on pages.
class PageMaker {
  public:
    // Keeps references to the document and to the report's page number, so both must outlive it.
    // newPage must be called before place, which writes to the last page.
    PageMaker(Document& document, int& pageNumber) : document_(document), pageNumber_(pageNumber) {
        const PageSetup& s = document.setup;
        bodyTop_ = s.top;
        sheetBottom_ = s.paperHeight - s.bottom;
    }

    // Places the section's visible controls at the current position and moves below it.
    void place(const Section& section) {
        Page& page = document_.pages.back();
        const double x = document_.setup.left;
        for (const auto& c : section.controls()) {
            if (!c->Visible) {
                continue;
            }
            switch (c->kind()) {
                case Kind::Label:
                case Kind::TextBox: {
                    const QString text = boxedText(c->kind() == Kind::Label ? c->Caption : c->Text, c->font,
                                                   c->Width, c->Height, c->ShrinkToFit);
                    // An empty text is still kept when it has a left or right edge, as the edge
                    // has to be drawn; with neither, no item is made.
                    if (text.isEmpty() && c->leftEdge == LineStyle::None && c->rightEdge == LineStyle::None) {
                        break;
                    }
                    // The fitted size goes into a copy. The same control is placed again for the
                    // next record, and must start from its designed size.
                    Font font = c->font;
                    if (c->ShrinkToFit) {
                        font.size = fittingSize(text, font, c->Width, c->Height);
                    }
                    page.items.push_back(TextItem{section.name(), c->name(),
                                                  QRectF(x + c->Left, y_ + c->Top, c->Width, c->Height), text,
                                                  font, c->alignment, c->leftEdge, c->rightEdge});
                    break;
                }
                // For a line, Width and Height are the distance to its other end: a height of 0
                // makes it horizontal, a width of 0 vertical.
                case Kind::Line:
                    page.items.push_back(LineItem{
                        section.name(), c->name(), QPointF(x + c->Left, y_ + c->Top),
                        QPointF(x + c->Left + c->Width, y_ + c->Top + c->Height), c->LineWeight, c->Dotted});
                    break;
                case Kind::Picture:
                    page.items.push_back(ImageItem{section.name(), c->name(),
                                                   QRectF(x + c->Left, y_ + c->Top, c->Width, c->Height),
                                                   c->Picture});
                    break;
            }
        }
        // The position moves by the section's height, not by the extent of its controls: hidden
        // controls still leave their room, and ones reaching below the band overlap the next.
        y_ += section.Height;
    }

    void newPage() {
        // This is the report's own counter, raised before the page header is formatted, so
        // handlers for that header already see the new number.
        ++pageNumber_;
        document_.pages.push_back(Page{pageNumber_, {}});
        y_ = bodyTop_;
    }
    // Whether a band of that height fits above the page footer; a band on an empty page always
    // fits, so a band taller than the page cannot break pages for ever.
    bool fits(double height, double footerHeight, double pageBodyTop) const {
        // With the sheet's bottom at 16000 and a footer of 500, a band of 600 at 15000 would end
        // at 15600, past 15500, and does not fit. At or above pageBodyTop it is accepted at any
        // height.
        return y_ + height <= sheetBottom_ - footerHeight || y_ <= pageBodyTop;
    }
    double y() const { return y_; }
    void moveTo(double y) { y_ = y; }
    double sheetBottom() const { return sheetBottom_; }

  private:
    Document& document_;
    int& pageNumber_;
    double bodyTop_ = 0;
    double sheetBottom_ = 0;
    double y_ = 0;
};

// A bound text box takes its field's value again, and its text from that value in its format.
void bind(const Report& report, Section& section) {
    for (const auto& c : section.controls()) {
        // Text boxes without a field, or naming one that does not exist, are left alone and keep
        // the text a handler gave them.
        if (c->kind() != Kind::TextBox || c->DataField.isEmpty() || !report.hasField(c->DataField)) {
            continue;
        }
        c->Value = report.field(c->DataField);
        c->Text = c->OutputFormat.isEmpty() ? vb::cstr(c->Value) : vb::format(c->Value, c->OutputFormat);
    }
}

}  // namespace

// Answers false only when a ReportStart handler cancels; exceptions pass to the caller, and
// runReporting deals with them.
bool Report::run() {
    pageNumber_ = 0;
    ReportEvent start{.kind = Rev::ReportStart};
    raise(start);
    if (start.cancel) {
        return false;
    }
    Document document;
    // Read after ReportStart, so that its handlers can still change printer, margins and caption
    // for this run. Later changes do not reach these pages.
    document.setup = PageSetup{.deviceName = printer_.DeviceName,
                               .caption = Caption.isEmpty() ? Tag : Caption,
                               .paperSize = printer_.PaperSize(),
                               .orientation = printer_.Orientation(),
                               .paperWidth = printer_.PaperWidth(),
                               .paperHeight = printer_.PaperHeight(),
                               .top = pageSettings_.TopMargin,
                               .bottom = pageSettings_.BottomMargin,
                               .left = pageSettings_.LeftMargin,
                               .right = pageSettings_.RightMargin,
                               .printWidth = PrintWidth};
    Section& reportHeader = section(kSectionNames[0]);
    Section& pageHeader = section(kSectionNames[1]);
    Section& detail = section(kSectionNames[2]);
    Section& pageFooter = section(kSectionNames[3]);
    Section& reportFooter = section(kSectionNames[4]);
    // Fixed for the whole run. A footer that its Format handler declines to print on some page
    // still has its room kept free there.
    const double footerHeight = pageFooter.Visible ? pageFooter.Height : 0;

    PageMaker pages(document, pageNumber_);
    double bodyTop = 0;  // below the page header of the current page
    // Formats a band and answers whether it is to be printed.
    auto format = [this](Section& s) {
        // Bound before the event so that a Format handler sees the current values and can replace
        // the text. Visible is read after it, so the handler may also hide the section.
        bind(*this, s);
        ReportEvent event{.kind = Rev::Format, .section = &s};
        raise(event);
        return event.printSection && s.Visible;
    };
    auto beforePrintAndPlace = [&](Section& s) {
        raise(Rev::BeforePrint, &s);
        pages.place(s);
    };
    auto beginPage = [&] {
        pages.newPage();
        if (format(pageHeader)) {
            beforePrintAndPlace(pageHeader);
        }
        // Where the body starts below the header, or at the top margin when no header prints.
        // fits() takes a position no lower than this as an empty page.
        bodyTop = pages.y();
    };
    auto endPage = [&] {
        // The footer sits at the bottom of the sheet however little the page holds: with a bottom
        // of 16000 and a height of 500 it starts at 15500.
        pages.moveTo(pages.sheetBottom() - footerHeight);
        if (format(pageFooter)) {
            beforePrintAndPlace(pageFooter);
        }
        raise(Rev::PageEnd);
    };
    // Places a band, on a new page when it does not fit on this one.
    auto print = [&](Section& s) {
        // The band has been formatted by now, so on a page break the old page's footer and the new
        // page's header are formatted between its Format and its BeforePrint. Handlers for those
        // two sections therefore run when the fields already hold the record that goes on the next
        // page.
        if (!pages.fits(s.Height, footerHeight, bodyTop)) {
            endPage();
            beginPage();
        }
        beforePrintAndPlace(s);
    };

    // Comes before any record is fetched, so even a report without data has one page, and the
    // first page header sees the fields as they were before FetchData.
    beginPage();
    if (format(reportHeader)) {
        print(reportHeader);
    }
    const bool fed = std::any_of(handlers_.begin(), handlers_.end(),
                                 [](const auto& h) { return h.first == Rev::FetchData; });
    for (bool first = true;; first = false) {
        ReportEvent fetch{.kind = Rev::FetchData};
        // Without a FetchData handler, eof is false in the first round and true in the second, so
        // one detail is formatted. With handlers, they end the loop by leaving eof true; doing so
        // at once gives no detail at all.
        if (!fed) {
            // A report that nobody feeds prints its detail once.
            fetch.eof = !first;
        }
        raise(fetch);
        if (fetch.eof) {
            break;
        }
        // A record whose detail is not to be printed is still used up, but takes no room and
        // cannot break the page.
        if (format(detail)) {
            print(detail);
        }
    }
    if (format(reportFooter)) {
        print(reportFooter);
    }
    // Closes the last page, after the report footer, which may itself have moved on to a new page.
    endPage();
    raise(Rev::ReportEnd);
    // Moved in only now, after ReportEnd, so until then document() still answers the previous run.
    document_ = std::move(document);
    return true;
}

ReportWindow* Report::openWindow() const {
    // windowForm_ decides whether the window exists and window_ is only the same object by its
    // other interface, so the two are set and cleared together.
    return windowForm_ != nullptr ? window_ : nullptr;
}

// Makes the window without showing it; only show() brings it up. The caption is set on each call,
// since handlers may change it during a run.
ReportWindow& Report::ensureWindow() {
    if (openWindow() == nullptr) {
        window_ = makeReportWindow(*this);
        windowForm_ = &window_->form();
    }
    window_->form().setCaption(Caption.isEmpty() ? Tag : Caption);
    return *window_;
}

bool Report::runReporting() {
    // The window is made before the run so that an error has a form to be reported on, even when
    // the report only goes to a printer.
    ReportWindow& open = ensureWindow();
    try {
        return run();
    } catch (...) {
        // A handler may have changed Caption before the failure, so the title is renewed before
        // the message appears.
        open.form().setCaption(Caption.isEmpty() ? Tag : Caption);
        ui::reportCurrentError(&open.form());
        return false;
    }
}

void Report::show(ui::Form* owner) {
    // False covers a cancelled run as well as a failed one; in either case the window is not
    // brought up.
    if (!runReporting()) {
        return;
    }
    // Asked for again because handlers may have closed the window or changed the caption during
    // the run. Zoom too is read only now, so a value set by a handler counts.
    ReportWindow& open = ensureWindow();
    open.setZoom(Zoom);
    open.documentChanged();
    open.showPreview(owner);
}

void Report::printDirect() {
    if (!runReporting()) {
        return;
    }
    try {
        // Goes straight to the report's device with no dialog. Its failures are caught separately,
        // since runReporting covers only the run.
        PrintSystem::get().print(document_, printer_.DeviceName);
    } catch (...) {
        ui::reportCurrentError(&ensureWindow().form());
    }
}

void Report::restart() {
    if (!runReporting()) {
        return;
    }
    // A restart opens no window by itself: one that exists goes back to page 1 of the new run and
    // keeps its zoom.
    if (ReportWindow* open = openWindow()) {
        open->documentChanged();
    }
}

void Report::toolClicked(int index) {
    // The event carries both caption and index, so handlers can tell tools apart by either. The
    // preview calls this before the tool's own action, and a handler may restart or destroy the
    // report.
    ReportEvent event{
        .kind = Rev::ToolbarClick, .toolCaption = toolbar_.tool(index).caption, .toolIndex = index};
    raise(event);
}

void Report::previewClosed() {
    // Comes from the window's Unload handler, which skips it once the report has detached.
    raise(Rev::Closed);
}

}  // namespace gv::report
