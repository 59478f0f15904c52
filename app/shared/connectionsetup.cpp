/*
 * Connects with the settings of a configuration file and reports through a SetupNotifier; a
 * DbError raised while opening stops here, and the caller sees only the returned state.
 */
#include "app/shared/connectionsetup.h"

#include "app/shared/connectionproblem.h"
#include "app/shared/serversettings.h"
#include "data/dberror.h"

namespace app {

void SetupNotifier::connectionFailed(const data::ConnectionParams&, const std::string&) {
    showMessage(CannotConnectMessage);
}

bool setUpConnection(data::Connection& connection, const std::filesystem::path& configFile, SetupNotifier& notifier,
                     const std::function<void(data::ConnectionParams&)>& adjust) {
    if (connection.isOpen()) {
        notifier.showMessage(AlreadyOpenMessage);
        notifier.requestTermination();
    }
    data::ConnectionParams params = readServerSettings(configFile);
    if (adjust)
        adjust(params);
    // An already open connection is reported but does not end the set-up: it is closed here and
    // opened again with the parameters just read.
    connection.close();
    try {
        connection.open(params);
    } catch (const data::DbError& e) {
        if (!connection.isOpen())
            notifier.connectionFailed(params, e.what());
    }
    for (const std::string& warning : connection.takeStartupWarnings())
        notifier.showMessage(startupWarningText(warning).toStdString());
    return connection.isOpen();
}

} // namespace app
