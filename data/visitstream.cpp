#include "data/visitstream.h"

#include "data/dberror.h"
#include "data/resultset.h"
#include "data/textdecoder.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>

namespace data {

namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

struct Column {
    VisitField field;
    const char* expression;
};

// In the order they appear in the select list.
constexpr Column Columns[] = {
    {VisitField::Mb, "pregledi1.mb"},
    {VisitField::SDija, "pregledi1.s_dija"},
    {VisitField::SDija2, "pregledi1.s_dija2"},
    {VisitField::VidNaUsluga, "pregledi1.vidnausluga"},
    // Days from 30 December 1899, the day a missing birth date reads as.
    {VisitField::DatR, "coalesce(osigurenici.dat_r - date '1899-12-30', 0)"},
    {VisitField::Osnov, "osigurenici.osnov"},
    {VisitField::Clen, "osigurenici.clen"},
    {VisitField::MestoS, "osigurenici.mesto_s"},
    // True, false or null (no registered doctor): only true is the chosen doctor.
    {VisitField::OfChosenDoctor, "(osigurenici.lekar_s = :lekar)"},
    {VisitField::Data, "pregledi1.data - date '1899-12-30'"},
    {VisitField::LekarS, "pregledi1.lekar_s"},
    {VisitField::DatRMissing, "osigurenici.dat_r is null"},
    {VisitField::LekarS1, "osigurenici.lekar_s"},
    {VisitField::PatientName, "concat_ws(' ', rtrim(osigurenici.pre), rtrim(osigurenici.ime))"},
    {VisitField::NoInsuredPerson, "osigurenici.mb is null"},
    {VisitField::RedBr, "pregledi1.red_br"},
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string serverMessage(PGconn* conn, const PGresult* result, std::string& state) {
    if (result) {
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE))
            state = s;
    }
    return result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
}

// Rows between two calls of the progress handler.
constexpr std::size_t ProgressStep = 4096;

bool isFixedWidth(VisitField f) {
    return f == VisitField::Mb || f == VisitField::SDija || f == VisitField::SDija2 || f == VisitField::VidNaUsluga ||
           f == VisitField::LekarS || f == VisitField::LekarS1;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Decodes the backslash escapes of COPY's text format into out (which has room enough).
std::string_view unescape(std::string_view raw, std::string& out) {
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            const char e = raw[++i];
            switch (e) {
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'v':
                c = '\v';
                break;
            case 'x': {
                int value = 0;
                int digits = 0;
                while (digits < 2 && i + 1 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1]))) {
                    const char h = raw[++i];
                    value =
                        value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++digits;
                }
                c = static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    int digits = 1;
                    while (digits < 3 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7') {
                        value = value * 8 + (raw[++i] - '0');
                        ++digits;
                    }
                    c = static_cast<char>(value);
                } else {
                    c = e;
                }
            }
        }
        out.push_back(c);
    }
    return std::string_view(out.data() + start, out.size() - start);
}

// A day as a constant: day zero plus a whole number of days, which holds any day of the calendar
// without formatting a year.
std::string dayConstant(std::chrono::sys_days day) {
    return "(date '1899-12-30' + " + std::to_string((day - DayZero).count()) + ")";
}

// Written on the column itself, so that the planner estimates it from the column's statistics
// (an estimate far too high makes it give up a parallel scan): a birth day in the range, an
// infinite one (it stays in and fails the run as it would without the range), or a missing one
// when day zero, the day it reads as, lies in the range.
std::string birthDayCondition(const BirthDayRange& range) {
    std::string inRange = "osigurenici.dat_r >= " + dayConstant(range.first);
    if (range.end)
        inRange += " and osigurenici.dat_r < " + dayConstant(*range.end);
    std::string condition = "\nand ((" + inRange + ") or osigurenici.dat_r in ('infinity'::date, '-infinity'::date)";
    if (DayZero >= range.first && (!range.end || DayZero < *range.end))
        condition += " or osigurenici.dat_r is null";
    return condition + ")";
}

// An integer as the server writes it (a settlement code, a day, a running number).
std::int32_t integer(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw DbError("not an integer: " + std::string(text));
    return value;
}

} // namespace

