#pragma once

#include <array>
#include <QByteArray>
#include <QString>

namespace vork::UpdateSignature {

// An Ed25519 public key (32 bytes). A signature is the 64-byte detached
// signature of the whole file, stored as it is in a file of its own.
using PublicKey = std::array<unsigned char, 32>;

// The key the vendor signs its update programs with.
const PublicKey& builtInKey();

// True when `signature` is the signature of `data` made with the secret key of `key`.
bool verify(const QByteArray& data, const QByteArray& signature, const PublicKey& key);
// The same for two files; a file that cannot be read fails.
bool verifyFile(const QString& path, const QString& signaturePath, const PublicKey& key);

} // namespace vork::UpdateSignature
