#pragma once

#include <span>
#include <string_view>

namespace reportdoc {

// The cells that a visits run writes into its form, in the order it writes them: the period
// ("datumod", "datumdo"), today ("datum"), the six institution cells, then the counts.
// Every other cell of these forms keeps its template text.
std::span<const std::string_view> frxPosetaOrdinacijaWrittenCells();
std::span<const std::string_view> frxPosetaMladinaWrittenCells();
std::span<const std::string_view> frxPosetaDecaWrittenCells();

} // namespace reportdoc
