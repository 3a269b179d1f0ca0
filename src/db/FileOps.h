#pragma once

#include <QString>

namespace vork {

// File operations that report failures with the file-system error numbers
// (53 not found, 57 I/O, 61 disk full, 64 bad name, 76 path not found).
namespace FileOps {

// Copies a file, replacing the target.
void copyFile(const QString& source, const QString& target);
// Moves a finished file over its target in one step.
void replaceFile(const QString& source, const QString& target);
// A file name (no folder) that the file system can hold.
bool isValidFileName(const QString& name);
// Name of an unused scratch file beside the given path.
QString scratchPathBeside(const QString& path);

} // namespace FileOps
} // namespace vork
