#pragma once

#include "data/connection.h"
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

// Characters of the database's text that could not be read: how many, that the outputs show a
// replacement mark for them, and for a database that declares no encoding, the configuration
// key that names it. Empty when there were none.
QString unreadableTextWarning(const data::TextWarning& warning);

// The server's or client library's own text, for the details.
QString databaseErrorDetail(const data::DbError& error);

} // namespace app
