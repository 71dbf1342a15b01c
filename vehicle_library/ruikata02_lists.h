#pragma once

#include <array>
#include <memory>

#include <QString>
#include <QStringView>

#include "vehicle_library/reference_file.h"

namespace gv::db {
class Recordset;
}
namespace gv::suite {
class FieldCipher;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Grid;
}

namespace garavio::vehicle {

// The title between TitleName1 and TitleName3 of the vehicle-model picker and its list messages.
inline constexpr QStringView kShashuTitle = u"車種選択 - ";

// The four lists of the vehicle-model picker, left to right.
enum ShashuList { kMakerList = 0, kModelList = 1, kTypeList = 2, kPairList = 3 };
inline constexpr int kShashuListRows = 22;  // the heading and 21 value rows after set-up

// The connect text of RuiKata02.fdb and the lists' cipher key, joined from key characters.
QString ruikata02Connect(const gv::suite::SysHelper& helper);
QString ruikata02ListKey(const gv::suite::SysHelper& helper);

// The statements of the four lists; the keys are the stored (enciphered) values of the marked
// rows, quoted.
QString makerListStatement();
QString modelListStatement(const QString& makerKey);
QString typeListStatement(const QString& makerKey, const QString& modelKey);
QString pairListStatement(const QString& makerKey, const QString& modelKey, const QString& typeKey);

// The grid's generic ascending order: two texts that read as numbers compare as numbers,
// anything else as texts. Negative, zero or positive.
int genericCompare(const QString& a, const QString& b);

// Sets up a list empty: heading caption, 22 rows, grey heading, yellow selection highlighted
// while focused, no marked row, cursor and first visible row on row 1.
void InitGrids(gv::ui::Grid& grid, int index);

// Fills a list that has been set up from the result's rows, growing it to fit, and sorts more
// than one row by their texts. Raises what the cipher and the conversions raise; the rows
// filled until then stay, unsorted.
void fillShashuList(gv::ui::Grid& grid, int index, gv::db::Recordset& rs, gv::suite::FieldCipher& cipher);

// RuiKata02.fdb and the loading of the picker's four lists.
class ShashuLists {
  public:
    ShashuLists(std::shared_ptr<gv::suite::SysHelper> helper, std::array<gv::ui::Grid*, 4> grids);
    ~ShashuLists();

    // Opens RuiKata02.fdb; shows the connect failure and answers False when it cannot.
    bool OpenRuikata02Db();
    // Closes it, ignoring errors; always True.
    bool CloseRuikata02Db();
    bool isOpen() const { return file_.isOpen(); }

    void InitGrids(int index);
    // Each sets up its list and the lists to its right, then fills its own. True when filled
    // (also with no rows), False after a reported failure.
    bool LoadMakerGrid();
    bool LoadPetNameGrid(const QString& makerKey);
    bool LoadKatasikiGrid(const QString& makerKey, const QString& modelKey);
    bool LoadRuibetuGrid(const QString& makerKey, const QString& modelKey, const QString& typeKey);

  private:
    bool load(int index, const QString& statement);

    std::shared_ptr<gv::suite::SysHelper> helper_;
    std::array<gv::ui::Grid*, 4> grids_;
    std::unique_ptr<gv::suite::FieldCipher> cipher_;
    ReferenceFile file_;
};

}  // namespace garavio::vehicle
