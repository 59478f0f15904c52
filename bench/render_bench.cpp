// Rendering the 13-page general-medicine morbidity form, filled with counts, to PDF in memory.
// Before the timed loop it prints what a single report process pays once: starting the GUI
// application on the offscreen platform and the first PDF (fonts found and loaded).
#include "reportdoc/exportinfo.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every cell the general-medicine run writes, with counts of up to five digits.
std::vector<reportdoc::Page> filledDeca() {
    reportdoc::Document document = reportdoc::frxDeca();
    unsigned value = 7;
    for (const std::string& name : reportdoc::frxDecaCells().all()) {
        value = value * 1103515245u + 12345u;
        document.setText(name, (value >> 8) % 7 == 0 ? std::string("-") : std::to_string((value >> 8) % 40000));
    }
    document.setText("lekar", "Site lekari");
    document.setText("GradSelo", "Grad i Selo");
    document.setText("pzu", "PZU Ordinacija za op{ta medicina");
    document.setText("dataod", "01.01.2026");
    document.setText("datado", "31.12.2026");
    return document.prepare();
}

std::size_t writeOnce(const std::vector<reportdoc::Page>& pages) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const reportdoc::ExportInfo info{QStringLiteral("morbidity-general"), QDateTime(QDate(2026, 12, 31), QTime(12, 0))};
    if (!reportdoc::writePdf(pages, out, info)) {
        std::fprintf(stderr, "writing the PDF failed\n");
        std::exit(1);
    }
    return static_cast<std::size_t>(out.size());
}

void BM_PdfGeneralMedicine(benchmark::State& state) {
    const std::vector<reportdoc::Page> pages = filledDeca();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = writeOnce(pages);
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Filling the template by cell name, as a run's results are written into the form.
void BM_FillGeneralMedicine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(filledDeca());
}

} // namespace

BENCHMARK(BM_PdfGeneralMedicine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGeneralMedicine)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = Clock::now();
    QGuiApplication app(argc, argv);
    const auto started = Clock::now();
    const std::vector<reportdoc::Page> pages = filledDeca();
    const std::size_t bytes = writeOnce(pages);
    const auto first = Clock::now();
    std::printf("GUI application start: %.1f ms; first PDF of %zu pages (%zu bytes, fonts loaded): %.1f ms\n",
                ms(started - start), pages.size(), bytes, ms(first - started));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
