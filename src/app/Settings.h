#pragma once

#include <QString>

namespace vork::Settings {

inline const QString kSection = QStringLiteral("VORK");
inline const QString kRootDir = QStringLiteral("rootdir");
inline const QString kNotFound = QStringLiteral("Error");

// The user's configuration store ($XDG_CONFIG_HOME/VORK/<section>.conf).
// Returns "Error" when the value is missing or empty; the program only reads it.
QString readValue(const QString& section, const QString& name);
// Used by the installer (vork-cli install), never by the program's screens.
void writeRootDir(const QString& installFolder);

// rootdir with a trailing separator, or empty when the value is missing.
QString installPathFromStore();
// Appends the separator when missing.
QString withTrailingSeparator(const QString& folder);

} // namespace vork::Settings
