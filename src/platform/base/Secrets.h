#pragma once

#include "platform/base/Status.h"

#include <QString>

#include <optional>

/// Passwords and PINs as settings files hold them: encrypted and authenticated (AES-256-GCM) with a random
/// key that only this user can read, "secret.key" in the settings folder.
namespace Secrets {

/// The stored form of `secret`; an empty secret stays empty. Fails when the key cannot be made or read.
Result<QString> protect(const QString& secret);
/// The secret behind a stored form; text that is not protected is returned as it is.
/// Nothing when it was altered or protected with another key.
[[nodiscard]] std::optional<QString> reveal(const QString& stored);
[[nodiscard]] bool isProtected(QStringView stored);

} // namespace Secrets