namespace {

// The query's text with the select list in place of its star, its parameters bound as literals,
// without its ordering clause and with the birth-day range as one more condition.
std::string boundText(const Connection& connection, const Query& query, const std::string& selectList,
                      const std::optional<BirthDayRange>& birthDays) {
    Query narrowed = query;
    for (std::size_t i = 0; i < narrowed.lines().size(); ++i) {
        if (lower(trimmed(narrowed.lines()[i])) == "order by data")
            narrowed.setLine(i, "");
    }
    // The select list takes the place of the star before the parameters are bound, so that a
    // column may name a parameter too.
    const std::string first = narrowed.lines().empty() ? std::string() : narrowed.lines()[0];
    const std::size_t star = first.find('*');
    if (lower(first.substr(0, 6)) != "select" || star == std::string::npos || trimmed(first.substr(6, star - 6)) != "")
        throw DbError("query " + query.name() + " is not a visit query");
    narrowed.setLine(0, first.substr(0, star) + selectList + first.substr(star + 1));
    std::string text = narrowed.substitute([&](const std::string& name) {
        const Query::Value& value = query.value(name);
        if (const auto* day = std::get_if<std::chrono::year_month_day>(&value))
            // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary string.
            return std::string("'").append(isoDate(*day)) + "'::date";
        // COPY takes no parameters: the value, in the session's encoding, is quoted by the client
        // library as a literal.
        return connection.quoteLiteral(std::get<std::string>(value));
    });
    if (birthDays)
        text += birthDayCondition(*birthDays);
    return text;
}

} // namespace

std::string VisitStream::statement(const Connection& connection, const Query& query, VisitField fields,
                                   const std::optional<BirthDayRange>& birthDays, VisitOrder order) {
    std::string selectList;
    for (const Column& column : Columns) {
        if (has(fields, column.field))
            selectList += (selectList.empty() ? "" : ", ") + std::string(column.expression);
    }
    // The personal number and the diagnosis after the running number: a register whose numbers
    // are missing or repeated still gives one order.
    const char* orderBy = order == VisitOrder::DayThenNumber
                              ? "\norder by pregledi1.data, pregledi1.red_br, pregledi1.mb, pregledi1.s_dija, "
                                "pregledi1.s_dija2, pregledi1.vidnausluga"
                              : "";
    return "COPY (" + boundText(connection, query, selectList, birthDays) + orderBy + "\n) TO STDOUT";
}

void VisitStream::fail(const std::string& message, const std::string& state) const {
    // A birth date the server cannot take a difference of (infinity): the first visit of the
    // stream that holds one is found by a second, small statement and named.
    if (state == "22008" && has(m_fields, VisitField::DatR) && m_connection.isOpen()) {
        std::optional<BadBirthDate> named;
        try {
            const std::string text =
                boundText(m_connection, m_query, "pregledi1.mb, pregledi1.red_br, pregledi1.data", m_birthDays) +
                "\nand not isfinite(osigurenici.dat_r)\nlimit 1";
            const ResultSet found(m_connection, Query("qBadBirthDate", {text}));
            if (found.rows() > 0)
                named.emplace(message, state, found.text(0, 0), found.text(0, 1), found.text(0, 2));
        } catch (const DbError&) {
            // The lookup is a courtesy: the server's own error stands.
        }
        if (named)
            throw *named;
    }
    m_connection.fail(message, state);
}

VisitStream::VisitStream(const Connection& connection, const Query& query, VisitField fields,
                         const std::optional<BirthDayRange>& birthDays, VisitOrder order)
    : m_connection(connection), m_fields(fields), m_query(query), m_birthDays(birthDays) {
    for (const Column& column : Columns) {
        if (has(fields, column.field))
            m_columns.push_back(column.field);
    }
    PGconn* conn = connection.handle();
    const std::string sql = statement(connection, query, fields, birthDays, order);
    connection.throwIfCancelled();
    ResultPtr result(PQexec(conn, sql.c_str()));
    if (!result || PQresultStatus(result.get()) != PGRES_COPY_OUT) {
        std::string state;
        const std::string message = serverMessage(conn, result.get(), state);
        result.reset();
        // Drain whatever else the server sent so the connection stays usable.
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        m_done = true;
        fail(message, state);
    }
}

VisitStream::~VisitStream() {
    if (m_buffer)
        PQfreemem(m_buffer);
    if (!m_done)
        cancel();
}

void VisitStream::cancel() {
    m_done = true;
    if (!m_connection.isOpen())
        return;
    PGconn* conn = m_connection.handle();
    if (PGcancel* token = PQgetCancel(conn)) {
        char error[256];
        PQcancel(token, error, sizeof error);
        PQfreeCancel(token);
    }
    char* buffer = nullptr;
    while (PQgetCopyData(conn, &buffer, 0) > 0) {
        PQfreemem(buffer);
        buffer = nullptr;
    }
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
}

