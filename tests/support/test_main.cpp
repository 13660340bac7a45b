// The main() of every test program: each test runs in a fresh temporary home,
// so nothing reads or writes the real user's settings or pictures.

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "tests/support/fresh_home.h"

namespace testing_support {

namespace {

std::unique_ptr<QTemporaryDir> home;

class FreshHome : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/snipora-test-XXXXXX");
        const QString path = home->path();
        for (const char* sub : {".config", ".local/share", ".cache", "runtime"})
            QDir(path).mkpath(sub);
        QFile::setPermissions(path + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("HOME", qPrintable(path), 1);
        setenv("XDG_CONFIG_HOME", qPrintable(path + "/.config"), 1);
        setenv("XDG_DATA_HOME", qPrintable(path + "/.local/share"), 1);
        setenv("XDG_CACHE_HOME", qPrintable(path + "/.cache"), 1);
        setenv("XDG_RUNTIME_DIR", qPrintable(path + "/runtime"), 1);
        // QSettings reads XDG_CONFIG_HOME once per process; tell it anew.
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, path + "/.config");
    }
    void OnTestEnd(const ::testing::TestInfo&) override { home.reset(); }
};

}  // namespace

QString TestHome() {
    return home ? home->path() : QString();
}

QString InHome(const QString& name) {
    return TestHome() + "/" + name;
}

}  // namespace testing_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshHome);
    return RUN_ALL_TESTS();
}
