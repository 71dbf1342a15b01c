// The sheets of the mail outputs: where each text stands on a postcard, a label and an
// envelope, and the report that prints one addressee (or one sheet of labels) per page.
#include <QHash>

#include <algorithm>

#include "platform/report/paper.h"
#include "platform/report/report.h"
#include "prints/mail/mail_sheet.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {

namespace {

using gv::report::Alignment;
using gv::report::Design;
using gv::report::Kind;

// Postcards and envelopes stand upright; their papers by the printers' codes.
constexpr int kPostcardPaper = 43;  // 100 × 148 mm
constexpr int kChou3Paper = 73;     // 長形3号, 120 × 235 mm
constexpr int kA4Paper = 9;

double tw(double mm) {
    return mm * kMmToTwips;
}

// The controls of the one page band, placed in millimetres from the sheet's corner.
class SheetWriter {
  public:
    explicit SheetWriter(Design& design) : d_(design) {}

    // A line of text; a text wider than its box is set smaller until it fits.
    void text(const QString& name, double left, double top, double width, double size,
              Alignment align = Alignment::Left, bool bold = false) {
        block(name, left, top, width, (size + 1) * 20 / kMmToTwips, size, align, bold);
    }
    // A text in a box that many millimetres high: a text too long for one line of its size is
    // set smaller, on as many lines as the box holds, until it fits whole.
    void block(const QString& name, double left, double top, double width, double height, double size,
               Alignment align = Alignment::Left, bool bold = false) {
        Design::Item item;
        item.section = QStringLiteral("Detail");
        item.kind = Kind::Label;
        item.name = name;
        item.left = tw(left);
        item.top = tw(top);
        item.width = tw(width);
        item.height = tw(height);
        item.size = size;
        item.bold = bold;
        item.alignment = align;
        item.shrinkToFit = true;
        d_.items.push_back(item);
    }
    void rule(const QString& name, double left, double top, double width, bool dotted = false) {
        Design::Item item;
        item.section = QStringLiteral("Detail");
        item.kind = Kind::Line;
        item.name = name;
        item.left = tw(left);
        item.top = tw(top);
        item.width = tw(width);
        item.dotted = dotted;
        d_.items.push_back(item);
    }
    // The postal code's digits, one in each box.
    void postalCode(double sheetWidth, double size, const QString& suffix = {}) {
        const std::vector<DigitBox> boxes = postalCodeBoxes(sheetWidth);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Design::Item item;
            item.section = QStringLiteral("Detail");
            item.kind = Kind::Label;
            item.name = QStringLiteral("FPost%1%2").arg(i + 1).arg(suffix);
            item.left = boxes[i].left;
            // The digit sits in the middle of its box.
            item.top = boxes[i].top + (boxes[i].height - (size + 1) * 20) / 2;
            item.width = boxes[i].width;
            item.height = (size + 1) * 20;
            item.size = size;
            item.alignment = Alignment::Centre;
            d_.items.push_back(item);
        }
    }

  private:
    Design& d_;
};

// The name's lines with the honorific after the last.
QStringList nameLines(const MailAddressee& a) {
    QStringList lines = a.name;
    if (lines.isEmpty()) {
        lines << QString();
    }
    lines.last() += QStringLiteral("　") + a.honorific;
    return lines;
}

QString digitsOf(const QString& postCode) {
    QString digits;
    for (QChar c : postCode) {
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
        }
    }
    return digits;
}

// "6" → "６ヶ月点検"; a check without an interval is a periodic check.
QString checkName(const QString& interval) {
    bool ok = false;
    const int months = interval.toInt(&ok);
    if (!ok || months <= 0) {
        return QStringLiteral("定期点検");
    }
    return QStringLiteral("%1ヶ月点検").arg(months);
}

// The texts a postcard's or envelope's page prints for an addressee, by control name.
using Texts = QHash<QString, QString>;

