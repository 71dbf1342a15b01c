#include "platform/settings/profile.h"

#include "platform/settings/account_entries.h"
#include "platform/settings/file_status.h"
#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"
#include "platform/values/sjis.h"
#include "platform/values/text_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace gv::profile {

namespace {

QString resolve(const QString& path) {
    if (!path.contains(u'/') && !path.contains(u'\\')) {
        return windowsDir() + u'/' + path;
    }
    return path;
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The longest line of a settings file, in bytes: a setting is a path, an address or a few
// words, and a line of hundreds of megabytes would cost gigabytes to decode.
constexpr qsizetype kLongestLine = 64 * 1024;

// The lines of a settings file. Each line keeps the bytes it was read with, so a write
// changes only the lines it touches: the others go back byte for byte, even where they do
// not decode. A file that starts with a UTF-8 byte-order mark is read and written in
// UTF-8 (an editor saved it so); every other file in code page 932.
class ProfileLines {
  public:
    static ProfileLines load(const QString& path) {
        ProfileLines p;
        // Another account's link on the way lets that account choose what is read: the file is
        // taken as missing.
        if (!account_entries::foreignLinkOnTheWay(resolve(path)).isEmpty()) {
            return p;
        }
        QFile file(resolve(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return p;
        }
        p.exists_ = true;
        static const QByteArray bom("\xEF\xBB\xBF");
        sjis::Converter lines;  // one converter for the file, not one per line
        // One buffer for every line read, each kept in a copy of its own size: a buffer of the
        // longest line's size made for each line cost more than the rest of a day's log's read.
        QByteArray buffer(kLongestLine + 9, Qt::Uninitialized);  // a line, its CR LF, a BOM, a NUL
        bool first = true;
        while (!file.atEnd()) {
            const qint64 read = file.readLine(buffer.data(), buffer.size());
            if (read < 0) {
                break;
            }
            QByteArrayView raw(buffer.constData(), read);
            if (!raw.endsWith('\n') && !file.atEnd()) {
                // Longer than any setting: passed over to its end, never decoded or kept.
                p.overlong_ = true;
                while (!file.atEnd() && !file.readLine(kLongestLine).endsWith('\n')) {
                }
                first = false;
                continue;
            }
            if (first && raw.startsWith(bom)) {
                p.bom_ = bom;
                raw = raw.sliced(bom.size());
            }
            first = false;
            const qsizetype end = raw.endsWith("\r\n") ? 2 : raw.endsWith('\n') ? 1 : 0;
            const QByteArrayView text = raw.chopped(end);
            p.lines_.append(p.bom_.isEmpty() ? lines.decode(text) : QString::fromUtf8(text));
            p.raw_.append(raw.toByteArray());
        }
        return p;
    }

    bool save(const QString& path, QString* unmappable) const {
        const QString target = resolve(path);
        // A file with a line passed over cannot be written back whole.
        if (overlong_ || !QFileInfo(target).absoluteDir().exists() ||
            !account_entries::foreignLinkOnTheWay(target).isEmpty()) {
            return false;
        }
        QByteArray bytes = bom_;
        sjis::Converter converter;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            QByteArray raw = raw_[i];
            if (raw.isNull()) {  // a line this write made or changed
                raw = bom_.isEmpty() ? converter.encode(lines_[i]) : lines_[i].toUtf8();
                raw += "\r\n";
                if (bom_.isEmpty() && unmappable != nullptr) {
                    *unmappable += sjis::unmappable(lines_[i]);
                }
            } else if (!raw.endsWith('\n') && i + 1 < lines_.size()) {
                raw += "\r\n";  // the file's last line, no longer the last
            }
            bytes += raw;
        }
        return private_file::replace(target, bytes);
    }

    const QStringList& lines() const { return lines_; }
    void setLine(qsizetype i, const QString& text) {
        lines_[i] = text;
        raw_[i] = QByteArray();
    }
    void insertLine(qsizetype i, const QString& text) {
        lines_.insert(i, text);
        raw_.insert(i, QByteArray());
    }
    void appendLine(const QString& text) { insertLine(lines_.size(), text); }
    // Inserts several lines at once (one copy of the list, however many lines).
    void insertLines(qsizetype i, const QStringList& texts) {
        if (i == lines_.size()) {
            lines_.append(texts);
        } else {
            lines_ = lines_.mid(0, i) + texts + lines_.mid(i);
        }
        raw_.insert(i, texts.size(), QByteArray());
    }
    void removeLines(qsizetype i, qsizetype n) {
        lines_.remove(i, n);
        raw_.remove(i, n);
    }

    bool exists() const { return exists_; }
    // The bytes of a line as the file holds them, with its line end; null for a line to be
    // written anew.
    const QByteArray& raw(qsizetype i) const { return raw_[i]; }
    // The bytes a line to be written anew takes (with CR LF), kept as the line's own from here on.
    const QByteArray& settle(qsizetype i, sjis::Converter& converter) {
        if (raw_[i].isNull()) {
            raw_[i] = (bom_.isEmpty() ? converter.encode(lines_[i]) : lines_[i].toUtf8()) + "\r\n";
        }
        return raw_[i];
    }
    // Gives the line a line end, as a line no longer the file's last needs.
    void endLine(qsizetype i) {
        if (!raw_[i].isNull() && !raw_[i].endsWith('\n')) {
            raw_[i] += "\r\n";
        }
    }
    const QByteArray& bom() const { return bom_; }
    // A line longer than any setting was passed over: the file cannot be written back whole.
    bool overlong() const { return overlong_; }

    static std::optional<QString> sectionName(QStringView line) {
        const QStringView t = line.trimmed();
        if (!t.startsWith(u'[')) {
            return std::nullopt;
        }
        const qsizetype close = t.indexOf(u']');
        return t.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
    }

    struct Entry {
        QString key;
        QString value;
    };
    static std::optional<Entry> entry(QStringView line) {
        const auto k = key(line);
        if (!k) {
            return std::nullopt;
        }
        const QStringView t = line.trimmed();
        return Entry{k->toString(), t.mid(t.indexOf(u'=') + 1).trimmed().toString()};
    }
    // The line a key's write leaves: the key as the line spells it, "=" and the value.
    static QString entry(QStringView line, QStringView value) {
        const QStringView name = *key(line);
        QString text;
        text.reserve(name.size() + 1 + value.size());
        text.append(name).append(u'=').append(value);
        return text;
    }
    // Whether a key's write would leave the line as it is: such a write changes nothing, and
    // the line keeps its bytes (the update run writes its day's log again with the same lines).
    static bool holdsAlready(QStringView line, QStringView value) {
        const QStringView name = *key(line);
        return line.size() == name.size() + 1 + value.size() && line.startsWith(name) &&
               line[name.size()] == u'=' && line.endsWith(value);
    }

    // The key of an entry line alone.
    static std::optional<QStringView> key(QStringView line) {
        const QStringView t = line.trimmed();
        const qsizetype eq = t.indexOf(u'=');
        if (t.startsWith(u';') || eq < 0) {
            return std::nullopt;
        }
        return t.left(eq).trimmed();
    }

    // Line range [first, end) of the section's body (after its header); nullopt when absent.
    struct Range {
        qsizetype header;
        qsizetype first;
        qsizetype end;
    };
    std::optional<Range> section(QStringView name) const {
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const auto found = sectionName(lines_[i]);
            if (found && sameName(*found, name)) {
                qsizetype end = i + 1;
                while (end < lines_.size() && !sectionName(lines_[end])) {
                    ++end;
                }
                return Range{i, i + 1, end};
            }
        }
        return std::nullopt;
    }

    std::optional<qsizetype> keyLine(const Range& r, QStringView key) const {
        for (qsizetype i = r.first; i < r.end; ++i) {
            const auto k = ProfileLines::key(lines_[i]);
            if (k && sameName(*k, key)) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::optional<QString> value(QStringView sectionName, QStringView key) const {
        const auto r = section(sectionName);
        if (!r) {
            return std::nullopt;
        }
        const auto line = keyLine(*r, key);
        if (!line) {
            return std::nullopt;
        }
        QString v = entry(lines_[*line])->value;
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
            v = v.mid(1, v.size() - 2);
        }
        return v;
    }

  private:
    bool exists_ = false;
    bool overlong_ = false;  // a line longer than kLongestLine was passed over
    QByteArray bom_;
    QStringList lines_;      // decoded, without line ends
    QList<QByteArray> raw_;  // as read, with the line end; null for a line to be written anew
};

// The lines of the settings files read last, kept while each file stays as it was: the suite's
// look-ups ask the same file for the database's path many times a second, and decoding it again
// at each was a tenth of showing a vehicle. A file changed by a person, another program or a
// write of ours is read again at the next call.
class ReadFiles {
  public:
    static ReadFiles& instance() {
        static ReadFiles files;
        return files;
    }

    ProfileLines lines(const QString& path) {
        const QString target = resolve(path);
        const FileStatus stamp = FileStatus::of(target);
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            if (const auto kept = kept_.constFind(target);
                kept != kept_.cend() && kept->stamp.isUnchanged(stamp)) {
                return kept->lines;
            }
        }
        ProfileLines lines = ProfileLines::load(path);
        // Kept only when the file read is the one stamped before the read and no write can hide
        // behind an unchanged stamp.
        const bool keep = stamp.exists && stamp.settled() && FileStatus::of(target).isUnchanged(stamp);
        const std::lock_guard<std::mutex> guard(mutex_);
        if (keep) {
            if (kept_.size() >= kFiles && !kept_.contains(target)) {
                kept_.clear();
            }
            kept_.insert(target, Kept{stamp, lines});
        } else {
            kept_.remove(target);
        }
        return lines;
    }

    void forget(const QString& path) {
        const QString target = resolve(path);
        const std::lock_guard<std::mutex> guard(mutex_);
        kept_.remove(target);
    }

  private:
    // A workstation reads a handful of settings files.
    static constexpr qsizetype kFiles = 16;
    struct Kept {
        FileStatus stamp;
        ProfileLines lines;
    };
    std::mutex mutex_;
    QHash<QString, Kept> kept_;  // by the file's resolved path
};

bool hasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// Where a new key of a section goes: after the section's last line, before the blank lines
// that close it.
qsizetype newKeyLine(const ProfileLines& file, const ProfileLines::Range& r) {
    qsizetype at = r.end;
    while (at > r.first && file.lines()[at - 1].trimmed().isEmpty()) {
        --at;
    }
    return at;
}

// The files whose turn a batch of this thread holds until it ends.
thread_local QSet<QString> tTurnsHeld;

// A writer's turn at a file, taken by a lock file beside it; null when the file's folder is
// missing or the turn did not come within 30 seconds.
std::unique_ptr<QLockFile> turnAt(const QString& target) {
    if (!QFileInfo(target).absoluteDir().exists()) {
        return nullptr;
    }
    auto lock = std::make_unique<QLockFile>(target + QStringLiteral(".lock"));
    lock->setStaleLockTime(30000);
    if (!lock->tryLock(30000)) {
        return nullptr;
    }
    return lock;
}

// Writers of one file, in any process, take turns: `work` runs while this one holds the file.
bool takeTurn(const QString& target, const std::function<bool()>& work) {
    if (tTurnsHeld.contains(target)) {
        return work();
    }
    const auto turn = turnAt(target);
    return turn != nullptr && work();
}

// Each writer reads, changes and writes the file whole. `change` answers whether it changed
// anything to save.
bool changeLocked(const QString& path, QString* unmappable,
                  const std::function<bool(ProfileLines&)>& change) {
    const QString target = resolve(path);
    return takeTurn(target, [&] {
        ProfileLines file = ProfileLines::load(path);
        if (!change(file)) {
            return true;
        }
        const bool saved = file.save(path, unmappable);
        ReadFiles::instance().forget(path);
        return saved;
    });
}

struct HeldWrite {
    QString section;
    QString key;
    QString value;
};

// Names compare without regard to case. Most names (numbers, lower-case words) are their own
// folded form and are used as they are.
QString foldedName(const QString& name) {
    for (QChar c : name) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
            return name.toCaseFolded();
        }
    }
    return name;
}

