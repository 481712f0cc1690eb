#include "platform/base/CBlowFish.h"

#include <nettle/blowfish.h>

namespace {

QByteArray runCipher(decltype(blowfish_encrypt) direction, const blowfish_ctx& context,
                     const QByteArray& input)
{
    QByteArray bytes = CBlowFish::Pad(input);
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    direction(&context, bytes.size(), data, data);
    return bytes;
}

} // namespace

CBlowFish::CBlowFish(QByteArrayView key) : m_context(std::make_shared<blowfish_ctx>())
{
    const QByteArray used = key.isEmpty() ? QByteArray(1, 0) : key.toByteArray().left(BLOWFISH_MAX_KEY_SIZE);
    blowfish_set_key(m_context.get(), used.size(), reinterpret_cast<const uint8_t*>(used.data()));
}

QByteArray CBlowFish::Pad(QByteArray bytes)
{
    return bytes.append((kBlockSize - bytes.size() % kBlockSize) % kBlockSize, '\0');
}

QByteArray CBlowFish::Encrypt(const QByteArray& bytes) const
{
    return runCipher(blowfish_encrypt, *m_context, bytes);
}

QByteArray CBlowFish::Decrypt(const QByteArray& bytes) const
{
    return runCipher(blowfish_decrypt, *m_context, bytes);
}
