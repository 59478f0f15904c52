/*
 * Opens the database connection with the settings read from the configuration file. A DbError
 * raised while opening becomes a message if the connection is not open, and the result tells
 * whether it is.
 */
#include "app/main/connectionsetup.h"

#include "app/main/serversettings.h"
#include "data/dberror.h"

namespace app {

bool setUpConnection(data::Connection& connection, const std::filesystem::path& configFile, SetupNotifier& notifier) {
    if (connection.isOpen()) {
        notifier.showMessage(AlreadyOpenMessage);
        notifier.requestTermination();
    }
    const data::ConnectionParams params = readServerSettings(configFile);
    connection.close();
    try {
        connection.open(params);
    } catch (const data::DbError&) {
        if (!connection.isOpen())
            notifier.showMessage(CannotConnectMessage);
    }
    return connection.isOpen();
}

} // namespace app
