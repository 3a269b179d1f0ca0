#pragma once

#include <functional>
#include <QString>

class QIODevice;

namespace vork {

// File operations that report failures with the file-system error numbers
// (53 not found, 57 I/O, 61 disk full, 64 bad name, 70 permission denied,
// 76 path not found).
namespace FileOps {

// Copies a file, replacing the target.
void copyFile(const QString& source, const QString& target);
// Writes a file the user named whole or not at all: `write` fills a
// temporary file beside the target, which replaces it only once complete and
// on the disk. On failure (`write` returning false, a full disk) the old file
// is left as it was, the temporary file is removed, and the error is thrown.
void writeWhole(const QString& target, const std::function<bool(QIODevice&)>& write);
// copyFile through writeWhole: the target is the old file or the whole copy.
void copyFileWhole(const QString& source, const QString& target);
// Moves a finished file over its target in one step, its contents and the
// folder synced to the disk.
void replaceFile(const QString& source, const QString& target);
// Gives `target` the access mode of `source` (read-only stays read-only).
void copyPermissions(const QString& source, const QString& target);
// A file name (no folder) that the file system can hold.
bool isValidFileName(const QString& name);

// Scratch files are hidden files beside the file they will replace, named
// after it (cut short, so that any name the folder can hold still works) and
// after the process that owns them, so that one left by a killed process can
// be recognised and removed.
// Name of an unused scratch file beside the given path.
QString scratchPathBeside(const QString& path);
// Creates that scratch file, empty, and returns its path. A folder that
// cannot be written to is reported as such (70).
QString createScratchBeside(const QString& path);
// Removes the scratch files (and their journals) in a folder whose owning
// process no longer runs.
void removeStaleScratchFiles(const QString& folder);

} // namespace FileOps
} // namespace vork
