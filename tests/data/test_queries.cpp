/*
 * Runs the report queries and the row stream against real PostgreSQL databases filled with small,
 * hand-picked practices. Rows go in through the owner connection of a TestDatabase, finish() is
 * called once they are in, and a data::Connection opened with its params() then reads them back.
 * The Queries tests share one database and one session, so a stream left early or a failed
 * statement in one test must leave that session usable for the next. Tests that need odd texts,
 * odd birth dates or a large generated practice build a database of their own, which keeps the
 * shared row counts fixed.
 */
#include "data/dberror.h"
#include "data/lookups.h"
#include "data/morbidityfilter.h"
#include "data/querycatalogue.h"
#include "data/resultset.h"
#include "data/visitstream.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <set>

namespace {

using namespace std::chrono;
using data::Settlement;

// A small practice whose every row is there to show one rule of the queries.
class Queries : public testing::Test {
protected:
    // Runs once, before the first test of the suite. The counts expected below are worked out from
    // exactly these rows, so adding or changing a person or a visit here means recounting in
    // several tests.
    static void SetUpTestSuite() {
        db = std::make_unique<testsupport::TestDatabase>("t_queries");
        demogen::addDoctors(db->owner(), {{"000101", "Petrovska", "Marija", true},
                                          {"000102", "Nikolov", "Goran", false},
                                          {"000103", "Ilievska", "Ana", true}});
        demogen::addInstitution(db->owner(), "PZU Ordinacija d-r Petrovska", "ul. Partizanska 12", "Skopje");
        // The columns are personal number, birth date, osnov, clen, settlement code and registered
        // doctor. Just the rural person has osnov 5, which lets a test recognise the rural rows by
        // that field.
        demogen::addPersons(db->owner(), {
            {"0101990450001", "1990-01-01", "1", "00", "400017", "000101"}, // urban, first code of the list
            {"0101990450502", "1990-01-01", "1", "01", "412066", "000103"}, // urban, last code of the list
            {"0101990450003", "1990-01-01", "5", "00", "400025", "000101"}, // rural
            {"0101990450504", "1990-01-01", "2", "00", "", "000103"},       // no settlement code
            {"0101990450005", "", "1", "00", "400017", "000101"},           // no birth date
        });
        // The columns are personal number, day, s_dija, s_dija2, vidnausluga and doctor. Kinds 1
        // and 2 of vidnausluga are first visits, which the morbidity queries keep; kinds 3 and 4
        // are there to be dropped by those and kept by the visit queries.
        demogen::addVisits(db->owner(), {
            {"0101990450001", "2024-01-01", "A01", "", "1", "000101"},   // first day of the period
            {"0101990450001", "2024-03-31", "A01", "1", "2", "000101"},  // last day
            {"0101990450001", "2023-12-31", "A01", "", "1", "000101"},   // day before
            {"0101990450001", "2024-04-01", "A01", "", "1", "000101"},   // day after
            {"0101990450502", "2024-02-10", "J06", "\\N", "1", "000103"},
            {"0101990450003", "2024-02-11", "I10", "", "2", "000101"},
            {"0101990450003", "2024-02-12", "I10", "", "3", "000101"},   // not a first visit
            {"0101990450504", "2024-02-13", "K29", "", "1", "000103"},
            {"0101990450504", "2024-02-14", "K29", "", "4", "000103"},
            {"0101990450005", "2024-02-15", "Z00", "", "1", "000101"},
            {"9999999999999", "2024-02-16", "Z00", "", "1", "000101"},   // no insured person
        });
        db->finish();
        connection = std::make_unique<data::Connection>();
        connection->open(db->params());
    }
    // The session is closed first, so it is no longer open on the database when the object that
    // stands for that database is destroyed.
    static void TearDownTestSuite() {
        connection.reset();
        db.reset();
    }

