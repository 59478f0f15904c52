#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Painting and PDF need a QGuiApplication; the tests run it on the offscreen platform.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "reportdoc_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
