#pragma once

#include "reportdoc/document.h"
#include "reportdoc/writeresult.h"

#include <QIODevice>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reportdoc {

// The account of the run beside a prepared report, as the user read it: a heading, figures
// (caption and number) and sentences, all UTF-8.
struct PreparedAccount {
    std::string heading;
    std::vector<std::pair<std::string, std::string>> figures;
    std::vector<std::string> sentences;
    bool operator==(const PreparedAccount&) const = default;
};

// A prepared report as the preview holds it, for saving and opening again later.
struct PreparedDocument {
    std::string name;
    std::vector<Page> pages;
    // None in a file saved without one, also in every file written before accounts were kept.
    std::optional<PreparedAccount> account = std::nullopt;
    bool operator==(const PreparedDocument&) const = default;
};

// The file is UTF-8 JSON with a format name and version; texts keep their stored bytes. The
// account is an optional member: earlier files open, and earlier programs read the pages of
// files that carry one.
WriteResult savePrepared(const PreparedDocument& document, QIODevice& out);

struct LoadResult {
    std::optional<PreparedDocument> document; // none when the file could not be read
    QString message;                          // why not
};

// Reads what savePrepared wrote. Anything else, or a later version, gives no document and a message.
LoadResult loadPrepared(QIODevice& in);

} // namespace reportdoc
