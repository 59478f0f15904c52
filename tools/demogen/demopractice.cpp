/*
 * Creates the demo tables and fills them, either with rows given by a caller or with a generated
 * practice. createSchema() comes first and refuses a database that holds foreign tables; the add
 * functions or fillPractice() then load rows, and finishLoad() closes with statistics and read
 * rights. Loading goes through CopyIn, which occupies the connection from its constructor to its
 * finish(). The generated data depends only on the settings, because one seeded generator supplies
 * every random choice in a fixed order.
 */
#include "tools/demogen/demopractice.h"

#include "data/settlements.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_set>

namespace demogen {

namespace {

using namespace std::chrono;

// Stored as the comment of each demo table and compared by createSchema(). With another text here,
// databases made earlier would be refused as foreign.
const char* const Marker = "izvestai demo practice";
// The list for dropping, marking and granting. A table created in createSchema() but left out here
// would stay unmarked, and the next createSchema() on that database would throw.
const std::array<const char*, 4> Tables = {"pregledi1", "osigurenici", "lekari", "pzo"};

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The expected status depends on the statement: no rows, rows, or the start of a COPY. libpq
// returns a null result when it runs out of memory or cannot send the statement, hence the first
// test. The SQL in the message is cut to 200 characters.
ResultPtr exec(PGconn* conn, const std::string& sql, ExecStatusType expected = PGRES_COMMAND_OK) {
    ResultPtr result(PQexec(conn, sql.c_str()));
    if (!result || PQresultStatus(result.get()) != expected)
        throw DemoError(std::string(PQerrorMessage(conn)) + " in: " + sql.substr(0, 200));
    return result;
}

// splitmix64: small, fast and the same on every platform, so a seed always gives the same practice.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        // The state only moves on by a constant, wrapping at 64 bits; the lines below mix a copy
        // of it. One draw more or less in the callers therefore shifts all later values and gives
        // another practice for the same seed.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n).
    std::int64_t below(std::int64_t n) { return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(n)); }
    // below(100) yields 0 to 99, so 0 percent never hits and 100 percent always does. The argument
    // of below() is a divisor and must be above zero.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

// Buffers COPY text and sends it in large pieces.
class CopyIn {
public:
    // Puts the connection into COPY mode, in which it takes no other statement until finish() has
    // run. There is no destructor that ends the COPY, so every user has to call finish().
    CopyIn(PGconn* conn, const std::string& copySql) : m_conn(conn) {
        exec(conn, copySql, PGRES_COPY_IN);
        m_buffer.reserve(1 << 20);
    }
    void field(std::string_view text) {
        // The tab goes before each field except the first of a row, so a row has no trailing
        // separator. The caller must give the fields in the order of the column list.
        if (!m_lineStart)
            m_buffer += '\t';
        m_lineStart = false;
        for (char c : text) {
            // Tabs and line ends separate fields and rows in COPY text, and the backslash starts
            // an escape. A tab inside a value is therefore sent as a backslash and the letter t,
            // and a backslash is doubled.
            if (c == '\\' || c == '\t' || c == '\n' || c == '\r')
                m_buffer += '\\';
            m_buffer += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
        }
    }
    void null() {
        if (!m_lineStart)
            m_buffer += '\t';
        m_lineStart = false;
        // Written straight to the buffer, since field() would double the backslash and the server
        // would then store the two characters as text.
        m_buffer += "\\N";
    }
    // For columns where an empty text means no value. Date and integer columns would reject an
    // empty string and fail the whole COPY.
    void fieldOrNull(std::string_view text) { text.empty() ? null() : field(text); }
    void endRow() {
        m_buffer += '\n';
        m_lineStart = true;
        // Sends the buffer shortly before it reaches the reserved megabyte, so that usual rows fit
        // without a reallocation. The check comes at the end of a row, so a longer row just makes
        // the buffer grow.
        if (m_buffer.size() > (1 << 20) - 512)
            flush();
    }
    // Sends the rest and ends the COPY. Errors in the data, such as a bad date or a duplicate key,
    // are reported by the result fetched here, and the server then keeps none of the rows.
    void finish() {
        flush();
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            throw DemoError(PQerrorMessage(m_conn));
        ResultPtr result(PQgetResult(m_conn));
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            throw DemoError(std::string("loading failed: ") + PQerrorMessage(m_conn));
        // libpq accepts the next command only after PQgetResult has returned null.
        while (PGresult* rest = PQgetResult(m_conn))
            PQclear(rest);
    }

private:
    void flush() {
        if (!m_buffer.empty() && PQputCopyData(m_conn, m_buffer.data(), static_cast<int>(m_buffer.size())) != 1)
            throw DemoError(PQerrorMessage(m_conn));
        m_buffer.clear();
    }
    PGconn* m_conn;
    std::string m_buffer;
    bool m_lineStart = true;
};

std::string isoDate(sys_days day) {
    const year_month_day d(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buffer;
}

// A personal number whose first seven digits are the birth day and digits 10 to 12 the sex
// (000 to 499 male, 500 to 999 female), with the check digit of the master citizen number.
std::string personalNumber(sys_days birth, bool female, int region, int serial) {
    // Example: a male born 1980-01-01, region 45, serial 0 gives 010198045000. The weighted sum is
    // 6 + 4 + 27 + 16 + 24 + 25 = 102, the remainder by 11 is 3, and the check digit is 11 - 3 =
    // 8. The serial is taken modulo 500 to stay within the half for its sex, so serials 0 and 500
    // give the same number and the caller must handle duplicates.
    const year_month_day d(birth);
    char digits[32]; // room for what the compiler cannot rule out (negative fields), not only the 12 digits
    std::snprintf(digits, sizeof digits, "%02u%02u%03d%02d%03d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()) % 1000, region % 100,
                  (female ? 500 : 0) + serial % 500);
    static constexpr int Weights[12] = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i] - '0') * Weights[i];
    int check = 11 - sum % 11;
    // Remainders 1 and 0 would give 10 and 11, which do not fit in one digit; both become 0.
    if (check > 9)
        check = 0;
    digits[12] = static_cast<char>('0' + check);
    // The check digit has replaced the terminator that snprintf put at position 12.
    digits[13] = '\0';
    return digits;
}

