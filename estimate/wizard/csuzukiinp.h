#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "estimate/mqv2vsestorder.h"

namespace gv::browser {
class Document;
class Window;
}  // namespace gv::browser
namespace gv::ui {
class Grid;
}

namespace garavio::estimate {

// The dealer web import: fills the wizard's working copy of an estimate from the estimate a
// salesperson has open on the car maker's dealer pages in a browser window of this
// workstation. The mapping table TVSSuzukiIF names, row by row, which page element feeds which
// column of which record; a few header columns are derived afterwards. Only the records in
// memory change; the estimate form saves them later, as any other change of the working copy.
class CSuzukiInp {
  public:
    // The working copy's records, edited in place, and the hidden grid the mapping rows are
    // loaded into (the grid is let go at the end of every import).
    void setCCOLEO(const Record& record) { mCCOLEO = record; }
    void setCCOLEOP(const Record& record) { mCCOLEOP = record; }
    void setCCOLEOA(const Record& record) { mCCOLEOA = record; }
    void setCCOLEOL(const Record& record) { mCCOLEOL = record; }
    void setCCOLEOI(const Record& record) { mCCOLEOI = record; }
    void setCCOLEOAI(const Record& record) { mCCOLEOAI = record; }
    void setCCOLSVH(const Record& record) { mCCOLSVH = record; }
    void setCCOLSVHI(const Record& record) { mCCOLSVHI = record; }
    void setvsTVSSuzukiIF(gv::ui::Grid* grid) { mvsTVSSuzukiIF = grid; }

    // 0 imported; 100 no browser window shows a dealer estimate page, or the page carries none
    // of the elements the mapping names (nothing changed); kStopped the clerk chose not to import
    // a page that lacks some of them, or the import was stopped (nothing changed, nothing said);
    // any other value the number of the error that stopped the import, already reported; the
    // working copy is then as it was before the import.
    std::int32_t GetSuzukiData();

    // The error number of an import that was stopped before it changed anything.
    static constexpr std::int32_t kStopped = 18;
    // Stops the import running now, wherever it waits (a read of the page, the events between
    // two rows): it changes nothing and says nothing. The form it runs for is closing.
    void stop();
    // Stops whichever import is running (its estimate is closing).
    static void stopRunning();
    // Whether an import is running.
    static bool running();

  private:
    // Whether the page's value was stored.
    bool SetMappedValue(gv::suite::clsCCOL& record, const QString& column, const gv::browser::Document& page,
                        const QString& element, std::int32_t number);
    bool ISWebItem(const gv::browser::Document& page, const QString& element, QString& value);
    void ClearMappedColumn(gv::suite::clsCCOL& record, const QString& column);
    std::int32_t FindDealerWebWindow(std::shared_ptr<gv::browser::Window>& window);

    // The record a mapping row writes into; null for a row that names none.
    gv::suite::clsCCOL* recordOf(const QString& table, std::int32_t vehicleIndex) const;
    std::int32_t westernYear(const QString& era, const QString& eraYear) const;
    // The trade-in's price from what the page gave: the appraisal's price, which holds the
    // recycling fee, or the header's, which does not.
    struct TradeInPrice {
        bool withFee = false;
        bool withoutFee = false;
    };
    void deriveHeaderValues(bool tradeInGiven, TradeInPrice pagePrice);
    // The elements named that the page does not carry readably (none, or several of one name),
    // each once, in order; read answers how many of the names it does carry.
    static QStringList unreadOf(const gv::browser::Document& page, const QStringList& elements, int& read);
    void stopIfAsked() const;

    Record mCCOLEO;
    Record mCCOLEOP;
    Record mCCOLEOA;
    Record mCCOLEOL;
    Record mCCOLEOI;
    Record mCCOLEOAI;
    Record mCCOLSVH;
    Record mCCOLSVHI;
    gv::ui::Grid* mvsTVSSuzukiIF = nullptr;

    // Kept from one mapped row to the next within an import: the page's first selected option
    // and the parts of a date group still pending.
    QString strSelOption;
    QString strGengo;
    QString strNen;
    QString strTuki;
    QString strHi;

    // The window read while an import runs, and whether the import was asked to stop.
    std::shared_ptr<gv::browser::Window> mReading;
    bool mStopAsked = false;
};

}  // namespace garavio::estimate