// The lines of keys by their folded names. A day's log holds tens of thousands of keys of a few
// digits: Qt's own string hash takes ten times as long for such a short text as textHash.
using KeyLines = QHash<TextKey, qsizetype>;

// Writes all of `bytes` at `offset`.
bool writeAt(int fd, const QByteArray& bytes, qint64 offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// A file a batch writes to, kept from one flush to the next while the file stays as the last
// flush left it (by its stamp): its lines as the file holds them, where each starts, and an index
// of its sections and of the keys of the sections written. A flush changes only the lines its
// writes touch and writes only those: lines after the file's end are appended and lines replaced
// by as many bytes are written in place, so a kill loses no line and joins none; the whole file
// is written (as a new file put in its place) only when lines go before others or change their
// length. The update run flushes its day's log every second: reading, decoding and writing the
// whole log at each flush made a run's cost grow with the day's log.
class KeptFile {
  public:
    KeptFile() = default;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    ~KeptFile() {
        if (turn_ != nullptr) {
            tTurnsHeld.remove(target_);
        }
    }

    // Applies the writes as the same writes one by one would, and writes the file; false when
    // it could not be written. The file's turn is taken at the first flush and held until the
    // batch ends: taking it makes and syncs a lock file, which at every flush cost more than
    // the flush itself.
    bool flush(const QString& target, const QList<HeldWrite>& writes) {
        if (!account_entries::foreignLinkOnTheWay(target).isEmpty()) {
            return false;  // that account chooses where it would be written
        }
        if (turn_ == nullptr) {
            turn_ = turnAt(target);
            if (turn_ == nullptr) {
                return false;
            }
            target_ = target;
            tTurnsHeld.insert(target);
        }
        if (!kept_ || !FileStatus::of(target).isUnchanged(stamp_)) {
            load(target);
        }
        if (file_.overlong()) {
            kept_ = false;  // its lines are not all known, nor where they start
            return false;
        }
        apply(writes);
        const bool written = write(target);
        ReadFiles::instance().forget(target);
        return written;
    }

  private:
    struct Section {
        ProfileLines::Range range;
        KeyLines keys;          // the first line of a key
        bool keysRead = false;  // the keys are indexed at the section's first write
    };
    // The keys new to a section in one flush, in the order first written.
    struct NewKeys {
        QString section;  // as first written
        KeyLines at;      // for a section new to the file
        QStringList keys;
        QStringList values;
        // For a section of the file: the line its new keys go to. They are indexed with the
        // lines they will take as they come, where the section's older keys never lie.
        qsizetype first = -1;
    };

    void load(const QString& target) {
        // The file read, told by its identity before the read: a file put at the name meanwhile
        // is then not written in place (writeChanges).
        stamp_ = FileStatus::of(target);
        file_ = ProfileLines::load(target);
        onDisk_ = file_.lines().size();
        measure();
        replaced_.clear();
        whole_ = !file_.exists();
        indexed_ = false;
        kept_ = true;
    }

    void measure() {
        starts_.assign(1, file_.bom().size());
        starts_.reserve(file_.lines().size() + 1);
        for (qsizetype i = 0; i < file_.lines().size(); ++i) {
            starts_.push_back(starts_.back() + file_.raw(i).size());
        }
    }

    void index() {
        sections_.clear();
        const QStringList& lines = file_.lines();
        const qsizetype count = lines.size();
        QString open;  // the section whose body the lines belong to, while it is the first of its name
        for (qsizetype i = 0; i < count; ++i) {
            const auto name = ProfileLines::sectionName(lines[i]);
            if (!name) {
                continue;
            }
            if (!open.isNull()) {
                sections_[open].range.end = i;
                open = QString();
            }
            const QString folded = foldedName(*name);
            if (!sections_.contains(folded)) {
                sections_.insert(folded, Section{ProfileLines::Range{i, i + 1, count}, {}, false});
                open = folded;
            }
        }
        indexed_ = true;
    }

    void readKeys(Section& s) const {
        s.keys.reserve(s.range.end - s.range.first);
        // From the last line to the first, so the first of a key wins.
        for (qsizetype i = s.range.end - 1; i >= s.range.first; --i) {
            if (const auto key = ProfileLines::key(file_.lines()[i])) {
                s.keys.insert(TextKey(foldedName(key->toString())), i);
            }
        }
        s.keysRead = true;
    }

    // A key found in its section (the first of that name) is replaced in place, keys new to a
    // section follow its last line in the order first written, sections new to the file follow
    // at its end in that order.
    void apply(const QList<HeldWrite>& writes) {
        if (!indexed_) {
            index();
        }
        QHash<QString, NewKeys> added;  // by folded section name
        QStringList order;
        QString lastSection;  // the section of the write before, and what was found for it
        Section* inFile = nullptr;
        NewKeys* fresh = nullptr;
        for (const HeldWrite& w : writes) {
            if (lastSection.isNull() || w.section != lastSection) {
                const QString folded = foldedName(w.section);
                const auto found = sections_.find(folded);
                inFile = found == sections_.end() ? nullptr : &*found;
                if (inFile != nullptr && !inFile->keysRead) {
                    readKeys(*inFile);
                }
                auto it = added.find(folded);
                if (it == added.end()) {
                    it = added.insert(folded, NewKeys{w.section, {}, {}, {}});
                    order.append(folded);
                }
                fresh = &*it;
                lastSection = w.section;
            }
            const TextKey key(foldedName(w.key));
            if (inFile != nullptr) {
                if (const auto line = inFile->keys.constFind(key); line == inFile->keys.cend()) {
                    if (fresh->first < 0) {
                        fresh->first = newKeyLine(file_, inFile->range);
                    }
                    inFile->keys.insert(key, fresh->first + fresh->keys.size());
                    fresh->keys.append(w.key);
                    fresh->values.append(w.value);
                } else if (fresh->first >= 0 && *line >= fresh->first) {
                    fresh->values[*line - fresh->first] = w.value;  // new in this flush
                } else {
                    const QString& held = file_.lines()[*line];
                    if (!ProfileLines::holdsAlready(held, w.value)) {
                        file_.setLine(*line, ProfileLines::entry(held, w.value));
                        replaced_.push_back(*line);
                    }
                }
                continue;
            }
            if (const auto at = fresh->at.constFind(key); at != fresh->at.cend()) {
                fresh->values[*at] = w.value;
            } else {
                fresh->at.insert(key, fresh->keys.size());
                fresh->keys.append(w.key);
                fresh->values.append(w.value);
            }
        }
        auto linesOf = [](const NewKeys& n) {
            QStringList lines;
            lines.reserve(n.keys.size());
            for (qsizetype i = 0; i < n.keys.size(); ++i) {
                lines.append(n.keys[i] + u'=' + n.values[i]);
            }
            return lines;
        };
        auto indexKeys = [](Section& s, const NewKeys& n, qsizetype first) {
            for (auto it = n.at.cbegin(); it != n.at.cend(); ++it) {
                s.keys.insert(it.key(), first + it.value());
            }
        };
        // Sections of the file from the last to the first, so earlier places stay where they are.
        QList<QString> toFile;
        for (const QString& folded : order) {
            if (sections_.contains(folded) && !added[folded].keys.isEmpty()) {
                toFile.append(folded);
            }
        }
        std::sort(toFile.begin(), toFile.end(), [&](const QString& a, const QString& b) {
            return sections_[a].range.header > sections_[b].range.header;
        });
        bool shifted = false;  // lines went before others: the index no longer holds
        for (const QString& folded : toFile) {
            Section& s = sections_[folded];
            const NewKeys& n = added[folded];
            if (n.first < file_.lines().size()) {
                shifted = true;
            } else if (!shifted) {
                s.range.end = n.first + n.keys.size();
            }
            file_.insertLines(n.first, linesOf(n));
        }
        for (const QString& folded : order) {
            const NewKeys& n = added[folded];
            if (sections_.contains(folded)) {
                continue;
            }
            const qsizetype header = file_.lines().size();
            file_.appendLine(u'[' + n.section + u']');
            file_.insertLines(header + 1, linesOf(n));
            if (!shifted) {
                Section& s = sections_[folded];
                s.range = ProfileLines::Range{header, header + 1, file_.lines().size()};
                indexKeys(s, n, header + 1);
                s.keysRead = true;
            }
        }
        if (shifted) {
            whole_ = true;
            indexed_ = false;
        }
    }

    bool write(const QString& target) {
        sjis::Converter converter;
        const qsizetype count = file_.lines().size();
        if (whole_) {
            for (qsizetype i = 0; i < count; ++i) {
                file_.settle(i, converter);
                if (i + 1 < count) {
                    file_.endLine(i);  // a last line without an end may no longer be the last
                }
            }
        } else {
            if (count > onDisk_ && onDisk_ > 0) {
                file_.endLine(onDisk_ - 1);  // the file's last line, no longer the last
            }
            std::sort(replaced_.begin(), replaced_.end());
            replaced_.erase(std::unique(replaced_.begin(), replaced_.end()), replaced_.end());
            for (const qsizetype i : replaced_) {
                file_.settle(i, converter);
            }
            for (qsizetype i = std::max<qsizetype>(onDisk_ - 1, 0); i < count; ++i) {
                file_.settle(i, converter);
                if (i < onDisk_ && file_.raw(i).size() != starts_[i + 1] - starts_[i]) {
                    whole_ = true;
                }
            }
            for (const qsizetype i : replaced_) {
                if (file_.raw(i).size() != starts_[i + 1] - starts_[i]) {
                    whole_ = true;
                }
            }
        }
        const bool written = whole_ ? writeWhole(target) : writeChanges(target);
        if (!written) {
            kept_ = false;  // what the file holds is not known: it is read again
            return false;
        }
        if (whole_) {
            measure();
        } else {
            for (qsizetype i = onDisk_; i < count; ++i) {
                starts_.push_back(starts_.back() + file_.raw(i).size());
            }
        }
        onDisk_ = count;
        replaced_.clear();
        whole_ = false;
        stamp_ = FileStatus::of(target);
        return true;
    }

    bool writeWhole(const QString& target) const {
        QByteArray bytes = file_.bom();
        bytes.reserve(starts_.back() + 1024);
        for (qsizetype i = 0; i < file_.lines().size(); ++i) {
            bytes += file_.raw(i);
        }
        return private_file::replace(target, bytes);
    }

    // Replaced lines are written in place (lines close together in one write, with the
    // unchanged ones between them), new lines after the file's end.
    bool writeChanges(const QString& target) const {
        const int fd = private_file::openExisting(target, O_WRONLY);
        if (fd < 0) {
            return false;
        }
        // The offsets are those of the file read: another file put at the name since is not
        // written into.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || opened.st_dev != stamp_.device || opened.st_ino != stamp_.inode) {
            ::close(fd);
            return false;
        }
        constexpr qint64 kJoinedGap = 4096;  // bytes of unchanged lines written again rather than apart
        auto span = [&](qsizetype first, qsizetype end) {
            QByteArray bytes;
            bytes.reserve(starts_[end] - starts_[first]);
            for (qsizetype i = first; i < end; ++i) {
                bytes += file_.raw(i);
            }
            return writeAt(fd, bytes, starts_[first]);
        };
        bool written = true;
        for (size_t i = 0; written && i < replaced_.size();) {
            const qsizetype first = replaced_[i];
            qsizetype end = first + 1;
            for (++i; i < replaced_.size() && starts_[replaced_[i]] - starts_[end] <= kJoinedGap; ++i) {
                end = replaced_[i] + 1;
            }
            written = span(first, end);
        }
        if (written && file_.lines().size() > onDisk_) {
            // From the last line the file held: it may have taken a line end.
            const qsizetype from = std::max<qsizetype>(onDisk_ - 1, 0);
            QByteArray bytes;
            for (qsizetype i = from; i < file_.lines().size(); ++i) {
                bytes += file_.raw(i);
            }
            written = writeAt(fd, bytes, starts_[from]);
        }
        return ::close(fd) == 0 && written;
    }

    QString target_;
    std::unique_ptr<QLockFile> turn_;
    bool kept_ = false;  // the members below describe the file as stamp_ found it
    FileStatus stamp_;
    ProfileLines file_;
    std::vector<qint64> starts_;       // where each line the file holds starts, and its end
    qsizetype onDisk_ = 0;             // the lines the file holds; later ones are new
    std::vector<qsizetype> replaced_;  // lines the file holds replaced since the last write
    bool whole_ = false;               // the file is written whole at the next write
    bool indexed_ = false;
    QHash<QString, Section> sections_;  // by folded name: the first section of a name
};

}  // namespace

