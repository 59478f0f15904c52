#include "app/cli/display.h"

#include "app/cli/commandline.h"
#include "app/cli/terminal.h"
#include "app/shared/platform.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace app::cli {

namespace {

bool named(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

bool waylandThere() {
    if (named("WAYLAND_DISPLAY"))
        return true;
    // Without the variable the client library tries the default socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0"));
}

// Whether the platform plugin of this name can be tried here.
bool platformThere(const QByteArray& entry) {
    const QByteArray name = entry.split(':').first().trimmed();
    if (name == "xcb")
        return named("DISPLAY");
    if (name.startsWith("wayland"))
        return waylandThere();
    // offscreen, minimal, vnc, eglfs, linuxfb and the like need no display server.
    return true;
}

QtMessageHandler previousHandler = nullptr;

void startHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QLatin1String category(context.category ? context.category : "");
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        printLine(stderr, CommandLine::tr("izvestai: the window cannot be opened: the display does not answer. "
                                          "The batch commands run without one (izvestai --help)."));
        std::_Exit(1);
    }
    // The toolkit's own lines about the display it failed to reach; the line above says it.
    if (type != QtFatalMsg && (category == QLatin1String("qt.qpa.plugin") || category == QLatin1String("qt.qpa.xcb")) &&
        message.contains(QLatin1String("could not"), Qt::CaseInsensitive))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

QString missingDisplay() {
    if (!platform::windowNeedsDisplayServer())
        return {};
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArrayList entries = platform.isEmpty() ? QByteArrayList{"xcb", "wayland"} : platform.split(';');
    for (const QByteArray& entry : entries) {
        if (platformThere(entry))
            return {};
    }
    return CommandLine::tr("izvestai: there is no display to open the window on (DISPLAY is not set). "
                           "The batch commands run without one (izvestai --help).");
}

void guardDisplayStart() {
    previousHandler = qInstallMessageHandler(startHandler);
}

} // namespace app::cli
