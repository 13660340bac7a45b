#include "tests/support/gui_app.h"

#include <QGuiApplication>

namespace testing_support {

void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "snipora-tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the test program ends
}

}  // namespace testing_support