struct WriteBatch::Held {
    QHash<QString, QList<HeldWrite>> byFile;  // by the file's resolved path
    QStringList files;                        // in the order first written
    QHash<QString, bool> folderExists;
    std::map<QString, KeptFile> kept;  // the files written, by their resolved paths

    void flushFile(const QString target) {  // a copy: the name may be an element of `files`
        const QList<HeldWrite> writes = byFile.take(target);
        files.removeAll(target);
        if (!writes.isEmpty()) {
            kept[target].flush(target, writes);
        }
    }
    void flushAll() {
        while (!files.isEmpty()) {
            flushFile(files.first());
        }
    }
};

namespace {

thread_local WriteBatch::Held* tHeld = nullptr;

// A read or a deletion sees the writes held for its file.
void flushHeldFor(const QString& path) {
    if (tHeld != nullptr && !tHeld->byFile.isEmpty()) {
        const QString target = resolve(path);
        if (tHeld->byFile.contains(target)) {
            tHeld->flushFile(target);
        }
    }
}

bool hold(QStringView section, QStringView key, QStringView value, const QString& path) {
    WriteBatch::Held& held = *tHeld;
    const QString target = resolve(path);
    auto exists = held.folderExists.find(target);
    if (exists == held.folderExists.end()) {
        exists = held.folderExists.insert(target, QFileInfo(target).absoluteDir().exists());
    }
    if (!*exists) {
        return false;
    }
    auto writes = held.byFile.find(target);
    if (writes == held.byFile.end()) {
        writes = held.byFile.insert(target, {});
        held.files.append(target);
    }
    writes->append(HeldWrite{section.toString(), key.toString(), value.toString()});
    return true;
}

}  // namespace

