#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/suite/record.h"
#include "platform/ui/form_design.h"
#include "platform/values/ole_color.h"
#include "prints/template/print_layout.h"

namespace gv::suite {
class clsCCOL;
}
namespace gv::ui {
class Form;
}

namespace garavio::prints {

class GuideForm;

// The layout row a control of the guide form prints into.
struct GuideTag {
    QStringView name;
    int index;
    QStringView tag;
};

// Everything in which the Fenmor and the Sunvale edition of the inspection guide differ; the
// program is the same.
struct GuideEdition {
    QString library;                 // "QV2XD502005": the name its entry class is created by
    QString description;             // what the library calls itself
    QString formName;                // the form's name and the trace module of its procedures
    QString designCaption;           // the caption until the load sets the titles
    QString defaultTitle2;           // the edition's name followed by " - "
    std::int32_t guideLayoutNo = 0;  // the warranty is the next number
    QString settingsFile;            // the standard work prices: "Fenmor.ini" or "SUNVALE.ini"
    // Whether the company rows of the guide print the company (the warranty's always do).
    bool companyRowsOnGuide = true;
    QStringView minutesTag;  // the minutes field's row: "00" when the hour is set and it is 0
    std::span<const gv::ui::ControlDesign> screen;  // the edition's own controls, after the frame's
    std::span<const GuideTag> tags;
    gv::OleColor frameColour = 0xFFFFFF;  // the back colour of the data frame
    gv::OleColor dateCaptionColour = 0;   // the colour of "ご案内日時"
};

const GuideEdition& fenmorEdition();
const GuideEdition& sunvaleEdition();

// The state of one guide library, once per process: what its entry class hands in and what its
// form sets up. Every instance of the entry class shares it; the last value set wins and nothing
// but the own-company row is let go when a form closes.
struct GuideLibrary {
    using Record = gv::suite::Record;
    GuideLibrary(const GuideEdition& ed, LayoutBuild reportDesign)
        : edition(ed), report(std::move(reportDesign)) {}

    const GuideEdition& edition;
    const LayoutBuild report;  // the edition's report: its name in the trace, its right-aligned rows
    QPointer<gv::ui::Form> gobjOwnerForm;
    std::int32_t glngID = 0;          // kept, not read
    std::int32_t glngTCODE = 0;       // kept, not read: the store record's TCODE decides
    std::int32_t glngBCODE = 0;       // the branch whose own-company row the form loads
    Record gclsCCOLVH;                // the vehicle (TVehi-)
    Record gclsCCOLSU;                // the customer (TUser-)
    Record gclsCCOLDEN;               // the voucher (TDenBase-)
    QPointer<QObject> gobjDenpyoMei;  // the voucher's detail lines: kept, not read
    Record gclsCCOLTM;                // the store (TCODE, TTen-)
    QString gstrTitleName1;
    QString gstrTitleName2;
    QString gstrTitleName3;
    QString gstrCaption;
    // What TerminateForm carries: 1 asks the caller to close as well. Only a mouse press on the
    // close button of any guide form changes it.
    std::int32_t glngNextProc = 0;
    std::int16_t gintUnloadDelay = 0;
    std::int32_t GuideLayoutNo = 0;
    Record gclsCCOLSL;  // the own company of the branch, loaded by each form
    QPointer<GuideForm> gfrmGuide;
    PrintLayout layout;  // the layout the last print read and filled
};

}  // namespace garavio::prints
