#pragma once

#include "gnss/base/G2Types.h"

#include <QByteArrayView>
#include <QStringView>

#include <initializer_list>

class G2Base;

/// Sends each line with CR LF appended, one attempt and the default wait each, and returns the sum of their
/// results: 0 when every line passed. A sequence goes on after a failure, as receivers expect the rest.
[[nodiscard]] int SendLines(G2Base& driver, std::initializer_list<QByteArrayView> lines,
                            int timeoutSeconds = -1);

/// A name, mount point, user or password may enter a receiver's command: true when it holds no control
/// character and none of `delimiters` (the command language's own separators), so that it cannot end the
/// command early or add one of its own.
[[nodiscard]] bool IsSafeCommandText(QStringView text, QStringView delimiters = u",;*\"");
