#pragma once

#include "net/VersionCheck.h"

#include <QString>

namespace vork::UpdateServer {

// The two projection experts whose updates the server publishes.
inline const QString kFirstExpert = QStringLiteral("Tobrin Orvik");
inline const QString kSecondExpert = QStringLiteral("Arvo Vellan");

// Files on the server.
inline const QString kProgramVersionPath = QStringLiteral("/vorkprogramvercheck.txt");
QString projectionsVersionPath(const QString& expert);
// The update program of the expert, and its detached signature beside it (+ ".sig").
QString updateProgramPath(const QString& expert);
inline const QString kSignatureSuffix = QStringLiteral(".sig");

// Files in the install folder: the downloaded program (one name for both
// experts) and the update file it leaves there.
inline const QString kLocalProgram = QStringLiteral("vorkupd.exe");
QString updateFileName(const QString& expert);

// The setting `updateServer` of the program's settings store (where rootdir
// lives): the server's address, such as https://updates.example.com. Empty
// when it is not set: every check and download then fails as one that cannot
// connect.
inline const QString kSettingName = QStringLiteral("updateServer");
QString fromSettings();

// The texts the version checks show.
inline const QString kCannotConnect = QStringLiteral("Could not connect to web site or file not found");
QString programNewerMessage(const PublishedVersion& remote, const QString& localVersion);
QString programSameMessage();
QString projectionsNewerMessage(const PublishedVersion& remote);
QString projectionsSameMessage();
// Failures the user is told of: the server cannot be reached or has no such
// file. Other failures pass silently.
bool isShownFailure(int code);

} // namespace vork::UpdateServer
