#include "platform/settings/profile.h"

#include "platform/settings/install_root.h"
#include "platform/values/sjis.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <functional>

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
        QByteArray bytes = file.readAll();
        static const QByteArray bom("\xEF\xBB\xBF");
        if (bytes.startsWith(bom)) {
            p.bom_ = bom;
            bytes.remove(0, bom.size());
        }
        qsizetype at = 0;
        while (at < bytes.size()) {
            const qsizetype newline = bytes.indexOf('\n', at);
            const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
            QByteArray raw = bytes.mid(at, next - at);
            QByteArray end;
            if (raw.endsWith('\n')) {
                end = raw.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
                raw.chop(end.size());
            }
            p.lines_.append(p.decode(raw));
            p.raw_.append(raw + end);
            at = next;
        }
        return p;
    }

    bool save(const QString& path, QString* unmappable) const {
        const QString target = resolve(path);
        if (!QFileInfo(target).absoluteDir().exists()) {
            return false;
        }
        QByteArray bytes = bom_;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            QByteArray raw = raw_[i];
            if (raw.isNull()) {  // a line this write made or changed
                raw = bom_.isEmpty() ? sjis::encode(lines_[i]) : lines_[i].toUtf8();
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
        const QStringView t = line.trimmed();
        const qsizetype eq = t.indexOf(u'=');
        if (t.startsWith(u';') || eq < 0) {
            return std::nullopt;
        }
        return Entry{t.left(eq).trimmed().toString(), t.mid(eq + 1).trimmed().toString()};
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
            const auto e = entry(lines_[i]);
            if (e && sameName(e->key, key)) {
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
    QString decode(const QByteArray& raw) const {
        return bom_.isEmpty() ? sjis::decode(raw) : QString::fromUtf8(raw);
    }

    bool exists_ = false;
    QByteArray bom_;
    QStringList lines_;      // decoded, without line ends
    QList<QByteArray> raw_;  // as read, with the line end; null for a line to be written anew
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
    return !change(file) || file.save(path, unmappable);
}

struct HeldWrite {
    QString section;
    QString key;
    QString value;
};

// Applies held writes to a file as the same writes one by one would: a key found in its
// section (the first of that name) is replaced in place, keys new to a section follow its last
// line in the order first written, sections new to the file follow at its end in that order.
void applyHeld(ProfileLines& file, const QList<HeldWrite>& writes) {
    struct SectionWork {
        QString name;
        std::optional<ProfileLines::Range> range;
        QHash<QString, qsizetype> keyLines;  // folded key -> line, read once
        QStringList newKeys;
        QStringList newValues;
        QHash<QString, qsizetype> newKeyIndex;
    };
    QHash<QString, ProfileLines::Range> ranges;  // by folded name: the first section of a name
    {
        const qsizetype count = file.lines().size();
        QString open;  // the section whose body the lines belong to, while it is the first of its name
        for (qsizetype i = 0; i < count; ++i) {
            const auto name = ProfileLines::sectionName(file.lines()[i]);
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
    for (const HeldWrite& w : writes) {
        const QString folded = w.section.toCaseFolded();
        auto it = work.find(folded);
        if (it == work.end()) {
            it = work.insert(folded, SectionWork{w.section, {}, {}, {}, {}, {}});
            order.append(folded);
            if (const auto r = ranges.find(folded); r != ranges.end()) {
                it->range = *r;
                for (qsizetype i = r->first; i < r->end; ++i) {
                    const auto e = ProfileLines::entry(file.lines()[i]);
                    if (e && !it->keyLines.contains(e->key.toCaseFolded())) {
                        it->keyLines.insert(e->key.toCaseFolded(), i);  // the first of a key wins
                    }
                }
            }
        }
        const QString key = w.key.toCaseFolded();
        if (const auto line = it->keyLines.find(key); line != it->keyLines.end()) {
            file.setLine(*line, ProfileLines::entry(file.lines()[*line])->key + u'=' + w.value);
        } else if (const auto held = it->newKeyIndex.find(key); held != it->newKeyIndex.end()) {
            it->newValues[*held] = w.value;
        } else {
            it->newKeyIndex.insert(key, it->newKeys.size());
            it->newKeys.append(w.key);
            it->newValues.append(w.value);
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
    QElapsedTimer oldest;
    // How long writes may wait: a second, or twenty times the last timed flush when that took
    // longer, so that a file growing through thousands of writes is not rewritten whole every
    // second (which costs time growing with the square of its size) but at most a twentieth of
    // the time goes to its writing.
    qint64 holdAtMostMs = 1000;

    void flushFile(const QString target) {  // a copy: the name may be an element of `files`
        const QList<HeldWrite> writes = byFile.take(target);
        files.removeAll(target);
        if (!writes.isEmpty()) {
            changeLocked(target, nullptr, [&](ProfileLines& file) {
                applyHeld(file, writes);
                return true;
            });
        }
        if (byFile.isEmpty()) {
            oldest.invalidate();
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
    if (held.byFile.isEmpty()) {
        held.oldest.start();
    }
    auto writes = held.byFile.find(target);
    if (writes == held.byFile.end()) {
        writes = held.byFile.insert(target, {});
        held.files.append(target);
    }
    writes->append(HeldWrite{section.toString(), key.toString(), value.toString()});
    if (held.oldest.elapsed() >= held.holdAtMostMs) {
        QElapsedTimer flushing;
        flushing.start();
        held.flushAll();
        held.holdAtMostMs = std::max<qint64>(1000, 20 * flushing.elapsed());
    }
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
    const auto found = ProfileLines::load(path).value(section, key);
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
    const auto found = ProfileLines::load(path).value(section, key);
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
    const ProfileLines file = ProfileLines::load(path);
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
    const ProfileLines file = ProfileLines::load(path);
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
            file.setLine(*line, ProfileLines::entry(file.lines()[*line])->key + u'=' + value->toString());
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
