#pragma once

#include <QString>

namespace testing_support {

// The temporary home of the running test: HOME, the XDG folders and the
// runtime folder all point inside it, and it is removed after the test.
QString TestHome();

// A path inside the test's home.
QString InHome(const QString& name);

}  // namespace testing_support
