#pragma once

#include "data/dberror.h"

#include <QCoreApplication>
#include <QString>

namespace app {

// Texts of database failures, translated in this context.
class DatabaseError {
    Q_DECLARE_TR_FUNCTIONS(app::DatabaseError)
};

// A failure of the database layer as the user reads it: what happened, what it concerns (the
// table and the program holding it, the visit) and what to do, in one or two sentences.
QString databaseErrorText(const data::DbError& error);

// The server's or client library's own text, for the details.
QString databaseErrorDetail(const data::DbError& error);

} // namespace app
