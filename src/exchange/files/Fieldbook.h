#pragma once

#include "platform/base/Status.h"
#include "services/FigInfo.h"

#include <QString>
#include <QStringList>

#include <span>

struct CgPoint;

/// The project's points and linework as a fieldbook (".fbk") of line commands for survey office software:
/// the job, its unit and scale, a line a point, and a block a figure of its point ids.
namespace Fieldbook {

/// The lines of a figure's block, from BEG to END.
[[nodiscard]] QStringList figureLines(const FigInfo& figure);
/// The whole file's text.
[[nodiscard]] QString contents(const QString& job, std::span<const CgPoint* const> points,
                               const std::vector<const FigInfo*>& figures);
/// Writes the open project's points and figures; the file is replaced only when it is whole.
Status Export(const QString& path);

} // namespace Fieldbook
