/*
 * Bounds the width of a text by adding up the advances of its characters, without shaping it. The
 * constructor takes the font's face and, when one face serves both Latin and Japanese, gets its
 * analysis from Glyphs::of(), which walks the GSUB and GPOS lookups once per face and marks the
 * glyphs they mention. bound() then sums charBound(), which caches its answers per UTF-16 unit in
 * chars_. width() measures for real and compares with the bound; one measurement above it sets
 * failed_, after which bound() answers -1 for every text.
 */
#include "platform/ui/text_width_bounds.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace gv::ui {

namespace {

// Features shaping leaves off in horizontal text unless asked for them (vertical forms, widths,
// alternates, historical and discretionary forms): their lookups cannot touch a list's texts.
bool appliedOnlyWhenAsked(hb_tag_t tag) {
    // Built once and sorted by tag value, as the binary search below needs; the names are not
    // listed in that order.
    static const auto kTags = [] {
        std::vector<hb_tag_t> tags;
        for (const char* name :
             {"vert", "vrt2", "vkna", "vkrn", "vpal", "vhal", "valt", "aalt", "salt", "hwid", "fwid",
              "pwid", "twid", "qwid", "halt", "palt", "nalt", "jp78", "jp83", "jp90", "jp04", "nlck",
              "expt", "hojo", "trad", "smpl", "ruby", "hkna", "pkna", "dlig", "hist", "hlig", "sups",
              "subs", "sinf", "ordn", "zero", "smcp", "c2sc", "pcap", "c2pc", "unic", "titl", "swsh",
              "cswh", "ornm", "ital", "case", "cpsp", "pnum", "tnum", "lnum", "onum", "afrc"}) {
            tags.push_back(hb_tag_from_string(name, 4));
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    }();
    char name[4];
    hb_tag_to_string(tag, name);
    // Stylistic sets and character variants are numbered, such as ss05 or cv12, so they are
    // matched by pattern rather than listed.
    const bool numbered = (name[0] == 's' && name[1] == 's') || (name[0] == 'c' && name[1] == 'v');
    if (numbered && name[2] >= '0' && name[2] <= '9' && name[3] >= '0' && name[3] <= '9') {
        return true;
    }
    return std::binary_search(kTags.begin(), kTags.end(), tag);
}

hb_blob_t* fontTableOf(hb_face_t*, hb_tag_t tag, void* rawFont) {
    // The fifth byte stays zero and ends the name for fontTable(); hb_tag_to_string writes four
    // characters and no terminator.
    char name[5] = {};
    hb_tag_to_string(tag, name);
    const QByteArray data = static_cast<const QRawFont*>(rawFont)->fontTable(name);
    if (data.isEmpty()) {
        return nullptr;
    }
    // HarfBuzz must copy the bytes, since data is gone when this returns.
    return hb_blob_create(data.constData(), unsigned(data.size()), HB_MEMORY_MODE_DUPLICATE, nullptr,
                          nullptr);
}

// The language tags shaping may select for the locale's language, in any of the scripts a plain
// character can be shaped in.
std::vector<hb_tag_t> localeLanguageTags() {
    std::vector<hb_tag_t> tags;
    for (hb_script_t script :
         {HB_SCRIPT_COMMON, HB_SCRIPT_LATIN, HB_SCRIPT_HAN, HB_SCRIPT_HIRAGANA, HB_SCRIPT_KATAKANA}) {
        std::array<hb_tag_t, HB_OT_MAX_TAGS_PER_SCRIPT> scriptTags{};
        std::array<hb_tag_t, HB_OT_MAX_TAGS_PER_LANGUAGE> languageTags{};
        unsigned scriptCount = unsigned(scriptTags.size());
        unsigned languageCount = unsigned(languageTags.size());
        hb_ot_tags_from_script_and_language(script, hb_language_get_default(), &scriptCount,
                                            scriptTags.data(), &languageCount, languageTags.data());
        // languageCount went in as the room and now holds the number of tags written. A tag found
        // for several scripts is repeated, which does no harm.
        tags.insert(tags.end(), languageTags.begin(), languageTags.begin() + languageCount);
    }
    return tags;
}

// Every lookup a feature shaping may apply can reach, in every script of the table, under the
// default language system and the one the locale selects.
void collectLookups(hb_face_t* face, hb_tag_t table, const std::vector<hb_tag_t>& languages,
                    hb_set_t* lookups) {
    // Asked with no buffer, HarfBuzz only returns the count; a second call fills the buffer and
    // sets its count argument to the number written. The queries below work the same way.
    const unsigned scripts = hb_ot_layout_table_get_script_tags(face, table, 0, nullptr, nullptr);
    const unsigned featureCount = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    std::vector<hb_tag_t> featureTags(featureCount);
    unsigned got = featureCount;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &got, featureTags.data());
    const auto addFeature = [&](unsigned feature) {
        if (feature == HB_OT_LAYOUT_NO_FEATURE_INDEX ||
            (feature < got && appliedOnlyWhenAsked(featureTags[feature]))) {
            return;
        }
        const unsigned count = hb_ot_layout_feature_get_lookups(face, table, feature, 0, nullptr, nullptr);
        std::vector<unsigned> indexes(count);
        unsigned read = count;
        hb_ot_layout_feature_get_lookups(face, table, feature, 0, &read, indexes.data());
        for (unsigned i = 0; i < read; ++i) {
            hb_set_add(lookups, indexes[i]);
        }
    };
    for (unsigned script = 0; script < scripts; ++script) {
        std::vector<unsigned> systems{HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX};
        unsigned selected = HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX;
        // A false answer means none of the locale's tags is in this script, so only the default
        // system is walked.
        if (!languages.empty() &&
            hb_ot_layout_script_select_language(face, table, script, unsigned(languages.size()),
                                                languages.data(), &selected)) {
            systems.push_back(selected);
        }
        for (unsigned system : systems) {
            // The required feature is stored apart from the system's feature list, so it has to be
            // asked for separately.
            unsigned required = HB_OT_LAYOUT_NO_FEATURE_INDEX;
            hb_ot_layout_language_get_required_feature(face, table, script, system, &required, nullptr);
            addFeature(required);
            const unsigned count =
                hb_ot_layout_language_get_feature_indexes(face, table, script, system, 0, nullptr, nullptr);
            std::vector<unsigned> features(count);
            unsigned read = count;
            hb_ot_layout_language_get_feature_indexes(face, table, script, system, 0, &read, features.data());
            for (unsigned i = 0; i < read; ++i) {
                addFeature(features[i]);
            }
        }
    }
}

}  // namespace