// Frequent categories of primary care, drawn more often than the rest.
const std::array<const char*, 40> CommonCategories = {
    "J06", "J00", "J02", "J03", "J20", "J18", "J45", "I10", "I11", "I20", "I25", "E11", "E10", "E78",
    "M54", "M17", "M79", "K29", "K21", "K59", "A09", "B34", "H10", "H66", "L20", "L30", "N39", "N30",
    "R50", "R51", "F41", "F32", "G43", "D50", "Z00", "Z01", "Z23", "Z34", "O21", "S93"};

// Visits entered late, and by how many days at most.
constexpr int LateEntryPercent = 3;
constexpr int MaxDaysLate = 10;

const std::array<const char*, 10> DoctorSurnames = {"Petrovska", "Nikolov", "Stojanovska", "Trajkovski", "Ilievska",
                                                    "Dimitrov",  "Jovanovska", "Kostov", "Georgievska", "Angelov"};
const std::array<const char*, 10> FirstNames = {"Marija", "Goran", "Elena", "Zoran", "Ana",
                                                "Igor",   "Vesna", "Dejan", "Biljana", "Nikola"};

} // namespace

// The check of the existing tables comes before the first drop, so a refused database keeps its
// contents. An empty database returns no rows and passes.
void createSchema(PGconn* conn) {
    exec(conn, "set client_min_messages = warning");
    // Every table of the database must be one of ours, marked by its comment.
    ResultPtr tables = exec(conn,
                            "select c.relname, coalesce(obj_description(c.oid, 'pg_class'), '') "
                            "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                            "where c.relkind in ('r','p','v','m','f') "
                            "and n.nspname not in ('pg_catalog','information_schema') and n.nspname not like 'pg_toast%'",
                            PGRES_TUPLES_OK);
    // A table without a comment arrives as an empty text through coalesce, differs from the marker
    // and stops the run as well.
    for (int r = 0; r < PQntuples(tables.get()); ++r) {
        if (std::string_view(PQgetvalue(tables.get(), r, 1)) != Marker)
            throw DemoError(std::string("the database holds the table ") + PQgetvalue(tables.get(), r, 0) +
                            ", which the demo did not create; refusing to touch it");
    }
    for (const char* table : Tables)
        exec(conn, std::string("drop table if exists ") + table);
    // No foreign key ties mb to the insured persons, so visits of people missing from that table
    // can be loaded. Unquoted names are folded to lower case by PostgreSQL, which is why PREGLEDI1
    // matches pregledi1 in the table list.
    exec(conn, "create table PREGLEDI1 (red_br integer, mb char(13), pre char(20), t_ime char(15), ime char(15), "
               "lekar_s char(6), ro_s char(10), s_dija char(5), s_usluga char(6), vidnausluga char(1), data date, "
               "s_dija2 char(2))");
    exec(conn, "create table osigurenici (mb varchar(13) primary key, ZDR_LEG varchar(12), OPS_S varchar(3), "
               "ZB varchar(7), CLEN varchar(2), PRE varchar(20), IME varchar(15), DAT_R date, MESTO_R_S integer, "
               "OPRE varchar(20), OIME varchar(15), OSNOV varchar(2), MB_O varchar(13), ADRESA varchar(25), "
               "MESTO_S integer, TELEFON varchar(12), RO_S varchar(10), DEJNOST varchar(6), LEKAR_S varchar(6), "
               "BR_PRI varchar(8), DATA_PRI date, BR_ODJ varchar(8), DATA_ODJ date, KARTON varchar(6), "
               "UCEN_30 boolean, UCEN_70 boolean, PUSAC boolean, ALKOHOLICAR boolean, SOSTOJBA char(8), "
               "DATA_SOST date)");
    exec(conn, "create table Lekari (lekar_s char(6) not null, pre varchar(20), ime varchar(15), ops_s char(3), "
               "aktiven boolean)");
    exec(conn, "create table PZO (naziv varchar(50), REG_BROJ varchar(10), MB_STATISTIKA varchar(7), "
               "ADRESA varchar(30), MESTO varchar(20), DAN_BROJ varchar(13), DEPONENT varchar(40), ZIRO varchar(20), "
               "TELEFON varchar(15), KOEF_ODDAL_PR integer, OPS_S varchar(3))");
    // Marks the new tables, so that a later createSchema() recognises them and may drop them.
    for (const char* table : Tables)
        exec(conn, std::string("comment on table ") + table + " is '" + Marker + "'");
}

