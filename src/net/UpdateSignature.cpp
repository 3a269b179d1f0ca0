#include "net/UpdateSignature.h"

#include <QFile>
#include <sodium.h>

namespace vork::UpdateSignature {

namespace {
// Made once with crypto_sign_keypair; only the public half is kept. The
// secret key was thrown away when this pair was made: updates meant for this
// program are to be signed with the vendor's own pair, whose public key then
// replaces this one.
constexpr PublicKey kKey = {0xce, 0xdb, 0x38, 0xce, 0x1f, 0xc8, 0x31, 0xe4, 0x2d, 0x82, 0xe4,
                            0xc1, 0xf6, 0xef, 0x4e, 0x3d, 0x72, 0x8d, 0xdb, 0x19, 0xf2, 0xdf,
                            0xe7, 0xae, 0x58, 0xd6, 0x5c, 0xb0, 0xd2, 0x1c, 0xa9, 0x28};
static_assert(sizeof(PublicKey) == crypto_sign_PUBLICKEYBYTES);

std::optional<QByteArray> readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}
} // namespace

const PublicKey& builtInKey()
{
    return kKey;
}

bool verify(const QByteArray& data, const QByteArray& signature, const PublicKey& key)
{
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()), key.data()) == 0;
}

bool verifyFile(const QString& path, const QString& signaturePath, const PublicKey& key)
{
    const std::optional<QByteArray> data = readAll(path);
    const std::optional<QByteArray> signature = readAll(signaturePath);
    return data && signature && verify(*data, *signature, key);
}

} // namespace vork::UpdateSignature
