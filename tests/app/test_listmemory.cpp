// A test program of its own: the memory it measures is the whole process's.
#include "app/audit/visitlists.h"
#include "app/explain/visitlistmodel.h"
#include "app/explain/visitlistwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The most memory the process has held at once, in megabytes (the kernel's high-water mark of the
// resident set).
double peakResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return -1;
}

// A year's general total of a large practice: 1.6 million visits of 60,000 patients by 12
// doctors, over 2,000 diagnoses. Every field varies as in the practice's data.
std::shared_ptr<app::audit::CompactList> yearOfVisits() {
    using namespace std::chrono;
    constexpr std::int64_t Visits = 1'600'000;
    constexpr std::int64_t Patients = 60'000;
    auto list = std::make_shared<app::audit::CompactList>(app::audit::VisitLists::additionsList(true));
    reports::audit::Addition a;
    const sys_days first = sys_days(2025y / 1 / 1);
    for (std::int64_t v = 0; v < Visits; ++v) {
        const std::int64_t patient = (v * 7919) % Patients;
        a.visitDay = year_month_day(first + days(v * 365 / Visits));
        a.personalNumber = std::to_string(1000000000000LL + patient * 104729);
        a.name = "Prezime" + std::to_string(patient) + " Ime" + std::to_string(patient % 700);
        a.registeredDoctor = "0001" + std::to_string(10 + patient % 12);
        a.settlement = static_cast<std::int32_t>(400000 + patient % 300);
        if (patient % 50 != 0)
            a.birthDay = year_month_day(sys_days(1940y / 1 / 1) + days(patient % 29000));
        else
            a.birthDay.reset();
        a.category = std::string(1, static_cast<char>('A' + v % 26)) + std::to_string(10 + v % 90);
        a.subdivision = std::to_string(v % 10);
        a.kind = std::to_string(1 + v % 4);
        a.row = static_cast<int>(1 + v % 60);
        app::audit::VisitLists::addAddition(*list, a, true);
    }
    return list;
}

TEST(ListMemory, AYearsVisitsListedSortedAndSearchedStayUnder150Megabytes) {
    // Each step's time and the peak so far, for the record of what a list costs.
    QElapsedTimer timer;
    timer.start();
    const auto note = [&](const char* step) {
        std::printf("%s: %lld ms, peak %.1f MB\n", step, static_cast<long long>(timer.restart()),
                    peakResidentMegabytes());
    };
    const auto list = yearOfVisits();
    note("built");
    ASSERT_EQ(list->rowCount(), 1'600'000u);
    auto* window = new app::explain::VisitListWindow(QStringLiteral("general total"), list, QStringLiteral("total"));
    note("window");
    window->show();
    QApplication::processEvents();
    note("shown");
    EXPECT_EQ(window->view()->model()->rowCount(), 1'600'000);
    // Sorted by name, then by day, and searched: each makes an order of all the lines.
    window->view()->sortByColumn(2, Qt::AscendingOrder);
    note("sorted by name");
    window->view()->sortByColumn(0, Qt::DescendingOrder);
    note("sorted by day");
    window->searchField()->setText(QStringLiteral("000115"));
    QApplication::processEvents();
    note("searched");
    EXPECT_GT(window->view()->model()->rowCount(), 0);
    window->view()->scrollToBottom();
    QApplication::processEvents();

    const double peak = peakResidentMegabytes();
    std::printf("peak resident memory with a list of 1.6 million visits: %.1f MB\n", peak);
    ASSERT_GT(peak, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Sanitizers' shadow memory would count against the list; there the figure is only shown.
    EXPECT_LT(peak, 150.0);
#endif
    window->close();
}

} // namespace
