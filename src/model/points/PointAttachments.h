#pragma once

#include <QString>

// The files that belong to a point of the open project. Whatever the point's name holds, they lie in the
// project folder itself. The paths are empty while no project is open.

[[nodiscard]] QString pointPhotoPath(const QString& pointName);
[[nodiscard]] QString pointVoiceNotePath(const QString& pointName);

/// Deletes a file if it is there. A failure has been shown to the user.
void deleteAttachment(const QString& path);
/// The photo and the voice note.
void DeletePointAttachments(const QString& pointName);
