#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/PointPattern.h"
#include "ui/controls/CZVToolbar.h"

#include <memory>
#include <optional>

class CBtn;
class CEditEx;
class CPatternDlg;
class ValueField;

/// Places a point pattern at a base point, turned by a rotation, shows it on the map and creates one project
/// point for each of its offsets.
class CPatternToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CPatternToolbar();
    ~CPatternToolbar() override;

    /// Called on every opening; a path loads that pattern file.
    void InitToolbar(const QString& path = {});
    /// Reads the pattern file; one that cannot be read gives no offsets.
    void LoadPatternFile(const QString& path);
    /// Stores the points; false when there was nothing to create or a store failed.
    bool CreatePoints();
    void OnCancel() override;

    [[nodiscard]] const std::vector<PatternOffset>& offsets() const { return m_offsets; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void DrawPreview(bool clearOnly = false);
    void OnOpen();
    void OnEdit();

    CEditEx* m_base;
    ValueField* m_rotationField;
    CBtn* m_create;
    std::optional<Pnt> m_basePoint;
    double m_rotation = 0.0;
    QString m_path;
    std::vector<PatternOffset> m_offsets;
    std::unique_ptr<CPatternDlg> m_editor;
};
