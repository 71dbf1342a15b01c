#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace gv {
class RowTable;
}
namespace gv::db {
class Connection;
}
namespace gv::report {
class Report;
}

// What the garage mails from a reminder list: a postcard per vehicle marked ○, a label or an
// envelope per customer with a vehicle marked ○, gathered from the list as the reminder screen
// shows it and laid out on the sheet of the kind.
namespace garavio::prints {

// The output kinds, as the reminder screen asks for them.
enum class MailKind : std::int32_t { InspectionPostcard = 44, CheckPostcard = 45, Labels = 5, Envelopes = 6 };

// The kind a number asks for; false for a number that is none.
bool mailKindOf(std::int32_t number, MailKind& kind);
// "車検はがき", "点検はがき", "DMラベル", "封筒".
QString mailKindName(MailKind kind);
bool isPostcard(MailKind kind);

// One customer of the list, as the sheet prints them.
struct MailAddressee {
    QString postCode;     // as kept, "140-0001"
    QStringList address;  // the lines the list writes: street with 丁目 and block, building
    QStringList name;     // the name's lines (a company and its department)
    QString honorific;    // the customer's own, else 様
    QString plate;
    QString car;       // maker and model
    QString due;       // the due date in the era, "令和９年１月１５日"
    QString interval;  // the periodic check's interval in months, "6"
    friend bool operator==(const MailAddressee&, const MailAddressee&) = default;
};

// A row marked ○ that no sheet can be sent to, as the clerk is told of it: its row in the list,
// its customer's name and its plate.
struct MailOmission {
    int row = 0;
    QString name;
    QString plate;
    friend bool operator==(const MailOmission&, const MailOmission&) = default;
};

// The rows of the list marked ○, in the list's order, each with whatever its customer's name
// holds (none, blanks or line breaks alike): the rows the list holds are told by their mark, so
// the empty rows after the list and rows marked × are passed over; a list without the mark or
// name column gives none. A row without an address (neither a postal code nor an address line)
// is sent nothing and goes to `omitted` when given. A postcard reminds of one vehicle, so every
// marked row gets one; a customer is sent one label or envelope however many of their vehicles
// are marked (their first row's, the customer told by their number, or by name and address on a
// list without it). The due date is the inspection's for the inspection postcards, the check's
// for the check postcards.
std::vector<MailAddressee> markedAddressees(const gv::RowTable& list, MailKind kind,
                                            std::vector<MailOmission>* omitted = nullptr);
// What the clerk is told of the marked rows left out before anything prints: how many and
// which; empty for none.
QString omissionNotice(const std::vector<MailOmission>& omitted);

// The garage that sends: the own company of the branch.
struct MailSender {
    QString name;         // company and branch, "ガラビオ自動車株式会社　本社工場"
    QStringList address;  // its address lines
    QString telephone;
    friend bool operator==(const MailSender&, const MailSender&) = default;
};

// The label sheets the garage may use: A4, labels per sheet (10, 12, 21 or 24).
struct LabelSheet {
    int perSheet = 12;
    int columns = 2;
    int rows = 6;
    double left = 0, top = 0;  // millimetres from the sheet's corner to the first label
    double width = 0, height = 0;
};
// The sheet of that many labels; any other number gives the common 12 (2 × 6).
LabelSheet labelSheetOf(long perSheet);

// The least distance from the paper's edge at which a mail sheet prints, in millimetres: what
// common printers reach. A label whose own margin is narrower has its lines moved inwards.
inline constexpr double kPrintableMarginMm = 5;

// Everything one print needs.
struct MailRun {
    MailKind kind = MailKind::InspectionPostcard;
    std::vector<MailAddressee> addressees;
    MailSender sender;
    QStringList invitation;  // the postcards' sentence of invitation, a line each
    LabelSheet labels = labelSheetOf(12);
};

// The guide lists that hold the postcards' sentences of invitation, a line per row: the
// garage changes them there; with no live row the postcard says a sentence of its own.
inline constexpr std::int32_t kInspectionInvitationList = 1501;
inline constexpr std::int32_t kCheckInvitationList = 1502;
// The system option (category "QV2XDPH51", option 5) that names the label sheet by its labels
// per sheet.
inline const QString kMailOptionCategory = QStringLiteral("QV2XDPH51");
inline constexpr long kLabelSheetOption = 5;

// Reads the sender of the branch, the invitation of the kind and the label sheet over the
// connection.
void readMailSettings(gv::db::Connection& connection, std::int32_t branch, MailRun& run);
// The sentence a postcard says when the garage has set none.
QStringList defaultInvitation(MailKind kind);

// The report of the run: one postcard (100 × 148 mm) or one 長形3号 envelope (120 × 235 mm) per
// addressee, or A4 label sheets, as many as the addressees fill. Its printer's device is
// `device`.
std::unique_ptr<gv::report::Report> makeMailReport(const MailRun& run, const QString& device);

// Where a postal code's digits stand: the seven boxes at the standard place of a postcard or an
// envelope of that width (mm), twips from the sheet's corner.
struct DigitBox {
    double left, top, width, height;
};
std::vector<DigitBox> postalCodeBoxes(double sheetWidthMm);

}  // namespace garavio::prints
