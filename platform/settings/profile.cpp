#include "platform/settings/profile.h"

#include "platform/settings/file_status.h"
#include "platform/settings/install_root.h"
#include "platform/values/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <functional>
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
        QFile file(resolve(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return p;
        }
        p.exists_ = true;
        static const QByteArray bom("\xEF\xBB\xBF");
        sjis::Converter lines;  // one converter for the file, not one per line
        bool first = true;
        while (!file.atEnd()) {
            QByteArray raw = file.readLine(kLongestLine + 8);  // the line with its CR LF and a BOM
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
                raw.remove(0, bom.size());
            }
            first = false;
            QByteArray end;
            if (raw.endsWith('\n')) {
                end = raw.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
                raw.chop(end.size());
            }
            p.lines_.append(p.bom_.isEmpty() ? lines.decode(raw) : QString::fromUtf8(raw));
            p.raw_.append(raw + end);
        }
        return p;
    }

    bool save(const QString& path, QString* unmappable) const {
        const QString target = resolve(path);
        // A file with a line passed over cannot be written back whole.
        if (overlong_ || !QFileInfo(target).absoluteDir().exists()) {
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
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(bytes);
        return file.commit();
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

// Writers of one file take turns: each reads, changes and writes it whole. `change` answers
// whether it changed anything to save.
bool changeLocked(const QString& path, QString* unmappable,
                  const std::function<bool(ProfileLines&)>& change) {
    const QString target = resolve(path);
    if (!QFileInfo(target).absoluteDir().exists()) {
        return false;
    }
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(30000)) {
        return false;
    }
    ProfileLines file = ProfileLines::load(path);
    if (!change(file)) {
        return true;
    }
    const bool saved = file.save(path, unmappable);
    ReadFiles::instance().forget(path);
    return saved;
}

struct HeldWrite {
    QString section;
    QString key;
    QString value;
};

// Names compare without regard to case. Most keys (numbers, lower-case words) are their own
// folded form and are compared where they lie; only others are folded into `store`.
QStringView foldedName(QStringView name, std::vector<QString>& store) {
    for (QChar c : name) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
            store.push_back(name.toString().toCaseFolded());
            return store.back();  // a moved QString keeps its characters where they are
        }
    }
    return name;
}

// Applies held writes to a file as the same writes one by one would: a key found in its
// section (the first of that name) is replaced in place, keys new to a section follow its last
// line in the order first written, sections new to the file follow at its end in that order.
void applyHeld(ProfileLines& file, const QList<HeldWrite>& writes) {
    struct SectionWork {
        QString name;
        std::optional<ProfileLines::Range> range;
        // Folded key -> its line in the file, or -(n + 1) for the n-th key new to the section.
        QHash<QStringView, qsizetype> keys;
        QStringList newKeys;
        QStringList newValues;
    };
    // The lines as read: the keys looked up are views into them, which the changes below leave
    // in place.
    const QStringList read = file.lines();
    std::vector<QString> foldedStore;
    QHash<QString, ProfileLines::Range> ranges;  // by folded name: the first section of a name
    {
        const qsizetype count = read.size();
        QString open;  // the section whose body the lines belong to, while it is the first of its name
        for (qsizetype i = 0; i < count; ++i) {
            const auto name = ProfileLines::sectionName(read[i]);
            if (!name) {
                continue;
            }
            if (!open.isNull()) {
                ranges[open].end = i;
                open = QString();
            }
            const QString folded = name->toCaseFolded();
            if (!ranges.contains(folded)) {
                ranges.insert(folded, ProfileLines::Range{i, i + 1, count});
                open = folded;
            }
        }
    }
    QHash<QString, SectionWork> work;
    QStringList order;
    QString lastSection;  // the section of the write before, and its work
    QHash<QString, SectionWork>::iterator it;
    for (const HeldWrite& w : writes) {
        if (lastSection.isNull() || w.section != lastSection) {
            const QString folded = w.section.toCaseFolded();
            it = work.find(folded);
            if (it == work.end()) {
                it = work.insert(folded, SectionWork{w.section, {}, {}, {}, {}});
                order.append(folded);
                it->keys.reserve(writes.size());
                if (const auto r = ranges.find(folded); r != ranges.end()) {
                    it->range = *r;
                    it->keys.reserve(r->end - r->first + writes.size());
                    // From the last line to the first, so the first of a key wins.
                    for (qsizetype i = r->end - 1; i >= r->first; --i) {
                        if (const auto key = ProfileLines::key(read[i])) {
                            it->keys.insert(foldedName(*key, foldedStore), i);
                        }
                    }
                }
            }
            lastSection = w.section;
        }
        // 0 is no line of a section's body (its header comes first): a key not seen yet.
        qsizetype& found = it->keys[foldedName(w.key, foldedStore)];
        if (found == 0) {
            found = -(it->newKeys.size() + 1);
            it->newKeys.append(w.key);
            it->newValues.append(w.value);
        } else if (found > 0) {
            file.setLine(found, ProfileLines::key(read[found])->toString() + u'=' + w.value);
        } else {
            it->newValues[-found - 1] = w.value;
        }
    }
    // Sections of the file from the last to the first, so earlier places stay where they are.
    QList<const SectionWork*> inFile;
    for (const QString& folded : order) {
        if (work[folded].range && !work[folded].newKeys.isEmpty()) {
            inFile.append(&work[folded]);
        }
    }
    std::sort(inFile.begin(), inFile.end(),
              [](const SectionWork* a, const SectionWork* b) { return a->range->header > b->range->header; });
    auto linesOf = [](const SectionWork& s) {
        QStringList lines;
        lines.reserve(s.newKeys.size());
        for (qsizetype i = 0; i < s.newKeys.size(); ++i) {
            lines.append(s.newKeys[i] + u'=' + s.newValues[i]);
        }
        return lines;
    };
    for (const SectionWork* s : inFile) {
        file.insertLines(newKeyLine(file, *s->range), linesOf(*s));
    }
    for (const QString& folded : order) {
        const SectionWork& s = work[folded];
        if (!s.range) {
            file.appendLine(u'[' + s.name + u']');
            file.insertLines(file.lines().size(), linesOf(s));
        }
    }
}

}  // namespace

struct WriteBatch::Held {
    QHash<QString, QList<HeldWrite>> byFile;  // by the file's resolved path
    QStringList files;                        // in the order first written
    QHash<QString, bool> folderExists;

    void flushFile(const QString target) {  // a copy: the name may be an element of `files`
        const QList<HeldWrite> writes = byFile.take(target);
        files.removeAll(target);
        if (!writes.isEmpty()) {
            changeLocked(target, nullptr, [&](ProfileLines& file) {
                applyHeld(file, writes);
                return true;
            });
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
            file.setLine(*line,
                         ProfileLines::key(file.lines()[*line])->toString() + u'=' + value->toString());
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
