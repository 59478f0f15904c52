#pragma once

#include "data/connection.h"

#include <cstdint>
#include <string>

namespace data {

// The planner's estimate of the rows a statement yields, for a progress bar: an estimate, not a
// count, and cheap (nothing is read). A statement that copies a query's rows out ("COPY (query)
// TO STDOUT", as VisitStream::statement gives) is estimated by its query. Throws DbError.
std::int64_t estimateRows(const Connection& connection, const std::string& statement);

} // namespace data