WriteBatch::WriteBatch() {
    if (tHeld == nullptr) {
        held_ = std::make_unique<Held>();
        tHeld = held_.get();
        outer_ = true;
    }
}

WriteBatch::~WriteBatch() {
    if (outer_) {
        held_->flushAll();
        tHeld = nullptr;
    }
}

void WriteBatch::flush() {
    if (tHeld != nullptr) {
        tHeld->flushAll();
    }
}

QString windowsDir() {
    const QString fromEnv = qEnvironmentVariable("windir");
    return fromEnv.isEmpty() ? InstallRoot::home() + QStringLiteral("/Windows") : QDir::cleanPath(fromEnv);
}

Read GetPrivateProfileString(QStringView section, QStringView key, QStringView defaultText, int size,
                             const QString& path) {
    flushHeldFor(path);
    const auto found = ReadFiles::instance().lines(path).value(section, key);
    QString text = found ? *found : defaultText.toString();
    if (!found) {
        while (text.endsWith(u' ')) {
            text.chop(1);
        }
    }
    text = sjis::cutBytes(text, std::max(0, size - 1));
    return Read{text, sjis::byteLength(text)};
}

long GetPrivateProfileInt(QStringView section, QStringView key, std::int16_t defaultValue,
                          const QString& path) {
    flushHeldFor(path);
    const auto found = ReadFiles::instance().lines(path).value(section, key);
    if (!found || found->isEmpty()) {
        return defaultValue;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < found->size() && (found->at(i) == u'-' || found->at(i) == u'+')) {
        negative = found->at(i) == u'-';
        ++i;
    }
    std::uint32_t number = 0;  // wraps as the 32-bit answer did
    for (; i < found->size() && found->at(i) >= u'0' && found->at(i) <= u'9'; ++i) {
        number = number * 10 + static_cast<std::uint32_t>(found->at(i).unicode() - u'0');
    }
    return static_cast<std::int32_t>(negative ? 0u - number : number);
}

