#include "platform/settings/profile.h"

#include "platform/settings/install_root.h"
#include "platform/values/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The lines of a settings file, without their line ends.
class ProfileLines {
  public:
    static ProfileLines load(const QString& path) {
        ProfileLines p;
        QFile file(resolve(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return p;
        }
        p.exists_ = true;
        const QString text = sjis::decode(file.readAll());
        p.lines_ = text.split(u'\n');
        if (!p.lines_.isEmpty() && p.lines_.back().isEmpty()) {
            p.lines_.removeLast();  // the file's last line end
        }
        for (QString& line : p.lines_) {
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
        }
        return p;
    }

    bool save(const QString& path) const {
        const QString target = resolve(path);
        if (!QFileInfo(target).absoluteDir().exists()) {
            return false;
        }
        QString text;
        for (const QString& line : lines_) {
            text += line + QStringLiteral("\r\n");
        }
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(sjis::encode(text));
        return file.commit();
    }

    bool exists() const { return exists_; }
    QStringList& lines() { return lines_; }
    const QStringList& lines() const { return lines_; }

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
    bool exists_ = false;
    QStringList lines_;
};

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
                               std::optional<QStringView> value, const QString& path) {
    ProfileLines file = ProfileLines::load(path);
    QStringList& lines = file.lines();
    const auto r = file.section(section);
    if (!key) {
        if (r) {
            lines.remove(r->header, r->end - r->header);
            return file.save(path);
        }
        return true;
    }
    const auto line = r ? file.keyLine(*r, *key) : std::nullopt;
    if (!value) {
        if (line) {
            lines.removeAt(*line);
            return file.save(path);
        }
        return true;
    }
    if (line) {
        lines[*line] = ProfileLines::entry(lines[*line])->key + u'=' + value->toString();
    } else if (r) {
        qsizetype at = r->end;
        while (at > r->first && lines[at - 1].trimmed().isEmpty()) {
            --at;  // after the section's last line, before the blank lines that close it
        }
        lines.insert(at, key->toString() + u'=' + value->toString());
    } else {
        lines.append(u'[' + section.toString() + u']');
        lines.append(key->toString() + u'=' + value->toString());
    }
    return file.save(path);
}

}  // namespace gv::profile
