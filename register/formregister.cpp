/*
 * Stores finished forms as rows of one SQLite file and rebuilds them from it. The constructor
 * opens the file, check() decides whether it may be used at all, and only then does create() make
 * the tables or test the existing ones for damage. A write turns a record into texts and
 * compressed blobs inside one transaction, sharing the row of visits between records that read the
 * same ones; readRow() undoes this for both list() and record(). Failing SQLite calls go through
 * fail(), which turns the connection's last error into a RegisterError, so it must run before
 * anything else uses that connection. A null connection stands for a missing file opened for
 * reading, which the two reading methods answer as an empty register.
 */
#include "register/formregister.h"

#include "reports/forms/formfiles.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <sqlite3.h>

#include <cstring>
#include <system_error>

namespace registry {

namespace {

// "IZVR": the file is a register of this program.
constexpr int ApplicationId = 0x495a5652;

// How long a write waits for another program's write to end.
constexpr int BusyWaitMs = 15000;

// The file's name in UTF-8, as SQLite takes it and as messages carry it on every system (on
// Windows the narrow form of a path would be in the code page, which may lack its letters).
std::string utf8Name(const std::filesystem::path& file) {
    const std::u8string name = file.u8string();
    return std::string(name.begin(), name.end());
}

// Run as one script by create(). The digest index is not unique, since two different sets may
// share a digest; addAll() compares the bytes as well. The names and order of columns are repeated
// in addAll() and RecordColumns, so a change here has to be made there too.
const char* const Schema = R"(
create table visit_sets (
    id integer primary key,
    digest integer not null,   -- a hash of data, to find a set already kept
    keys text not null,        -- unique, missing or repeated running numbers
    visits integer not null,
    data blob not null
);
create index visit_sets_digest on visit_sets(digest);
create table records (
    id integer primary key autoincrement,
    form text not null,
    period_from text not null,
    period_to text not null,
    doctor_code text,
    doctor_name text,
    doctor_ops text,
    settlement text,
    institution text not null, -- JSON
    db_host text not null,
    db_port integer not null,
    db_name text not null,
    program_version text not null,
    made_at text not null,
    made_by text not null,
    cells blob not null,       -- name and text of every cell, compressed
    account blob,              -- the account's JSON, compressed
    visit_set integer not null references visit_sets(id)
);
create table exports (
    record_id integer not null references records(id),
    path text not null,
    kind text not null,
    at text not null
);
create index exports_record on exports(record_id);
)";

// Finalizes the statement on every way out, including a throw. sqlite3_close refuses a connection
// that still has statements, so they have to be gone before the constructor's handlers or the
// destructor close it.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string keysName(Keys keys) {
    switch (keys) {
    case Keys::Unique:
        return "unique";
    case Keys::Missing:
        return "missing";
    case Keys::Repeated:
        return "repeated";
    }
    // Reached only by a value outside the enumeration.
    return "unique";
}

// Each cell becomes its name, a zero byte, its text and a zero byte. Cells a=1 and b with no text
// give the 7 bytes a 0 1 0 b 0 0. Neither a name nor a text may hold a zero byte itself, or
// unpackCells() would split it in the wrong place.
QByteArray packCells(const reports::CellTexts& cells) {
    QByteArray raw;
    for (const reports::CellText& cell : cells) {
        raw.append(cell.name.data(), static_cast<qsizetype>(cell.name.size()));
        raw.append('\0');
        raw.append(cell.text.data(), static_cast<qsizetype>(cell.text.size()));
        raw.append('\0');
    }
    return qCompress(raw, 9);
}

