#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <optional>

// Code page 932 (Shift-JIS with the Windows extensions: ㈱, ①, ～ ...), the code page the
// system counted bytes in and wrote its log and settings files in.
namespace gv::sjis {

// A character the code page lacks becomes "?" (one byte), as the system's conversion did;
// the half-width yen sign and overline take their code-page bytes 0x5C and 0x7E.
QByteArray encode(QStringView text);
// The characters of the text the code page lacks (those encode() writes as "?"), in order.
QString unmappable(QStringView text);
QString decode(QByteArrayView bytes);
// Whether the code page writes the text and reads it back unchanged: a text that does not can
// only be stored in the code page's database with characters lost.
bool roundTrips(QStringView text);
// Bytes of the text in the code page: full-width 2, ASCII and half-width katakana 1.
int byteLength(QStringView text);
// The longest head of the text within `bytes` bytes; a character that would cross the
// limit is dropped whole.
QString cutBytes(QStringView text, int bytes);

// Converts many short texts one after another (the lines of a file) with one converter each
// way instead of opening one per text; each text comes out as decode() and encode() give it.
class Converter {
  public:
    Converter();
    QString decode(QByteArrayView bytes);
    QByteArray encode(QStringView text);

  private:
    QStringDecoder decoder_;
    std::optional<QStringEncoder> encoder_;
};

}  // namespace gv::sjis
