#pragma once

namespace app {

// The batch command line over the same runs as the desktop program:
//
//   izvestai report FORM --from YYYY-MM-DD --to YYYY-MM-DD [--all-doctors | --doctor CODE]
//            [--settlement grad|selo|gradselo] [--config FILE] [--cells FILE]
//            [--pdf FILE] [--rtf FILE] [--csv FILE]
//   izvestai report all --from ... --to ... [--all-doctors | --doctor CODE] [--settlement ...]
//            --out DIR [--pdf] [--rtf] [--csv] [--cells] [--config FILE]
//   izvestai doctors [--config FILE]
//
// Exit status 0 on success, 1 on a runtime failure (message on stderr, no output file left
// behind), 2 on a usage error.
bool isBatchCommand(int argc, char** argv);
int runBatch(int argc, char** argv);

} // namespace app
