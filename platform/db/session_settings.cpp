/*
 * Holds what each workstation session asks of the PostgreSQL server's settings, and why, and
 * answers for a setting's name whether that has been decided. The rows sessionSettings() gives are
 * the common source: sessionSettingsStatement() turns them into one SELECT that applies them, and
 * decidedSetting() reads their names and reasons into a lookup table. That table also takes in
 * kOtherSettings, the settings left to the server, and the search path, whose value is not known
 * here. Nothing here talks to a server; the functions return texts and verdicts for their callers
 * to use. A setting moved from one list to the other must leave the first, as the lookup keeps one
 * verdict for a name.
 */
#include "session_settings.h"

#include "connection.h"
#include "server_session.h"

#include <QHash>
#include <QStringList>

namespace gv::db {

using namespace Qt::StringLiterals;

namespace {

using Kind = SettingKind;

// The settings no session of the suite's sets, each with why a default of it is harmless or why
// an administrator must reset it. Settings of the planner and of memory change how fast a
// statement runs, never what it reads or writes; those of logging and statistics change what
// the server writes to its own log.
struct OtherSetting {
    // Written in lower case, since decidedSetting() stores it as it stands but lowers the name it
    // is asked for. A capital letter here would make the row impossible to find.
    const char* name;
    // Harmless or ToReset in this table. SetBySession is given by decidedSetting() to the settings
    // the session makes itself, so it does not belong in a row here.
    Kind kind;
    // Points at a literal of the row or at one of the shared reasons below. Both last as long as
    // the program, so nothing has to own or free the text.
    const char* why;
};

// The shared reasons are constexpr arrays of static storage, so that their addresses can stand in
// the constexpr table below.
constexpr char kPlanner[] = "the planner's choice: how fast a statement runs, not what it reads or writes";
constexpr char kMemory[] = "memory and input/output of a statement: how fast it runs, not its result";
constexpr char kLogging[] = "what the server writes to its own log or statistics";
// Holds only while no session vacuums or replicates. Work of that kind added to the suite would
// need each row with this reason judged again.
constexpr char kMaintenance[] = "vacuum and replication only, which the suite's sessions never run";
// Rests on the row of sessionSettings() that turns jit off: the costs and switches of compiling
// have no effect while it is off. Were jit turned on there, the rows with this reason would have
// to be decided anew.
constexpr char kCompiling[] = "compiling is off in every session of the suite's (jit)";
// True of the statements as they are now, not of the server. A statement that began to use text
// search, XML, large objects or GIN indexes would bring the rows with this reason back into
// question.
constexpr char kUnused[] = "a feature the suite's statements do not use";

// The order of the rows is for the reader alone, since they are looked up through a hash. A name
// that a server does not know does no harm, as rows are never sent to it. Some verdicts lean on
// values sessionSettings() sets: deadlock_timeout on lock_timeout, the transaction_ rows on their
// default_transaction_ namesakes, the jit_ rows on jit. A change there means reading these again.
// No name may stand in both lists, or the verdict here would hide that the session sets it.
constexpr OtherSetting kOtherSettings[] = {
    {"allow_in_place_tablespaces", Kind::Harmless,
     "tablespaces are made by the server's administrator alone"},
    {"allow_system_table_mods", Kind::Harmless, "the suite changes no system table"},
    {"application_name", Kind::Harmless, "names the session in the server's lists only"},
    {"array_nulls", Kind::Harmless, kUnused},
    {"backend_flush_after", Kind::Harmless, kMemory},
    {"backtrace_functions", Kind::Harmless, kLogging},
    {"check_function_bodies", Kind::Harmless, "the suite's functions are checked when the owner makes them"},
    {"client_connection_check_interval", Kind::Harmless, "only ends a statement whose client is gone"},
    {"client_min_messages", Kind::Harmless, "the session ignores the server's notices; errors always come"},
    {"commit_delay", Kind::Harmless, "delays a commit's flush, never skips it"},
    {"commit_siblings", Kind::Harmless, "delays a commit's flush, never skips it"},
    {"compute_query_id", Kind::Harmless, kLogging},
    {"constraint_exclusion", Kind::Harmless, kPlanner},
    {"cpu_index_tuple_cost", Kind::Harmless, kPlanner},
    {"cpu_operator_cost", Kind::Harmless, kPlanner},
    {"cpu_tuple_cost", Kind::Harmless, kPlanner},
    {"cursor_tuple_fraction", Kind::Harmless, kPlanner},
    {"deadlock_timeout", Kind::Harmless,
     "when a deadlock is looked for; a waiting lock still ends within lock_timeout"},
    {"debug_discard_caches", Kind::Harmless, "how fast a statement runs"},
    {"debug_pretty_print", Kind::Harmless, kLogging},
    {"debug_print_parse", Kind::Harmless, kLogging},
    {"debug_print_plan", Kind::Harmless, kLogging},
    {"debug_print_rewritten", Kind::Harmless, kLogging},
    {"default_statistics_target", Kind::Harmless, kPlanner},
    {"default_text_search_config", Kind::Harmless, kUnused},
    {"default_toast_compression", Kind::Harmless, "how long texts are packed, not what they read back as"},
    {"dynamic_library_path", Kind::Harmless, "the suite's functions load no library of their own"},
    {"effective_cache_size", Kind::Harmless, kPlanner},
    {"effective_io_concurrency", Kind::Harmless, kMemory},
    {"enable_async_append", Kind::Harmless, kPlanner},
    {"enable_bitmapscan", Kind::Harmless, kPlanner},
    {"enable_gathermerge", Kind::Harmless, kPlanner},
    {"enable_hashagg", Kind::Harmless, kPlanner},
    {"enable_hashjoin", Kind::Harmless, kPlanner},
    {"enable_incremental_sort", Kind::Harmless, kPlanner},
    {"enable_indexonlyscan", Kind::Harmless, kPlanner},
    {"enable_indexscan", Kind::Harmless, kPlanner},
    {"enable_material", Kind::Harmless, kPlanner},
    {"enable_memoize", Kind::Harmless, kPlanner},
    {"enable_mergejoin", Kind::Harmless, kPlanner},
    {"enable_nestloop", Kind::Harmless, kPlanner},
    {"enable_parallel_append", Kind::Harmless, kPlanner},
    {"enable_parallel_hash", Kind::Harmless, kPlanner},
    {"enable_partition_pruning", Kind::Harmless, kPlanner},
    {"enable_partitionwise_aggregate", Kind::Harmless, kPlanner},
    {"enable_partitionwise_join", Kind::Harmless, kPlanner},
    {"enable_seqscan", Kind::Harmless, kPlanner},
    {"enable_sort", Kind::Harmless, kPlanner},
    {"enable_tidscan", Kind::Harmless, kPlanner},
    {"escape_string_warning", Kind::Harmless, kLogging},
    {"extension_destdir", Kind::Harmless, kUnused},
    {"force_parallel_mode", Kind::Harmless, kPlanner},
    {"from_collapse_limit", Kind::Harmless, kPlanner},
    {"geqo", Kind::Harmless, kPlanner},
    {"geqo_effort", Kind::Harmless, kPlanner},
    {"geqo_generations", Kind::Harmless, kPlanner},
    {"geqo_pool_size", Kind::Harmless, kPlanner},
    {"geqo_seed", Kind::Harmless, kPlanner},
    {"geqo_selection_bias", Kind::Harmless, kPlanner},
    {"geqo_threshold", Kind::Harmless, kPlanner},
    {"gin_fuzzy_search_limit", Kind::Harmless, kUnused},
    {"gin_pending_list_limit", Kind::Harmless, kUnused},
    {"hash_mem_multiplier", Kind::Harmless, kMemory},
    {"ignore_checksum_failure", Kind::ToReset, "a damaged page would be read as if it were sound"},
    {"ignore_system_indexes", Kind::Harmless, "how fast the catalogue is read"},
    {"jit_above_cost", Kind::Harmless, kCompiling},
    {"jit_debugging_support", Kind::Harmless, kCompiling},
    {"jit_dump_bitcode", Kind::Harmless, kCompiling},
    {"jit_expressions", Kind::Harmless, kCompiling},
    {"jit_inline_above_cost", Kind::Harmless, kCompiling},
    {"jit_optimize_above_cost", Kind::Harmless, kCompiling},
    {"jit_profiling_support", Kind::Harmless, kCompiling},
    {"jit_tuple_deforming", Kind::Harmless, kCompiling},
    {"join_collapse_limit", Kind::Harmless, kPlanner},
    {"lc_messages", Kind::Harmless,
     "the server's own messages go to Error.log; the suite tells errors by their codes"},
    {"lc_monetary", Kind::Harmless, "the suite formats amounts itself and stores no money type"},
    {"lc_numeric", Kind::Harmless,
     "numbers are read and written as the server's digits, never through to_char"},
    {"lc_time", Kind::Harmless, "dates are read and written in ISO form, never through to_char"},
    {"lo_compat_privileges", Kind::Harmless, kUnused},
    {"local_preload_libraries", Kind::ToReset,
     "a library loaded into every session runs inside it, where no setting of the session reaches"},
    {"log_connections", Kind::Harmless, kLogging},
    {"log_disconnections", Kind::Harmless, kLogging},
    {"log_duration", Kind::Harmless, kLogging},
    {"log_error_verbosity", Kind::Harmless, kLogging},
    {"log_executor_stats", Kind::Harmless, kLogging},
    {"log_lock_waits", Kind::Harmless, kLogging},
    {"log_min_duration_sample", Kind::Harmless, kLogging},
    {"log_min_duration_statement", Kind::Harmless, kLogging},
    {"log_min_error_statement", Kind::Harmless, kLogging},
    {"log_min_messages", Kind::Harmless, kLogging},
    {"log_parameter_max_length", Kind::Harmless, kLogging},
    {"log_parameter_max_length_on_error", Kind::Harmless, kLogging},
    {"log_parser_stats", Kind::Harmless, kLogging},
    {"log_planner_stats", Kind::Harmless, kLogging},
    {"log_replication_commands", Kind::Harmless, kLogging},
    {"log_statement", Kind::Harmless, kLogging},
    {"log_statement_sample_rate", Kind::Harmless, kLogging},
    {"log_statement_stats", Kind::Harmless, kLogging},
    {"log_temp_files", Kind::Harmless, kLogging},
    {"log_transaction_sample_rate", Kind::Harmless, kLogging},
    {"logical_decoding_work_mem", Kind::Harmless, kMaintenance},
    {"maintenance_io_concurrency", Kind::Harmless, kMaintenance},
    {"maintenance_work_mem", Kind::Harmless, kMaintenance},
    {"max_parallel_maintenance_workers", Kind::Harmless, kMaintenance},
    {"max_parallel_workers", Kind::Harmless, kPlanner},
    {"max_parallel_workers_per_gather", Kind::Harmless, kPlanner},
    {"max_stack_depth", Kind::Harmless, "the suite's statements nest a few levels only"},
    {"min_parallel_index_scan_size", Kind::Harmless, kPlanner},
    {"min_parallel_table_scan_size", Kind::Harmless, kPlanner},
    {"parallel_leader_participation", Kind::Harmless, kPlanner},
    {"parallel_setup_cost", Kind::Harmless, kPlanner},
    {"parallel_tuple_cost", Kind::Harmless, kPlanner},
    {"password_encryption", Kind::Harmless, "the suite sets no password"},
    {"plan_cache_mode", Kind::Harmless, kPlanner},
    {"post_auth_delay", Kind::Harmless, "delays a connection's start only"},
    {"random_page_cost", Kind::Harmless, kPlanner},
    {"recursive_worktable_factor", Kind::Harmless, kPlanner},
    {"row_security", Kind::Harmless, "the suite's tables have no row policies"},
    {"seq_page_cost", Kind::Harmless, kPlanner},
    {"session_preload_libraries", Kind::ToReset,
     "a library loaded into every session runs inside it, where no setting of the session reaches"},
    {"session_replication_role", Kind::ToReset,
     "as replica, the tables' rules and checks are skipped; a session of the role cannot set it back"},
    {"stats_fetch_consistency", Kind::Harmless, kLogging},
    {"synchronize_seqscans", Kind::Harmless,
     "off only steadies the order of a list the suite does not order; on is the server's own default"},
    {"temp_buffers", Kind::Harmless, kMemory},
    {"temp_file_limit", Kind::Harmless,
     "a statement beyond it fails with the server's error; nothing is lost"},
    {"timezone_abbreviations", Kind::Harmless, "the suite writes its dates and times without zone names"},
    {"trace_notify", Kind::Harmless, kLogging},
    {"trace_sort", Kind::Harmless, kLogging},
    {"track_activities", Kind::Harmless, kLogging},
    {"track_counts", Kind::Harmless, kLogging},
    {"track_functions", Kind::Harmless, kLogging},
    {"track_io_timing", Kind::Harmless, kLogging},
    {"track_wal_io_timing", Kind::Harmless, kLogging},
    {"transaction_deferrable", Kind::Harmless, "each transaction starts from default_transaction_deferrable"},
    {"transaction_isolation", Kind::Harmless, "each transaction starts from default_transaction_isolation"},
    {"transaction_read_only", Kind::Harmless, "each transaction starts from default_transaction_read_only"},
    {"update_process_title", Kind::Harmless, kLogging},
    {"vacuum_cost_delay", Kind::Harmless, kMaintenance},
    {"vacuum_cost_limit", Kind::Harmless, kMaintenance},
    {"vacuum_cost_page_dirty", Kind::Harmless, kMaintenance},
    {"vacuum_cost_page_hit", Kind::Harmless, kMaintenance},
    {"vacuum_cost_page_miss", Kind::Harmless, kMaintenance},
    {"vacuum_failsafe_age", Kind::Harmless, kMaintenance},
    {"vacuum_freeze_min_age", Kind::Harmless, kMaintenance},
    {"vacuum_freeze_table_age", Kind::Harmless, kMaintenance},
    {"vacuum_multixact_failsafe_age", Kind::Harmless, kMaintenance},
    {"vacuum_multixact_freeze_min_age", Kind::Harmless, kMaintenance},
    {"vacuum_multixact_freeze_table_age", Kind::Harmless, kMaintenance},
    {"wal_compression", Kind::Harmless, "how the server's journal is packed, not whether a commit is in it"},
    {"wal_consistency_checking", Kind::Harmless, kLogging},
    {"wal_init_zero", Kind::Harmless, "how the server's journal files are made"},
    {"wal_recycle", Kind::Harmless, "how the server's journal files are made"},
    {"wal_sender_timeout", Kind::Harmless, kMaintenance},
    {"wal_skip_threshold", Kind::Harmless, "how a table made and filled in one transaction is made durable"},
    {"work_mem", Kind::Harmless, kMemory},
    {"xmlbinary", Kind::Harmless, kUnused},
    {"xmloption", Kind::Harmless, kUnused},
    {"zero_damaged_pages", Kind::ToReset, "a damaged page would be read as empty: its rows silently gone"},
};

// The two words PostgreSQL itself shows for a boolean setting, so the text sent is also the text
// read back.
QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// Plain digits whatever the workstation's locale: 20000 gives "20000", with no grouping mark that
// the server would refuse. The wide parameter takes seconds already multiplied into milliseconds.
QString number(qint64 value) {
    return QString::number(value);
}

// The search path is set by the session once it has found the suite's schema.
constexpr char kSearchPathWhy[] =
    "the suite's schema, then pg_temp: no schema the role may create in is searched, so nothing the "
    "role makes is read or run in place of the suite's";

}  // namespace

// Values are texts without units, so each number must be in the unit the server assumes for that
// setting. That is milliseconds for the statement, lock, idle and tcp_user_timeout limits, hence
// the factor 1000, but seconds for tcp_keepalives_idle and tcp_keepalives_interval. A command
// timeout of 30 gives "30000", the link loss of 10 + 5 * 3 = 25 seconds gives "25000", while the
// keepalive idle time stays "10". A timeout of 0 stays "0", which the server reads as no limit.
// The cast comes before the multiplication so that a large number of seconds cannot overflow an
// int.
QList<SessionSetting> sessionSettings(int statementTimeoutSeconds, bool readOnly) {
    // The statement timeout comes first: no statement runs without a limit, these included.
    return {
        {u"statement_timeout"_s, number(qint64(statementTimeoutSeconds) * 1000),
         "every statement ends within the command timeout"},
        {u"DateStyle"_s, u"ISO, YMD"_s, "dates read back as the decoding expects them"},
        {u"IntervalStyle"_s, u"postgres"_s, "intervals read back as the decoding expects them"},
        {u"extra_float_digits"_s, u"1"_s, "floating point numbers read back with every digit"},
        {u"standard_conforming_strings"_s, u"on"_s, "literals read as written: a backslash is no escape"},
        {u"backslash_quote"_s, u"safe_encoding"_s, "literals read as written"},
        {u"client_encoding"_s, u"UTF8"_s, "texts sent and read as UTF-8"},
        {u"TimeZone"_s, u"UTC"_s, "dates and times stored as written, in no time zone of the role's"},
        {u"bytea_output"_s, u"hex"_s, "byte strings read back as the decoding expects them"},
        {u"transform_null_equals"_s, u"off"_s, "\"= NULL\" is never true"},
        {u"quote_all_identifiers"_s, u"off"_s,
         "a view's text read back as the server wrote it, to tell whether it must be made again"},
        {u"default_transaction_isolation"_s, u"read committed"_s,
         "the saves' locking and numbering expect read committed"},
        {u"default_transaction_deferrable"_s, u"off"_s, "a save never waits to start"},
        {u"default_transaction_read_only"_s, onOff(readOnly),
         "a session for reading only is read-only; every other may save"},
        {u"synchronous_commit"_s, u"on"_s,
         "a save told as stored is on the server's disk: a crash loses none, nor its number"},
        {u"exit_on_error"_s, u"off"_s, "an error ends the statement only, never the session"},
        {u"jit"_s, u"off"_s,
         "the suite's statements are short look-ups by index, many in one list, whose compiling took "
         "longer than running them (a list of every vehicle: 4.5 to 5.2 s with it, 2.0 to 2.2 s without)"},
        {u"lock_timeout"_s, number(Connection::kBusyTimeoutMs),
         "a row another session holds is waited for as long as a busy file is, then Busy"},
        {u"idle_in_transaction_session_timeout"_s,
         number(qint64(ServerSession::kIdleInTransactionSeconds) * 1000),
         "a session silent inside its transaction (its link frozen mid-save) is ended, freeing what it "
         "holds"},
        {u"idle_session_timeout"_s, u"0"_s,
         "an idle session is never ended: the edit-lock session is idle while the record is being edited"},
        {u"tcp_keepalives_idle"_s, number(ServerSession::kKeepaliveIdleSeconds),
         "the server notices a workstation gone from the network within seconds"},
        {u"tcp_keepalives_interval"_s, number(ServerSession::kKeepaliveIntervalSeconds),
         "the server notices a workstation gone from the network within seconds"},
        {u"tcp_keepalives_count"_s, number(ServerSession::kKeepaliveCount),
         "the server notices a workstation gone from the network within seconds"},
        {u"tcp_user_timeout"_s, number(qint64(ServerSession::kLinkLossSeconds) * 1000),
         "the server notices a workstation gone from the network within seconds"},
        {u"default_tablespace"_s, QString(),
         "the workstations' views and work tables are made where the database's are"},
        {u"temp_tablespaces"_s, QString(), "a statement's work files are made where the database's are"},
        {u"default_table_access_method"_s, u"heap"_s, "the workstations' work tables are ordinary tables"},
        {u"restrict_nonsystem_relation_kind"_s, QString(), "the suite's views may be read"},
    };
}

// One statement sets everything in a single round trip, and it is all or nothing: a value the
// server refuses fails the SELECT, and the settings made before it in the same statement are
// undone. Run inside a transaction that is later rolled back, the settings would go back with it,
// so it belongs outside one.
QString sessionSettingsStatement(int statementTimeoutSeconds, bool readOnly) {
    // set_config takes the value as it stands (SET would quote an empty list as ""); a setting a
    // server of an earlier release does not know is passed over.
    QStringList rows;
    // The rows keep the order of sessionSettings(), which puts the statement timeout first.
    for (const SessionSetting& setting : sessionSettings(statementTimeoutSeconds, readOnly)) {
        // Gives a row such as ('statement_timeout', '30000'). A quote in a value is doubled so
        // that it cannot end the literal; names are put in as they stand and must hold none. The
        // value is copied first because replace() changes the string it is called on. Both texts
        // go into one arg() call, which fills the places in a single pass, so a "%2" inside a name
        // would not be taken for a place.
        rows.append(u"('%1', '%2')"_s.arg(setting.name, QString(setting.value).replace(u'\'', u"''"_s)));
    }
    // The WHERE clause is what passes over unknown settings: it drops their rows before set_config
    // is called, which would otherwise raise an error and fail the whole statement. Both names are
    // lowered because the spelling here, such as DateStyle, need not match the server's letter for
    // letter. The false makes a value last for the session instead of ending with the transaction.
    // The functions and the view are named with pg_catalog, so finding them does not depend on the
    // search path in force. The answer has one row for each setting applied.
    return u"SELECT pg_catalog.set_config(s.name, s.value, false) FROM (VALUES %1) AS s(name, value) WHERE "
           u"EXISTS (SELECT FROM pg_catalog.pg_settings p WHERE pg_catalog.lower(p.name) = pg_catalog.lower(s.name))"_s
               .arg(rows.join(u", "_s));
}

// The case of the name does not matter: "DateStyle" and "datestyle" both answer SetBySession, and
// "Work_Mem" answers Harmless with the reason of kMemory. A name in neither list, such as
// "wal_level", gives nullopt, which means nobody has decided on it, not that it is harmless. The
// answer says nothing of the value a server has now.
std::optional<DecidedSetting> decidedSetting(QStringView name) {
    // Built at the first call and kept for the life of the program. C++ lets one thread build it
    // while others wait, and it is const afterwards, so later calls only read it.
    static const QHash<QString, DecidedSetting> decided = [] {
        QHash<QString, DecidedSetting> all;
        // The two arguments shape values only, and just the name and the reason are taken here, so
        // any timeout and either mode would give the same table. Reading the list the session
        // sends means that a setting added there counts as decided without a second entry.
        for (const SessionSetting& setting : sessionSettings(Connection::kDefaultCommandTimeout, false)) {
            // Lowered because the list spells some names with capitals: TimeZone is kept under
            // "timezone".
            all.insert(setting.name.toLower(), {Kind::SetBySession, setting.why});
        }
        // Added by hand, since sessionSettings() has no row for it; without this line the search
        // path would be answered as undecided.
        all.insert(u"search_path"_s, {Kind::SetBySession, kSearchPathWhy});
        // These go in last, and insert() replaces an entry of the same key, so a name repeated
        // within the table would keep its last row.
        for (const OtherSetting& setting : kOtherSettings) {
            all.insert(QString::fromLatin1(setting.name), {setting.kind, setting.why});
        }
        return all;
    }();
    // Lowered in the same way as the keys. The view is first made a QString, the type the hash is
    // keyed by.
    const auto found = decided.constFind(name.toString().toLower());
    // The end is tested before the iterator is read. The optional is spelt out because nullopt and
    // a bare DecidedSetting have no common type for the conditional. The caller gets a copy, so
    // changing it leaves the table as it was.
    return found == decided.constEnd() ? std::nullopt : std::optional<DecidedSetting>(*found);
}

}  // namespace gv::db