void addDoctors(PGconn* conn, const std::vector<DoctorRow>& rows) {
    CopyIn copy(conn, "copy Lekari (lekar_s, pre, ime, ops_s, aktiven) from stdin");
    for (const DoctorRow& d : rows) {
        copy.field(d.lekar_s);
        copy.field(d.pre);
        copy.field(d.ime);
        copy.field("001");
        copy.field(d.aktiven ? "t" : "f");
        copy.endRow();
    }
    copy.finish();
}

void addPersons(PGconn* conn, const std::vector<PersonRow>& rows) {
    CopyIn copy(conn, "copy osigurenici (mb, dat_r, osnov, clen, mesto_s, lekar_s, pre, ime) from stdin");
    for (const PersonRow& p : rows) {
        copy.field(p.mb);
        // Empty strings in these columns become null, so a fixture person with settlement "" has a
        // missing code. A repeated mb violates the primary key and fails the whole call.
        copy.fieldOrNull(p.dat_r);
        copy.fieldOrNull(p.osnov);
        copy.fieldOrNull(p.clen);
        copy.fieldOrNull(p.mesto_s);
        copy.fieldOrNull(p.lekar_s);
        copy.field("Pacient");
        copy.field("Test");
        copy.endRow();
    }
    copy.finish();
}

void addVisits(PGconn* conn, const std::vector<VisitRowIn>& rows) {
    CopyIn copy(conn, "copy PREGLEDI1 (red_br, mb, data, s_dija, s_dija2, vidnausluga, lekar_s) from stdin");
    // Numbering starts at 1 in each call, so a second call repeats the numbers; no constraint
    // forbids that.
    int number = 0;
    for (const VisitRowIn& v : rows) {
        copy.field(std::to_string(++number));
        copy.field(v.mb);
        copy.field(v.data);
        copy.field(v.s_dija);
        // A second diagnosis can be null or empty, and both occur in the table. The two characters
        // \N in the row ask for null, while an empty string is stored as a value.
        if (v.s_dija2 == "\\N")
            copy.null();
        else
            copy.field(v.s_dija2);
        copy.field(v.vidnausluga);
        copy.fieldOrNull(v.lekar_s);
        copy.endRow();
    }
    copy.finish();
}