void VisitStream::finish() {
    m_done = true;
    PGconn* conn = m_connection.handle();
    ResultPtr result(PQgetResult(conn));
    std::string state;
    std::string message;
    const bool failed = !result || PQresultStatus(result.get()) != PGRES_COMMAND_OK;
    if (failed)
        message = serverMessage(conn, result.get(), state);
    result.reset();
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    m_connection.addRowsRead(static_cast<std::int64_t>(m_rows % ProgressStep));
    if (failed)
        fail(message, state);
}

bool VisitStream::next(VisitRow& row) {
    if (m_done)
        return false;
    if (m_buffer) {
        PQfreemem(m_buffer);
        m_buffer = nullptr;
    }
    const int length = PQgetCopyData(m_connection.handle(), &m_buffer, 0);
    if (length == -1) {
        finish();
        return false;
    }
    if (length < 0) {
        m_done = true;
        std::string state;
        fail(serverMessage(m_connection.handle(), nullptr, state), state);
    }
    if (++m_rows % ProgressStep == 0) {
        m_connection.addRowsRead(ProgressStep);
        if (m_connection.cancelRequested()) {
            // The server may have sent everything already: the request still ends the read.
            cancel();
            m_connection.throwIfCancelled();
        }
    }
    std::string_view line(m_buffer, static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    row = VisitRow{};
    row.dat_r = DayZero;
    // One pass over the row: each field up to its tab; only a field holding a backslash (a null
    // or an escape) needs more than that.
    const char* p = line.data();
    const char* const end = p + line.size();
    bool reserved = false;
    for (VisitField field : m_columns) {
        const char* const start = p;
        bool backslash = false;
        bool high = false;
        for (; p != end && *p != '\t'; ++p) {
            backslash |= *p == '\\';
            high |= (static_cast<unsigned char>(*p) & 0x80) != 0;
        }
        std::string_view value(start, static_cast<std::size_t>(p - start));
        if (p != end)
            ++p;
        if (backslash && value == "\\N")
            continue; // null: the field stays empty (a missing birth date is day zero)
        if ((backslash || high) && !reserved) {
            // Room for the whole row, unescaped and decoded, so that earlier fields' views stay valid.
            m_unescaped.clear();
            m_unescaped.reserve(2 * line.size() * TextDecoder::MaxGrowth);
            reserved = true;
        }
        if (backslash)
            value = unescape(value, m_unescaped);
        if (high || backslash) {
            // Text that is not plain ASCII is turned into UTF-8 (an escape may have produced such bytes).
            bool ascii = true;
            for (char c : value)
                ascii &= (static_cast<unsigned char>(c) & 0x80) == 0;
            if (!ascii) {
                const std::size_t from = m_unescaped.size();
                // No example: visit texts may identify a patient.
                m_connection.noteReplaced(m_connection.decoder().decode(value, m_unescaped), {});
                value = std::string_view(m_unescaped.data() + from, m_unescaped.size() - from);
            }
        }
        if (isFixedWidth(field))
            value = trimRight(value);
        switch (field) {
        case VisitField::Mb: row.mb = value; break;
        case VisitField::SDija: row.s_dija = value; break;
        case VisitField::SDija2: row.s_dija2 = value; break;
        case VisitField::VidNaUsluga: row.vidnausluga = value; break;
        case VisitField::Osnov: row.osnov = value; break;
        case VisitField::Clen: row.clen = value; break;
        case VisitField::MestoS: row.mesto_s = integer(value); break;
        case VisitField::OfChosenDoctor: row.ofChosenDoctor = value == "t"; break;
        case VisitField::Data: row.data = DayZero + std::chrono::days(integer(value)); break;
        case VisitField::LekarS: row.lekar_s = value; break;
        case VisitField::DatRMissing: row.dat_r_missing = value == "t"; break;
        case VisitField::LekarS1: row.lekar_s_1 = value; break;
        case VisitField::PatientName: row.ime = value; break;
        case VisitField::NoInsuredPerson: row.noInsuredPerson = value == "t"; break;
        case VisitField::RedBr: row.red_br = integer(value); break;
        case VisitField::DatR: {
            int days = 0;
            bool negative = false;
            std::size_t i = 0;
            if (!value.empty() && value[0] == '-') {
                negative = true;
                i = 1;
            }
            for (; i < value.size(); ++i)
                days = days * 10 + (value[i] - '0');
            row.dat_r = DayZero + std::chrono::days(negative ? -days : days);
            break;
        }
        }
    }
    return true;
}

} // namespace data
