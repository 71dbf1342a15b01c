#pragma once

#include <QString>
#include <QUtf8StringView>
#include <QVariant>

#include <cstddef>
#include <utility>
#include <vector>

namespace gv {

// The texts and values of one table row's cells, packed one after another: a tag byte per cell,
// then only the bytes its value and its text need. A small number takes a byte or two, a text
// its characters (one byte each when all of them fit into Latin-1, else two), and a text equal
// to the cell's text value is kept once. A row of a wide loaded table so costs a few bytes a
// cell where a separate text and variant took seventy; a cell's text and value are made when
// it is read. A value of a type the packing does not know is kept aside as it was given.
//
// Cells after the last one written read as empty: a null text and an invalid value. Where
// every eighth cell starts is kept, so a cell is found in at most seven steps; a write that
// changes a cell's length moves the cells after it within the row.
class PackedCells {
  public:
    PackedCells() = default;
    PackedCells(const PackedCells& other);
    PackedCells(PackedCells&& other) noexcept;
    PackedCells& operator=(const PackedCells& other);
    PackedCells& operator=(PackedCells&& other) noexcept;
    ~PackedCells();

    // The cells written so far; the ones after them are empty.
    int count() const { return count_; }
    QString text(int col) const;
    QVariant data(int col) const;
    // Whether the cell's text has a character, told without making the text.
    bool hasText(int col) const;
    // The texts and values of cells 0 to count - 1 (64 at most) in one walk along the row, each
    // made only where its bit is set in textsWanted (valuesWanted); the arrays have count places.
    // A reader of many cells of a row so finds each once, where reading them one by one walks
    // from the nearest mark to every cell.
    void read(int count, quint64 textsWanted, quint64 valuesWanted, QString* texts, QVariant* values) const;
    // The texts of the cells `cols` (ascending column numbers, any many) in one walk along the
    // row, into texts[0 .. cols.size() - 1].
    void readTexts(const std::vector<int>& cols, QString* texts) const;
    // Both at once: the way a load fills a cell.
    void set(int col, const QString& text, const QVariant& data);
    // The cells a load writes most, packed from what the database read without a text and a
    // value made for them: the same cells as set() with no text and the database's Null, with
    // the string of the UTF-8 bytes (QString::fromUtf8) as both, and with a Long and its digits.
    void setNull(int col);
    void setString(int col, QUtf8StringView utf8);
    void setWhole(int col, qint32 number);
    void setText(int col, const QString& text);
    void setData(int col, const QVariant& data);
    // Empties the cells from `col` on.
    void truncate(int col);

    // The room the cells take, and room made before a row is written (a row like the last
    // one written then needs no growing); squeeze gives back what the cells do not use.
    std::size_t bytes() const { return size_; }
    void reserve(std::size_t bytes, int cells);
    void squeeze();

  private:
    const char* cellAt(int col) const;
    // Puts a cell's bytes in place of cell `col` (after empty ones when the row is shorter).
    void replace(int col, const char* cell, std::size_t length);
    // Room for at most `most` bytes of cell `col`, after the last cell written and empty ones up
    // to it; `appended` then counts the bytes the cell took.
    char* appendRoom(int col, std::size_t most);
    // Whether a cell of at most `most` bytes can be packed in place after the last one written.
    bool appendsInPlace(int col, std::size_t most) const {
        return col >= count_ && size_ + std::size_t(col - count_) + most <= capacity_;
    }
    void appended(int col, std::size_t length);
    void grow(std::size_t needed);
    void keepAside(int col, const QVariant& data);
    void dropAside(int col);

    char* cells_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    int count_ = 0;
    // Where cells 8, 16, 24, ... start.
    std::vector<quint32> marks_;
    // The values of types the packing does not know, by column (ascending).
    std::vector<std::pair<int, QVariant>> aside_;
};

}  // namespace gv