// None for cells that do not read: every form has cells, each with a name.
std::optional<reports::CellTexts> unpackCells(const QByteArray& packed) {
    // qUncompress gives an empty array for data it cannot unpack, so damaged data and an empty
    // list of cells are refused alike.
    const QByteArray raw = qUncompress(packed);
    if (raw.isEmpty())
        return std::nullopt;
    reports::CellTexts cells;
    qsizetype at = 0;
    while (at < raw.size()) {
        const qsizetype nameEnd = raw.indexOf('\0', at);
        const qsizetype textEnd = nameEnd < 0 ? -1 : raw.indexOf('\0', nameEnd + 1);
        // Both ends must be found and the name must not be empty, while an empty text is fine. For
        // a 0 1 0 b 0 0 the first pass finds ends 1 and 3 and goes on at 4; the second finds 5 and
        // 6, a text of 6 - 5 - 1 = 0 bytes, and stops at 7, the size.
        if (textEnd < 0 || nameEnd == at)
            return std::nullopt;
        cells.push_back({raw.mid(at, nameEnd - at).toStdString(), raw.mid(nameEnd + 1, textEnd - nameEnd - 1).toStdString()});
        at = textEnd + 1;
    }
    return cells;
}

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A missing key or a value that is not a string gives an empty text, not an error.
std::string utf8(const QJsonValue& v) {
    return v.toString().toStdString();
}

