#pragma once

#include "platform/geometry/FigureNode.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/ChainTY.h"
#include "ui/dialogs/CZVDialog.h"

#include <span>

class CBtn;
class CGridCtrl;

/// Edits the points that a chain of an alignment runs through, and on OK offers to make a vertical alignment
/// from their elevations. Cancel puts the chain back as it was.
class CChainEditor : public CZVDialog {
    Q_OBJECT

public:
    CChainEditor(ChainTY& chain, AlignmentTY& alignment);
    ~CChainEditor() override;

    [[nodiscard]] double directionChange() const;

    /// A vertical alignment through the chain's points that have an elevation, each at its station on the
    /// alignment; names that are not found and points without an elevation are passed over.
    static ProfAlignTY profileFromChain(const ChainTY& chain, const AlignmentTY& alignment,
                                        const PointLookup& findPoint);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void FillGrid();
    void UpdateButtons();
    void pickPoint();
    void takeLine();
    /// Appends the vertices that are points the chain can find, in order, passing over those the chain has.
    /// False when none was added.
    bool takePoints(std::span<const FigureNode> nodes);
    bool appendPoint(const QString& name);
    void deletePoint();
    void clearAll();
    void deriveProfile();

    ChainTY& m_chain;
    ChainTY m_backup;
    /// The chain's own lookup, so that a road from a drawing file finds that file's points.
    PointLookup m_findPoint;
    AlignmentTY& m_alignment;
    std::optional<int> m_row;
    CGridCtrl* m_grid;
    CBtn* m_delete;
};
