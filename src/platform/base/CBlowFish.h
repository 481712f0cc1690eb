#pragma once

#include <QByteArray>

#include <memory>

struct blowfish_ctx;

/// Standard Blowfish, each 8-byte block by itself (ECB), as enciphered journals use it.
class CBlowFish {
public:
    static constexpr qsizetype kBlockSize = 8;

    /// Up to 56 bytes of the key count; an empty key is one zero byte.
    explicit CBlowFish(QByteArrayView key);

    /// `bytes` filled with zeros up to whole blocks.
    [[nodiscard]] static QByteArray Pad(QByteArray bytes);
    /// An incomplete last block is padded first.
    [[nodiscard]] QByteArray Encrypt(const QByteArray& bytes) const;
    [[nodiscard]] QByteArray Decrypt(const QByteArray& bytes) const;

private:
    std::shared_ptr<blowfish_ctx> m_context;
};
