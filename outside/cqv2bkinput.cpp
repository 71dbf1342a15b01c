/*
 * Carries sheet-metal lines from an entry window into the voucher that asked for them. The voucher
 * hands over its grids and records one member at a time, and show opens the window. When it
 * closes, windowClosed refills the import grid, sets the date, mileage and cost that were typed,
 * writes the lines to a text file and only then emits TerminateForm, so the receiver finds the
 * results in place.
 */
#include "outside/cqv2bkinput.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "outside/entry_registry.h"
#include "outside/fqv2bkinput.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2BKINPUT", CQV2BKINPUT);

namespace {

// A value holding no object, or an object that is not a Grid, gives null, so the member is cleared
// rather than left on an earlier grid.
gv::ui::Grid* gridOf(const QVariant& value) {
    return dynamic_cast<gv::ui::Grid*>(value.value<QObject*>());
}

// Sets a cell's text and data together because they can differ: a parts line shows 部品 but carries
// 2.
void put(gv::ui::Grid& grid, int row, int col, const QString& text, const gv::Value& data) {
    grid.setText(row, col, text);
    grid.setData(row, col, data);
}

}  // namespace

QString sheetMetalImportFolder() {
    return gv::InstallRoot::sheetMetalImportDir();
}

CQV2BKINPUT::CQV2BKINPUT()
    : OutsideEntry(QStringLiteral("QV2BKINPUT"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("WorkClasses"),
                    QStringLiteral("PartsClasses"), QStringLiteral("ImportGrid"), QStringLiteral("DenBase"),
                    QStringLiteral("DenHiyo"), QStringLiteral("Self"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("BCODE"),
                    QStringLiteral("TCODE"), QStringLiteral("PltNo")}) {}

// Keeps each member by name and also stores the five that windowClosed works with in typed form;
// these must be handed over before the window closes.
void CQV2BKINPUT::hand(const QString& member, const QVariant& value) {
    keep(member, value);
    if (member == QStringLiteral("WorkClasses")) {
        workClasses_ = gridOf(value);
    } else if (member == QStringLiteral("PartsClasses")) {
        partsClasses_ = gridOf(value);
    } else if (member == QStringLiteral("ImportGrid")) {
        importGrid_ = gridOf(value);
    } else if (member == QStringLiteral("DenBase")) {
        header_ = value.value<Record>();
    } else if (member == QStringLiteral("DenHiyo")) {
        costs_ = value.value<Record>();
    }
}

bool CQV2BKINPUT::show(std::int32_t /*argument*/) {
    auto* window = new FQV2BKINPUT();
    window->setCaption(title(QStringLiteral("鈑金明細入力 - ")));
    return open(window);
}

void CQV2BKINPUT::windowClosed(StandInForm& closed) {
    auto& window = static_cast<FQV2BKINPUT&>(closed);
    // The grid pointer turns null if the grid is destroyed while the window is open; that ends
    // like a cancelled entry, with no record touched and no file written.
    if (!window.taken() || importGrid_ == nullptr) {
        emit TerminateForm(false, false, QString());
        return;
    }
    // The lines with a name, each in its kind's first class.
    const gv::ui::Grid& entered = *window.vsLines();
    gv::ui::Grid& import = *importGrid_;
    import.setRows(1);
    QStringList fileLines;
    for (int row = 1; row < entered.Rows(); ++row) {
        const QString name = entered.text(row, 2).trimmed();
        if (name.isEmpty()) {
            continue;
        }
        // Any other kind, a blank one included, counts as work.
        const bool parts = entered.text(row, 1).trimmed() == QStringLiteral("部品");
        const gv::ui::Grid* classes = parts ? partsClasses_ : workClasses_;
        const int line = import.addRow();
        put(import, line, 1, parts ? QStringLiteral("部品") : QStringLiteral("作業"), parts ? 2 : 1);
        put(import, line, 2, QString(), 0);
        put(import, line, 5, name, name);
        // The class row's columns 0 and 1 become the text and data of column 6, and its column 2
        // fills both in column 7. Without a class row, both cells are left unset.
        if (classes != nullptr && classes->Rows() > 0) {
            put(import, line, 6, classes->text(0, 0), gv::vb::textToValue(classes->text(0, 1)));
            put(import, line, 7, classes->text(0, 2), gv::vb::textToValue(classes->text(0, 2)));
        }
        // Quantity, unit price and amount move from columns 3, 4 and 5 to 9, 10 and 11.
        for (int col = 3; col <= 5; ++col) {
            const QString number = entered.text(row, col).trimmed();
            put(import, line, col + 6, number, gv::vb::textToValue(number));
        }
        fileLines << QStringList{import.text(line, 1), name, entered.text(row, 3), entered.text(row, 4),
                                 entered.text(row, 5)}
                         .join(u'\t');
    }
    // Only what was typed goes into the voucher's records: an empty field leaves the voucher's
    // own date, mileage or cost as it was.
    const QDate completed = window.completionDate();
    // An empty field becomes 0 here, so a typed 0 also leaves the voucher's own value alone.
    const gv::Value mileage = gv::vb::nz(window.xNKm()->Value(), 0);
    const gv::Value cost = gv::vb::nz(window.xNCost()->Value(), 0);
    if (header_ != nullptr) {
        if (completed.isValid()) {
            header_->SetValue(u"TDenBase-DeDT", gv::value(gv::OaDate::fromDate(completed)));
        }
        if (gv::vb::cdbl(mileage) != 0) {
            header_->SetValue(u"TDenBase-Km", mileage);
        }
    }
    if (costs_ != nullptr && gv::vb::cdbl(cost) != 0) {
        costs_->SetValue(u"TDenHiyo-Gaku10", cost);
    }
    // The lines as taken, for the record; the voucher deletes the file once it is saved.
    QDir().mkpath(sheetMetalImportFolder());
    // The time down to the millisecond keeps the names of successive entries apart.
    const QString path =
        QDir(sheetMetalImportFolder())
            .filePath(QStringLiteral("BK%1.txt")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream(&file) << fileLines.join(u'\n') << u'\n';
    }
    // If the file could not be created the path is empty, but the answer is still True because the
    // grid and records are already filled.
    emit TerminateForm(true, window.xCReplace()->Value() == 1, file.exists() ? path : QString());
}

}  // namespace gv::outside
