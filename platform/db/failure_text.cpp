/*
 * Turns failures of the database into texts a person can act on. Some functions only fill a fixed
 * Japanese message; others pick one by searching the engine's words, or, in serverFailure, by
 * comparing the SQLSTATE. serverFailure sends an ended session to connectionLost, gives lock
 * conflicts and refused values their own wording, and leaves other refusals in the engine's words.
 * Where a text is replaced, the engine's words are logged first and travel on in the error.
 */
#include "failure_text.h"

#include "platform/values/run_time_error.h"

#include <QByteArray>
#include <QList>

namespace gv::db {

using namespace Qt::StringLiterals;

QString textTooLongText(const QString& column, int size, qsizetype length) {
    return QStringLiteral("[%1] に入る文字は %2 文字までです（%3 文字の値は保存できません）")
        .arg(column)
        .arg(size)
        .arg(length);
}

QString numberOutOfRangeText(const QString& column, const QString& low, const QString& high,
                             const QString& value) {
    // One arg call with four strings fills the places in a single pass, so a refused value that
    // itself contains "%1" is shown as it is and not filled in again.
    return QStringLiteral("[%1] に入る数は %2 から %3 までです（%4 は保存できません）")
        .arg(column, low, high, value);
}

QString nulCharacterText(const QString& column) {
    return QStringLiteral("[%1] に文字コード 0 の文字（NUL）を含む値は保存できません").arg(column);
}

QString missingValueText(const QString& column) {
    return QStringLiteral("[%1] には値が必要です（空のままでは保存できません）").arg(column);
}

QString connectionLostText() {
    return QStringLiteral(
        "データベースサーバーとの接続が切れました。いまの処理は行われていません（保存もされていません）。"
        "\nサーバーにつながってから、もう一度操作してください。");
}

// Unlike connectionLostText, this must not say that nothing was saved: the COMMIT may have taken
// effect, and a clerk told otherwise could enter the same record twice.
QString commitUnknownText() {
    return QStringLiteral(
        "データベースサーバーとの接続が保存の最後に切れ、保存されたかどうかを確かめられませんでした。"
        "\nサーバーにつながってから、保存されたかどうかを一覧で確かめてください"
        "（次に保存するときは、その前にこの端末が確かめます）。");
}

namespace {

// The brackets belong to the record, so an unknown record leaves no empty pair in the sentence:
// "伝票番号 974" gives "（伝票番号 974）", an empty text gives nothing.
QString storedRecord(const QString& record) {
    return record.isEmpty() ? QString() : QStringLiteral("（%1）").arg(record);
}

}  // namespace

QString earlierSaveStoredText(const QString& record) {
    return QStringLiteral(
               "接続が切れたときの保存は、保存されていました%1。同じ内容を二度保存しないよう、いまの保存は"
               "行っていません。"
               "\n画面を閉じて開き直し、保存された内容を確かめてください。")
        .arg(storedRecord(record));
}

// Differs from earlierSaveStoredText in its advice: here the input stays and may be saved again if
// it is another record, while there the screen is to be closed and reopened.
QString newRecordAfterStoredSaveText(const QString& record) {
    return QStringLiteral(
               "接続が切れたときの保存は、保存されていました%1。同じ内容を二度保存しないよう、いまの保存は"
               "行っていません。入力した内容はそのままです。"
               "\n保存された内容を一覧で確かめ、いまの内容が別のものであれば、もう一度保存してください。")
        .arg(storedRecord(record));
}

QString lostSaveStillOpenText(const QString& record) {
    return QStringLiteral(
               "接続が切れたときの保存%1は、サーバーでまだ終わっていません（保存されたかどうかは、まだ"
               "わかりません）。同じ内容を二度保存しないよう、いまの保存は行っていません。入力した内容は"
               "そのままです。\nしばらくしてから、もう一度保存してください。")
        .arg(storedRecord(record));
}

QString closedSaveStoredText(const QString& record) {
    return QStringLiteral(
               "接続が切れたときの保存は、保存されていました%1。保存された内容は一覧で確かめられます。")
        .arg(storedRecord(record));
}

QString storedSaveShownText(const QString& record) {
    return QStringLiteral("接続が切れたときの保存は、保存されていました%1。保存された内容を表示します。")
        .arg(storedRecord(record));
}

QString closeUnknownSaveQuestion() {
    return QStringLiteral(
        "接続が切れたときの保存は、保存されたかどうかをまだ確かめられません。終了してよろしいですか？"
        "\r\n\r\n終了すると、この端末の次の新しい保存の前に確かめます。保存されていれば、その番号をお知らせし"
        "ます。");
}

QString schemaNotRecordedText() {
    return QStringLiteral(
        "データベースサーバーのデータベースで、Garavio の表がどのスキーマにあるかが記録されていません。"
        "\nデータベースの管理者が、この版の garavio-prepare-server を実行してください。");
}

QString serverUnreachableText(const QString& server) {
    return QStringLiteral(
               "データベースサーバーに接続できません（%1）。\nサーバーが動いているか、"
               "ネットワークがつながっているかを確かめてください。")
        .arg(server);
}

// The tests run from the particular to the general and the first match wins. A text with both
// "certificate has expired" and "certificate verify failed" is told as an expiry, which names the
// remedy more exactly.
QString tlsProblemText(const QString& engineText) {
    const auto says = [&engineText](const char* words) {
        return engineText.contains(QLatin1StringView(words), Qt::CaseInsensitive);
    };
    if (says("does not match host name")) {
        return QStringLiteral(
            "サーバーの証明書は、接続先のホスト名のものではありません。DataBaseServer の host "
            "に、証明書が名前とするホスト名を書いてください。");
    }
    if (says("certificate has expired")) {
        return QStringLiteral("サーバーの証明書の期限が切れています。サーバーの証明書を新しくしてください。");
    }
    if (says("root certificate file") || says("could not read root certificate")) {
        return QStringLiteral(
            "サーバーの証明書を確かめる証明書のファイル（sslrootcert、書かないときは "
            "~/.postgresql/root.crt）を読めません。ファイルの場所を確かめてください。");
    }
    if (says("certificate verify failed") || says("self-signed certificate") ||
        says("unable to get local issuer certificate")) {
        return QStringLiteral(
            "サーバーの証明書を、sslrootcert の証明書で確かめられませんでした。"
            "サーバーの証明書を発行した証明書を sslrootcert に指定してください。");
    }
    if (says("server does not support SSL")) {
        return QStringLiteral(
            "サーバーが暗号化（TLS）の接続を受け付けていません。サーバーの TLS を有効にするか、"
            "DataBaseServer の sslmode を確かめてください。");
    }
    // Has to stay last: the word "certificate" also occurs in the phrases tested above, so an
    // earlier place would hide their more precise advice.
    if (says("certificate") || says("SSL error")) {
        return QStringLiteral("サーバーとの暗号化（TLS）の接続で、証明書を確かめられませんでした。");
    }
    return {};
}

QString passwordProblemText(const QString& engineText) {
    // The server's words are in its own language (lc_messages of its configuration).
    const bool refused = engineText.contains(u"password authentication failed"_s, Qt::CaseInsensitive) ||
                         engineText.contains(u"パスワード認証に失敗しました"_s);
    // Matters only when the server did not refuse a password: if both phrases occur, the refusal
    // is the one told.
    const bool missing = engineText.contains(u"no password supplied"_s, Qt::CaseInsensitive);
    if (!refused && !missing) {
        return {};
    }
    return (refused
                ? u"データベースサーバーが、この利用者のパスワードを受け付けませんでした。"_s
                : u"データベースサーバーがパスワードを求めましたが、この利用者のパスワードが見つかりませんでした。"_s) +
           u"\nパスワードは ~/.pgpass（PGPASSFILE "
           u"があればそのファイル）に「ホスト:ポート:データベース:利用者:パスワード」"
           u"の1行で書き、ファイルは本人だけが読み書きできるように（chmod 0600 ~/.pgpass）してください。"
           u"ほかの人も読めるファイルは使われません。値の中の「:」は「\\:」、「\\」は「\\\\」と書きます。"_s;
}

QString connectFailureText(const QString& shownServer, const QString& engineText) {
    // A password problem ends the search, since the server answered and advice about the network
    // would mislead. The TLS text is looked for only after that, and adds a second paragraph when
    // it is not empty.
    if (const QString password = passwordProblemText(engineText); !password.isEmpty()) {
        return u"データベースサーバーに接続できません（%1）。\n"_s.arg(shownServer) + password;
    }
    const QString tls = tlsProblemText(engineText);
    return serverUnreachableText(shownServer) + (tls.isEmpty() ? QString() : u'\n' + tls);
}

// Takes the setting's key and not its value, so the password itself does not get into the message.
QString passwordInSettingText(QStringView key) {
    return QStringLiteral(
               "設定 %1 にはパスワードや鍵のパスワードを書けません。パスワードは "
               "~/.pgpass かサービスファイルに書くか、"
               "サーバーの認証を証明書やピア認証にしてください。")
        .arg(key);
}

QString unreadableSettingText(QStringView key) {
    return QStringLiteral(
               "設定 %1 をデータベースサーバーの接続先として読めません。書き方を確かめてください。")
        .arg(key);
}

QString busyText() {
    return QStringLiteral(
        "他の端末の処理が終わるのを待ちきれませんでした。\nしばらくしてから、もう一度操作してください。");
}

QString failureWithStatement(const RunTimeError& error, const QString& statement) {
    // Callers pass any run-time error. One that is no DbError gives a null pointer here and is
    // shown with its statement, as an ordinary database failure is.
    const auto* failure = dynamic_cast<const DbError*>(&error);
    if (failure != nullptr && failure->isLost()) {
        return error.description();
    }
    return error.description() + QStringLiteral("SQL:") + statement;
}

namespace {

// A null state matches no prefix; endsSession relies on this when the failure came without an
// SQLSTATE.
bool startsWith(const char* state, const char* prefix) {
    return state != nullptr && qstrncmp(state, prefix, qstrlen(prefix)) == 0;
}

// The server ended the session: shut down, restarted, or the session was ended by its
// administrator or by its limits (a session idle too long inside a transaction).
bool endsSession(const char* state) {
    static const QList<QByteArray> states{"57P01", "57P02", "57P03", "25P03"};
    // The class "08" counts as a whole, by its first two characters, so "08006" matches. The
    // listed states must match in full: "57014" shares its class with "57P01" but leaves the
    // session alive, and serverFailure reports it as Busy.
    return startsWith(state, "08") || (state != nullptr && states.contains(QByteArray(state)));
}

}  // namespace

DbError serverFailure(const char* sqlState, const QString& engineText, const QString& sql,
                      const QString& column) {
    // PostgreSQL's states for a lock not available, a deadlock, a serialization failure and a
    // cancelled statement. In each the session lives on and the same work may succeed later, hence
    // Busy.
    static const QList<QByteArray> busyStates{"55P03", "40P01", "40001", "57014"};
    // The server names the column of some refusals only.
    const QString where = column.isEmpty() ? QStringLiteral("列") : u'[' + column + u']';
    QString shown;
    DbError::Cause cause = DbError::Cause::Failure;
    // Comes before the other tests, and returns at once because connectionLost does its own
    // logging; going on to the end would write the failure to the log twice.
    if (endsSession(sqlState)) {
        return connectionLost(engineText, sql);
    }
    // Without a state there is nothing to choose a text by, so the engine's words become the
    // description and engineText() stays empty.
    if (sqlState == nullptr) {
        return DbError(cause, engineText, sql);
    }
    if (busyStates.contains(QByteArray(sqlState))) {
        cause = DbError::Cause::Busy;
        shown = busyText();
    } else if (qstrcmp(sqlState, "22001") == 0) {
        // With the column "Name" this starts "[Name]に", without one "列に", so the sentence is whole
        // either way.
        shown = QStringLiteral("%1に入りきらない長さの文字は保存できません").arg(where);
    } else if (qstrcmp(sqlState, "22003") == 0) {
        shown = QStringLiteral("%1に入りきらない大きさの数は保存できません").arg(where);
    } else if (qstrcmp(sqlState, "22021") == 0 || qstrcmp(sqlState, "22P05") == 0) {
        shown = column.isEmpty() ? QStringLiteral("制御文字 NUL を含む値は保存できません")
                                 : nulCharacterText(column);
    } else if (qstrcmp(sqlState, "23502") == 0) {
        shown = column.isEmpty() ? QStringLiteral("値が必要な列が空のままのため保存できません")
                                 : missingValueText(column);
    } else {
        // Any other refusal names a fault of the statement itself, which its text tells.
        return DbError(cause, engineText, sql);
    }
    // Reached only when the description was replaced by the suite's wording, which alone would no
    // longer tell what the engine said.
    logEngineText(DbError::kNumber, engineText + QStringLiteral(" [SQL: ") + sql + u']');
    return DbError(cause, shown, sql, engineText);
}

DbError connectionLost(const QString& engineText, const QString& sql) {
    // The statement is added only when there is one: a connection can be lost with no statement
    // under way, and the log line then ends with the engine's words.
    logEngineText(DbError::kNumber,
                  engineText + (sql.isEmpty() ? QString() : QStringLiteral(" [SQL: ") + sql + u']'));
    return DbError(DbError::Cause::Lost, connectionLostText(), sql, engineText);
}

}  // namespace gv::db