void addInstitution(PGconn* conn, const std::string& naziv, const std::string& adresa, const std::string& mesto) {
    CopyIn copy(conn, "copy PZO (naziv, reg_broj, mb_statistika, adresa, mesto, dan_broj, deponent, ziro, telefon, "
                      "koef_oddal_pr, ops_s) from stdin");
    // The values follow the order of the column list above. The caller chooses the name, address
    // and place; the others are fixed.
    for (std::string_view f : {std::string_view(naziv), std::string_view("0123456789"), std::string_view("4029575"),
                               std::string_view(adresa), std::string_view(mesto), std::string_view("4030995123456"),
                               std::string_view("Komercijalna banka AD Skopje"), std::string_view("300000000123456"),
                               std::string_view("02 3111 222"), std::string_view("1"), std::string_view("001")})
        copy.field(f);
    copy.endRow();
    copy.finish();
}

std::int64_t fillPractice(PGconn* conn, const DemoSettings& s) {
    Random random(s.seed);
    const sys_days last(s.lastDay);
    // Counts 365 days a year plus one for every four full years. With 2 years up to 2024-12-31
    // that is 730 days, and the first day is 2023-01-02.
    const sys_days first = last - days(365 * s.years + s.years / 4) + days(1);
    // Both ends are included. With 730 days and 30000 visits, the day offset used below runs from
    // 0 to 29999 * 730 / 30000 = 729, which is the last day.
    const auto periodDays = (last - first).count() + 1;

    std::vector<DoctorRow> doctors;
    // One doctor more than asked for, and that last one is not active. Persons may be registered
    // with any of them, but visits are drawn from the active ones, so at least one doctor must be
    // asked for if there are visits.
    for (int d = 0; d < s.doctors + 1; ++d) {
        char code[16];
        std::snprintf(code, sizeof code, "%06d", 100 + d);
        doctors.push_back({code, DoctorSurnames[static_cast<std::size_t>(d) % DoctorSurnames.size()],
                           FirstNames[static_cast<std::size_t>(d * 3 + 1) % FirstNames.size()], d < s.doctors});
    }
    addDoctors(conn, doctors);
    addInstitution(conn, "PZU Ordinacija za op{ta medicina d-r Petrovska", "ul. Partizanska 12", "Skopje");

    // Insured persons: ages 0 to 100 at the last day, both sexes, settlements urban, rural and
    // missing, with the insurance bases and member codes the visit forms tell apart.
    std::vector<std::string> numbers;
    numbers.reserve(static_cast<std::size_t>(s.persons));
    std::unordered_set<std::string> used;
    {
        // This block ends its COPY before the one for the visits starts, as a connection can run
        // only one at a time.
        CopyIn copy(conn, "copy osigurenici (mb, zdr_leg, ops_s, clen, pre, ime, dat_r, osnov, mesto_s, lekar_s, "
                          "adresa, karton) from stdin");
        const std::array<std::int32_t, 8> ruralCodes = {400025, 401234, 402300, 405001, 410111, 414002, 420500, 490001};
        // Repeated entries act as weights: basis 1 is drawn three times in six, and member code 00
        // twice in five.
        const std::array<const char*, 6> bases = {"1", "1", "1", "5", "2", "10"};
        const std::array<const char*, 5> members = {"00", "00", "01", "02", "10"};
        for (int p = 0; p < s.persons; ++p) {
            const sys_days birth = last - days(random.below(101 * 365));
            const bool female = random.chance(52);
            const int region = 40 + static_cast<int>(random.below(10));
            std::string mb = personalNumber(birth, female, region, p);
            // The number must be unique as the primary key. On a clash the next serial is tried,
            // for example after persons 0 and 500 share birth day, sex and region. One such
            // combination has 500 numbers, and the loop needs one of them to be free.
            for (int serial = p + 1; !used.insert(mb).second; ++serial)
                mb = personalNumber(birth, female, region, serial);
            numbers.push_back(mb);
            copy.field(mb);
            copy.field(std::to_string(100000000 + p));
            copy.field("001");
            copy.field(members[static_cast<std::size_t>(random.below(members.size()))]);
            copy.field(DoctorSurnames[static_cast<std::size_t>(random.below(DoctorSurnames.size()))]);
            copy.field(FirstNames[static_cast<std::size_t>(random.below(FirstNames.size()))]);
            if (random.below(1000) == 0)
                copy.null(); // a few records without a birth date
            else
                copy.field(isoDate(birth));
            copy.field(bases[static_cast<std::size_t>(random.below(bases.size()))]);
            // Of 100 values, 0 to 54 give an urban code, 55 to 94 a rural one and 95 to 99 none.
            const int place = static_cast<int>(random.below(100));
            if (place < 55)
                copy.field(std::to_string(data::UrbanSettlements[static_cast<std::size_t>(random.below(data::UrbanSettlements.size()))]));
            else if (place < 95)
                copy.field(std::to_string(ruralCodes[static_cast<std::size_t>(random.below(ruralCodes.size()))]));
            else
                copy.null();
            copy.field(doctors[static_cast<std::size_t>(random.below(s.doctors + 1))].lekar_s);
            copy.field("ul. Ilindenska 5");
            copy.field(std::to_string(p % 1000000));
            copy.endRow();
        }
        copy.finish();
    }

    CopyIn copy(conn, "copy PREGLEDI1 (red_br, mb, pre, t_ime, ime, lekar_s, ro_s, s_dija, s_usluga, vidnausluga, "
                      "data, s_dija2) from stdin");
    const std::array<const char*, 14> subdivisions = {"0", "1", "2", "3", "4", "5", "8", "9", "0+", "1+", "2+", "9+",
                                                      "00", "99"};
    // The persons were loaded first, because their numbers are drawn from here. Numbers outside
    // the register begin with 99, which is no day of a month, so they cannot match a generated
    // person.
    for (std::int64_t v = 0; v < s.visits; ++v) {
        copy.field(std::to_string(v + 1));
        // About one examination in a hundred concerns a person not in the insured register.
        if (random.below(100) == 0)
            copy.field("9999999" + std::to_string(100000 + random.below(900000)));
        else
            copy.field(numbers[static_cast<std::size_t>(random.below(static_cast<std::int64_t>(numbers.size())))]);
        copy.field("Pacient");
        copy.field("T");
        copy.field("Ime");
        copy.field(doctors[static_cast<std::size_t>(random.below(s.doctors))].lekar_s);
        copy.field("001");
        std::string category;
        // Slightly more than half come from the common list; the rest are a letter and two digits,
        // which can also hit a common one.
        if (random.chance(55)) {
            category = CommonCategories[static_cast<std::size_t>(random.below(CommonCategories.size()))];
        } else {
            char letter = static_cast<char>('A' + random.below(26));
            // No category beginning with U is produced; its share goes to T.
            if (letter == 'U')
                letter = 'T';
            category = std::string(1, letter) + static_cast<char>('0' + random.below(10)) +
                       static_cast<char>('0' + random.below(10));
        }
        copy.field(category);
        copy.field("1001");
        copy.field(std::to_string(1 + random.below(4)));
        // Visits are entered day by day, so the table lies in date order, except that a few are
        // entered some days late and lie among the visits of a later day.
        sys_days day = first + days(v * periodDays / s.visits);
        // Moves the visit back by 1 to 10 days without changing its place in the table. The lower
        // bound keeps visits near the start inside the period.
        if (random.chance(LateEntryPercent))
            day = std::max(first, day - days(1 + random.below(MaxDaysLate)));
        copy.field(isoDate(day));
        // About 10 in 100 get null, 40 an empty text and 50 a subdivision, so both forms of a
        // missing subdivision occur.
        const int sub = static_cast<int>(random.below(100));
        if (sub < 10)
            copy.null();
        else if (sub < 50)
            copy.field("");
        else
            copy.field(subdivisions[static_cast<std::size_t>(random.below(subdivisions.size()))]);
        copy.endRow();
    }
    copy.finish();
    return s.visits;
}

// Runs after loading. createSchema() drops the tables along with their index and rights, so this
// has to be called again after it.
void finishLoad(PGconn* conn, const DemoSettings& settings) {
    if (settings.indexOnData)
        exec(conn, "create index pregledi1_data on PREGLEDI1 (data)");
    // Gives the query planner statistics about the freshly loaded rows.
    exec(conn, "analyze");
    // Quotes the role name for use in SQL. The result is allocated by libpq and must go back
    // through PQfreemem, so it is copied into a string before the grants, which may throw.
    char* role = PQescapeIdentifier(conn, settings.readerRole.c_str(), settings.readerRole.size());
    if (!role)
        throw DemoError(PQerrorMessage(conn));
    const std::string quotedRole(role);
    PQfreemem(role);
    // Grants nothing but select, table by table. The role must already exist in the cluster, or
    // the statement fails.
    for (const char* table : Tables)
        exec(conn, std::string("grant select on ") + table + " to " + quotedRole);
}

} // namespace demogen