    // Binds the period into the caller's query, streams it to the end and returns the rows as maps
    // by field name. The default period is the first quarter of 2024, so the visits of 2023-12-31
    // and 2024-04-01 lie one day outside it.
    static std::vector<std::map<std::string, std::string>> read(data::Query& query, data::VisitField fields,
                                                                year_month_day from = 2024y / 1 / 1,
                                                                year_month_day to = 2024y / 3 / 31) {
        query.bindDate("datumod", from);
        query.bindDate("datumdo", to);
        data::VisitStream stream(*connection, query, fields);
        std::vector<std::map<std::string, std::string>> rows;
        data::VisitRow row;
        while (stream.next(row)) {
            // The fields are copied into strings of their own because next() fills the same row
            // object again on the following turn.
            rows.push_back({{"mb", std::string(row.mb)},
                            {"s_dija", std::string(row.s_dija)},
                            {"s_dija2", std::string(row.s_dija2)},
                            {"vidnausluga", std::string(row.vidnausluga)},
                            {"osnov", std::string(row.osnov)},
                            {"clen", std::string(row.clen)},
                            {"dat_r", std::to_string((row.dat_r - data::DayZero).count())}});
        }
        return rows;
    }

    // Takes a fresh catalogue on each call because the filter is written into the query itself;
    // with a shared one, the condition of one call would still be there in the next. Without a
    // doctor the filter sets no limit on the doctor.
    static std::size_t morbidityCount(std::optional<std::string> doctor, Settlement settlement) {
        data::QueryCatalogue catalogue;
        data::applyMorbidityFilter(catalogue.qIzvestajDeca, doctor, settlement);
        return read(catalogue.qIzvestajDeca, data::MorbidityFields).size();
    }

