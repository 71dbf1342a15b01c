/*
 * Drives the private_file functions against real files in temporary folders and judges them by the
 * bytes, rights and names left on disk as well as by their answers. The writing functions are
 * brought to one signature in a table, so the link test and the plain-file test run the same steps
 * over each, in a fresh folder every time. Taking a free name is tested apart, with names held by
 * a file or by a dangling link. The helpers use QFile and lstat directly, so the checks do not
 * rest on the functions under test.
 */
#include "platform/settings/private_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace gv::private_file {
namespace {

// A file that cannot be opened reads as empty, so a comparison with non-empty text also proves
// that the file is there.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// lstat reports a link itself, not its target. The mask keeps the set-id and sticky bits, so a
// stray one fails the comparison too.
mode_t rightsOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

// Each way of writing a file, writing "written" at the name; true when it did.
struct Writer {
    const char* name;
    std::function<bool(const QString&)> write;
};

// The flush pushes QFile's buffer out, so a failed write shows in the answer instead of passing
// unnoticed when the file closes.
bool throughFile(bool opened, QFile& file) {
    return opened && file.write("written") == 7 && file.flush();
}

const Writer kWriters[] = {
    {"openForAppend",
     [](const QString& path) {
         QFile f;
         return throughFile(openForAppend(f, path), f);
     }},
    {"openForOverwrite",
     [](const QString& path) {
         QFile f;
         return throughFile(openForOverwrite(f, path), f);
     }},
    {"replace", [](const QString& path) { return replace(path, "written"); }},
    {"openExisting",
     [](const QString& path) {
         // This one hands back a bare descriptor, negative when refused, which must be closed
         // whether or not the write succeeded.
         const int fd = openExisting(path, O_WRONLY);
         const bool written = fd >= 0 && ::write(fd, "written", 7) == 7;
         if (fd >= 0) {
             ::close(fd);
         }
         return written;
     }},
};

// A symbolic link at the name (to a file of the account's, or to nothing) and a second hard link
// to the file both lead what is written into another file: every writer refuses them and leaves
// that file as it was.
TEST(PrivateFile, NoWriterFollowsALinkOrWritesAFileWithAnotherHardLink) {
    for (const Writer& writer : kWriters) {
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("authorized_keys"));
        writeBytes(victim, "kept");

        // The symbolic link is tried while the victim still has a single hard link, so the refusal
        // here cannot come from its link count.
        const QString symbolic = dir.filePath(QStringLiteral("Error.log"));
        ASSERT_TRUE(QFile::link(victim, symbolic));
        EXPECT_FALSE(writer.write(symbolic)) << writer.name;
        EXPECT_EQ(bytesOf(victim), "kept") << writer.name;

        const QString dangling = dir.filePath(QStringLiteral("LocalSetting.ini"));
        const QString nowhere = dir.filePath(QStringLiteral("made-elsewhere"));
        ASSERT_TRUE(QFile::link(nowhere, dangling));
        EXPECT_FALSE(writer.write(dangling)) << writer.name;
        // QFile::exists follows links, so the link's target is asked for by its own path: an open
        // that creates files through the link would have made it.
        EXPECT_FALSE(QFile::exists(nowhere)) << writer.name;

        const QString hard = dir.filePath(QStringLiteral("update.log"));
        ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(hard).constData()), 0);
        EXPECT_FALSE(writer.write(hard)) << writer.name;
        EXPECT_EQ(bytesOf(victim), "kept") << writer.name;
    }
}

TEST(PrivateFile, APlainFileOfItsOwnIsWrittenAndANewOneIsPrivate) {
    // Under this mask a file created with 0666 would end as 0644, so finding 0600 shows that the
    // rights do not come from the mask. The mask belongs to the whole process and is put back at
    // the end.
    const mode_t was = ::umask(022);
    for (const Writer& writer : kWriters) {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("existing.ini"));
        writeBytes(existing, "old");
        EXPECT_TRUE(writer.write(existing)) << writer.name;
        // Appending gives "oldwritten" and the others may leave just "written", so only
        // containment is common to all.
        EXPECT_TRUE(bytesOf(existing).contains("written")) << writer.name;
        if (QByteArray(writer.name) != "openExisting") {
            const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
            EXPECT_TRUE(writer.write(fresh)) << writer.name;
            EXPECT_EQ(bytesOf(fresh), "written") << writer.name;
            EXPECT_EQ(rightsOf(fresh), 0600u) << writer.name;
        }
    }
    ::umask(was);
}

// A replaced file keeps its rights and leaves no draft beside it; a folder that cannot be
// written leaves the file as it was.
TEST(PrivateFile, AReplacedFileKeepsItsRightsAndLeavesNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantril.ini"));
    writeBytes(path, "old");
    // 0640 differs from the 0600 a new file gets, so the rights must have been carried over from
    // the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(replace(path, "new"));
    EXPECT_EQ(bytesOf(path), "new");
    EXPECT_EQ(rightsOf(path), 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vantril.ini")});
    EXPECT_FALSE(replace(dir.filePath(QStringLiteral("missing/x.ini")), "new"));
}

TEST(PrivateFile, CreateNewTakesOnlyAFreeName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile first;
    ASSERT_TRUE(createNew(first, path));
    QFile second;
    EXPECT_FALSE(createNew(second, path));
    EXPECT_TRUE(isTaken(path));
    const QString dangling = dir.filePath(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));
    // QFile::exists would answer false for a dangling link, yet the name is in use.
    EXPECT_TRUE(isTaken(dangling));
    EXPECT_FALSE(createNew(second, dangling));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
}

// A file built under a draft name takes its name through no link left there, and never in the
// place of a file.
TEST(PrivateFile, AFileBuiltApartTakesAFreeNameAndNoFilesPlace) {
    QTemporaryDir dir;
    const QString draft = dir.filePath(QStringLiteral("OwnerCD.fdb.building"));
    const QString name = dir.filePath(QStringLiteral("OwnerCD.fdb"));
    const QString nowhere = dir.filePath(QStringLiteral("nowhere"));
    writeBytes(draft, "built");
    ASSERT_TRUE(QFile::link(nowhere, name));
    ASSERT_TRUE(moveToFreeName(draft, name));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(bytesOf(name), "built");
    EXPECT_FALSE(QFile::exists(nowhere));

    // The new draft's text differs from the file's, so the checks tell a refused move from a
    // replacement and show that the draft survives the refusal.
    writeBytes(draft, "again");
    EXPECT_FALSE(moveToFreeName(draft, name));
    EXPECT_EQ(bytesOf(name), "built");
    EXPECT_EQ(bytesOf(draft), "again");
}

}  // namespace
}  // namespace gv::private_file
