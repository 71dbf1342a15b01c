#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the search-theme editor QV2XDP001. A theme is kept as data (TAfterIdx names it for
// a program, QVThemeLine holds its lines), so its condition is made here from checked pieces and
// no one types SQL. Its window edits the themes of the program handed, the handed theme shown.
class CQV2XDP001 : public StandInEntry<ThemeEditorLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the reminder screen hands them: OwnerForm, ThemeNo, TitleName1,
    // TitleName3, ID, PGName, BCODE.
    CQV2XDP001();

    // Opens the editor at the theme handed (ThemeNo, as text; "0" a new one); answers True.
    bool show(std::int32_t argument) override;

    // The theme's condition lines joined as "AND [column] <comparison> <literal> " and its order
    // keys as "[key],[key]". 1 when the program has no such theme or a line cannot be made
    // (an unknown comparison or no column).
    std::int32_t GetThemeCondition(std::int32_t theme, std::int32_t branch, const QString& program,
                                   gv::db::Connection& connection, QString& where, QString& order) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
