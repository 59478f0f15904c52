#pragma once

#include <QString>

namespace app {

// The program's version as the build states it ("0.1"), carried in the files it hands on.
inline QString programVersion() {
    return QStringLiteral(IZV_VERSION);
}

} // namespace app
