/*
 * Turns a secret into one line of text and back. protect() makes the key file when there is none,
 * encrypts, and stores the prefix and the base64 of nonce, tag and ciphertext, in that order.
 * reveal() takes the same pieces apart and hands out the text only when the tag matches. The key
 * file is read anew for each secret, and nothing is kept in memory between calls.
 */
#include "platform/base/Secrets.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/base/texts.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <nettle/gcm.h>
#include <nettle/memops.h>

#include <algorithm>
#include <unistd.h>

namespace {

constexpr QStringView kPrefix = u"protected1:";

QString keyPath()
{
    return Paths::settingsFile(u"secret.key"_s);
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, 0);
    std::ranges::generate(bytes, [] { return static_cast<char>(QRandomGenerator::system()->generate()); });
    return bytes;
}

Result<QByteArray> readKey()
{
    Result<QByteArray> key = readFile(keyPath());
    // runCipher() relies on this check, as its key setup takes no length and reads 32 bytes. A
    // file of another size is reported, not replaced: under a new key, earlier secrets could not
    // be revealed.
    if (key && key->size() != AES256_KEY_SIZE)
        return Status::failure(CLoadStr(Text::KeyFileDamaged).arg(keyPath()));
    return key;
}

Status createKey()
{
    // A temporary file is private from its first moment, and takes its name only when it is complete.
    QTemporaryFile file(keyPath());
    if (!file.open() || file.write(randomBytes(AES256_KEY_SIZE)) != AES256_KEY_SIZE || !file.flush() ||
        ::fsync(file.handle()) != 0 || !file.rename(keyPath()))
        return writeFailure(keyPath(), file.errorString());
    // After the rename the object carries the final name, and its destructor would delete the key.
    file.setAutoRemove(false);
    syncFolderOf(keyPath());
    return Status::ok();
}

struct Ciphered {
    QByteArray text;
    QByteArray tag;
};

// GCM computes the tag over the ciphertext in both directions, so one function serves both. The
// key and nonce must be set before the text, and the tag taken last.
Ciphered runCipher(decltype(gcm_aes256_encrypt) direction, const QByteArray& key, const QByteArray& nonce,
                   const QByteArray& input)
{
    const auto in = [](const QByteArray& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); };
    const auto out = [](QByteArray& bytes) { return reinterpret_cast<uint8_t*>(bytes.data()); };
    Ciphered result{QByteArray(input.size(), 0), QByteArray(GCM_DIGEST_SIZE, 0)};
    gcm_aes256_ctx context;
    gcm_aes256_set_key(&context, in(key));
    gcm_aes256_set_iv(&context, nonce.size(), in(nonce));
    direction(&context, input.size(), out(result.text), in(input));
    gcm_aes256_digest(&context, GCM_DIGEST_SIZE, out(result.tag));
    return result;
}

} // namespace

Result<QString> Secrets::protect(const QString& secret)
{
    if (secret.isEmpty())
        return secret;
    if (!QFileInfo::exists(keyPath())) {
        if (const Status created = createKey(); !created)
            return created;
    }
    const Result<QByteArray> key = readKey();
    if (!key)
        return key.status();

    // Drawn anew each time, since GCM must not use a nonce twice under one key.
    const QByteArray nonce = randomBytes(GCM_IV_SIZE);
    const Ciphered sealed = runCipher(gcm_aes256_encrypt, *key, nonce, secret.toUtf8());
    // A 5-byte secret gives 12 + 16 + 5 = 33 bytes, 44 characters in base64, 55 with the prefix.
    return QString(kPrefix.toString() + QString::fromLatin1((nonce + sealed.tag + sealed.text).toBase64()));
}

std::optional<QString> Secrets::reveal(const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray bytes = QByteArray::fromBase64(stored.sliced(kPrefix.size()).toLatin1());
    const Result<QByteArray> key = readKey();
    if (!key || bytes.size() < GCM_IV_SIZE + GCM_DIGEST_SIZE)
        return std::nullopt;

    const Ciphered opened = runCipher(gcm_aes256_decrypt, *key, bytes.first(GCM_IV_SIZE),
                                      bytes.sliced(GCM_IV_SIZE + GCM_DIGEST_SIZE));
    if (!memeql_sec(opened.tag.data(), bytes.data() + GCM_IV_SIZE, GCM_DIGEST_SIZE))
        return std::nullopt;
    return QString::fromUtf8(opened.text);
}

bool Secrets::isProtected(QStringView stored)
{
    return stored.startsWith(kPrefix);
}
