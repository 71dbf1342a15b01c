#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <QString>
#include <QStringView>

#include "platform/rows/row_table.h"
#include "platform/values/value.h"
#include "vehicle_library/reference_file.h"

namespace gv::db {
class Connection;
class Recordset;
}  // namespace gv::db
namespace gv::suite {
class clsCCOL;
class DbAccess;
class FieldCipher;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Grid;
}

namespace garavio::vehicle {

// The status of a type-designation look-up, the same wherever it is read.
inline constexpr std::int32_t kRuikataFailed = -9999;
inline constexpr std::int32_t kRuikataNoHit = 0;
inline constexpr std::int32_t kRuikataOneHit = 1;
inline constexpr std::int32_t kRuikataChoose = -1;
inline constexpr std::int32_t kRuikataChosen = 2;
inline constexpr std::int32_t kRuikataBack = -2;

// The title between TitleName1 and TitleName3 of the look-up's caption and messages.
inline constexpr QStringView kRuikataTitle = u"型式類別選択 - ";

// The connect text of RuiKata.fdb and the search's cipher key, joined from key characters.
QString ruikataConnect(const gv::suite::SysHelper& helper);
QString ruikataSearchKey(const gv::suite::SysHelper& helper);

// One column of the hit grid: the field that feeds it, the vehicle-record column it fills.
struct RuikataColumn {
    QStringView field;
    QStringView key;
    QStringView caption;
    bool shown;
    gv::Align align;
    gv::ColType type;
};

// The 33 columns of the hit grid in grid order.
std::span<const RuikataColumn> ruikataColumns();
inline constexpr int kRuikataColumnCount = 33;
// The column that is set up without a field when the file has no Field42.
inline constexpr int kFuelCostColumn = 32;

// Gives a grid the design of the hit grid: 33 columns, one fixed row and two fixed columns.
void designHitGrid(gv::ui::Grid& grid);

// The search statement for the two numbers ("000000"), its literals enciphered with (0, 1)
// and quoted.
QString ruikataSearchStatement(gv::suite::FieldCipher& cipher, std::int32_t designationNo,
                               std::int32_t classNo);

// Sets up the columns from the result's fields: a column's place comes from the column table,
// matched on the exact field name; without Field42 column 32 is set up with an empty source.
void setUpRuikataColumns(gv::RowTable& grid, const gv::db::Recordset& rs);

// How the stored text of a column with the given key and data type is read: the decipher
// selectors, the conversion and, for a name, the table, column and condition head of its
// look-up (the value follows the head).
struct ColumnReading {
    enum class As { Long, Integer, Single, Text };
    int mode1 = 1;
    int mode2 = 1;
    As as = As::Long;
    QStringView nameTable;
    QStringView nameColumn;
    QString conditionHead;
};
ColumnReading columnReading(QStringView key, gv::ColType type);

// Reads the names shown in place of codes when the operator chooses among several hits.
class NameReader {
  public:
    virtual ~NameReader() = default;
    // The column's value in the first row of the table meeting the condition; "" when none.
    virtual QString read(QStringView table, QStringView column, const QString& condition) = 0;
};

// Fills rows 1, 2 ... with the result's rows from its first: each cell's value is the
// deciphered, converted field; its text the value, or the name when `names` is given. A row
// without a frame number gets the stem of its model code, marked as derived (RowData true).
// Raises what the cipher, the conversions or the names raise.
void fillRuikataRows(gv::RowTable& grid, gv::db::Recordset& rs, gv::suite::FieldCipher& cipher,
                     NameReader* names);

// The frame-number stem of a model code: what follows its first "-" (or the whole code), then "-".
QString frameNumberStem(const QString& modelCode);

// Copies the hit in `row` into the vehicle record under each column's key and zeroes the eight
// secondary columns. A row without a hit, or no record, changes nothing; a derived frame-number
// stem does not replace a frame number the record holds.
void RuikataToInfoSet(const gv::RowTable& grid, int row, gv::suite::clsCCOL* record);

// Stores the numbers handed to a look-up as the library's search numbers: both as whole numbers
// when both are given and numeric, else 0 and 0.
void takeSearchNumbers(const std::optional<gv::Value>& lngRui1, const std::optional<gv::Value>& lngRui2);

// The working part of the look-up form: RuiKata.fdb, the search and its messages.
class RuikataSearch {
  public:
    explicit RuikataSearch(std::shared_ptr<gv::suite::SysHelper> helper);
    ~RuikataSearch();

    // Opens RuiKata.fdb; shows the connect failure and answers False when it cannot.
    bool DbsOpen();
    // Closes the file, ignoring errors; always True.
    bool DbsClose();
    bool isOpen() const { return file_.isOpen(); }

    // Searches for the record's numbers (or the library's search numbers), fills the grid and
    // sets the status. False when the query could not be opened or the search failed.
    bool SearchRuikata(gv::ui::Grid& grid, std::int32_t& status);

  private:
    std::shared_ptr<gv::suite::SysHelper> helper_;
    std::unique_ptr<gv::suite::FieldCipher> cipher_;
    std::unique_ptr<gv::suite::DbAccess> dbAccess_;
    ReferenceFile file_;
};

}  // namespace garavio::vehicle
