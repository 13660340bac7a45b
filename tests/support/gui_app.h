#pragma once

namespace testing_support {

// Makes sure a QGuiApplication exists (fonts and text drawing need one).
// Call it inside a test, never at static initialisation.
void EnsureGuiApplication();

}  // namespace testing_support
