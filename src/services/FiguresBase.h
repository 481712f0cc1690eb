#pragma once

#include "services/FigInfo.h"
#include "services/FigureLineMode.h"
#include "services/Service.h"

class XmlWriter;

/// The open project's linework figures, as the folders below features/ use them. Figures are addressed by
/// number; a pointer to one holds only until the figures change.
class FiguresBase : public Service<FiguresBase> {
public:
    virtual ~FiguresBase() = default;

    /// Newest first.
    [[nodiscard]] virtual std::vector<const FigInfo*> figures() const = 0;
    [[nodiscard]] virtual const FigInfo* FindFigure(int number) const = 0;
    /// The figure that stored points are added to, or null.
    [[nodiscard]] virtual const FigInfo* activeFigure() const = 0;

    /// Adds a point to `figure`, or to a new figure of that code when `figure` is 0, and returns the figure's
    /// number (0 when the mode is None). `counterClockwise` is read only for ArcByCentre.
    virtual int AddPoint(const Pnt& point, FigureLineMode mode, const QString& code, int figure,
                         bool counterClockwise = false) = 0;
    /// What every store path does with a new point while a line mode is on: adds it to the active figure (or
    /// starts one), makes that the active and last used figure, and hands it to the active code group.
    virtual void extendActiveFigure(const Pnt& point, FigureLineMode mode, const QString& code) = 0;
    /// 0 leaves no figure active.
    virtual void SetActiveFigure(int number) = 0;
    virtual void SetFigureOpen(int number, bool open) = 0;
    /// Makes a picked node the one that the line editing tools work on.
    virtual void SetCurrentNode(FigureNodeRef node) = 0;
    /// The same for a line picked in a layer of a background drawing, tapped on the segment that leaves
    /// its node `node`.
    virtual void setCurrentLinework(const QString& layer, const FigureNodes& nodes, int node = 0) = 0;
    /// Turns the figure round, as `reversedFigure` does with its nodes, and stores and redraws it.
    virtual void ReverseFigure(int number) = 0;

    /// A project point was renamed or deleted.
    virtual void RenamePnt(const QString& oldName, const QString& newName) = 0;
    virtual void DeleteByPnt(const QString& name) = 0;
    /// Takes the nodes' coordinates from the project points again and redraws every figure.
    virtual void RedrawAll() = 0;

    /// Follows the point store's setting: while off, changes are neither synced nor drawn.
    virtual void SetFlushOnWrite(bool on) = 0;

    /// Writes a figure as a LandXML Chain element.
    virtual void WriteChainXml(XmlWriter& xml, const FigInfo& figure) const = 0;
};
