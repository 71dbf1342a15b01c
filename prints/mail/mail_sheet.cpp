/*
 * Turns the marked rows of a reminder list into addressees and collects the other data a mail
 * print needs. markedAddressees walks the list once, filling the addressees and, when asked, the
 * omissions that omissionNotice words for the clerk. readMailSettings fills the sender, invitation
 * and label sheet of a MailRun but leaves its addressees alone. It reads run.kind to choose the
 * invitation, so the kind must be set before the call. Missing columns, records and options lead
 * to empty texts or defaults here, not to errors.
 */
#include "prints/mail/mail_sheet.h"

#include <QSet>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_option.h"
#include "platform/values/vb.h"
#include "prints/template/print_records.h"

namespace garavio::prints {

namespace {

const QString kMailed = QStringLiteral("○");

// The lines of a cell that may hold line breaks, blank lines dropped.
QStringList linesOf(const QString& text) {
    // Text of blanks and line breaks alone, ideographic blanks included, gives an empty list, so
    // callers can test isEmpty() for a cell that says nothing.
    QStringList lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    for (const QString& line : normalised.split(u'\n')) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty()) {
            lines << trimmed;
        }
    }
    return lines;
}

// A missing record, a missing column and a database NULL all read as empty text, so callers need
// no checks of their own.
QString recordText(const gv::suite::clsCCOL* record, const QString& column) {
    if (record == nullptr || !record->Exists(column)) {
        return {};
    }
    return gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString())).trimmed();
}

}  // namespace

// Leaves `kind` as it was when it returns false, so the caller must test the result before using
// it.
bool mailKindOf(std::int32_t number, MailKind& kind) {
    for (MailKind k :
         {MailKind::InspectionPostcard, MailKind::CheckPostcard, MailKind::Labels, MailKind::Envelopes}) {
        if (std::int32_t(k) == number) {
            kind = k;
            return true;
        }
    }
    return false;
}

QString mailKindName(MailKind kind) {
    switch (kind) {
        case MailKind::InspectionPostcard:
            return QStringLiteral("車検はがき");
        case MailKind::CheckPostcard:
            return QStringLiteral("点検はがき");
        case MailKind::Labels:
            return QStringLiteral("DMラベル");
        case MailKind::Envelopes:
            return QStringLiteral("封筒");
    }
    return {};
}

bool isPostcard(MailKind kind) {
    return kind == MailKind::InspectionPostcard || kind == MailKind::CheckPostcard;
}

// Postcard kinds take every marked row; the other kinds pass a per-customer filter first. Columns
// are looked up by key, and one the list lacks has index -1, which the text lambda reads as empty.
// Only the mark and name columns are required.
std::vector<MailAddressee> markedAddressees(const gv::RowTable& list, MailKind kind,
                                            std::vector<MailOmission>* omitted) {
    std::vector<MailAddressee> addressees;
    const auto col = [&list](const char* key) { return list.ColIndex(QString::fromLatin1(key)); };
    const int mark = col("TVehi-DM");
    const int name = col("UserNM");
    if (mark < 0 || name < 0) {
        return addressees;
    }
    const bool check = kind == MailKind::CheckPostcard;
    // Year, month and day in the order they are joined below.
    const int eraParts[3] = {check ? col("TM_GGEE") : col("SM_GGEE"), check ? col("TM_MM") : col("SM_MM"),
                             check ? col("TM_DD") : col("SM_DD")};
    const int dueText = check ? col("TenkenMankiBi") : col("ShakenMankiBi");
    const int customerNo = col("TUser-No");
    QSet<QString> customersSent;
    const auto text = [&list](int row, int column) {
        return column < 0 ? QString() : list.text(row, column).trimmed();
    };
    for (int row = list.FixedRows(); row < list.Rows(); ++row) {
        // The rows after the list carry no mark; a mark left on one still names nobody.
        const bool namesNobody = text(row, customerNo).isEmpty() && text(row, name).isEmpty() &&
                                 text(row, col("TVehi-PlateRikuNM")).isEmpty();
        if (list.text(row, mark).trimmed() != kMailed || namesNobody) {
            continue;
        }
        MailAddressee a;
        a.postCode = text(row, col("TUser-Post"));
        a.address = linesOf(text(row, col("UserJusho")));
        a.name = linesOf(list.text(row, name));
        // The list pads the plate's parts to columns; a sheet writes them a blank apart.
        a.plate = text(row, col("TVehi-PlateRikuNM")).simplified();
        if (!isPostcard(kind)) {
            QString customer = customerNo < 0 ? QString() : text(row, customerNo);
            if (customer.isEmpty()) {
                // Without a customer number, postal code, address and name together stand for the
                // customer: two rows that agree in all three count as one, and a difference in any
                // of them makes two.
                customer = QStringList{a.postCode, a.address.join(u'\n'), a.name.join(u'\n')}.join(u'\t');
            }
            if (customersSent.contains(customer)) {
                continue;
            }
            // Recorded before the address is checked, so a customer without an address who has two
            // marked vehicles is omitted once for labels or envelopes, but twice for postcards.
            customersSent.insert(customer);
        }
        if (a.postCode.isEmpty() && a.address.isEmpty()) {
            if (omitted != nullptr) {
                // The row is the list's own index, fixed rows counted: below one heading row the
                // first entry is row 1. omissionNotice prints it unchanged.
                omitted->push_back({row, a.name.join(QStringLiteral("　")), a.plate});
            }
            continue;
        }
        a.honorific = text(row, col("TUser-KeishouNM"));
        if (a.honorific.isEmpty()) {
            a.honorific = QStringLiteral("様");
        }
        // The trim removes the joining blank when maker or model is empty.
        a.car = QStringList{text(row, col("TVehi-ShameiNM")), text(row, col("TVehi-AishouNM"))}
                    .join(u' ')
                    .trimmed();
        // The list writes the due date's parts for the postcards, a leading zero as a blank.
        QString due;
        for (int part : eraParts) {
            due += text(row, part);
        }
        due.remove(QChar(0x3000));
        // When all three parts are empty or their columns missing, the plain due-date column is
        // used as it stands.
        a.due = due.isEmpty() ? text(row, dueText) : due;
        if (check) {
            a.interval = text(row, col("TVehi-TenMonth"));
        }
        addressees.push_back(a);
    }
    return addressees;
}