// The keys are part of the file format: institutionOf() looks up the same ones, and a renamed key
// would make that field read as empty in records already kept.
std::string institutionJson(const data::Institution& i) {
    const QJsonObject o{{QStringLiteral("naziv"), text(i.naziv)},       {QStringLiteral("adresa"), text(i.adresa)},
                        {QStringLiteral("mesto"), text(i.mesto)},       {QStringLiteral("dan_broj"), text(i.dan_broj)},
                        {QStringLiteral("ziro"), text(i.ziro)},         {QStringLiteral("deponent"), text(i.deponent)},
                        {QStringLiteral("mb_statistika"), text(i.mb_statistika)}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

data::Institution institutionOf(const std::string& json) {
    // Text that is not JSON gives an empty object, and so an institution with every field empty;
    // unlike the cells, it does not make the record count as damaged.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    data::Institution i;
    i.naziv = utf8(o.value(QStringLiteral("naziv")));
    i.adresa = utf8(o.value(QStringLiteral("adresa")));
    i.mesto = utf8(o.value(QStringLiteral("mesto")));
    i.dan_broj = utf8(o.value(QStringLiteral("dan_broj")));
    i.ziro = utf8(o.value(QStringLiteral("ziro")));
    i.deponent = utf8(o.value(QStringLiteral("deponent")));
    i.mb_statistika = utf8(o.value(QStringLiteral("mb_statistika")));
    return i;
}

// Takes ten characters holding year, month and day. "2026-1-5" fails on its length of 8;
// "2026-02-30" passes the scan with three numbers, but ok() refuses it because there is no such
// day.
std::optional<std::chrono::year_month_day> isoDay(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    return day.ok() ? std::optional(day) : std::nullopt;
}

// Mixes in each byte by exclusive or, then multiplies, wrapping modulo 2^64; no bytes at all give
// the starting value. The results are stored, so with another constant or order of steps addAll()
// would no longer find the sets already in a file and would keep them a second time.
std::uint64_t digestOf(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The text is fetched before its length, because fetching may convert the value and change the
// byte count. NULL becomes an empty string; a caller that must tell the two apart asks for the
// column's type.
std::string column(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
             : std::string();
}

// SQLite returns a null pointer for NULL and for a blob of no bytes, and both become an empty
// array.
QByteArray blob(sqlite3_stmt* s, int i) {
    const void* b = sqlite3_column_blob(s, i);
    return b ? QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(s, i)) : QByteArray();
}

// SQLITE_TRANSIENT makes SQLite take its own copy at once, so callers may pass temporaries that
// are gone before the statement is stepped.
void bindText(sqlite3_stmt* s, int i, const std::string& value) {
    sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void bindBlob(sqlite3_stmt* s, int i, const void* data, std::size_t size) {
    sqlite3_bind_blob64(s, i, data, size, SQLITE_TRANSIENT);
}

} // namespace

std::string settlementName(data::Settlement settlement) {
    return std::string(reports::forms::settlementName(settlement));
}

// Searches by the names settlementName() gives, so the two directions cannot drift apart. A new
// choice has to be added to this list, or its name will not be found.
std::optional<data::Settlement> settlementNamed(std::string_view name) {
    for (const data::Settlement s : {data::Settlement::Grad, data::Settlement::Selo, data::Settlement::GradSelo}) {
        if (settlementName(s) == name)
            return s;
    }
    return std::nullopt;
}

FormRegister::FormRegister(const std::filesystem::path& file, Access access) : m_file(file) {
    std::error_code error;
    // m_db stays null here, and list() and record() test for that. The overload with an error code
    // does not throw; a file whose state cannot be told counts as missing.
    if (access == Access::Read && !std::filesystem::exists(file, error))
        return;
    if (access == Access::Write && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        // Asks whether the folder is there now, not whether the call above reported success, so a
        // folder that existed already or was made meanwhile by another program is accepted.
        if (!std::filesystem::is_directory(file.parent_path()))
            throw RegisterError(RegisterError::Kind::NoFolder,
                                utf8Name(file) + ": the folder cannot be made: " + error.message());
    }
    // The first connection that reads a file with a journal no program holds rolls the
    // journal's write back; a connection opened for reading only cannot, and refuses the file.
    // (Opened for writing, a write-protected file still opens for reading.)
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Neither choice has the create flag, so a reader does not make a file that vanished after the
    // test above.
    if (access == Access::Read)
        flags = hasJournal() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    try {
        // SQLite usually hands back a connection even when opening fails; fail() takes the message
        // from it and the handlers below close it.
        if (sqlite3_open_v2(utf8Name(file).c_str(), &m_db, flags, nullptr) != SQLITE_OK)
            fail("opening the register");
        // Set before check(), because SQLite first reads the file, and may first meet another
        // program's lock, when a statement runs and not when the file is opened.
        sqlite3_busy_timeout(m_db, BusyWaitMs);
        sqlite3_extended_result_codes(m_db, 1);
        check();
        // Comes after check(), so that a file belonging to something else is refused before
        // anything is written to it.
        if (access == Access::Write)
            create();
    } catch (const RegisterError& e) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here. The exception already holds its own copy of the message.
        sqlite3_close(m_db);
        m_db = nullptr;
        // A journal that is still there after a failed open is one that could not be rolled back
        // (the file or its folder may not be written, or the journal does not read).
        using Kind = RegisterError::Kind;
        if (hasJournal() && (e.kind() == Kind::ReadOnly || e.kind() == Kind::Io || e.kind() == Kind::DiskFault))
            throw RegisterError(Kind::Unfinished, e.what());
        throw;
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

FormRegister::~FormRegister() {
    // Closing a null connection, as a reader of a missing file has, does nothing.
    sqlite3_close(m_db);
}

// SQLite names its rollback journal by adding to the whole file name, so "forms.db" has
// "forms.db-journal" beside it. The += operator appends without a separator, where /= would name a
// file inside a folder.
bool FormRegister::hasJournal() const {
    std::error_code error;
    std::filesystem::path journal = m_file;
    journal += "-journal";
    return std::filesystem::exists(journal, error);
}

void FormRegister::fail(const std::string& what) const {
    using Kind = RegisterError::Kind;
    // SQLite leaves the connection null only when it could not allocate one, so there is no error
    // text to ask for.
    if (!m_db)
        throw RegisterError(Kind::Io, utf8Name(m_file) + ": " + what + ": out of memory");
    const int extended = sqlite3_extended_errcode(m_db);
    // The low byte of an extended code is the general one. SQLITE_READONLY_ROLLBACK is 776, and
    // 776 & 0xff is 8, SQLITE_READONLY; this is why the extended code is tested before the general
    // read-only case below.
    const int code = extended & 0xff;
    const std::string message = utf8Name(m_file) + ": " + what + ": " + sqlite3_errmsg(m_db);
    // Stays for any code not picked out below, such as SQLITE_IOERR.
    Kind kind = Kind::DiskFault;
    if (code == SQLITE_NOTADB)
        kind = Kind::NotARegister;
    else if (code == SQLITE_CORRUPT)
        kind = Kind::Damaged;
    else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        kind = Kind::Busy;
    else if (code == SQLITE_FULL)
        kind = Kind::Full;
    else if (extended == SQLITE_READONLY_ROLLBACK)
        kind = Kind::Unfinished;
    else if (code == SQLITE_READONLY || code == SQLITE_PERM)
        kind = Kind::ReadOnly;
    else if (code == SQLITE_CANTOPEN)
        kind = Kind::Io;
    throw RegisterError(kind, message);
}

// The statement's own text goes into the message as the step that failed.
void FormRegister::exec(const char* sql) const {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql);
}

namespace {

// Returns the first column of the first row. A failure also returns 0, so ok is what tells it from
// a real 0; no row at all counts as success.
int pragma(sqlite3* db, const char* sql, bool& ok) {
    sqlite3_stmt* raw = nullptr;
    ok = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) == SQLITE_OK;
    StatementPtr s(raw);
    if (!ok)
        return 0;
    const int step = sqlite3_step(s.get());
    ok = step == SQLITE_ROW || step == SQLITE_DONE;
    return step == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

} // namespace

// The file is this program's register of a version it knows, or empty (a new file). The three
// facts are read in one statement, so that a register another program is making at this moment
// is seen either empty or whole.
void FormRegister::check() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "select (select application_id from pragma_application_id()), "
                           "(select user_version from pragma_user_version()), "
                           "(select count(*) from sqlite_master)",
                           -1, &raw, nullptr) != SQLITE_OK)
        fail("reading the register");
    StatementPtr s(raw);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        fail("reading the register");
    const int application = sqlite3_column_int(s.get(), 0);
    const int version = sqlite3_column_int(s.get(), 1);
    const int tables = sqlite3_column_int(s.get(), 2);
    s.reset();
    // All three must be zero. A database with 3 tables and no application id is some other
    // program's, and falls through to the refusal below.
    if (application == 0 && version == 0 && tables == 0)
        return;
    if (application != ApplicationId)
        throw RegisterError(RegisterError::Kind::NotARegister, utf8Name(m_file) + ": not a register of forms made");
    // Only a higher version is refused; a lower one passes without any conversion.
    if (version > Version)
        throw RegisterError(RegisterError::Kind::Newer,
                            utf8Name(m_file) + ": made by a newer version of the program (format " +
                                std::to_string(version) + ", this version reads up to " + std::to_string(Version) +
                                ")");
}

