#pragma once

#include "roadui/RoadDocuments.h"
#include "services/MapPick.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CBtn;
class CheckBox;
class CStaticEx;

/// Prepares one alignment for staking: its start, where its design elevations come from, and the tools that
/// edit it, its vertical alignments and its templates. OK saves the roads when something was changed;
/// Cancel makes the alignment that was current before current again.
class CAlignSettings : public CZVDialog {
    Q_OBJECT

public:
    explicit CAlignSettings(AlignmentTY& alignment);

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    void Refresh();
    void FillProfiles();
    void FillTemplates();
    void FillCrossSections();
    void FillSurfaces();
    /// Makes the chosen surface the program's; false when none is chosen.
    bool takeSurface();
    void UpdateControls();
    void setMode(RoadMode mode, bool on);
    void OnStartPoint();
    /// Lets the user pick the line to stake against on the map.
    void OnRefLine();
    void OnRefLinePicked(const std::optional<MapPick>& line);
    void OnEditAlignment();
    void OnNewProfile();
    /// True when the editor's OK kept the changes.
    bool OnEditProfile();
    void OnNewTemplate();
    void OnEditTemplate();
    [[nodiscard]] std::vector<GradeSurfaceTY*> templates() const;
    [[nodiscard]] QByteArray snapshot() const;
    /// Writes the road file when the roads differ from what was last written; false when that fails.
    bool saveChanges();
    /// The alignment's own drawing in the map; none when it has no document.
    [[nodiscard]] SceneSegment drawnAlignment() const;

    AlignmentTY& m_alignment;
    LXDocTY* m_document;
    const AlignmentTY* m_previous = nullptr;
    QByteArray m_before;
    CStaticEx* m_startReadout;
    CStaticEx* m_lengthReadout;
    CComboEx* m_profiles;
    /// The profile and the vertical alignment of each entry of `m_profiles`, by their keys.
    std::vector<std::pair<QString, QString>> m_profileEntries;
    CComboEx* m_templates;
    CComboEx* m_crossSections;
    CComboEx* m_surfaces;
    CheckBox* m_useCrossSections;
    CheckBox* m_useTemplate;
    CheckBox* m_useSurface;
    CheckBox* m_useRefLine;
    bool m_modeFlags[4] = {};
    CBtn* m_editAlignment;
    CBtn* m_editProfile;
    CBtn* m_editTemplate;
    CBtn* m_refLine;
};
