#pragma once

#include "platform/geometry/AreaOutline.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CComboEx;
class CStaticEx;
class ValueField;

/// The area and perimeter of an outline of points and linework picked on the map, and its division by a line
/// that swings about one end (hinge) or keeps a direction (bearing) and leaves a wanted area. Kept for the
/// whole run with its outline.
class CAreaCalcDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Method { Hinge, Bearing };

    CAreaCalcDlg();

    [[nodiscard]] const Outline& outline() const { return m_outline; }
    /// As the picking strip adds, removes and turns elements. Each change redraws the outline.
    void AddRecord(const Pnt& a, const std::optional<Pnt>& b = {}, const std::optional<Pnt>& middle = {},
                   OutlineKind kind = OutlineKind::Corner);
    void RemoveLast();
    void ReverseLast();
    /// Computes the area of the outline as it is and shows it.
    void ComputeArea();
    void DrawOutline(bool clearOnly = false);

    [[nodiscard]] bool isComputed() const { return m_area.has_value(); }
    [[nodiscard]] std::optional<Division> division() const { return m_division; }

signals:
    /// Pick: the dialog has hidden itself, and the picking strip is to open.
    void pickRequested();

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    void UpdateControls();
    void showPage(int page);
    void OnCalculate();
    void storePoint(const Pnt& point);
    void invalidate();

    Outline m_outline;
    std::optional<AreaResult> m_area;
    std::optional<Division> m_division;
    int m_page = 0;
    Method m_method = Method::Hinge;
    double m_target = 0.0;
    int m_unit = 0;
    int m_fixedEnd = 0; ///< 0 the first point, 1 the last
    double m_direction = 0.0;

    std::array<CBtn*, 2> m_pages{};
    CStaticEx* m_areaText1;
    CStaticEx* m_areaText2;
    CStaticEx* m_perimeterText;
    QList<QWidget*> m_areaRows;
    QList<QWidget*> m_divisionRows;
    QList<QWidget*> m_hingeRows;
    QList<QWidget*> m_bearingRows;
    CComboEx* m_fixedEndList;
    CBtn* m_calculate;
    CBtn* m_storeHinge;
    CBtn* m_storeFirst;
    CBtn* m_storeSecond;
};
