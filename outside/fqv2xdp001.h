#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Field;
class Grid;
class Label;
class Num;
}  // namespace gv::ui

namespace gv::outside {

// The kinds of a theme's lines as stored: a condition or an order key.
enum LineKind { Condition = 0, OrderKey = 1 };

// The search-theme editor of the QV2XDP001 stand-in: the saved themes of one program on the
// left; on the right the chosen theme's name, its place in the list, its conditions (a column of
// the reminder view, a comparison and a value) and its order keys. 新規 (F1) starts a new theme,
// 登録 (F2) saves the one shown, 削除 (F3) deletes it; 戻る (F12) closes. A theme is saved or
// deleted whole, its lines with it, or not at all.
class FQV2XDP001 : public StandInForm {
  public:
    static constexpr int kConditionRows = 10;
    static constexpr int kOrderRows = 5;
    static constexpr int kNameLength = 40;
    static constexpr int kValueLength = 100;

    FQV2XDP001();

    // Lists the program's themes and shows the one numbered (none: a new theme).
    void start(const QString& program, std::int32_t theme);

    // The theme shown; 0 for a new one.
    std::int32_t theme() const { return theme_; }
    // Shows a saved theme of the program, or a new empty one (0 or one not listed).
    void showTheme(std::int32_t theme);
    // Saves the theme shown; answers whether it was saved.
    bool saveTheme();
    // Deletes the theme shown after the person confirms; answers whether it was deleted.
    bool deleteTheme();

    // The editor's own connection (the one its saves run on).
    gv::db::Connection& connection() { return database(); }

    gv::ui::Grid* vsTheme() const;
    gv::ui::Label* xLNo() const;
    gv::ui::Field* xFName() const;
    gv::ui::Num* xNSort() const;
    gv::ui::Grid* vsCond() const;
    gv::ui::Grid* vsOrder() const;

  private:
    void listThemes();
    // Lists the themes again and shows one; a failing read is logged and shown.
    bool refresh(std::int32_t theme);
    void clearTheme();
    bool validate(QString& message);
    void message(const QString& text, bool information = false);
    bool knownColumn(const QString& column);
    // Runs a write in one transaction; a failure is logged and shown once it is rolled back.
    bool write(const QString& procedure, const std::function<void()>& work);

    QString program_;
    std::int32_t theme_ = 0;
    QStringList viewColumns_;
    // While the editor fills its list or shows a theme, a move in the list is its own.
    bool loading_ = false;
};

}  // namespace gv::outside
