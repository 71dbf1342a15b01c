/*
 * Reads finished PDF files back through command-line tools and compares what they contain with the
 * report document they were made from. Each probe starts its tool through run, which records a
 * test failure and answers empty bytes when the tool fails, so the parsers then see no output and
 * give empty results. Places are compared in points from the page's top-left corner: pointsOf
 * converts the document's twips, and pdfWords supplies the word boxes that the layout checks build
 * on.
 */
#include "platform/report/testing/pdf_probe.h"

#include "platform/report/paint.h"
#include "platform/report/testing/fake_print_system.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace gv::report::testing {

namespace {

// What the reader answers on its standard output. A reader that fails, or complains on its error
// output about a file it still reads (a damaged cross-reference table, a broken stream), fails
// the test that asked with the complaint and answers nothing: a file is checked whole.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started, so a missing tool fails the test here
    // instead of passing as an empty answer.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish on " << arguments.join(u' ').toStdString();
        return {};
    }
    const QByteArray complaint = process.readAllStandardError().trimmed();
    if (process.exitCode() != 0 || !complaint.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " answered "
                      << process.exitCode() << ": " << complaint.toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

}  // namespace

// A point is 20 twips, and the slack widens the box on all four sides. A box at (1440, 720) of
// 2880 by 240 twips with slack 1 becomes (71, 35) of 146 by 14 points.
QRectF pointsOf(const QRectF& twips, double slack) {
    return QRectF(twips.left() / 20 - slack, twips.top() / 20 - slack, twips.width() / 20 + 2 * slack,
                  twips.height() / 20 + 2 * slack);
}

std::optional<PdfInfo> pdfInfo(const QString& path) {
    const QString out = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    // Empty output from a failed run ends here too; the failure is already recorded by then, and
    // the caller must still test for nullopt before using the sizes.
    if (!pages.hasMatch() || !size.hasMatch()) {
        return std::nullopt;
    }
    return PdfInfo{pages.captured(1).toInt(), size.captured(1).toDouble(), size.captured(2).toDouble()};
}

std::vector<PdfImage> pdfImages(const QString& path) {
    std::vector<PdfImage> images;
    const QString out = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}));
    // Two heading lines, then: page num type width height ...; soft masks are no images of their own.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 5 || columns[2] != u"image") {
            continue;
        }
        images.push_back({columns[0].toInt(), columns[3].toInt(), columns[4].toInt()});
    }
    return images;
}

QString pdfFonts(const QString& path) {
    return QString::fromUtf8(run(QStringLiteral("pdffonts"), {path}));
}

// The last argument "-" sends the text to standard output, where run collects it, instead of to a
// file beside the PDF.
QString pdfText(const QString& path) {
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

std::vector<PdfWord> pdfWords(const QString& path) {
    std::vector<PdfWord> words;
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"page") {
            // Words carry no page number of their own; they are nested in their page's element, so
            // counting the page starts gives it, from 1.
            ++page;
        } else if (xml.name() == u"word") {
            // The attributes must be taken before readElementText, which moves the reader on to
            // the word's end tag.
            const auto a = xml.attributes();
            const QRectF box(QPointF(a.value(QStringLiteral("xMin")).toDouble(),
                                     a.value(QStringLiteral("yMin")).toDouble()),
                             QPointF(a.value(QStringLiteral("xMax")).toDouble(),
                                     a.value(QStringLiteral("yMax")).toDouble()));
            words.push_back({page, xml.readElementText(), box});
        }
    }
    return words;
}

// Takes 15 % of the height off the top and the bottom and leaves the width: a box 10 points high
// keeps its middle 7. Close lines whose word boxes overlap only in these margins therefore do not
// count as touching.
QRectF inkOf(const QRectF& wordBox) {
    const double reach = 0.15 * wordBox.height();
    return wordBox.adjusted(0, reach, 0, -reach);
}

// Looks at page 1 only and goes by a word's centre, so a word that sticks out of the box still
// belongs to it. Each call reads the whole file again.
QStringList pdfWordsIn(const QString& path, const QRectF& twips) {
    const QRectF box = pointsOf(twips, 1);
    QStringList words;
    for (const PdfWord& word : pdfWords(path)) {
        if (word.page == 1 && box.contains(word.box.center())) {
            words.append(word.text);
        }
    }
    return words;
}

// The file is written first because the words are read back from it, at the places the first
// page's items have in the document. An item absent from that page gives the "<missing …>" text,
// while an item whose box holds no word gives an empty one.
QStringList firstWordsOfItems(const Document& document, const QString& path, const QStringList& names) {
    writePdf(document, path);
    QStringList words;
    for (const QString& name : names) {
        const TextItem* item = document.pages.empty() ? nullptr : textItem(document.pages[0], name);
        words << (item == nullptr ? QStringLiteral("<missing %1>").arg(name)
                                  : pdfWordsIn(path, item->rect).value(0));
    }
    return words;
}

