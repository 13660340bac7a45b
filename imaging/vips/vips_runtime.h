#pragma once

#include <QString>

namespace imaging {

// Makes libvips load only the format modules found in `vipsHome` (a folder
// laid out as libvips expects its VIPSHOME) instead of all installed ones.
// Call before anything else in the imaging code; ignored when the folder is
// missing or the user set VIPSHOME.
void UseModulesFrom(const QString& vipsHome);

// Starts libvips once per process (safe from any thread) and restricts it to
// the loaders the product trusts. Every imaging entry point calls it first.
void EnsureVips();

// Whether a libvips loader (by class name) is one we let read user files.
bool IsTrustedLoader(const char* loader);

// Sets how many worker threads one libvips pipeline may use (0: one per core).
void SetVipsThreadsPerPipeline(int threads);

// A libvips error message (VError::what()) tidied to its last line.
QString VipsErrorText(const char* what);

}  // namespace imaging
