// Fuzz target: the configuration file reader over any bytes a clerk's editor could save.
#include "app/shared/inifile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const bool marked = content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF");
    for (const char* key : {"IP", "port", "database", "user"}) {
        const std::string value = app::profileStringIn(content, "server", key, "default");
        // Values are never longer than the limit, and a UTF-16 file's values are whole UTF-8.
        if (value.size() > 2047 || (marked && !validUtf8(value)))
            std::abort();
    }
    return 0;
}
