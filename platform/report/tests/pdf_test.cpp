#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <unistd.h>

#include "platform/report/paint.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/values/vb_error.h"
#include "report_fixture.h"

namespace gv::report {
namespace {

using namespace testing;

std::unique_ptr<Report> sampleList(int rows) {
    auto report = std::make_unique<Report>(test::listDesign());
    auto feeder = std::make_shared<test::Feeder>(*report, std::vector<std::pair<QString, QVariant>>{});
    for (int i = 1; i <= rows; ++i) {
        feeder->rows.emplace_back(QStringLiteral("山田太郎%1").arg(i), i * 1000);
    }
    Control& period =
        report->section(QStringLiteral("PageHeader")).add(Kind::TextBox, QStringLiteral("FPeriod"));
    period.Left = 1100;
    period.Top = 480;
    period.Width = 6000;
    period.Height = 240;
    period.Text = QStringLiteral("令和8年02月04日　～　令和8年02月06日");
    Control& price = report->section(QStringLiteral("PageHeader")).add(Kind::Label, QStringLiteral("LPrice"));
    price.Left = 8000;
    price.Top = 480;
    price.Width = 1500;
    price.Height = 240;
    price.Caption = QStringLiteral("\\1,234");
    report->on(Rev::ReportEnd, [feeder](ReportEvent&) {});
    report->run();
    return report;
}

// The PDF of a run is the document's pages on A3 landscape, in the embedded Noto font, its texts
// readable and each where the document put it.
TEST(Pdf, HoldsThePagesTextsAndPositionsOfTheDocument) {
    QTemporaryDir dir;
    const auto report = sampleList(27);
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    writePdf(report->document(), path);

    const std::optional<PdfInfo> info = pdfInfo(path);
    ASSERT_TRUE(info.has_value()) << "pdfinfo could not read " << path.toStdString();
    EXPECT_EQ(info->pages, 3);
    EXPECT_NEAR(info->widthPt, 1191, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);

    const QString fonts = pdfFonts(path);
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSansMonoCJK"))) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n')) {
        if (line.contains(QStringLiteral("Noto"))) {
            // name type encoding emb sub uni object ID: "yes" under emb.
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
        }
    }