QString omissionNotice(const std::vector<MailOmission>& omitted) {
    if (omitted.empty()) {
        return {};
    }
    // A long list of rows is cut short: the count says how many there are.
    constexpr std::size_t kRowsNamed = 20;
    QString notice =
        QStringLiteral("○ の付いた行のうち次の %1 件は住所がないため印刷されません。").arg(omitted.size());
    for (std::size_t i = 0; i < omitted.size() && i < kRowsNamed; ++i) {
        const MailOmission& o = omitted[i];
        // The name is filled in last, so a "%1" within it is not taken for a placeholder. It is
        // cut to 40 characters to keep each entry short.
        notice += QStringLiteral("\n%1 行目　%2")
                      .arg(o.row)
                      .arg(o.name.isEmpty() ? QStringLiteral("（名前なし）") : o.name.left(40));
        if (!o.plate.isEmpty()) {
            notice += QStringLiteral("　") + o.plate;
        }
    }
    // With 25 omissions, 20 rows are named and the last line says 5 more; with exactly 20 there is
    // no such line.
    if (omitted.size() > kRowsNamed) {
        notice += QStringLiteral("\nほか %1 件").arg(omitted.size() - kRowsNamed);
    }
    return notice;
}

LabelSheet labelSheetOf(long perSheet) {
    // Common A4 sheets: millimetres of the first label's corner and of a label.
    switch (perSheet) {
        case 10:
            // The values follow LabelSheet's field order: count, columns, rows, left, top, width,
            // height. Each layout fills A4 exactly with equal margins: here 2 × 18.6 + 2 × 86.4 =
            // 210 and 2 × 21.5 + 5 × 50.8 = 297. Keep both sums when changing a figure.
            return {10, 2, 5, 18.6, 21.5, 86.4, 50.8};
        case 21:
            return {21, 3, 7, 0, 0.45, 70, 42.3};
        case 24:
            return {24, 3, 8, 0, 12.9, 70, 33.9};
        default:
            return {12, 2, 6, 18.6, 21.6, 86.4, 42.3};
    }
}

QStringList defaultInvitation(MailKind kind) {
    if (kind == MailKind::CheckPostcard) {
        return {QStringLiteral("お車の定期点検の時期が近づいてまいりました。"),
                QStringLiteral("安全で快適なカーライフのために、"),
                QStringLiteral("ぜひ点検をお受けください。ご来店をお待ちしております。")};
    }
    // Any kind but the check postcard gets the inspection text.
    return {QStringLiteral("お車の車検の満了日が近づいてまいりました。"),
            QStringLiteral("お早めのご予約をお待ちしております。"),
            QStringLiteral("代車のご用意もございます。お気軽にお電話ください。")};
}

void readMailSettings(gv::db::Connection& connection, std::int32_t branch, MailRun& run) {
    const auto self = readRecord(
        connection, QStringLiteral("SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=?"), {branch});
    const auto field = [&self](const char* column) {
        return recordText(self.get(), QStringLiteral("TSelfInfo-") + QString::fromLatin1(column));
    };
    // The trim drops the ideographic blank when either name part is empty.
    run.sender.name = QStringList{field("Name1"), field("Name2")}.join(QStringLiteral("　")).trimmed();
    run.sender.address.clear();
    for (const char* column : {"Jusho1", "Jusho2"}) {
        if (const QString line = field(column); !line.isEmpty()) {
            run.sender.address << line;
        }
    }
    // One line when the two parts fit beside each other.
    if (run.sender.address.size() == 2) {
        run.sender.address = QStringList{run.sender.address.join(QString())};
    }
    run.sender.telephone = field("TEL");

    // Cleared first, so reading into the same run again does not add the lines twice; labels and
    // envelopes keep it empty.
    run.invitation.clear();
    if (isPostcard(run.kind)) {
        gv::db::Recordset rs;
        // Rows with a deletion date are left out, and the code settles the order of rows with
        // equal sort values.
        rs.open(
            u"SELECT [TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=? AND [TGuide-DlDate]=0 "
            u"ORDER BY [TGuide-Sort], [TGuide-Code]",
            connection,
            {run.kind == MailKind::CheckPostcard ? kCheckInvitationList : kInspectionInvitationList});
        for (; !rs.eof(); rs.moveNext()) {
            if (const QString line = gv::vb::cstr(gv::vb::nz(rs.value(0), QString())).trimmed();
                !line.isEmpty()) {
                run.invitation << line;
            }
        }
        rs.close();
        // Also reached when the live rows hold only blank titles, since those were skipped above.
        if (run.invitation.isEmpty()) {
            run.invitation = defaultInvitation(run.kind);
        }
    }
    gv::suite::SysOption options(connection);
    run.labels = labelSheetOf(options.GetOption(kLabelSheetOption, kMailOptionCategory));
}

}  // namespace garavio::prints
