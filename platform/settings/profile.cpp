#include "platform/settings/profile.h"

#include "platform/settings/install_root.h"
#include "platform/values/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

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

}  // namespace

QString windowsDir() {
    const QString fromEnv = qEnvironmentVariable("windir");
    return fromEnv.isEmpty() ? InstallRoot::home() + QStringLiteral("/Windows") : QDir::cleanPath(fromEnv);
}

Read GetPrivateProfileString(QStringView section, QStringView key, QStringView defaultText, int size,
                             const QString& path) {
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
    const QString target = resolve(path);
    if (!QFileInfo(target).absoluteDir().exists()) {
        return false;
    }
    // Writers of one file take turns: each reads, changes and writes it whole.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(30000)) {
        return false;
    }
    ProfileLines file = ProfileLines::load(path);
    const auto r = file.section(section);
    if (!key) {
        if (r) {
            file.removeLines(r->header, r->end - r->header);
            return file.save(path, unmappable);
        }
        return true;
    }
    const auto line = r ? file.keyLine(*r, *key) : std::nullopt;
    if (!value) {
        if (line) {
            file.removeLines(*line, 1);
            return file.save(path, unmappable);
        }
        return true;
    }
    if (line) {
        file.setLine(*line, ProfileLines::entry(file.lines()[*line])->key + u'=' + value->toString());
    } else if (r) {
        qsizetype at = r->end;
        while (at > r->first && file.lines()[at - 1].trimmed().isEmpty()) {
            --at;  // after the section's last line, before the blank lines that close it
        }
        file.insertLine(at, key->toString() + u'=' + value->toString());
    } else {
        file.appendLine(u'[' + section.toString() + u']');
        file.appendLine(key->toString() + u'=' + value->toString());
    }
    return file.save(path, unmappable);
}

}  // namespace gv::profile