void addressTexts(const MailAddressee& a, Texts& t, const QString& suffix = {}) {
    const QString digits = digitsOf(a.postCode);
    for (int i = 0; i < 7; ++i) {
        t[QStringLiteral("FPost%1%2").arg(i + 1).arg(suffix)] =
            i < digits.size() ? QString(digits[i]) : QString();
    }
    for (int i = 0; i < 2; ++i) {
        t[QStringLiteral("FAddress%1%2").arg(i + 1).arg(suffix)] = a.address.value(i);
    }
    // A third address line joins the second.
    if (a.address.size() > 2) {
        t[QStringLiteral("FAddress2%1").arg(suffix)] = a.address.mid(1).join(QStringLiteral("　"));
    }
    const QStringList name = nameLines(a);
    for (int i = 0; i < 2; ++i) {
        t[QStringLiteral("FName%1%2").arg(i + 1).arg(suffix)] = name.value(i);
    }
    if (name.size() > 2) {
        t[QStringLiteral("FName2%1").arg(suffix)] = name.mid(1).join(QStringLiteral("　"));
    }
}

void senderTexts(const MailSender& s, Texts& t) {
    t[QStringLiteral("FSenderName")] = s.name;
    t[QStringLiteral("FSenderAddress")] = s.address.join(QStringLiteral("　"));
    t[QStringLiteral("FSenderTel")] =
        s.telephone.isEmpty() ? QString() : QStringLiteral("TEL ") + s.telephone;
}

// --- the postcard: address above, the reminder below the fold line -----------------------------

void postcardDesign(const MailRun& run, SheetWriter& w) {
    // Each address and name line has the room to the next: an address or a name of its column's
    // full sixty characters prints whole on two or three lines of a smaller type.
    w.postalCode(100, 16);
    w.block(u"FAddress1"_qs, 10, 26, 80, 6.5, 12);
    w.block(u"FAddress2"_qs, 14, 32.5, 76, 10, 12);
    w.block(u"FName1"_qs, 14, 43, 76, 8.5, 16);
    w.block(u"FName2"_qs, 14, 51.5, 76, 8.5, 16);
    // The lower half of the address side carries the message.
    w.rule(u"LnFold"_qs, 6, 74, 88);
    w.text(u"LTitle"_qs, 6, 77, 88, 14, Alignment::Centre, true);
    w.text(u"FDue"_qs, 10, 86, 80, 11);
    w.text(u"FPlate"_qs, 10, 92, 80, 10);
    w.text(u"FCar"_qs, 10, 97.5, 80, 10);
    for (int i = 0; i < run.invitation.size() && i < 4; ++i) {
        w.text(u"LInvitation%1"_qs.arg(i + 1), 8, 104 + i * 4.6, 84, 9);
    }
    w.rule(u"LnSender"_qs, 6, 123.5, 88, true);
    w.text(u"FSenderName"_qs, 8, 125.5, 84, 10, Alignment::Left, true);
    w.text(u"FSenderAddress"_qs, 8, 131, 84, 8);
    w.text(u"FSenderTel"_qs, 8, 135.5, 84, 8);
}

Texts postcardTexts(const MailRun& run, const MailAddressee& a) {
    Texts t;
    addressTexts(a, t);
    const bool check = run.kind == MailKind::CheckPostcard;
    t[QStringLiteral("LTitle")] = check ? QStringLiteral("定期点検のご案内") : QStringLiteral("車検のご案内");
    if (check) {
        t[QStringLiteral("FDue")] = QStringLiteral("点検時期　%1（%2）").arg(a.due, checkName(a.interval));
    } else {
        t[QStringLiteral("FDue")] = QStringLiteral("車検満了日　%1").arg(a.due);
    }
    t[QStringLiteral("FPlate")] = a.plate.isEmpty() ? QString() : QStringLiteral("登録番号　") + a.plate;
    t[QStringLiteral("FCar")] = a.car.isEmpty() ? QString() : QStringLiteral("車名　　　") + a.car;
    for (int i = 0; i < run.invitation.size() && i < 4; ++i) {
        t[QStringLiteral("LInvitation%1").arg(i + 1)] = run.invitation[i];
    }
    senderTexts(run.sender, t);
    return t;
}

// --- the envelope: the address from the boxes down, the sender at the foot ---------------------

