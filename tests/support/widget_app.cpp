// Linked into widget test programs: one QApplication for the whole program,
// made once tests run (not while CTest only lists them).

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class WidgetApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "snipora-widget-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace
