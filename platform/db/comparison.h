#pragma once

#include <QStringView>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// How the suite compares values, in SQL (the collations and functions every connection
// registers) and in the recordset's Find and Filter alike, so that a search answers the
// same wherever it runs. The rules are those of a Japanese server that ignores case, width
// and kana type but not voicing marks:
// - equality, LIKE, GROUP BY and the < > of a condition use ICU's root rules at secondary
//   strength: ｶｰ = カー, か = カ, Ａ = a, but ガ ≠ カ;
// - ORDER BY uses ICU's Japanese rules at secondary strength (ｱﾙﾌｧｰﾄﾞ sorts with
//   アルファード, ヴェゼル beside ウ, カー with カア);
// - blanks at the end of a text do not count (half-width and ideographic alike);
// - a text compared with a number compares as a number, when it reads as one.
namespace gv::db::comparison {

// The revision of the equality rule, which orders the NOCASE indexes of a database: a change
// of the rule takes another number, so that databases made before it are reindexed once.
inline constexpr int kEqualityRuleRevision = 1;

// The equality rule: <0, 0, >0.
int compareTexts(QStringView a, QStringView b);
int compareTextsUtf8(std::string_view a, std::string_view b);

// The order of ORDER BY.
int orderTexts(QStringView a, QStringView b);
int orderTextsUtf8(std::string_view a, std::string_view b);

// The pattern languages of LIKE:
// - TSql: % any run, _ one character; every other character stands for itself ([ too:
//   the suite pastes typed text into its patterns, and a [ there is what the user typed);
// - Jet: * any run, ? one character, # one digit, [abc] [a-z] [!abc] one of / none of a
//   set; % and _ stand for themselves;
// - Filter (the criteria of a recordset's Find and Filter): * or % any run; nothing else
//   is special.
// Characters compare by the equality rule; blanks at the end of the value do not count.
enum class LikeSyntax { TSql, Jet, Filter };
// `escape` (T-SQL's ESCAPE): the character after it stands for itself.
bool likeMatches(QStringView value, QStringView pattern, LikeSyntax syntax,
                 std::optional<char32_t> escape = std::nullopt);

namespace like {
struct Unit;
}

// A pattern read once, for matching many values: a statement's LIKE meets the same pattern
// at every row.
class LikePattern {
  public:
    LikePattern(QStringView pattern, LikeSyntax syntax, std::optional<char32_t> escape = std::nullopt);
    ~LikePattern();
    LikePattern(const LikePattern&) = delete;
    LikePattern& operator=(const LikePattern&) = delete;

    bool matches(QStringView value) const;
    // The same of a text given as its UTF-8 bytes.
    bool matchesUtf8(std::string_view value) const;

  private:
    struct Elements;
    bool matchesUnits(std::vector<like::Unit>& units) const;
    std::unique_ptr<const Elements> elements_;
};

// The number a text reads as when it is compared with a number: blanks around, a sign,
// digits with at most one decimal point, an exponent. Nothing else (thousands separators,
// currency marks, full-width digits) reads as a number.
std::optional<double> numberFromText(QStringView text);

}  // namespace gv::db::comparison