void envelopeDesign(SheetWriter& w) {
    w.postalCode(120, 16);
    w.block(u"FAddress1"_qs, 16, 40, 92, 8, 14);
    w.block(u"FAddress2"_qs, 22, 48, 86, 16, 14);
    w.block(u"FName1"_qs, 22, 66, 86, 11, 20);
    w.block(u"FName2"_qs, 22, 77, 86, 11, 20);
    w.rule(u"LnSender"_qs, 14, 203, 92, true);
    w.text(u"FSenderName"_qs, 16, 206, 88, 11, Alignment::Left, true);
    w.text(u"FSenderAddress"_qs, 16, 212.5, 88, 9);
    w.text(u"FSenderTel"_qs, 16, 217.5, 88, 9);
}

// --- the labels: a sheet of them per page ----------------------------------------------------

// A4 in millimetres, as the label sheets are cut.
constexpr double kA4Width = 210;
constexpr double kA4Height = 297;

void labelDesign(const LabelSheet& sheet, SheetWriter& w) {
    // The lines of a label stand 4 mm in from its sides and up to 3 mm below its top, each in a
    // box reaching to the next: on the smallest label (70 × 33.9 mm) an address line or a name
    // line of its column's full sixty characters, the honorific after it, takes three lines of
    // 6 points, a millimetre below the label's top; a taller label gives every box the same
    // share of its room more, up to half as much again.
    constexpr double kInset = 4;
    constexpr double kBelowLines = 0.3;
    constexpr double kPost = 3.6, kAddress = 7.25, kName = 7.25, kNameSecond = 7.25;
    constexpr double kLinesHeight = kPost + 2 * kAddress + kName + kNameSecond;
    const double kBelowTop = std::clamp(sheet.height - kBelowLines - kLinesHeight, 1.0, 3.0);
    const double margin = kPrintableMarginMm;
    // A sheet whose labels reach the paper's edge would put the outer labels' lines where
    // printers do not reach: they move inwards to the margin, inside their label. A line's glyphs
    // rise a little above its box: the first line keeps a millimetre more.
    const auto firstTop = [&](int i) {
        const double labelTop = sheet.top + (i / sheet.columns) * sheet.height;
        return std::max(labelTop + kBelowTop, margin + 1);
    };
    const auto lastBottom = [&](int i) {
        const double labelTop = sheet.top + (i / sheet.columns) * sheet.height;
        return std::min(labelTop + sheet.height, kA4Height - margin) - kBelowLines;
    };
    // Every label's lines alike: the room of the tightest label decides.
    double scale = 1.5;
    for (int i = 0; i < sheet.perSheet; ++i) {
        scale = std::min(scale, (lastBottom(i) - firstTop(i)) / kLinesHeight);
    }
    scale = std::max(scale, 0.0);
    for (int i = 0; i < sheet.perSheet; ++i) {
        const double labelLeft = sheet.left + (i % sheet.columns) * sheet.width;
        const double left = std::max(labelLeft + kInset, margin);
        const double right = std::min(labelLeft + sheet.width - kInset, kA4Width - margin);
        const double top = firstTop(i);
        const double width = right - left;
        const QString n = QStringLiteral("_%1").arg(i + 1);
        double y = top;
        const auto next = [&](const QString& name, double indent, double height, double size) {
            w.block(name + n, left + indent, y, width - indent, height * scale, size);
            y += height * scale;
        };
        next(u"FPost"_qs, 0, kPost, 9);
        next(u"FAddress1"_qs, 0, kAddress, 9);
        next(u"FAddress2"_qs, 2, kAddress, 9);
        next(u"FName1"_qs, 2, kName, 11);
        next(u"FName2"_qs, 2, kNameSecond, 11);
    }
}

Texts labelTexts(const std::vector<MailAddressee>& addressees, std::size_t first, const LabelSheet& sheet) {
    Texts t;
    for (int i = 0; i < sheet.perSheet; ++i) {
        const QString n = QStringLiteral("_%1").arg(i + 1);
        const std::size_t index = first + std::size_t(i);
        if (index >= addressees.size()) {
            for (const char* field : {"FPost", "FAddress1", "FAddress2", "FName1", "FName2"}) {
                t[QString::fromLatin1(field) + n] = QString();
            }
            continue;
        }
        const MailAddressee& a = addressees[index];
        t[u"FPost"_qs + n] = a.postCode.isEmpty() ? QString() : QStringLiteral("〒") + a.postCode;
        t[u"FAddress1"_qs + n] = a.address.value(0);
        t[u"FAddress2"_qs + n] = a.address.mid(1).join(QStringLiteral("　"));
        const QStringList name = nameLines(a);
        t[u"FName1"_qs + n] = name.value(0);
        t[u"FName2"_qs + n] = name.mid(1).join(QStringLiteral("　"));
    }
    return t;
}

}  // namespace

std::vector<DigitBox> postalCodeBoxes(double sheetWidthMm) {
    // The boxes are 5.7 × 8 mm, 12 mm below the top edge, the last 8 mm from the right edge;
    // the three digits of the region 1.3 mm apart, 1.9 mm before the four, those 1.1 mm apart.
    constexpr double kWidth = 5.7;
    constexpr double kRowWidth = 47.7;
    const double gaps[] = {0, 1.3, 1.3, 1.9, 1.1, 1.1, 1.1};
    std::vector<DigitBox> boxes;
    double left = sheetWidthMm - 8 - kRowWidth;
    for (double gap : gaps) {
        left += gap;
        boxes.push_back({tw(left), tw(12), tw(kWidth), tw(8)});
        left += kWidth;
    }
    return boxes;
}

std::unique_ptr<gv::report::Report> makeMailReport(const MailRun& run, const QString& device) {
    Design d;
    d.name = QStringLiteral("ARQV2XDPH51");
    d.caption = mailKindName(run.kind);
    d.orientation = 1;
    // The layout places every text from the sheet's corner: no margins.
    d.topMargin = d.bottomMargin = d.leftMargin = d.rightMargin = 0;
    SheetWriter w(d);
    double width = 0;
    if (isPostcard(run.kind)) {
        d.paperSize = kPostcardPaper;
        width = 100;
        postcardDesign(run, w);
    } else if (run.kind == MailKind::Envelopes) {
        d.paperSize = kChou3Paper;
        width = 120;
        envelopeDesign(w);
    } else {
        d.paperSize = kA4Paper;
        width = 210;
        labelDesign(run.labels, w);
    }
    d.printWidth = tw(width);
    // A page is one band: one postcard, one envelope, one sheet of labels.
    d.sections = {{u"Detail"_qs, gv::report::paperTwips(d.paperSize, d.orientation).height()}};

    auto report = std::make_unique<gv::report::Report>(d);
    gv::report::Report* r = report.get();
    r->Caption = d.caption;
    r->printer().DeviceName = device;
    auto next = std::make_shared<std::size_t>(0);
    auto texts = std::make_shared<Texts>();
    const auto shared = std::make_shared<const MailRun>(run);
    const std::size_t perPage = run.kind == MailKind::Labels ? std::size_t(run.labels.perSheet) : 1;
    r->on(gv::report::Rev::ReportStart, [next](gv::report::ReportEvent&) { *next = 0; });
    r->on(gv::report::Rev::FetchData, [next, texts, shared, perPage](gv::report::ReportEvent& e) {
        const MailRun& m = *shared;
        if (*next >= m.addressees.size()) {
            return;
        }
        if (m.kind == MailKind::Labels) {
            *texts = labelTexts(m.addressees, *next, m.labels);
        } else if (m.kind == MailKind::Envelopes) {
            texts->clear();
            addressTexts(m.addressees[*next], *texts);
            senderTexts(m.sender, *texts);
        } else {
            *texts = postcardTexts(m, m.addressees[*next]);
        }
        *next += perPage;
        e.eof = false;
    });
    r->on(gv::report::Rev::Format, [texts](gv::report::ReportEvent& e) {
        if (e.section->name() != u"Detail") {
            return;
        }
        for (auto it = texts->cbegin(); it != texts->cend(); ++it) {
            if (gv::report::Control* c = e.section->control(it.key()); c != nullptr) {
                c->Caption = it.value();
            }
        }
    });
    r->initialize();
    return report;
}

}  // namespace garavio::prints
