#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

#include <optional>
#include <string>
#include <vector>

namespace reportdoc {

// A prepared report as the preview holds it, for saving and opening again later.
struct PreparedDocument {
    std::string name;
    std::vector<Page> pages;
    bool operator==(const PreparedDocument&) const = default;
};

// The file is UTF-8 JSON with a format name and version; texts keep their stored bytes.
WriteResult savePrepared(const PreparedDocument& document, QIODevice& out);

struct LoadResult {
    std::optional<PreparedDocument> document; // none when the file could not be read
    QString message;                          // why not
};

// Reads what savePrepared wrote. Anything else, or a later version, gives no document and a message.
LoadResult loadPrepared(QIODevice& in);

} // namespace reportdoc
