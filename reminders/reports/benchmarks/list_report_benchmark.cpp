// The detailed inspection list over 10,000 grid rows: run into a document, and written as a PDF
// against QPdfWriter drawing the same strings at the same places with nothing of ours around it;
// the document's bytes a record; and the preview's memory, which must not grow with the pages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <fstream>

#include "platform/report/paint.h"
#include "platform/report/paper.h"
#include "platform/report/preview.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"
#include "reminders/reports/arqv2xdpp21b.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace {

using namespace garavio::reminders;

// Also the divisor of bytes_per_record, so the grid must hold exactly this many records when that
// counter is taken.
constexpr int kRecords = 10000;

// A result grid of the given number of vehicles with the columns the detailed list prints.
void fillList(gv::ui::Grid& g, int records) {
    // keys and texts are matched by position: a column added to one needs its text at the same
    // index in the other.
    const QStringList keys = {u"UserNM"_qs,
                              u"TUser-No"_qs,
                              u"TVehi-DM"_qs,
                              u"ShakenMankiBi"_qs,
                              u"TVehi-PlateRikuNM"_qs,
                              u"TVehi-KatasikiNM"_qs,
                              u"TUser-Tanto1"_qs,
                              u"TUser-Tanto1NM"_qs,
                              u"TUser-Kana"_qs,
                              u"TVehi-ShameiNM"_qs,
                              u"TVehi-ShataiNo"_qs,
                              u"TUser-TEL1"_qs,
                              u"TVehi-AishouNM"_qs,
                              u"SHODO"_qs,
                              u"UserJusho"_qs,
                              u"TUser-Post"_qs,
                              u"JryouKGNM"_qs,
                              u"TVehi-JuryoZei"_qs,
                              u"TVehi-Jibaiseki"_qs,
                              u"TVehi-InsiDai"_qs,
                              u"HiyoSum"_qs,
                              u"Zen01Bi"_qs,
                              u"Zen02Bi"_qs,
                              u"Zen99Bi"_qs,
                              u"FinalAction"_qs};
    // Cutting the grid back to one row first makes a second call replace the records instead of
    // adding to them. BM_PreviewPage depends on this when it changes the list's length.
    g.setRows(1);
    g.setCols(int(keys.size()));
    for (int col = 0; col < keys.size(); ++col) {
        g.setColKey(col, keys[col]);
    }
    const QStringList texts = {u"山田自動車株式会社"_qs,
                               u"1001"_qs,
                               u"○"_qs,
                               u"R08/03/15"_qs,
                               u"品川500あ1234"_qs,
                               u"DBA-NZE161"_qs,
                               u"7"_qs,
                               u"佐藤"_qs,
                               u"ﾔﾏﾀﾞｼﾞﾄﾞｳｼｬ"_qs,
                               u"トヨタ"_qs,
                               u"NZE161-1234567"_qs,
                               u"03-1234-5678"_qs,
                               u"カローラ"_qs,
                               u"H27/04"_qs,
                               u"東京都港区芝公園4-1"_qs,
                               u"105-0011"_qs,
                               u"1.5t"_qs,
                               u"24600"_qs,
                               u"17650"_qs,
                               u"1800"_qs,
                               u"61230"_qs,
                               u"R06/03/10"_qs,
                               u"R07/03/10"_qs,
                               u"R05/11/01"_qs,
                               u"(車検)R06/03/10 45,210km"_qs};
    for (int i = 0; i < records; ++i) {
        const int row = g.addRow();
        for (int col = 0; col < keys.size(); ++col) {
            // Column 1 is TUser-No and is numbered by record, from 1000 up to 10999 for 10,000
            // records; the other columns repeat the same text in each row.
            g.setText(row, col, col == 1 ? QString::number(1000 + i) : texts[col]);
        }
    }
}

// Members are initialised in the order they are declared, so env exists before the screen is
// created. The destructor body deletes the screen while env is still alive.
struct Setup {
    // By the time this body runs the screen exists, so both globals can be pointed at it and its
    // list before the rows are filled in.
    Setup() {
        gfrmReminder = screen;
        gvsList = screen->vsList();
        fillList(*screen->vsList(), kRecords);
    }
    ~Setup() { delete screen; }
    gv::ui::test::TestEnv env;
    FQV2XDP11* screen = new FQV2XDP11();
};

Setup& setup() {
    // Built on the first call, which comes from a benchmark and so after main has created the
    // QApplication. Later calls share the same screen and grid.
    static Setup s;
    return s;
}

// Estimates the memory a document holds, not just what it uses: the item vectors count by
// capacity, spare room included. Text that several items share is counted once for each of them.
std::size_t documentBytes(const gv::report::Document& doc) {
    std::size_t bytes = sizeof(doc);
    for (const auto& page : doc.pages) {
        bytes += sizeof(page) + page.items.capacity() * sizeof(gv::report::PageItem);
        for (const auto& item : page.items) {
            if (const auto* t = std::get_if<gv::report::TextItem>(&item)) {
                // QString stores UTF-16, two bytes a unit: a capacity of 20 adds 40 bytes.
                bytes += std::size_t(t->text.capacity()) * 2;
            }
        }
    }
    return bytes;
}

