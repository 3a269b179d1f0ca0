#pragma once

#include "net/UpdateSignature.h"

#include <optional>
#include <QString>

class QWidget;

namespace vork {

class Prompter;

// The Internet method's download: fetches the update program of `expert`
// and its signature from the update server into the install folder (under
// the download window), runs it only when the signature verifies against
// `publicKey`, with "/auto" and the install folder, and returns the path of
// the update file it left there. Nothing, with the user told why, when the
// download failed, the program did not verify (it is deleted) or it left no
// update file. The update file is applied by the caller.
std::optional<QString>
downloadUpdate(Prompter& prompter, const QString& server, const QString& installPath, const QString& expert,
               QWidget* parent, const UpdateSignature::PublicKey& publicKey = UpdateSignature::builtInKey());

} // namespace vork