    // The layout's spacing between words is the viewer's guess: compared without blanks.
    auto unspaced = [](QString t) {
        return t.remove(
            QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    };
    const QString text = unspaced(pdfText(path));
    for (const char* expected :
         {"山田太郎1", "山田太郎27", "令和8年02月04日　～　令和8年02月06日", "27,000", "¥1,234"}) {
        EXPECT_TRUE(text.contains(unspaced(QString::fromUtf8(expected)))) << expected;
    }

    const std::vector<PdfWord> words = pdfWords(path);
    int checked = 0;
    for (const Page& page : report->document().pages) {
        for (const PageItem& item : page.items) {
            const auto* t = std::get_if<TextItem>(&item);
            if (t == nullptr || (t->name != u"FName" && t->name != u"FAmount")) {
                continue;
            }
            auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.page == page.number && w.text == t->text;
            });
            ASSERT_NE(word, words.end()) << t->text.toStdString();
            // The viewer's box of a word runs from the font's ascent to its descent, which reach
            // past the em box the layout set the text in: its middle is compared.
            const QRectF box = pointsOf(t->rect, 1);
            EXPECT_GE(word->box.left(), box.left()) << t->text.toStdString();
            EXPECT_LE(word->box.right(), box.right()) << t->text.toStdString();
            EXPECT_TRUE(box.contains(word->box.center())) << t->text.toStdString() << " at " << word->box.y();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 54);
    savePageImages(path, QStringLiteral("sample-list"));
}

// A text longer than its box is wrapped by character and cut at the box's edges: no ink lands
// outside it.
TEST(Pdf, TextStaysInsideItsBox) {
    Page page;
    const QRectF box(2000, 2000, 1000, 480);
    page.items.push_back(
        TextItem{QStringLiteral("Detail"), QStringLiteral("FLong"), box,
                 QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"), Font{}});
    PageSetup setup;
    setup.paperWidth = 11906;
    setup.paperHeight = 16838;
    QImage image(QSize(int(11906 / 14.4), int(16838 / 14.4)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(1 / 14.4, 1 / 14.4);
        paint(page, setup, painter);
    }
    const QRect inside =
        QRectF(box.x() / 14.4, box.y() / 14.4, box.width() / 14.4, box.height() / 14.4).toAlignedRect();
    int inkInside = 0;
    int inkOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) {
                (inside.adjusted(-1, -1, 1, 1).contains(x, y) ? inkInside : inkOutside)++;
            }
        }
    }
    EXPECT_GT(inkInside, 50);
    EXPECT_EQ(inkOutside, 0);
}

// Pages painted in turn by one painter look as each painted alone: the widths measured for one
// page serve the next, and each page sets its own fonts and pens.
TEST(Pdf, PagesPaintedInTurnLookAsEachPaintedAlone) {
    PageSetup setup;
    setup.paperWidth = 11906;
    setup.paperHeight = 16838;
    const Font title{.size = 18, .bold = true};
    const Font small{.size = 8};
    auto text = [](double top, const char* shown, const Font& font, Alignment alignment) {
        return TextItem{QStringLiteral("Detail"),
                        QStringLiteral("F"),
                        QRectF(2000, top, 4000, 480),
                        QString::fromUtf8(shown),
                        font,
                        alignment,
                        LineStyle::Dotted,
                        LineStyle::None};
    };
    Page first;
    first.items = {
        text(1500, "車検案内一覧表", title, Alignment::Centre),
        text(2500, "山田自動車 ﾔﾏﾀﾞｼﾞﾄﾞｳｼｬ", Font{}, Alignment::Left),
        LineItem{QStringLiteral("Detail"), QStringLiteral("Ln"), {1500, 3200}, {9000, 3200}, 3, false},
        text(3500, "24,600", small, Alignment::Right)};
    Page second;
    second.number = 2;
    second.items = {
        text(1500, "ﾔﾏﾀﾞｼﾞﾄﾞｳｼｬ 品川500あ1234", small, Alignment::Right),
        LineItem{QStringLiteral("Detail"), QStringLiteral("Ln"), {1500, 2200}, {9000, 2200}, 1, true},
        text(2500, "車検案内一覧表 車検案内一覧表 車検案内一覧表", title, Alignment::Left),
        text(3500, "\\1,234", Font{}, Alignment::Centre)};
    const QSize size(int(11906 / 14.4), int(16838 / 14.4));
    auto alone = [&](const Page& page) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1 / 14.4, 1 / 14.4);
        paint(page, setup, painter);
        painter.end();
        return image;
    };
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.scale(1 / 14.4, 1 / 14.4);
    PagePainter pages(painter);
    pages.paint(first, setup);
    const QImage firstInTurn = sheet.copy();
    painter.fillRect(QRectF(0, 0, setup.paperWidth, setup.paperHeight), Qt::white);
    pages.paint(second, setup);
    const QImage secondInTurn = sheet.copy();
    painter.end();
    EXPECT_TRUE(firstInTurn == alone(first));
    EXPECT_TRUE(secondInTurn == alone(second));
    EXPECT_FALSE(secondInTurn == alone(first));
}

// The places the file's cross-reference table gives its objects, by object number.
std::map<int, qsizetype> crossReference(const QByteArray& pdf) {
    std::map<int, qsizetype> offsets;
    const qsizetype start = pdf.lastIndexOf("startxref");
    const qsizetype table = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).toLongLong();
    const QList<QByteArray> lines = pdf.mid(table).split('\n');
    const QList<QByteArray> subsection = lines.value(1).trimmed().split(' ');
    const int first = subsection.value(0).toInt();
    const int count = subsection.value(1).toInt();
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = lines.value(2 + i);
        if (entry.size() >= 18 && entry[17] == 'n') {
            offsets[first + i] = entry.left(10).toLongLong();
        }
    }
    return offsets;
}

