#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <QString>
#include <QStringView>

namespace gv::localdb {
class Database;
}
namespace gv::suite {
class SysHelper;
}

namespace garavio::vehicle {

// A local reference file of the installation's DataBase/ folder (the type, model, owner-code and
// price files), opened read-only with its connect text. The library joins connect texts and
// cipher keys from the environment class's key characters (gv::suite::joinKeyChars) and never
// stores them whole.
class ReferenceFile {
  public:
    ReferenceFile();
    ~ReferenceFile();
    ReferenceFile(const ReferenceFile&) = delete;
    ReferenceFile& operator=(const ReferenceFile&) = delete;

    // Opens the file. When it cannot be opened (missing, unreadable, refusing the connect text)
    // an exclamation box titled TitleName1 + fixedTitle + TitleName3 shows the failure line, an
    // empty line, "Error: " and the number, and the description; the answer is then False.
    bool open(QStringView fileName, const QString& connect, QStringView fixedTitle, QStringView failureLine);
    // Closes the file, ignoring errors.
    void close();
    bool isOpen() const { return database_ != nullptr; }
    gv::localdb::Database& database() { return *database_; }

  private:
    std::unique_ptr<gv::localdb::Database> database_;
};

// The connect text of a price file: the mode's text, then the key characters at the tail's
// positions with the first and the eighth turned to upper case.
QString priceFileConnect(const gv::suite::SysHelper& helper, const QString& mode,
                         std::span<const std::int16_t> tailPositions);

}  // namespace garavio::vehicle
