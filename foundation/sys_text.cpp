/*
 * Shapes text for SQL literals, for fixed byte widths and for captions. Widths count bytes of the
 * Japanese code page, where a full-width character takes two and an ASCII letter one.
 * SysFitCompanyName shortens a text by narrowing, abbreviating and trimming before it cuts what is
 * still too long.
 */
#include "foundation/sys_text.h"

#include "platform/db/sql_literal.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace garavio {

QString SysQuoteSql(const QString& text) {
    return gv::db::sqlText(text);
}

namespace {

// Abbreviations of company forms, in the order they are applied.
QString abbreviateCompanyForms(QString text) {
    text.replace(QStringLiteral("株式会社"), QStringLiteral("㈱"));
    text.replace(QStringLiteral("〓"), QStringLiteral("?"));
    text.replace(QStringLiteral("■"), QStringLiteral("?"));
    text.replace(QStringLiteral("有限会社"), QStringLiteral("㈲"));
    // The bracket forms are in half width because the text arrives here already narrowed.
    text.replace(QStringLiteral("(株)"), QStringLiteral("㈱"));
    if (text.startsWith(QStringLiteral("株 "))) {
        text.replace(QStringLiteral("株 "), QStringLiteral("㈱"));
    }
    text.replace(QStringLiteral("(有)"), QStringLiteral("㈲"));
    return text;
}

// Takes off only the plain blank; QString::trimmed() would also remove tabs and line ends.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

}  // namespace

gv::Value SysFitCompanyName(const gv::Value& value, int widthBytes, QString* overflow,
                            std::int16_t keepAsIs) {
    QString cut;
    if (gv::vb::isNull(value)) {
        // Even for Null the overflow is emptied, so no rest of an earlier call stays in it.
        if (overflow != nullptr) {
            overflow->clear();
        }
        return value;
    }
    QString text = gv::vb::cstr(value);
    if (keepAsIs == 0) {
        text = trimBlanks(abbreviateCompanyForms(gv::width::narrow(text)));
    }
    if (!text.isEmpty() && gv::sjis::byteLength(text) > widthBytes) {
        // Characters are cut from the end until the rest fits: the longest start that fits,
        // found in one pass (a character takes the same bytes whatever stands beside it).
        const QString kept = gv::sjis::cutBytes(text, widthBytes);
        // With 6 bytes, "ABCDEFGH" keeps "ABCDEF" and hands back "GH".
        cut = text.mid(kept.size());
        text = kept;
    }
    if (overflow != nullptr) {
        *overflow = cut;
    }
    return text;
}

// With a width of 80, a label of 4 bytes and a tail of 6, the head takes 40 bytes, room is 70 and
// used 44, which gives 27 blanks and 77 bytes in all. When no room is left, no blank is put in and
// the caption runs over the width uncut.
QString SysPadName(const QString& name, const QString& label, const QString& tail, std::int16_t widthBytes) {
    const QString head = (gv::width::wide(name) + QString(20, QChar(0x3000))).left(20);
    const int used = gv::sjis::byteLength(head + label);
    const int room = widthBytes - gv::sjis::byteLength(label + tail);
    const int blanks = room - used + 1;
    return head + label + QString(blanks > 0 ? blanks : 0, QLatin1Char(' ')) + tail;
}

}  // namespace garavio
