#pragma once

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace izv::test {

// A character device like the system's null (minor 3) or full (minor 7) device, as a file given
// as an output may be. Made in the test's folder where the test may make devices; elsewhere a
// link to the system's own, which the code under test must follow without replacing it.
inline std::filesystem::path makeDevice(const std::filesystem::path& dir, const char* name, unsigned minor) {
    const std::filesystem::path path = dir / name;
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        std::filesystem::create_symlink(minor == 3 ? "/dev/null" : "/dev/full", path);
    return path;
}

} // namespace izv::test
