#include "data/dberror.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "data/resultset.h"
#include "data/textdecoder.h"
#include "data/visitstream.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <map>

namespace {

using namespace std::chrono;

const std::string CyrillicName = "ПЗУ Здравје Битола"; // as a practice may store its name
const std::string Replacement = "\xEF\xBF\xBD";

// What the program reads from a practice, in one comparable value.
struct Reading {
    data::Institution institution;
    std::map<std::string, std::string> doctors;
    std::map<std::string, std::string> osnovByPerson;
    std::int64_t replaced = 0;
};

Reading readPractice(const data::ConnectionParams& params, const char* clientEncodingEnv) {
    if (clientEncodingEnv)
        setenv("PGCLIENTENCODING", clientEncodingEnv, 1);
    data::Connection connection;
    connection.open(params);
    unsetenv("PGCLIENTENCODING");
    data::QueryCatalogue catalogue;
    Reading r;
    r.institution = data::loadInstitution(connection, catalogue.qPZU);
    for (const auto& d : data::loadDoctors(connection, catalogue.qLekar))
        r.doctors[d.lekar_s] = d.ime;
    catalogue.qPosetaDecaGrad.bindDate("datumod", 2024y / 1 / 1);
    catalogue.qPosetaDecaGrad.bindDate("datumdo", 2024y / 12 / 31);
    data::VisitStream stream(connection, catalogue.qPosetaDecaGrad, data::VisitField::Mb | data::VisitField::Osnov);
    data::VisitRow row;
    while (stream.next(row))
        r.osnovByPerson[std::string(row.mb)] = std::string(row.osnov);
    r.replaced = connection.takeTextWarning().replaced;
    return r;
}

// What the program sends back to the server is in the session's encoding: the stored bytes of the
// text it read, and nothing at all for a character the encoding has no place for (no stored text
// can hold it, so it must not be looked up as something else).
TEST(DatabaseEncodings, TextSentBackIsInTheSessionsEncoding) {
    const struct {
        const char* what;
        data::TextDecoder decoder;
        std::string utf8;
        std::optional<std::string> sent;
    } rows[] = {
        {"UTF8: as it is", data::TextDecoder("UTF8"), "Д00102", "Д00102"},
        {"WIN1251", data::TextDecoder("WIN1251"), "Д00102 Ѓурѓа",
         "\xC4"
         "00102 \x81\xF3\xF0\x83\xE0"},
        {"WIN1251: no Greek letters", data::TextDecoder("WIN1251"), "Ωx", std::nullopt},
        {"SQL_ASCII: UTF-8", data::TextDecoder("SQL_ASCII"), "Д00102", "Д00102"},
        {"SQL_ASCII named WIN1251", data::TextDecoder("SQL_ASCII", "WIN1251"), "Д00102",
         "\xC4"
         "00102"},
        {"empty", data::TextDecoder("WIN1251"), "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.decoder.encode(r.utf8), r.sent) << r.what;
        if (r.sent) {
            std::string back;
            EXPECT_EQ(r.decoder.decode(*r.sent, back), 0) << r.what;
            EXPECT_EQ(back, r.utf8) << r.what;
        }
    }
    // The session speaks the database's encoding, except that a SQL_ASCII database is read raw.
    EXPECT_EQ(data::TextDecoder("SQL_ASCII", "WIN1251").clientEncoding(), "SQL_ASCII");
    EXPECT_EQ(data::TextDecoder("WIN1251").clientEncoding(), "WIN1251");
}

// The same practice stored in databases of three encodings, read with and without a client
// encoding in the environment: every text reads the same, as Unicode. Latin-letter texts (the
// forms' own way of writing Cyrillic) stay as they are.
TEST(DatabaseEncodings, TextReadsTheSameInEveryEncoding) {
    std::optional<Reading> first;
    for (const std::string encoding : {"UTF8", "WIN1251", "SQL_ASCII"}) {
        testsupport::TestDatabase db(encoding == "SQL_ASCII" ? "t_enc_ascii"
                                     : encoding == "UTF8"    ? "t_enc_utf8"
                                                             : "t_enc_win",
                                     encoding);
        demogen::addInstitution(db.owner(), CyrillicName, "ул. Прилепска 1", "Bitola");
        demogen::addDoctors(db.owner(), {{"000101", "Petrovska", "Marija", true}, {"000102", "Николова", "Ана", true}});
        demogen::addPersons(db.owner(), {{"0101990450001", "1990-01-01", "Б", "00", "400017", "000101"},
                                         {"0101990450002", "1990-01-01", "1", "00", "400017", "000101"}});
        demogen::addVisits(db.owner(), {{"0101990450001", "2024-02-01", "A01", "", "1", "000101"},
                                        {"0101990450002", "2024-02-01", "A01", "", "1", "000101"}});
        db.finish();
        for (const char* env : {static_cast<const char*>(nullptr), "LATIN1", "WIN1251", "UTF8"}) {
            SCOPED_TRACE(encoding + ", PGCLIENTENCODING=" + (env ? env : "(unset)"));
            const Reading r = readPractice(db.params(), env);
            EXPECT_EQ(r.institution.naziv, CyrillicName);
            EXPECT_EQ(r.institution.adresa, "ул. Прилепска 1");
            EXPECT_EQ(r.doctors.at("000101"), "Petrovska Marija");
            EXPECT_EQ(r.doctors.at("000102"), "Николова Ана");
            EXPECT_EQ(r.osnovByPerson.at("0101990450001"), "Б");
            EXPECT_EQ(r.replaced, 0);
            if (!first)
                first = r;
            EXPECT_EQ(r.doctors, first->doctors);
            EXPECT_EQ(r.osnovByPerson, first->osnovByPerson);
        }
    }
}

// A value sent to the server arrives as the same characters, and the server's message that quotes
// it reads as they do, in a WIN1251 database and in a SQL_ASCII one named WIN1251.
TEST(DatabaseEncodings, ValuesAndMessagesCrossTheSessionUnchanged) {
    for (const std::string encoding : {"WIN1251", "SQL_ASCII"}) {
        SCOPED_TRACE(encoding);
        testsupport::TestDatabase db(encoding == "WIN1251" ? "t_sent_win" : "t_sent_ascii", encoding);
        db.finish();
        data::ConnectionParams params = db.params();
        params.sqlAsciiEncoding = "WIN1251";
        data::Connection connection;
        connection.open(params);
        data::Query echo("echo", {"select :v as v, octet_length(:v) as bytes"});
        echo.bindText("v", "Д00102 Ѓурѓа");
        const data::ResultSet result(connection, echo);
        EXPECT_EQ(result.text(0, 0), "Д00102 Ѓурѓа");
        EXPECT_EQ(result.text(0, 1), "12"); // one byte a letter, as the database stores it
        data::Query cast("cast", {"select cast(:v as integer)"});
        cast.bindText("v", "Петар");
        try {
            const data::ResultSet failed(connection, cast);
            ADD_FAILURE() << "the cast did not fail";
        } catch (const data::DbError& e) {
            EXPECT_NE(std::string(e.what()).find("\"Петар\""), std::string::npos) << e.what();
        }
    }
}

// A byte that the database's encoding leaves unassigned (0x98 in WIN1251), or a byte that is not
// UTF-8 in a database that declares no encoding, reads as the replacement mark and is counted;
// the read goes on.
TEST(DatabaseEncodings, UnreadableByteBecomesAReplacementMark) {
    for (const std::string encoding : {"WIN1251", "SQL_ASCII"}) {
        SCOPED_TRACE(encoding);
        testsupport::TestDatabase db(encoding == "WIN1251" ? "t_badbyte_win" : "t_badbyte_ascii", encoding);
        demogen::addInstitution(db.owner(), "PZU", "ul. 1", "Bitola");
        demogen::addPersons(db.owner(), {{"0101990450001", "1990-01-01", "1", "00", "400017", "000101"}});
        demogen::addVisits(db.owner(), {{"0101990450001", "2024-02-01", "A01", "", "1", "000101"}});
        // Written as raw bytes, as another program may have left them.
        testsupport::execute(db.owner(),
             "set client_encoding = '" + std::string(encoding == "WIN1251" ? "WIN1251" : "SQL_ASCII") + "'");
        testsupport::execute(db.owner(), "insert into lekari (lekar_s, pre, ime, ops_s, aktiven) values ('000109', E'Bad\\x98', 'X', "
                         "'001', true)");
        testsupport::execute(db.owner(), "update osigurenici set osnov = E'\\x98'");
        testsupport::execute(db.owner(), "set client_encoding = 'UTF8'");
        db.finish();
        const Reading r = readPractice(db.params(), nullptr);
        EXPECT_EQ(r.doctors.at("000109"), "Bad" + Replacement + " X");
        EXPECT_EQ(r.osnovByPerson.at("0101990450001"), Replacement);
        EXPECT_EQ(r.replaced, 2);
        EXPECT_EQ(r.institution.naziv, "PZU");
    }
}

} // namespace
