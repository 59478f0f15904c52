/*
 * Maps errors of the database layer to translated sentences for the user. databaseErrorText asks
 * for the error's dynamic type, takes the first that fits and fills in the table, holder or visit
 * the error carries; the server's own wording stays out and is fetched separately with
 * databaseErrorDetail. unreadableTextWarning covers text that was read with replacements, which is
 * no failure.
 */
#include "app/shared/databaseerror.h"

namespace app {

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString databaseErrorText(const data::DbError& error) {
    // The sentence names as much as the error knows: table and holder, the table alone, or
    // neither. A holder without a table also gets the last one.
    if (const auto* lock = dynamic_cast<const data::LockWait*>(&error)) {
        if (!lock->table().empty() && !lock->holder().empty())
            return DatabaseError::tr("The table %1 is locked by another program (%2), so the count stopped waiting "
                                     "for it. Run the command again when that program has finished its work.")
                .arg(utf8(lock->table()), utf8(lock->holder()));
        if (!lock->table().empty())
            return DatabaseError::tr("The table %1 is locked by another session, so the count stopped waiting for "
                                     "it. Run the command again later.")
                .arg(utf8(lock->table()));
        return DatabaseError::tr("A table the count reads is locked by another session, so the count stopped "
                                 "waiting for it. Run the command again later.");
    }
    if (const auto* missing = dynamic_cast<const data::MissingTable*>(&error)) {
        // When the error names no table, this list of four takes its place, so the sentence still
        // says what was looked for.
        const QString table = missing->table().empty() ? QStringLiteral("lekari, osigurenici, pregledi1, pzo")
                                                         : utf8(missing->table());
        // All four values go into one arg call, which fills the markers in a single pass; with
        // chained calls, a "%2" inside a database name would be taken for a marker.
        return DatabaseError::tr("The database %1 on %2, port %3, holds no table %4 of the practice's capitation "
                                 "program: correct the database named in the configuration file.")
            .arg(utf8(missing->database()), utf8(missing->host()), utf8(missing->port()), table);
    }
    if (dynamic_cast<const data::TimedOut*>(&error))
        return DatabaseError::tr("The database did not finish the count within its time limit, so it was "
                                 "stopped. Choose a shorter period, or run it again when the server is less busy.");
    if (const auto* row = dynamic_cast<const data::BadBirthDate*>(&error))
        return DatabaseError::tr("The birth date of the insured person %1 is not a day, at visit number %2 of "
                                 "%3. Correct the birth date in the capitation program and run the report again.")
            .arg(utf8(row->mb()), utf8(row->visitNumber()), utf8(row->visitDay()));
    if (dynamic_cast<const data::ConnectionLost*>(&error))
        return DatabaseError::tr("The connection to the database server was lost. Run the command again: the "
                                 "program connects anew.");
    if (dynamic_cast<const data::Cancelled*>(&error))
        return DatabaseError::tr("The count was cancelled.");
    // Reached by an error of none of the types above; only databaseErrorDetail then tells what
    // happened.
    return DatabaseError::tr("The database reported an error, and the command stopped.");
}

QString unreadableTextWarning(const data::TextWarning& warning) {
    // The count alone decides: with nothing replaced there is no warning, even when the database
    // declares no encoding.
    if (warning.replaced <= 0)
        return {};
    QString text = DatabaseError::tr("Some characters of the database's text (%1) could not be read in its encoding: "
                                     "a replacement mark stands in their place.")
                       .arg(warning.replaced);
    if (warning.undeclared)
        text += u' ' + DatabaseError::tr("The database does not say what encoding its text is in (SQL_ASCII), and "
                                         "it was read as %1; name the right one with the key encoding in the "
                                         "[server] section of the configuration file, for example encoding=WIN1251.")
                           .arg(utf8(warning.textEncoding));
    return text;
}

QString databaseErrorDetail(const data::DbError& error) {
    return utf8(error.what());
}

} // namespace app
