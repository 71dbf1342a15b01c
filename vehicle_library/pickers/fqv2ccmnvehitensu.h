#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/values/value.h"
#include "vehicle_library/pickers/picker_form.h"

namespace gv::suite {
class DbAccess;
}
namespace gv::ui {
class Frame;
class Label;
}  // namespace gv::ui

namespace garavio::vehicle {

class CTensu;

// What TensuSelect reports.
struct TensuSelection {
    bool blnSelFlg = false;
    QString vntTensuID;
};

// The labour-point table picker: four lists of the labour-point file PriceSys.fdb narrowed from
// left to right (maker, model name, type designation, engine); an engine row names one
// labour-point table by its data number. The table stored with the vehicle (TVehi-ETC) is
// confirmed down to its engine at start-up, else the vehicle's own maker. Each grid's Tag holds
// its confirmed choice: the maker key ("0" for none), the model name, the type designation and
// the data number (empty for none).
class FQV2CCMNVEHITENSU : public PickerForm {
  public:
    enum Grids { MakerGrid = 0, PetNameGrid = 1, KatasikiGrid = 2, EngineGrid = 3 };
    static constexpr int kGridCount = 4;
    static constexpr int kListRows = 21;  // the heading row and 20 list rows

    FQV2CCMNVEHITENSU();
    ~FQV2CCMNVEHITENSU() override;

    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Array<gv::ui::Grid> VSGridCD{this, u"VSGridCD"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};

    // The choice as the unload handler reads it from the engine grid and the chose flag.
    static TensuSelection selection(const gv::ui::Grid* engineGrid);

  protected:
    bool setUp() override;
    void rowPicked(gv::ui::Grid& grid, int row) override;
    bool chosen() override;
    void wentBack() override;
    void releaseOnClose() override;

  private:
    bool ShowVehicleHeader(std::int32_t& lngVehiMaker);
    bool LocateDataNo(const QString& strDataNo);
    void InitGrids(int intGrid);
    bool LoadMakerGrid(std::int32_t lngVehiMaker, long& lngRowCount);
    bool LoadPetNameGrid(std::int32_t lngMakerV2, long& lngRowCount);
    bool LoadKatasikiGrid(std::int32_t lngMakerV2, const QString& strPetName, long& lngRowCount);
    bool LoadEngineGrid(std::int32_t lngMakerV2, const QString& strPetName, const QString& strKatasiki,
                        long& lngRowCount);

    // The common steps of the four loaders: opens the query, clears the grid and those to its
    // right, fills it and confirms the stored choice (the wanted key, empty or 0 for none).
    struct ListSpec;
    bool loadList(const ListSpec& list, long& lngRowCount);
    void runStartChain();
    void rowChanged(gv::ui::Grid& grid, const gv::ui::Event& event);
    void showEdition();
    void dropEdition();
    std::int32_t makerTag() const;
    void showListMessage(const QString& text) const;

    std::unique_ptr<gv::suite::DbAccess> dbAccess_;
    std::unique_ptr<CTensu> tensu_;

    // The position of the table stored with the vehicle, read by the loads at start-up only.
    std::int32_t mlngTensuMakerV2 = 0;
    QString mstrTensuPetName;
    QString mstrTensuKatasiki;
    QString mstrTensuEngine;
    QString mstrTensuDataNo;
};

}  // namespace garavio::vehicle
