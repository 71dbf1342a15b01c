#include "sample_database.h"

#include "suite_schema.h"

#include "platform/db/db_error.h"
#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"
#include "platform/settings/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace gv::schema {

void loadSampleData(db::Connection& connection) {
    QDir dir(QStringLiteral(":/schema/sample"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw db::DbError(QStringLiteral("Cannot read the sample data %1").arg(name));
        }
        connection.executeNative(QString::fromUtf8(file.readAll()));
    }
}

namespace {

// The database file and its write-ahead files.
void removeDatabaseFiles(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

}  // namespace

bool createSampleDatabase(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    if (QFileInfo::exists(path)) {
        return fail(QStringLiteral("%1 exists already").arg(path));
    }
    const QString building = path + QStringLiteral(".building");
    removeDatabaseFiles(building);
    try {
        db::Connection connection;
        connection.open(building, db::Connection::Options{false, true});
        db::ScopedTransaction transaction(connection);
        createSuiteTables(connection);
        loadSampleData(connection);
        transaction.commit();
        // One file to hand over: fold the write-ahead log back into the database.
        connection.executeNative(u"PRAGMA wal_checkpoint(TRUNCATE)");
        connection.close();
    } catch (const RunTimeError& e) {
        removeDatabaseFiles(building);
        return fail(QString::fromUtf8(e.what()));
    }
    // Write-ahead files an earlier database left at the path would be replayed into the
    // new one as if they were its own: they go first.
    removeDatabaseFiles(path);
    QFile::remove(building + QStringLiteral("-wal"));
    QFile::remove(building + QStringLiteral("-shm"));
    // QFile::rename would copy the file through a symbolic link left at the name.
    if (!private_file::moveToFreeName(building, path)) {
        QFile::remove(building);
        return fail(QStringLiteral("Cannot move the new database to %1").arg(path));
    }
    return true;
}

namespace {

// A settings or sample file is written only where nothing is: one there is the shop's; a
// symbolic link there is neither taken as one nor written through.
bool leaveAsItIs(const QString& path, bool* written) {
    if (!private_file::isTaken(path)) {
        return false;
    }
    *written = !QFileInfo(path).isSymLink();
    return true;
}

}  // namespace

bool createSampleLocalSettings(const QString& path) {
    if (bool written = false; leaveAsItIs(path, &written)) {
        return written;
    }
    const QString section = QStringLiteral("LocalSetting");
    // The appraisal address only switches the appraisal window on: the sample's appraisal
    // window is filled by hand and reaches no service.
    return profile::WritePrivateProfileString(section, QStringLiteral("BranchCode"), QStringLiteral("1"),
                                              path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("TenpoCode"), QStringLiteral("1"),
                                              path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("JAAINetURL"),
                                              QStringLiteral("https://jaainet.example.jp/"), path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("DealerWebURL"),
                                              QUrl::fromLocalFile(sampleDealerPagePath()).toString(), path);
}

QString sampleDealerPagePath() {
    return QDir(InstallRoot::home()).filePath(QStringLiteral("DEALERWEB/sample_SNCA8013Action.do.html"));
}

bool writeSampleDealerPage(const QString& path) {
    if (bool written = false; leaveAsItIs(path, &written)) {
        return written;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // The element names are those of the sample mapping rows (97_estimate_dealer_web.sql); the
    // inspection term and the recycling fee are left off so the import's fallbacks show.
    static const char kPage[] = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="UTF-8">
<title>見積書作成（サンプル）</title>
<style>
body { font-family: sans-serif; margin: 24px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 4px 8px; text-align: left; }
th { background: #e8eef6; }
</style>
</head>
<body>
<h1>見積書作成（サンプル）</h1>
<p>Garavio のサンプル販売店ページです。見積ウィザード（簡単作成）の F7 で取り込めます。</p>
<form>
<h2>販売車両</h2>
<table>
<tr><th>車名</th><td><input type="text" name="carName" value="ワゴンＲ"></td></tr>
<tr><th>ボディカラー</th><td><input type="text" name="colorName" value="パールホワイト">
  <input type="text" name="colorCode" value="ZVR" size="5"></td></tr>
<tr><th>車両本体価格</th><td><input type="text" name="carPrice" value="1580000"> 円</td></tr>
<tr><th>納車予定日</th><td><input type="text" name="deliveryDate" value="2027年1月20日"></td></tr>
<tr><th>支払回数</th><td><select name="paymentMonths">
  <option value="24">24 回</option>
  <option value="36" selected>36 回</option>
  <option value="60">60 回</option>
</select></td></tr>
<tr><th>乗換区分</th><td><input type="text" name="replaceKind" value="1"></td></tr>
<tr><th>自動車税</th><td><input type="text" name="carTax" value="10800"> 円</td></tr>
</table>
<h2>下取車両</h2>
<table>
<tr><th>メーカー</th><td><input type="text" name="tradeMaker" value="スズキ"></td></tr>
<tr><th>車名</th><td><input type="text" name="tradeCarName" value="アルト"></td></tr>
<tr><th>登録日</th><td>
  <select name="regEra"><option value="3">昭和</option><option value="4" selected>平成</option></select>
  <input type="text" name="regYear" value="20" size="3">年
  <input type="text" name="regMonth" value="4" size="3">月
  <input type="text" name="regDay" value="15" size="3">日</td></tr>
<tr><th>初度登録</th><td>
  <select name="firstRegEra"><option value="3">昭和</option><option value="4" selected>平成</option></select>
  <input type="text" name="firstRegYear" value="19" size="3">年
  <input type="text" name="firstRegMonth" value="3" size="3">月</td></tr>
<tr><th>運輸支局</th><td><input type="text" name="tradeOffice" value="横浜"></td></tr>
</table>
</form>
</body>
</html>
)";
    QFile file;
    if (!private_file::createNew(file, path)) {
        return false;
    }
    const QByteArray page(kPage);
    if (file.write(page) != page.size()) {
        file.remove();
        return false;
    }
    return true;
}

bool createSampleVantrilSettings(const QString& path) {
    if (bool written = false; leaveAsItIs(path, &written)) {
        return written;
    }
    const QString section = QStringLiteral("EnvironmentSection");
    return profile::WritePrivateProfileString(section, QStringLiteral("UserKubun"), QStringLiteral("1"),
                                              path) &&
           profile::WritePrivateProfileString(section, QStringLiteral("VehiKubun"), QStringLiteral("2"),
                                              path);
}

}  // namespace gv::schema