// Compatibility normalisation makes full-width and half-width forms equal, for example "Ａ" and
// "A". Dropping white space lets words joined without blanks match the original text.
QString searchFolded(const QString& text) {
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

// Works page by page: collects the boxes of the printed texts, assigns every word to a box, then
// compares each item's joined words with its text. The result is keyed by page and control name,
// so of several records on one page the last one's text is returned, though each of them is
// checked.
std::map<std::pair<int, QString>, QString> expectItemsReadWholeAndApart(const Document& document,
                                                                        const QString& path, Apart apart) {
    std::map<std::pair<int, QString>, QString> read;
    const std::vector<PdfWord> words = pdfWords(path);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const Page& page = document.pages[p];
        const int number = int(p) + 1;
        std::vector<std::pair<QRectF, const TextItem*>> boxes;  // in points, as the words
        for (const auto& item : page.items) {
            const auto* t = std::get_if<TextItem>(&item);
            // A blank text leaves no word to find, so it takes part in neither the overlap nor the
            // text check.
            if (t == nullptr || t->text.trimmed().isEmpty()) {
                continue;
            }
            const QRectF box = pointsOf(t->rect);
            for (const auto& [other, itsItem] : boxes) {
                // The new box is shrunk by 0.05 points on each side, so neighbours that merely
                // share an edge pass.
                EXPECT_FALSE(apart == Apart::Boxes &&
                             box.adjusted(0.05, 0.05, -0.05, -0.05).intersects(other))
                    << "page " << number << ": " << t->name.toStdString() << " over "
                    << itsItem->name.toStdString();
            }
            boxes.emplace_back(box, t);
        }
        // Keyed by the item and not by its name, which keeps the words of repeated detail controls
        // apart.
        std::map<const TextItem*, std::vector<PdfWord>> inBox;
        for (const PdfWord& w : words) {
            if (w.page != number) {
                continue;
            }
            // The first box holding the word's centre gets it, so where boxes overlap the item
            // earlier on the page wins.
            const auto in = std::find_if(boxes.begin(), boxes.end(),
                                         [&w](const auto& b) { return b.first.contains(w.box.center()); });
            if (in == boxes.end()) {
                ADD_FAILURE() << "page " << number << ": a word outside every box: " << w.text.toStdString();
                continue;
            }
            // Upwards and downwards a word may leave its box by 0.3 of its own height, 3 points
            // for a word 10 high, but sideways by only half a point.
            const double reach = 0.3 * w.box.height();
            EXPECT_TRUE(in->first.adjusted(-0.5, -reach, 0.5, reach).contains(w.box))
                << "page " << number << ": " << w.text.toStdString() << " across the edge of "
                << in->second->name.toStdString();
            inBox[in->second].push_back(w);
        }
        if (apart == Apart::Drawn) {
            for (auto one = inBox.begin(); one != inBox.end(); ++one) {
                // Starting after the current item compares each pair once and never an item with
                // itself, so words of one text may touch.
                for (auto other = std::next(one); other != inBox.end(); ++other) {
                    for (const PdfWord& a : one->second) {
                        for (const PdfWord& b : other->second) {
                            EXPECT_FALSE(inkOf(a.box).intersects(inkOf(b.box)))
                                << "page " << number << ": " << one->first->name.toStdString() << " over "
                                << other->first->name.toStdString();
                        }
                    }
                }
            }
        }
        // Goes through the boxes and not the collected words, so an item that left no word in the
        // file is compared as empty text and fails.
        for (const auto& [box, item] : boxes) {
            auto its = inBox[item];
            // Restores reading order: words whose tops differ by at most 1 point are on one line
            // and go left to right. Tops of 100.0 and 100.6 share a line, while 112 comes after
            // both.
            std::sort(its.begin(), its.end(), [](const PdfWord& x, const PdfWord& y) {
                return std::abs(x.box.top() - y.box.top()) > 1 ? x.box.top() < y.box.top()
                                                               : x.box.left() < y.box.left();
            });
            QString joined;
            for (const PdfWord& w : its) {
                joined += w.text;
            }
            EXPECT_EQ(searchFolded(joined), searchFolded(item->text))
                << "page " << number << ": " << item->name.toStdString();
            read[{number, item->name}] = joined;
        }
    }
    return read;
}

// The name is only a prefix: pdftoppm adds the page number and ".png" for each page. The folder is
// made first because the tool does not create it.
void savePageImages(const QString& path, const QString& name) {
    const QString dir = QStringLiteral(GARAVIO_TEST_ARTIFACTS) + QStringLiteral("/report");
    QDir().mkpath(dir);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                     path, dir + QLatin1Char('/') + name});
}

}  // namespace gv::report::testing