// The glyphs of a font that shaping may replace, join or move, worked out once per face.
class TextWidthBounds::Glyphs {
  public:
    // Null when the font has tables of a kind this cannot see through.
    static std::shared_ptr<const Glyphs> of(const QRawFont& raw) {
        static QMutex mutex;
        static QHash<QString, std::shared_ptr<const Glyphs>> known;
        // The size is not part of the key, as glyph numbers and lookups do not depend on it. A
        // null result is stored too, so a face once refused is not examined again.
        const QString key =
            raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight());
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(key); found != known.cend()) {
            return *found;
        }
        std::shared_ptr<const Glyphs> glyphs;
        bool plainTables = true;
        // kern, morx, mort and kerx can move or replace glyphs, trak can change spacing and fvar
        // marks a variable font; the walk over GSUB and GPOS would see none of this.
        for (const char* table : {"kern", "morx", "mort", "kerx", "trak", "fvar"}) {
            plainTables = plainTables && raw.fontTable(table).isEmpty();
        }
        if (plainTables) {
            glyphs = std::make_shared<const Glyphs>(raw);
        }
        known.insert(key, glyphs);
        return glyphs;
    }

    explicit Glyphs(const QRawFont& raw) {
        // The face reads its tables through the pointer to raw, so it must not outlive it; it is
        // destroyed at the end of this constructor.
        hb_face_t* face = hb_face_create_for_tables(fontTableOf, const_cast<QRawFont*>(&raw), nullptr);
        count_ = hb_face_get_glyph_count(face);
        touched_.assign(count_, false);
        const std::vector<hb_tag_t> languages = localeLanguageTags();
        hb_set_t* glyphs = hb_set_create();
        for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
            // Lookup numbers count within one table, so each table gets a set of its own, while
            // the glyphs of both gather in one. The set also lets a lookup shared by several
            // features be walked once.
            hb_set_t* lookups = hb_set_create();
            collectLookups(face, table, languages, lookups);
            for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);) {
                // The glyphs before and after a match are only its context, but are counted as
                // touched too: a pair's second glyph may be moved.
                hb_ot_layout_lookup_collect_glyphs(face, table, lookup, glyphs, glyphs, glyphs, glyphs);
            }
            hb_set_destroy(lookups);
        }
        for (hb_codepoint_t glyph = HB_SET_VALUE_INVALID; hb_set_next(glyphs, &glyph);) {
            // A glyph number beyond the font's count would fall outside touched_.
            if (glyph < count_) {
                touched_[glyph] = true;
            }
        }
        hb_set_destroy(glyphs);
        hb_face_destroy(face);
    }

    // Glyph 0 is the font's missing-character glyph, so it never counts as plain.
    bool plain(quint32 glyph) const { return glyph != 0 && glyph < count_ && !touched_[glyph]; }

  private:
    unsigned count_ = 0;
    std::vector<bool> touched_;
};

