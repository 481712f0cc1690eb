#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"
#include "services/FeatureCodesBase.h"

#include <QObject>

class CFigures;

/// The open project's code groups at work. While the engine is active, the current item of the current group
/// gives each stored point its code, its line mode and its figure; the strip and the panel only show that.
class CGroupCodeEngine : public QObject, public FeatureCodesBase {
    Q_OBJECT

public:
    CGroupCodeEngine(CGroupCodeCollect collection, CFigures& figures);

    /// Null while no project is open.
    [[nodiscard]] static CGroupCodeEngine* find()
    {
        return static_cast<CGroupCodeEngine*>(FeatureCodesBase::find());
    }

    [[nodiscard]] const CGroupCodeCollect& collection() const { return m_collection; }
    /// Takes edited groups and saves the project's settings.
    void setCollection(CGroupCodeCollect collection);
    [[nodiscard]] const CGroupCodeGroup* GetCurrentGroup() const;
    [[nodiscard]] const CGroupCodeItem* GetCurrentItem() const;
    [[nodiscard]] int GetCurrentFigureNumber() const;
    /// The name of the figure that the item continues, or what its next point does instead.
    [[nodiscard]] QString GetFigureText(const CGroupCodeItem& item) const;

    [[nodiscard]] bool isActive() const { return m_before.has_value(); }
    /// Switching off brings back the figure, code and line mode that were in use before.
    void setActive(bool active);

    [[nodiscard]] std::optional<QString> GetCurrentCode() const override;
    void AdvanceCode() override;
    void AssignPickedFigure(FigureNodeRef picked) override;
    /// Makes an item current. Choosing the current one again offers the open figures for it to continue.
    void SelectItem(int index);
    /// Switches the current item to `state`, or from it to no line.
    void toggleLineState(LineState state);

signals:
    /// The groups, the current item, or its line have changed.
    void changed();
    /// The current item has moved on after a stored point.
    void advanced();

private:
    /// What plain measuring was doing when the engine took over.
    struct TopoBefore {
        int figure = 0;
        QString code;
        FigureLineMode lineMode = FigureLineMode::None;
    };

    void continueFigure(int figure);
    void forgetFigure(int figure);
    void releaseEndedFigures();
    void applyCurrentItem();

    CGroupCodeCollect m_collection;
    CFigures& m_figures;
    std::optional<TopoBefore> m_before;
    int m_pendingFigure = 0; ///< Where the point just stored went.
};
