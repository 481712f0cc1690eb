#pragma once

#include "services/FigInfo.h"

class XmlWriter;

// A figure in words: for the user, and as a LandXML element.

/// The kind of a figure that stands for a line of a background drawing; its points have no ids.
inline constexpr int kDrawingFigureKind = 6;

/// The figure's code, or the library's text for "no code".
[[nodiscard]] QString figureCodeText(const FigInfo& figure);
/// "EP:3". A figure without a code also shows its name.
[[nodiscard]] QString GetFigureName(const FigInfo& figure);

/// True when `node` is the centre of a drawing's circle, which runs through the next node.
[[nodiscard]] bool isCircleCentre(const FigInfo& figure, std::size_t node);

/// The measures of the segment that leaves `node` and of the whole figure, in lines; empty without a segment.
/// A circle's centre gives the circle's measures in place of the figure's.
[[nodiscard]] QString BuildSegmentReport(const FigInfo& figure, std::size_t node);

[[nodiscard]] QString deleteFigureQuestion(const FigInfo& figure);
/// A segment must leave `node`.
[[nodiscard]] QString removeSegmentQuestion(const FigInfo& figure, std::size_t node);

void writeChain(XmlWriter& xml, const FigInfo& figure);