TextWidthBounds::TextWidthBounds(const QFont& font)
    : raw_(QRawFont::fromFont(font)), metrics_(font), chars_(0x10000, -2) {
    // Plain characters of every script allowed must come from the one face analysed.
    bool oneFace = raw_.isValid();
    // If either writing system resolves to another face, glyphs_ stays null, usable() is false and
    // bound() answers -1 throughout.
    for (QFontDatabase::WritingSystem system : {QFontDatabase::Latin, QFontDatabase::Japanese}) {
        const QRawFont other = QRawFont::fromFont(font, system);
        oneFace = oneFace && other.isValid() && other.familyName() == raw_.familyName() &&
                  other.styleName() == raw_.styleName() && other.pixelSize() == raw_.pixelSize();
    }
    if (oneFace) {
        glyphs_ = Glyphs::of(raw_);
    }
}

TextWidthBounds::~TextWidthBounds() = default;

int TextWidthBounds::charBound(char16_t c) {
    int& known = chars_[c];
    if (known != -2) {
        return known;
    }
    // Stored first, so that each early return below leaves the character marked as not plain. The
    // code further down needs glyphs_ to be set, which bound() checks before calling.
    known = -1;
    const QChar ch(c);
    if (ch.isSurrogate()) {
        return known;
    }
    switch (ch.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            break;
        default:
            return known;
    }
    switch (ch.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return known;
        case QChar::Separator_Space:
            // Of the spaces only U+0020 and U+3000 pass; a no-break space, U+00A0, gives -1.
            if (c != u' ' && c != u'\u3000') {
                return known;
            }
            break;
        default:
            break;
    }
    if (!raw_.supportsCharacter(ch)) {
        return known;
    }
    const QList<quint32> glyph = raw_.glyphIndexesForString(QString(ch));
    if (glyph.size() != 1 || !glyphs_->plain(glyph[0])) {
        return known;
    }
    const QList<QPointF> advance = raw_.advancesForGlyphIndexes(glyph);
    // Negative numbers in chars_ are marks, so a bound has to be 0 or more.
    if (advance.size() != 1 || advance[0].x() < 0) {
        return known;
    }
    // Rounded up, so that neither a sum of exact advances nor one of advances each rounded to
    // whole pixels can pass it; the engine's own rounded advance of the character is no larger.
    known = std::max(int(std::ceil(advance[0].x())), metrics_.horizontalAdvance(ch));
    return known;
}

int TextWidthBounds::width(const QString& text) {
    // The measured width is returned whatever the bound says. With a bound of 24 and a measurement
    // of 25, failed_ is set; a bound of -1 proves nothing and is passed over.
    const int measured = metrics_.horizontalAdvance(text);
    const int most = bound(text);
    if (most >= 0 && measured > most) {
        failed_ = true;
    }
    return measured;
}

int TextWidthBounds::bound(const QString& text) {
    if (glyphs_ == nullptr || failed_) {
        return -1;
    }
    // An empty text gives 0, and one character that is not plain gives -1 for the whole text.
    // Three characters of exact advance 7.3, each bounded at 8, sum to 24, above the exact 21.9.
    int sum = 0;
    for (QChar ch : text) {
        const int advance = charBound(ch.unicode());
        if (advance < 0) {
            return -1;
        }
        sum += advance;
    }
    return sum;
}

}  // namespace gv::ui
