#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

// Settings files in the Windows profile format: "[section]" lines, "key=value" lines, stored
// in code page 932 with CR LF (a file that starts with a UTF-8 byte-order mark is read and
// kept in UTF-8). Section and key names compare case-insensitively; blanks
// around names and values are trimmed and a value in matching quotes loses them; the first
// of duplicate sections or keys wins; lines starting with ";" and lines without "=" are not
// entries, nor is a line longer than 64 KiB: it is passed over unread, and a file holding one
// is never written (a write to it answers false, as its lines could not all be kept). Every
// call sees the file as it is at that moment, so two users of one file see each
// other's writes at once: a read takes the lines it decoded before only while the file keeps the
// size, times and identity it had then, and never from a file modified in the last two seconds.
// A bare file name (no folder) means the file in windowsDir(), as the profile functions looked
// there.
namespace gv::profile {

struct Read {
    QString text;
    int count = 0;  // bytes of `text` in code page 932
};

// The value of the key, else the default (its trailing blanks dropped). The text is cut to
// size - 1 bytes in code page 932 without splitting a character. A missing file, section
// or key gives the default; an empty value gives the empty text with count 0.
Read GetPrivateProfileString(QStringView section, QStringView key, QStringView defaultText, int size,
                             const QString& path);
// The leading whole number of the value (sign allowed; a value without digits is 0), or the
// default when the key is missing or empty. The default is a 16-bit value, as callers passed it.
long GetPrivateProfileInt(QStringView section, QStringView key, std::int16_t defaultValue,
                          const QString& path);
// Section names in file order.
QStringList GetPrivateProfileSectionNames(const QString& path);
// The section's entries as "key=value" lines in file order.
QStringList GetPrivateProfileSection(QStringView section, const QString& path);
// Sets a value: replaced in place when the key exists, else appended at the end of its
// section; a missing section is appended at the end of the file, a missing file created.
// A null value deletes the key, a null key deletes the whole section. Only the lines the
// write touches change; every other byte of the file stays, and a write that would leave its
// line as it already reads leaves the file untouched. Writers of one file, in any
// process, take turns around the read and the write. Answers false and writes nothing for
// a section, key or value holding a line break, and for a file in a missing folder (folders
// are never created). A character the file's code page lacks is written as "?" and handed
// back in `unmappable`.
bool WritePrivateProfileString(QStringView section, std::optional<QStringView> key,
                               std::optional<QStringView> value, const QString& path,
                               QString* unmappable = nullptr);

// While a WriteBatch lives, WritePrivateProfileString on this thread holds the values it sets
// instead of reading and writing the whole file at every call, so thousands of keys written to
// one file cost one read of it, however often the batch is flushed: between flushes the batch
// keeps the file's lines while the file stays as its last flush left it, and a flush appends
// new keys and writes replaced lines in place (the whole file only when lines go before others
// or change their length). The held writes reach their files, in their order and by the same
// rules, when the batch ends or flush() is called, and before any read of the same file or a
// deletion in it. From its first flush of a file until it ends, the batch holds that file's
// turn: other writers of the file, in any process, wait for the batch's end. A held write
// answers true once its section, key and value hold no line break and its folder exists; a
// file that then cannot be written is not reported. Batches do not nest: an inner one leaves
// the work to the outer.
class WriteBatch {
  public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Writes what is held to the files.
    void flush();

    struct Held;

  private:
    std::unique_ptr<Held> held_;
    bool outer_ = false;
};

// The folder bare file names resolve to: $windir when set, else Windows/ of the installation root.
QString windowsDir();

}  // namespace gv::profile
