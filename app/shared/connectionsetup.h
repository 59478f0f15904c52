#pragma once

#include "data/connection.h"

#include <filesystem>
#include <functional>
#include <string>

namespace app {

// How the set-up reports to the user: the desktop program shows message boxes, the batch
// program writes to standard error.
class SetupNotifier {
public:
    virtual ~SetupNotifier() = default;
    // Texts are UTF-8.
    virtual void showMessage(const std::string& text) = 0;
    // Connecting failed with the client library's message. Shows the connection failure
    // message unless a notifier explains more.
    virtual void connectionFailed(const data::ConnectionParams& params, const std::string& clientMessage);
    // The program should end once its event loop runs (the set-up itself goes on).
    virtual void requestTermination() = 0;
};

inline constexpr const char* AlreadyOpenMessage = "Konekcijata e otvorena!";
inline constexpr const char* CannotConnectMessage = "Неможе да се поврзе со базата!";

// The main window's set-up of its connection: reports a connection that is already open,
// reads the configuration file, sets the parameters and connects. A failed connection shows
// the connection failure message and is otherwise absorbed; returns whether it is open.
// adjust, when given, changes the parameters read from the file before connecting (the batch
// program's time limit).
bool setUpConnection(data::Connection& connection, const std::filesystem::path& configFile, SetupNotifier& notifier,
                     const std::function<void(data::ConnectionParams&)>& adjust = {});

} // namespace app