    // Static, because GoogleTest makes a new fixture object for each test while the database and
    // the session have to outlast them all.
    static inline std::unique_ptr<testsupport::TestDatabase> db;
    static inline std::unique_ptr<data::Connection> connection;
};

TEST_F(Queries, PeriodIncludesBothEndsOnlyAndSkipsVisitsWithoutInsuredPerson) {
    data::QueryCatalogue catalogue;
    std::multiset<std::string> days;
    // Of the 11 visits in the fixture, two lie outside the period, one has no insured person and
    // two are of kind 3 or 4, which leaves 11 - 2 - 1 - 2 = 6.
    const auto rows = read(catalogue.qIzvestajMladina, data::MorbidityFields);
    // Inside the period, first visits of registered persons: both A01 ends, J06, I10 kind 2, K29, Z00.
    ASSERT_EQ(rows.size(), 6u);
    // The visit of this person falls on 2024-02-16, inside the period and of kind 1, so nothing
    // but the join with the insured persons can keep it out.
    for (const auto& row : rows)
        EXPECT_NE(row.at("mb"), "9999999999999");
}

TEST_F(Queries, FixedWidthTextsReadWithoutTrailingBlanksAndMissingValuesAsEmpty) {
    data::QueryCatalogue catalogue;
    const auto rows = read(catalogue.qIzvestajDeca, data::MorbidityFields | data::VisitField::VidNaUsluga);
    for (const auto& row : rows) {
        // Exact lengths show the trimming: a value still padded with blanks to its column width
        // would be longer than the text that was stored.
        EXPECT_EQ(row.at("mb").size(), 13u);
        EXPECT_EQ(row.at("s_dija").size(), 3u) << row.at("s_dija");
        // The J06 visit was given \N as its second code, which is two characters long. It passes
        // here because it reads as a missing value; as literal text it would fail.
        EXPECT_LE(row.at("s_dija2").size(), 1u);
        EXPECT_TRUE(row.at("vidnausluga") == "1" || row.at("vidnausluga") == "2");
        // Fields not asked for stay empty.
        EXPECT_EQ(row.at("osnov"), "");
    }
}

TEST_F(Queries, MissingBirthDateReadsAsDayZero) {
    data::QueryCatalogue catalogue;
    const auto rows = read(catalogue.qIzvestajPolDeca, data::MorbidityFields);
    std::map<std::string, std::string> birth;
    // A person with several visits is written more than once, each time with the same birth date,
    // so the overwriting changes nothing.
    for (const auto& row : rows)
        birth[row.at("mb")] = row.at("dat_r");
    // The visit has to be in the result at all: at() throws if the query or the stream dropped the
    // person for having no birth date.
    EXPECT_EQ(birth.at("0101990450005"), "0");
    EXPECT_EQ(birth.at("0101990450001"), std::to_string((sys_days(1990y / 1 / 1) - data::DayZero).count()));
}

TEST_F(Queries, VisitQueriesPartitionThePeriodsVisits) {
    data::QueryCatalogue catalogue;
    const auto urban = read(catalogue.qPosetaDecaGrad, data::VisitCountFields | data::VisitField::Mb);
    const auto rural = read(catalogue.qPosetaDecaSelo, data::VisitCountFields | data::VisitField::Mb);
    // A multiset keeps one entry for each visit, so count() below gives the visits of a person and
    // not just whether the person occurs.
    std::multiset<std::string> urbanPeople;
    for (const auto& row : urban)
        urbanPeople.insert(row.at("mb"));
    std::multiset<std::string> ruralPeople;
    for (const auto& row : rural)
        ruralPeople.insert(row.at("mb"));
    // All kinds of service, inside the period, with an insured person: 8 visits.
    EXPECT_EQ(urban.size() + rural.size(), 8u);
    // Both visits of the rural person count here, the one of kind 3 included. The other six of the
    // eight are urban: two each for 0001 and 0504, one each for 0502 and 0005.
    EXPECT_EQ(ruralPeople, (std::multiset<std::string>{"0101990450003", "0101990450003"}));
    EXPECT_EQ(urbanPeople.count("0101990450504"), 2u) << "a missing settlement code counts as urban";
    EXPECT_EQ(urbanPeople.count("0101990450502"), 1u) << "the last code of the list is urban";
    for (const auto& row : rural)
        EXPECT_EQ(row.at("osnov"), "5");
}

// In SQL a null settlement code is neither equal nor unequal to a listed code, so both the urban
// and the rural condition drop the row. The K29 visit is therefore counted with GradSelo alone: 4
// + 1 = 6 - 1.
TEST_F(Queries, MorbidityUrbanAndRuralMissOnlyVisitsWithoutSettlementCode) {
    const std::size_t both = morbidityCount(std::nullopt, Settlement::GradSelo);
    const std::size_t urban = morbidityCount(std::nullopt, Settlement::Grad);
    const std::size_t rural = morbidityCount(std::nullopt, Settlement::Selo);
    EXPECT_EQ(both, 6u);
    EXPECT_EQ(urban, 4u);
    EXPECT_EQ(rural, 1u);
    EXPECT_EQ(urban + rural, both - 1) << "one first visit of a person without a settlement code";
}

TEST_F(Queries, DoctorFilterIsOnTheRegisteredDoctor) {
    // Four are the two A01 visits, the I10 visit of kind 2 and Z00. Doctor 000103 has J06 and K29,
    // and the urban filter then takes away K29, whose patient has no settlement code.
    EXPECT_EQ(morbidityCount(std::string("000101"), Settlement::GradSelo), 4u);
    EXPECT_EQ(morbidityCount(std::string("000103"), Settlement::GradSelo), 2u);
    EXPECT_EQ(morbidityCount(std::string("000103"), Settlement::Grad), 1u);
    EXPECT_EQ(morbidityCount(std::string("000101"), Settlement::Selo), 1u);
}

TEST_F(Queries, HostileDoctorCodeSelectsNothingAndBreaksNothing) {
    // The codes try to close the quotes, end the statement, start a comment, use a backslash or
    // dollar quoting, and name a parameter of the query. Each has to be compared as plain text,
    // which equals no doctor's code and gives 0 rows; an "or" that took effect would let rows
    // through.
    for (const std::string code : {"' or '1'='1", "x'); drop table pregledi1; --", "\\' or 1=1 --", "000101' --",
                                   "$$ or true $$", ":datumod"}) {
        EXPECT_EQ(morbidityCount(code, Settlement::GradSelo), 0u) << code;
    }
    EXPECT_EQ(morbidityCount(std::string("000101"), Settlement::GradSelo), 4u) << "the table is still there";
}

TEST_F(Queries, OnlyActiveDoctorsAreListed) {
    data::QueryCatalogue catalogue;
    const auto doctors = data::loadDoctors(*connection, catalogue.qLekar);
    std::map<std::string, std::string> byCode;
    for (const auto& d : doctors)
        byCode[d.lekar_s] = d.ime;
    // Doctor 000102 was added as inactive and is absent. The name is put together as surname,
    // blank, first name.
    EXPECT_EQ(byCode, (std::map<std::string, std::string>{{"000101", "Petrovska Marija"},
                                                          {"000103", "Ilievska Ana"}}));
}

TEST_F(Queries, InstitutionIsTheFirstRow) {
    data::QueryCatalogue catalogue;
    const data::Institution pzu = data::loadInstitution(*connection, catalogue.qPZU);
    EXPECT_EQ(pzu.naziv, "PZU Ordinacija d-r Petrovska");
    EXPECT_EQ(pzu.adresa, "ul. Partizanska 12");
    EXPECT_EQ(pzu.mesto, "Skopje");
    // The fixture passes just name, address and town, so the account and the number below come
    // from the demo generator.
    EXPECT_FALSE(pzu.ziro.empty());
    // The number the regional institute knows the practice by, as the demo practice stores it.
    EXPECT_EQ(pzu.mb_statistika, "4029575");
}

TEST_F(Queries, LeavingAStreamEarlyKeepsTheConnectionUsable) {
    data::QueryCatalogue catalogue;
    catalogue.qPosetaDecaGrad.bindDate("datumod", 2000y / 1 / 1);
    catalogue.qPosetaDecaGrad.bindDate("datumdo", 2030y / 1 / 1);
    {
        // Eight urban visits lie between 2000 and 2030, so leaving the block after the first row
        // destroys the stream with seven unread. libpq accepts no new command until the running
        // one has been finished, which makes this the stream's job on its way out.
        data::VisitStream stream(*connection, catalogue.qPosetaDecaGrad, data::VisitCountFields);
        data::VisitRow row;
        ASSERT_TRUE(stream.next(row));
    }
    EXPECT_EQ(read(catalogue.qPosetaDecaSelo, data::VisitCountFields).size(), 2u);
}

TEST_F(Queries, DatabaseErrorsCarryTheServersMessageAndState) {
    // The table in the join does not exist. The date is bound all the same, so that the statement
    // reaches the server and the error is the server's own.
    data::Query broken("qBroken", {"select * from  PREGLEDI1 inner join nosuchtable on true", "WHERE DATA = :datumod"});
    broken.bindDate("datumod", 2024y / 1 / 1);
    try {
        data::VisitStream stream(*connection, broken, data::MorbidityFields);
        FAIL() << "no error";
    } catch (const data::DbError& e) {
        // 42P01 is PostgreSQL's code for an undefined table.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_NE(std::string(e.what()).find("nosuchtable"), std::string::npos);
    }
    data::QueryCatalogue catalogue;
    // The same session runs a good query after the failed one, so the error must not leave it in
    // an aborted transaction.
    EXPECT_EQ(read(catalogue.qPosetaDecaSelo, data::VisitCountFields).size(), 2u);
}

TEST_F(Queries, SessionIsReadOnly) {
    // Goes straight to libpq, past the query classes, so the refusal comes from the session as the
    // server sees it. 25006 is PostgreSQL's code for a write in a read-only transaction.
    PGresult* result = PQexec(connection->handle(), "create table intruder (x int)");
    EXPECT_EQ(std::string(PQresultErrorField(result, PG_DIAG_SQLSTATE)), "25006");
    PQclear(result);
}

// Texts holding characters that COPY escapes come back as stored, next to nulls in the same row.
TEST(VisitStream, EscapedTextsReadAsStored) {
    testsupport::TestDatabase db("t_escapes");
    // In COPY's text format a tab separates columns and a backslash starts an escape, so both have
    // to be escaped on the way and restored by the reader. The empty birth date puts a null beside
    // them.
    demogen::addPersons(db.owner(), {{"0101990450001", "", "\t1", "\\0", "400017", "000101"},
                                     {"0101990450002", "1990-01-01", "1", "00", "400017", "000101"}});
    demogen::addVisits(db.owner(), {{"0101990450001", "2024-02-01", "A01", "\\N", "1", "000101"},
                                    {"0101990450002", "2024-02-01", "A01", "", "1", "000101"}});
    db.finish();
    data::Connection connection;
    connection.open(db.params());
    // Written out here with no condition on settlement or kind of service, so the period and the
    // join alone choose the rows.
    data::Query query("qVisits", {"select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb",
                                  "WHERE DATA  between  :datumod and :datumdo", "order by data"});
    query.bindDate("datumod", 2024y / 1 / 1);
    query.bindDate("datumdo", 2024y / 12 / 31);
    data::VisitStream stream(connection, query, data::MorbidityFields | data::VisitCountFields);
    std::map<std::string, std::vector<std::string>> rows;
    data::VisitRow row;
    while (stream.next(row))
        rows[std::string(row.mb)] = {std::string(row.osnov), std::string(row.clen), std::string(row.s_dija2),
                                     std::to_string((row.dat_r - data::DayZero).count())};
    // The order is osnov, clen, s_dija2 and birth day as days since day zero. The \N given for
    // s_dija2 reads as empty, while \0 stays two characters.
    EXPECT_EQ(rows.at("0101990450001"), (std::vector<std::string>{"\t1", "\\0", "", "0"}));
    const std::string born1990 = std::to_string((sys_days{1990y / 1 / 1} - data::DayZero).count());
    EXPECT_EQ(rows.at("0101990450002"), (std::vector<std::string>{"1", "00", "", born1990}));
}

// A birth-day range leaves out exactly the persons born outside it, reading a missing birth date
// as day zero. An infinite birth date is not left out: it fails the stream as it does without one.
TEST(BirthDayRange, LeavesOutOnlyPersonsBornOutsideIt) {
    testsupport::TestDatabase db("t_birthdays");
    demogen::addPersons(db.owner(), {
        {"0101990450001", "1990-01-01", "1", "00", "400017", "000101"}, // first day of the range
        {"3112999450002", "1999-12-31", "1", "00", "400017", "000101"}, // last day
        {"3112989450003", "1989-12-31", "1", "00", "400017", "000101"}, // the day before
        {"0101000450004", "2000-01-01", "1", "00", "400017", "000101"}, // its end, outside
        {"0000000450005", "", "1", "00", "400017", "000101"},           // no birth date
        {"0000000450006", "infinity", "1", "00", "400017", "000101"},
    });
    demogen::addVisits(db.owner(), {{"0101990450001", "2024-02-01", "A01", "", "1", "000101"},
                                    {"3112999450002", "2024-02-01", "A01", "", "1", "000101"},
                                    {"3112989450003", "2024-02-01", "A01", "", "1", "000101"},
                                    {"0101000450004", "2024-02-01", "A01", "", "1", "000101"},
                                    {"0000000450005", "2024-02-01", "A01", "", "1", "000101"},
                                    {"0000000450006", "2024-03-01", "A01", "", "1", "000101"}});
    db.finish();
    data::Connection connection;
    connection.open(db.params());

    // Returns the persons whose visits come through the stream. Each person has one visit, so the
    // size of the set is also the number of rows. The end of the period decides whether the
    // infinite birth date is met, since that person's visit is on 2024-03-01.
    const auto read = [&](const std::optional<data::BirthDayRange>& range, year_month_day to) {
        data::Query query("qVisits",
                          {"select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb",
                           "WHERE DATA  between  :datumod and :datumdo", "order by data"});
        query.bindDate("datumod", 2024y / 1 / 1);
        query.bindDate("datumdo", to);
        data::VisitStream stream(connection, query, data::MorbidityFields, range);
        std::set<std::string> people;
        data::VisitRow row;
        while (stream.next(row))
            people.insert(std::string(row.mb));
        return people;
    };
    using People = std::set<std::string>;
    const year_month_day february = 2024y / 2 / 29;
    EXPECT_EQ(read(std::nullopt, february).size(), 5u);
    // The range includes its first day and excludes its end: 1990-01-01 and 1999-12-31 are in,
    // 1989-12-31 and 2000-01-01 are out.
    EXPECT_EQ(read(data::BirthDayRange{sys_days{1990y / 1 / 1}, sys_days{2000y / 1 / 1}}, february),
              (People{"0101990450001", "3112999450002"}));
    // Without an end the range is open towards later births, so 2000-01-01 now belongs to it.
    EXPECT_EQ(read(data::BirthDayRange{sys_days{1999y / 12 / 31}, std::nullopt}, february),
              (People{"3112999450002", "0101000450004"}));
    // A range one day wide, starting at day zero, finds just the person without a birth date.
    EXPECT_EQ(read(data::BirthDayRange{data::DayZero, data::DayZero + days{1}}, february), (People{"0000000450005"}));

    // Run without a range and with one. An infinite date lies outside 1990 to 2000, yet it must
    // raise the same error and not be dropped silently as out of range.
    for (const auto& range : {std::optional<data::BirthDayRange>{},
                              std::optional<data::BirthDayRange>{{sys_days{1990y / 1 / 1}, sys_days{2000y / 1 / 1}}}}) {
        try {
            read(range, 2024y / 3 / 31);
            ADD_FAILURE() << "the infinite birth date did not fail the stream";
        } catch (const data::BadBirthDate& e) {
            // The failure names the row that stops the run.
            EXPECT_EQ(e.sqlState(), "22008") << e.what();
            EXPECT_EQ(e.mb(), "0000000450006");
            EXPECT_EQ(e.visitDay(), "2024-03-01");
            EXPECT_FALSE(e.visitNumber().empty());
        }
    }
    // Both failed streams above used this connection, and it still has to deliver the five rows of
    // February.
    EXPECT_EQ(read(std::nullopt, february).size(), 5u) << "the connection stays usable";
}

TEST(DemoGenerator, RefusesADatabaseWithForeignTables) {
    testsupport::TestDatabase db("t_foreign");
    // Creates a table that does not belong to the demo schema before the generator sees the
    // database.
    PGresult* result = PQexec(db.owner(), "create table patients (id int)");
    PQclear(result);
    EXPECT_THROW(demogen::createSchema(db.owner()), demogen::DemoError);
    result = PQexec(db.owner(), "select count(*) from patients");
    // The count succeeds only if the table still exists; a dropped one would give an error status
    // instead of rows.
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << "the foreign table is untouched";
    PQclear(result);
}

TEST(DemoGenerator, StreamReadsEveryVisitOfAGeneratedPractice) {
    testsupport::TestDatabase db("t_stream");
    demogen::DemoSettings settings;
    settings.persons = 500;
    settings.visits = 20'000;
    settings.lastDay = 2024y / 12 / 31;
    demogen::fillPractice(db.owner(), settings);
    db.finish();
    data::Connection connection;
    connection.open(db.params());
    data::QueryCatalogue catalogue;
    std::size_t streamed = 0;
    // The urban and rural queries together cover each visit with an insured person once, so the
    // sum of their rows can be held against one plain count. Each stream ends with its turn of the
    // loop, before the next one uses the connection.
    for (data::Query* query : {&catalogue.qPosetaDecaGrad, &catalogue.qPosetaDecaSelo}) {
        query->bindDate("datumod", 2024y / 1 / 1);
        query->bindDate("datumdo", 2024y / 12 / 31);
        data::VisitStream stream(connection, *query, data::VisitCountFields);
        data::VisitRow row;
        while (stream.next(row))
            ++streamed;
    }
    data::Query count("qCount", {"select count(*) as n from pregledi1 join osigurenici on osigurenici.mb = "
                                 "pregledi1.mb where data between :datumod and :datumdo"});
    count.bindDate("datumod", 2024y / 1 / 1);
    count.bindDate("datumdo", 2024y / 12 / 31);
    data::ResultSet result(connection, count);
    // The column is named n in the query and asked for as N, so this also relies on a lookup that
    // ignores case.
    EXPECT_EQ(std::to_string(streamed), result.text(0, result.column("N")));
    // Keeps the comparison above from passing on two results that are equal because both are empty
    // or nearly so.
    EXPECT_GT(streamed, 5000u);
}

} // namespace
