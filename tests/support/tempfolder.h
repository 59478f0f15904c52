#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace izv::test {

// A folder of the test's own under the system's temporary folder, named after the test with a
// unique ending and removed with its contents when the object goes: two runs of the tests side
// by side never share a file.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_dir(QDir::tempPath() + u'/' + QString::fromStdString(name) + QStringLiteral("-XXXXXX")) {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot make a temporary folder: " + m_dir.errorString().toStdString());
    }
    std::filesystem::path path() const { return std::filesystem::path(m_dir.path().toStdU16String()); }

private:
    QTemporaryDir m_dir;
};

} // namespace izv::test
