#pragma once

#include "data/connection.h"
#include "data/query.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_result;

namespace data {

// The whole result of a small query (the lookups), executed with bound parameters.
// Columns are found regardless of letter case; fixed-width text reads without its trailing
// blanks; a null reads as the empty text. Texts are UTF-8, whatever the database's encoding, both
// ways: a text parameter is sent in the session's encoding.
class ResultSet {
public:
    // Throws DbError (or one of its kinds) with the server's message and SQLSTATE.
    ResultSet(const Connection& connection, const Query& query);
    ~ResultSet();
    ResultSet(ResultSet&&) noexcept;

    int rows() const;
    // -1 when the result has no such column.
    int column(std::string_view name) const;
    std::string text(int row, int column) const;

private:
    struct Deleter {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Deleter> m_result;
    std::vector<std::string> m_texts;
};

} // namespace data
