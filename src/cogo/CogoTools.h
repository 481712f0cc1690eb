#pragma once

#include "services/Service.h"

#include <memory>

class CAreaCalcDlg;
class CPageRotTrans;
class CTriangleDlg;
struct ToolRequest;

/// The calculation dialogs that keep their state between showings, made on first use and kept until the
/// program ends. UI thread only.
class CogoTools : public Service<CogoTools> {
public:
    CogoTools();
    ~CogoTools();

    [[nodiscard]] CTriangleDlg& triangle();
    void ShowTriangle();
    /// Opens the inverse strip over the map. False when the map has no room for it.
    bool ShowInverse(const ToolRequest& request);
    bool ShowTravIntersect();
    [[nodiscard]] CPageRotTrans& rotTrans();
    void ShowRotTrans(const ToolRequest& request);
    /// The last run of rotate, translate and scale can be undone.
    [[nodiscard]] bool HasTransformedPoints() const;
    bool UndoRotTrans();
    /// The project closes: what its points were before the last transformation is no other project's.
    void ForgetProject();
    [[nodiscard]] CAreaCalcDlg& area();
    void ShowArea();
    /// Runs the calculator; a request that wants an answer gets x with its unit.
    static bool RunCalculator(const ToolRequest& request);
    /// Opens the pattern strip, with the pattern file that the request names.
    static bool ShowPatterns(const ToolRequest& request);
    static bool ShowVerticalOffset();
    static bool ShowBaseline();
    static bool ShowDraw(const ToolRequest& request);
    /// Fits a similarity to matched pairs of points and moves points with it.
    bool RunMatching(const ToolRequest& request);

private:
    std::unique_ptr<CTriangleDlg> m_triangle;
    std::unique_ptr<CPageRotTrans> m_rotTrans;
    std::unique_ptr<CAreaCalcDlg> m_area;
};