void FormRegister::create() {
    bool ok = false;
    // If the count cannot be read it comes back as 0, and the transaction below then meets the
    // trouble and reports it.
    if (pragma(m_db, "select count(*) from sqlite_master", ok) > 0 && ok) {
        // A register already: damage found before anything is written keeps the file as it was.
        sqlite3_stmt* raw = nullptr;
        // quick_check answers with the single row "ok" or with rows describing problems, of which
        // the first goes into the message. It leaves out the comparison of indexes with their
        // tables that the slower integrity_check makes.
        if (sqlite3_prepare_v2(m_db, "pragma quick_check", -1, &raw, nullptr) != SQLITE_OK)
            fail("checking the register");
        StatementPtr s(raw);
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            fail("checking the register");
        if (column(s.get(), 0) != "ok")
            throw RegisterError(RegisterError::Kind::Damaged, utf8Name(m_file) + ": damaged: " + column(s.get(), 0));
        return;
    }
    // A new file: the first of several programs to get here makes the tables.
    exec("begin immediate");
    try {
        // Counted again now that the write lock is held: another program may have made the tables
        // between the first count and the lock, and running the schema twice would fail.
        if (pragma(m_db, "select count(*) from sqlite_master", ok) == 0) {
            exec(Schema);
            exec(("pragma application_id = " + std::to_string(ApplicationId)).c_str());
            exec(("pragma user_version = " + std::to_string(Version)).c_str());
        }
        exec("commit");
    } catch (...) {
        // Calls SQLite directly because exec() would throw if the rollback failed, as it does when
        // SQLite has already rolled back by itself, and would hide the first error.
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t FormRegister::add(const Record& record) {
    return addAll(std::span<const Record>(&record, 1)).front();
}

std::vector<std::int64_t> FormRegister::addAll(std::span<const Record> records) {
    // Takes the write lock at the start, so no other program can add the same visits between the
    // search for a set and its insertion. It stands outside the try because a failed begin leaves
    // nothing to roll back.
    exec("begin immediate");
    try {
        std::vector<std::int64_t> ids;
        for (const Record& r : records) {
            const std::vector<unsigned char> visits = encodeVisits(r.visits);
            // SQLite integers are signed, so the same 64 bits are kept as a signed number; a
            // digest with all bits set is stored as -1. Equal digests stay equal, which is all the
            // search needs.
            const auto digest = static_cast<std::int64_t>(digestOf(visits));
            auto prepare = [&](const char* sql) {
                sqlite3_stmt* raw = nullptr;
                if (sqlite3_prepare_v2(m_db, sql, -1, &raw, nullptr) != SQLITE_OK)
                    fail("writing the register");
                return StatementPtr(raw);
            };
            // The forms of one run read the same visits: their set is kept once.
            std::int64_t set = 0;
            {
                StatementPtr find = prepare("select id, data from visit_sets where digest = ?");
                sqlite3_bind_int64(find.get(), 1, digest);
                int step = 0;
                while ((step = sqlite3_step(find.get())) == SQLITE_ROW) {
                    const void* data = sqlite3_column_blob(find.get(), 1);
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(find.get(), 1));
                    // An equal digest only suggests an equal set; size and bytes decide. The size
                    // is compared first so that memcmp does not read past the shorter one, and it
                    // is not called for no bytes, where the pointer may be null.
                    if (size == visits.size() && (size == 0 || std::memcmp(data, visits.data(), size) == 0))
                        set = sqlite3_column_int64(find.get(), 0);
                }
                // Without this test a failed search would look like a set not found, and the
                // visits would be stored twice.
                if (step != SQLITE_DONE)
                    fail("writing the register");
            }
            // Zero can mean "not found" because SQLite numbers these rows from 1. For two records
            // with the same visits, the first inserts the set and the second finds it, even before
            // the commit, so both point to one row.
            if (set == 0) {
                StatementPtr insert =
                    prepare("insert into visit_sets (digest, keys, visits, data) values (?, ?, ?, ?)");
                sqlite3_bind_int64(insert.get(), 1, digest);
                bindText(insert.get(), 2, keysName(r.visits.keys));
                sqlite3_bind_int64(insert.get(), 3, static_cast<std::int64_t>(r.visits.prints.size()));
                bindBlob(insert.get(), 4, visits.data(), visits.size());
                if (sqlite3_step(insert.get()) != SQLITE_DONE)
                    fail("writing the register");
                // Read at once, since the insert into records below replaces this value.
                set = sqlite3_last_insert_rowid(m_db);
            }
            StatementPtr insert = prepare(
                "insert into records (form, period_from, period_to, doctor_code, doctor_name, doctor_ops, settlement, "
                "institution, db_host, db_port, db_name, program_version, made_at, made_by, cells, account, visit_set) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Parameters count from 1 in the order of the column list. RecordColumns puts the id
            // at 0, so parameters 1 to 16 come back in readRow() under the same numbers.
            sqlite3_stmt* s = insert.get();
            const reports::forms::FilledForm& f = r.filled;
            bindText(s, 1, std::string(reports::forms::formName(f.form)));
            bindText(s, 2, data::isoDate(f.period.from));
            bindText(s, 3, data::isoDate(f.period.to));
            const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(f.form);
            // Parameters left unbound are stored as NULL. That is how a form without a doctor, a
            // settlement for a form that is not a morbidity one, and a missing account are kept.
            if (f.doctor) {
                bindText(s, 4, f.doctor->lekar_s);
                bindText(s, 5, f.doctor->ime);
                bindText(s, 6, f.doctor->ops_s);
            }
            if (morbidity)
                bindText(s, 7, settlementName(f.settlement));
            bindText(s, 8, institutionJson(f.institution));
            bindText(s, 9, r.database.host);
            sqlite3_bind_int(s, 10, r.database.port);
            bindText(s, 11, r.database.name);
            bindText(s, 12, r.programVersion);
            bindText(s, 13, r.madeAt);
            bindText(s, 14, r.madeBy);
            const QByteArray cells = packCells(f.cells);
            bindBlob(s, 15, cells.constData(), static_cast<std::size_t>(cells.size()));
            if (!r.account.empty()) {
                const QByteArray account = qCompress(QByteArray::fromStdString(r.account), 9);
                bindBlob(s, 16, account.constData(), static_cast<std::size_t>(account.size()));
            }
            sqlite3_bind_int64(s, 17, set);
            if (sqlite3_step(s) != SQLITE_DONE)
                fail("writing the register");
            // Taken before the exports are inserted, as each of those inserts changes the last row
            // id.
            const std::int64_t id = sqlite3_last_insert_rowid(m_db);
            insert.reset();
            for (const ExportEntry& e : r.exports) {
                StatementPtr x = prepare("insert into exports (record_id, path, kind, at) values (?, ?, ?, ?)");
                sqlite3_bind_int64(x.get(), 1, id);
                bindText(x.get(), 2, e.path);
                bindText(x.get(), 3, e.kind);
                bindText(x.get(), 4, e.at);
                if (sqlite3_step(x.get()) != SQLITE_DONE)
                    fail("writing the register");
            }
            ids.push_back(id);
        }
        exec("commit");
        return ids;
    } catch (...) {
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
}

void FormRegister::addExport(std::int64_t id, const ExportEntry& e) {
    sqlite3_stmt* raw = nullptr;
    // Selecting the id from records makes an unknown id give no rows to insert, so the statement
    // still ends as done and nothing is added. Being a single statement, it is a transaction by
    // itself.
    if (sqlite3_prepare_v2(m_db,
                           "insert into exports (record_id, path, kind, at) "
                           "select id, ?, ?, ? from records where id = ?",
                           -1, &raw, nullptr) != SQLITE_OK)
        fail("writing the register");
    StatementPtr s(raw);
    bindText(s.get(), 1, e.path);
    bindText(s.get(), 2, e.kind);
    bindText(s.get(), 3, e.at);
    sqlite3_bind_int64(s.get(), 4, id);
    if (sqlite3_step(s.get()) != SQLITE_DONE)
        fail("writing the register");
}

namespace {

// readRow() reads these columns by position, from 0 to 18, so the order here and its numbers must
// change together. Callers append their own order or condition.
const char* const RecordColumns =
    "select r.id, r.form, r.period_from, r.period_to, r.doctor_code, r.doctor_name, r.doctor_ops, r.settlement, "
    "r.institution, r.db_host, r.db_port, r.db_name, r.program_version, r.made_at, r.made_by, r.cells, r.account, "
    "v.visits, v.data from records r join visit_sets v on v.id = r.visit_set";

} // namespace

// The statement must stand on a row of RecordColumns; the caller steps it and owns it. It is
// passed as void* so that the header need not declare SQLite's statement type.
Record FormRegister::readRow(void* statement, bool withVisits) const {
    auto* s = static_cast<sqlite3_stmt*>(statement);
    Record r;
    r.id = sqlite3_column_int64(s, 0);
    const std::optional<reports::forms::FormId> form = reports::forms::formNamed(column(s, 1));
    const std::optional<std::chrono::year_month_day> from = isoDay(column(s, 2));
    const std::optional<std::chrono::year_month_day> to = isoDay(column(s, 3));
    const std::optional<reports::CellTexts> cells = unpackCells(blob(s, 15));
    // These four have no sensible substitute, so one that does not read makes the record damaged.
    if (!form || !from || !to || !cells)
        throw RegisterError(RegisterError::Kind::Damaged,
                            utf8Name(m_file) + ": damaged: record " + std::to_string(r.id) + " does not read");
    r.filled.form = *form;
    r.filled.period = {*from, *to};
    // The code column alone decides, because addAll() binds the three doctor columns together or
    // not at all.
    if (sqlite3_column_type(s, 4) != SQLITE_NULL)
        r.filled.doctor = data::Doctor{column(s, 4), column(s, 5), column(s, 6)};
    // A NULL settlement reads as an empty text, matches no name and becomes GradSelo, as does a
    // name that is not known.
    r.filled.settlement = settlementNamed(column(s, 7)).value_or(data::Settlement::GradSelo);
    r.filled.institution = institutionOf(column(s, 8));
    r.filled.cells = *cells;
    r.database = {column(s, 9), sqlite3_column_int(s, 10), column(s, 11)};
    r.programVersion = column(s, 12);
    r.madeAt = column(s, 13);
    r.madeBy = column(s, 14);
    if (sqlite3_column_type(s, 16) != SQLITE_NULL)
        r.account = qUncompress(blob(s, 16)).toStdString();
    // The count has a column of its own, so a listing can show it without decoding the visits.
    r.visitCount = static_cast<std::size_t>(sqlite3_column_int64(s, 17));
    if (withVisits) {
        const QByteArray data = blob(s, 18);
        const std::optional<FormVisits> visits = decodeVisits(
            std::span(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<std::size_t>(data.size())));
        if (!visits)
            throw RegisterError(RegisterError::Kind::Damaged, utf8Name(m_file) + ": damaged: the visits of record " +
                                                                  std::to_string(r.id) + " do not read");
        r.visits = *visits;
    }
    sqlite3_stmt* raw = nullptr;
    // A second statement on the same connection, which SQLite allows while the caller's is still
    // on its row. Row ids grow as exports are added, so they come back in that order.
    if (sqlite3_prepare_v2(m_db, "select path, kind, at from exports where record_id = ? order by rowid", -1, &raw,
                           nullptr) != SQLITE_OK)
        fail("reading the register");
    StatementPtr x(raw);
    sqlite3_bind_int64(x.get(), 1, r.id);
    int step = 0;
    while ((step = sqlite3_step(x.get())) == SQLITE_ROW)
        r.exports.push_back({column(x.get(), 0), column(x.get(), 1), column(x.get(), 2)});
    if (step != SQLITE_DONE)
        fail("reading the register");
    return r;
}

std::vector<Record> FormRegister::list() const {
    std::vector<Record> records;
    if (!m_db)
        return records;
    sqlite3_stmt* raw = nullptr;
    // Times are compared as text; among equal ones the larger id, the record added later, comes
    // first.
    const std::string sql = std::string(RecordColumns) + " order by r.made_at desc, r.id desc";
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        fail("reading the register");
    StatementPtr s(raw);
    int step = 0;
    // A record that does not read ends the whole listing with its error; it is not skipped.
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW)
        records.push_back(readRow(s.get(), false));
    if (step != SQLITE_DONE)
        fail("reading the register");
    return records;
}

std::optional<Record> FormRegister::record(std::int64_t id) const {
    if (!m_db)
        return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    const std::string sql = std::string(RecordColumns) + " where r.id = ?";
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        fail("reading the register");
    StatementPtr s(raw);
    sqlite3_bind_int64(s.get(), 1, id);
    // The id is the primary key, so there is at most one row and one step is enough: done means no
    // such record, and anything other than a row is a failure.
    const int step = sqlite3_step(s.get());
    if (step == SQLITE_DONE)
        return std::nullopt;
    if (step != SQLITE_ROW)
        fail("reading the register");
    return readRow(s.get(), true);
}

} // namespace registry
