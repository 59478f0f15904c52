// Work on threads of its own, and when the program may count it as ended.
#include "app/runs/backgroundwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Stands for what a work item holds, such as its database connection: closing it takes a while.
class SlowToClose {
public:
    explicit SlowToClose(std::atomic<bool>& closed) : m_closed(closed) {}
    SlowToClose(const SlowToClose&) = delete;
    SlowToClose& operator=(const SlowToClose&) = delete;
    ~SlowToClose() {
        std::this_thread::sleep_for(300ms);
        m_closed = true;
    }

private:
    std::atomic<bool>& m_closed;
};

bool noneRunning(std::chrono::steady_clock::duration within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (app::BackgroundWork::pending() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

// The program ends once no work is pending, tearing down its static objects. The work is
// counted as ended only when what it holds is gone too, so nothing it holds is still closing
// while they are torn down.
TEST(BackgroundWork, EndsOnlyWhenWhatTheWorkHoldsIsGone) {
    std::atomic<bool> ran = false;
    std::atomic<bool> closed = false;
    auto connection = std::make_shared<SlowToClose>(closed);
    app::BackgroundWork::start([connection = std::move(connection), &ran] { ran = true; });
    ASSERT_TRUE(noneRunning(60s));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(closed) << "the work was counted as ended while what it held was still closing";
}
