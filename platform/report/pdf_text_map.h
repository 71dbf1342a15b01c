#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

// The text layer of a PDF the report layer writes: what a viewer's search, copy and
// text extraction read for each glyph drawn.
//
// Qt writes each embedded font's ToUnicode map by looking, for every glyph it drew, for the
// lowest code point the font maps to that glyph. A CJK font draws many ideographs with the
// glyph of their Kangxi radical (用 and ⽤, 日 and ⽇), and one wave dash for 〜 and ～, so the
// text read back names radicals and the other dash where the sheet shows 自動車 or 月～. The
// characters the document drew are known, so the map can name them instead.
namespace gv::report {

// For the fonts given and the characters drawn in them: the code point Qt's map names for a
// drawn character's glyph, where that is another character, mapped to the drawn one.
QHash<char16_t, char16_t> drawnCharacterMap(const QList<QFont>& fonts, const QString& drawn);

// Rewrites every ToUnicode map of the PDF in memory so that a target code point found in
// `corrections` reads as its drawn character; the file's cross-reference table follows the
// objects that moved. Answers false, leaving the bytes as they were, for a file whose
// structure it does not recognise.
bool correctTextMaps(QByteArray& pdf, const QHash<char16_t, char16_t>& corrections);

}  // namespace gv::report