QStringList GetPrivateProfileSectionNames(const QString& path) {
    flushHeldFor(path);
    const ProfileLines file = ReadFiles::instance().lines(path);
    QStringList names;
    for (const QString& line : file.lines()) {
        if (const auto name = ProfileLines::sectionName(line)) {
            names.append(*name);
        }
    }
    return names;
}

QStringList GetPrivateProfileSection(QStringView section, const QString& path) {
    flushHeldFor(path);
    const ProfileLines file = ReadFiles::instance().lines(path);
    QStringList entries;
    if (const auto r = file.section(section)) {
        for (qsizetype i = r->first; i < r->end; ++i) {
            if (const auto e = ProfileLines::entry(file.lines()[i])) {
                entries.append(e->key + u'=' + e->value);
            }
        }
    }
    return entries;
}

bool WritePrivateProfileString(QStringView section, std::optional<QStringView> key,
                               std::optional<QStringView> value, const QString& path, QString* unmappable) {
    if (unmappable != nullptr) {
        unmappable->clear();
    }
    // A line break would end the line early and start another entry or section.
    if (hasLineBreak(section) || (key && hasLineBreak(*key)) || (value && hasLineBreak(*value))) {
        return false;
    }
    if (tHeld != nullptr) {
        if (key && value) {
            return hold(section, *key, *value, path);
        }
        flushHeldFor(path);
    }
    return changeLocked(path, unmappable, [&](ProfileLines& file) {
        const auto r = file.section(section);
        if (!key) {
            if (r) {
                file.removeLines(r->header, r->end - r->header);
                return true;
            }
            return false;
        }
        const auto line = r ? file.keyLine(*r, *key) : std::nullopt;
        if (!value) {
            if (line) {
                file.removeLines(*line, 1);
                return true;
            }
            return false;
        }
        if (line) {
            const QString& held = file.lines()[*line];
            if (ProfileLines::holdsAlready(held, *value)) {
                return false;
            }
            file.setLine(*line, ProfileLines::entry(held, *value));
        } else if (r) {
            file.insertLine(newKeyLine(file, *r), key->toString() + u'=' + value->toString());
        } else {
            file.appendLine(u'[' + section.toString() + u']');
            file.appendLine(key->toString() + u'=' + value->toString());
        }
        return true;
    });
}

}  // namespace gv::profile
