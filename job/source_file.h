#pragma once

#include <QByteArray>
#include <QString>

// Sources are read only when they are regular files (or links to one): a
// FIFO blocks whoever opens or reads it, a device such as /dev/zero never
// ends, a folder has no picture. Both functions look before opening.

// Why `path` cannot be a source, in words for the user: "the file does not
// exist" or "not a file" (folder, FIFO, device, socket). Empty when it is a
// regular file. Opens nothing.
[[nodiscard]] QString SourceFileProblem(const QString& path);

// The first `count` bytes of a regular file (fewer when it is shorter).
// Empty for anything else, found on the open descriptor, so that it never
// blocks, also when a FIFO takes the file's place after a check.
[[nodiscard]] QByteArray ReadFileHead(const QString& path, int count);