// Reads the process's resident memory from Linux's /proc. Without that file or the VmRSS line the
// result is 0, and a difference of two readings is then 0 as well.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // "VmRSS:" is six characters long. stol skips the blanks after it and stops at the
            // unit, so "VmRSS:   51200 kB" gives 51200.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void BM_ListToDocument(benchmark::State& state) {
    // Filling the grid stays outside the timed loop, and comes before the report is constructed.
    setup();
    ARQV2XDPP21B list;
    for (auto _ : state) {
        list.report().run();
        benchmark::DoNotOptimize(list.report().document().pages.size());
    }
    // The counters are read after the loop, so they describe the last run's document.
    state.counters["pages"] = double(list.report().document().pages.size());
    state.counters["bytes_per_record"] = double(documentBytes(list.report().document())) / kRecords;
}

void BM_ListToPdf(benchmark::State& state) {
    setup();
    QTemporaryDir dir;
    ARQV2XDPP21B list;
    for (auto _ : state) {
        // The layout run is timed together with the writing, whereas BM_BarePdfWriter lays out
        // once before its loop. The ratio between them therefore includes the cost of building the
        // document.
        list.report().run();
        gv::report::writePdf(list.report().document(), dir.filePath(u"list.pdf"_qs));
    }
}

// The same strings at the same places in the same fonts, drawn straight onto a QPdfWriter.
void BM_BarePdfWriter(benchmark::State& state) {
    setup();
    ARQV2XDPP21B list;
    list.report().run();
    const gv::report::Document doc = list.report().document();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(u"bare.pdf"_qs));
        // At 1440 dots an inch one painter unit is a twentieth of a point, the unit of the
        // document's rectangles, so they can be drawn without scaling.
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont font(u"Noto Sans Mono CJK JP"_qs);
        font.setPointSizeF(10);
        bool first = true;
        for (const auto& page : doc.pages) {
            if (!first) {
                // The writer opens with a page ready, so a new one is begun only from the second
                // page on; otherwise the PDF would start with a blank sheet.
                writer.newPage();
            }
            first = false;
            for (const auto& item : page.items) {
                if (const auto* t = std::get_if<gv::report::TextItem>(&item)) {
                    font.setPointSizeF(t->font.size);
                    font.setBold(t->font.bold);
                    painter.setFont(font);
                    // drawText at a point expects the baseline, not the top of the box. For 10
                    // point text that is 10 + 0.88 * 10 * 20 = 186 units below the top.
                    painter.drawText(QPointF(t->rect.left(), t->rect.top() + 10 + 0.88 * t->font.size * 20),
                                     t->text);
                    // The boxes' dotted edges too, so both draw the same page.
                    if (t->leftEdge != gv::report::LineStyle::None) {
                        painter.setPen(QPen(Qt::black, 15, Qt::DotLine));
                        painter.drawLine(t->rect.topLeft(), t->rect.bottomLeft());
                        // Text is drawn with the current pen as well, so the solid black one is
                        // put back before the next item.
                        painter.setPen(Qt::black);
                    }
                } else if (const auto* l = std::get_if<gv::report::LineItem>(&item)) {
                    painter.drawLine(l->from, l->to);
                }
            }
        }
        painter.end();
    }
}

// The preview paints one page whatever the run's length: its memory beyond the document's does
// not grow with the pages.
void BM_PreviewPage(benchmark::State& state) {
    setup();
    // The argument sets the number of records, 100 or 10000, replacing the shared grid's rows.
    fillList(*setup().screen->vsList(), int(state.range(0)));
    ARQV2XDPP21B list;
    list.report().show();
    gv::report::ReportPreview* preview = list.report().preview();
    QImage page(1600, 1131, QImage::Format_RGB32);
    auto paintShown = [&] {
        QPainter painter(&page);
        // A3 landscape is 420 mm wide, which is 23811 units of 1/1440 inch; the scale fits that
        // width to the image's 1600 pixels.
        painter.scale(1600.0 / 23811, 1600.0 / 23811);
        // The preview counts pages from 1 and the vector from 0, so page 1 is element 0.
        gv::report::paint(list.report().document().pages.at(std::size_t(preview->currentPage() - 1)),
                          list.report().document().setup, painter);
    };
    // One page is painted before the first reading, so that one-time costs such as loading fonts
    // are not taken for growth from paging.
    paintShown();
    const long before = residentKiB();
    for (auto _ : state) {
        // Every page shown once, as a person paging through the whole list.
        for (int p = 1; p <= preview->pageCount(); ++p) {
            preview->setCurrentPage(p);
        }
        preview->setCurrentPage(preview->pageCount() / 2);
        paintShown();
    }
    state.counters["pages"] = double(preview->pageCount());
    // Growth since the first reading, in KiB. Comparing the runs for 100 and 10000 records shows
    // whether it follows the page count.
    state.counters["paging_KiB"] = double(residentKiB() - before);
    // The grid is shared through setup(), so the full list is put back for whatever benchmark runs
    // next.
    fillList(*setup().screen->vsList(), kRecords);
}

BENCHMARK(BM_ListToDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPage)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the QApplication is constructed, so the variable has to
    // be set before that; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The pair is given by name, so the strings must match the registered functions; renaming a
    // benchmark means changing them here too.
    return gv::bench::runWithRatios(
        argc, argv, 3, {{"BM_ListToPdf", "BM_BarePdfWriter", "10,000 records of 21B as a PDF", 1.5}});
}