// Kanji the embedded font draws with the glyphs of Kangxi radicals, in the regular and the bold
// font, over two pages: the file's text maps are rewritten to name them, and every object the
// rewrite moved is still found where the cross-reference table says, so a reader takes the
// file without a complaint.
TEST(Pdf, RewrittenTextMapsLeaveEveryObjectWhereTheCrossReferenceSaysIt) {
    QTemporaryDir dir;
    Document document;
    document.setup.paperWidth = 11906;
    document.setup.paperHeight = 16838;
    for (int number = 1; number <= 2; ++number) {
        Page page;
        page.number = number;
        Font bold;
        bold.bold = true;
        page.items.push_back(TextItem{QStringLiteral("Detail"), QStringLiteral("FPlain"),
                                      QRectF(1440, 1440, 9000, 300),
                                      QStringLiteral("山田自動車用品　日月火水木金土　～"), Font{}});
        page.items.push_back(TextItem{QStringLiteral("Detail"), QStringLiteral("FBold"),
                                      QRectF(1440, 2000, 9000, 300),
                                      QStringLiteral("見積書　車両本体価格　手続代行費用"), bold});
        document.pages.push_back(page);
    }
    const QString path = dir.filePath(QStringLiteral("maps.pdf"));
    writePdf(document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const std::map<int, qsizetype> offsets = crossReference(pdf);
    ASSERT_GT(offsets.size(), 5u);
    for (const auto& [object, offset] : offsets) {
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj"))
            << object << " at " << offset;
    }
    const std::optional<PdfInfo> info = pdfInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 2);
    const QString text = pdfText(path);
    for (const char* expected : {"山田自動車用品", "日月火水木金土", "見積書", "手続代行費用"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    }
}

// A reader that still reads a damaged file but complains about it on its error output fails
// the test that asked: a file is checked whole, not only for the text a test looks for.
TEST(PdfProbe, AReadersComplaintAboutTheFileFailsTheTest) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("damaged.pdf"));
    Document document;
    document.setup.paperWidth = 11906;
    document.setup.paperHeight = 16838;
    Page page;
    page.number = 1;
    page.items.push_back(TextItem{QStringLiteral("Detail"), QStringLiteral("FText"),
                                  QRectF(1440, 1440, 4000, 300), QStringLiteral("ABC"), Font{}});
    document.pages.push_back(page);
    writePdf(document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray pdf = file.readAll();
    const std::map<int, qsizetype> offsets = crossReference(pdf);
    ASSERT_TRUE(offsets.count(2));
    // Object 2's entry points a few bytes past it, as a rewrite that forgot to move it would.
    const qsizetype entry =
        pdf.indexOf(QByteArray::number(offsets.at(2)).rightJustified(10, '0') + " 00000 n");
    ASSERT_GT(entry, pdf.lastIndexOf("\nxref"));
    pdf.replace(entry, 10, QByteArray::number(offsets.at(2) + 7).rightJustified(10, '0'));
    file.seek(0);
    file.write(pdf);
    file.close();
    EXPECT_NONFATAL_FAILURE(pdfInfo(path), "pdfinfo");
    EXPECT_NONFATAL_FAILURE(pdfText(path), "pdftotext");
}

Document oneTextPage() {
    Document document;
    document.setup.paperWidth = 11906;
    document.setup.paperHeight = 16838;
    Page page;
    page.number = 1;
    page.items.push_back(TextItem{QStringLiteral("Detail"), QStringLiteral("FText"),
                                  QRectF(1440, 1440, 4000, 300), QStringLiteral("見積書"), Font{}});
    document.pages.push_back(page);
    return document;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A link at a PDF's name (a symbolic one, or a second hard link to another file) would lead the
// print into that file: the write is refused. A PDF made for "PDFファイル" is written through the
// descriptor that made it, so a link put at its name after it was made leads nowhere either.
TEST(PdfFile, APdfIsWrittenThroughNoLinkAtItsName) {
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.pdf"));
    ASSERT_TRUE(QFile::link(victim, symbolic));
    EXPECT_THROW(writePdf(oneTextPage(), symbolic), VbError);
    const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(hard).constData()), 0);
    EXPECT_THROW(writePdf(oneTextPage(), hard), VbError);
    EXPECT_EQ(bytesOf(victim), "kept");

    ASSERT_TRUE(InstallRoot::ensureCreated());
    QFile made;
    const QString reserved = PrintSystem::outputPathFor(QStringLiteral("見積書"), made);
    ASSERT_FALSE(reserved.isEmpty());
    const QString moved = dir.filePath(QStringLiteral("moved.pdf"));
    ASSERT_TRUE(QFile::rename(reserved, moved));
    ASSERT_TRUE(QFile::link(victim, reserved));
    writePdf(oneTextPage(), made);
    made.close();
    EXPECT_EQ(bytesOf(victim), "kept");
    EXPECT_TRUE(bytesOf(moved).startsWith("%PDF"));
    EXPECT_TRUE(pdfText(moved).contains(QStringLiteral("見積書")));
}

}  // namespace
}  // namespace gv::report
