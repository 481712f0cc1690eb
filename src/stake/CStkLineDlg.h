#pragma once

#include "platform/geometry/FigureNode.h"
#include "ui/dialogs/CZVDialog.h"

#include <memory>

class AlignmentTY;
struct FigInfo;
class CStaticEx;
class StkManager;

/// How the line dialog names a figure: its code and number among those of the code, and how it begins. A
/// line without a project figure (`figure` null) is named by its points alone.
[[nodiscard]] QString describeFigure(const FigInfo* figure, const FigureNodes& nodes);

/// Prepares staking along a line of the project: either a point at a station and offset, stepped by fixed
/// intervals, or the whole line with the station and offset of the rod shown live. The line becomes a
/// temporary alignment, owned here and never saved with the project. It lasts for the run; the line chosen
/// lasts for its project.
class CStkLineDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Mode { StationOffset = 1, Line = 2 };

    explicit CStkLineDlg(StkManager& manager);
    ~CStkLineDlg() override;

    /// Takes the chosen line; none lets the user pick one on the map. A line that is no project figure may
    /// bring the caption it is shown by. A project figure, and a line of project points (`ofPoints`), follow
    /// the points as they are when the line is staked.
    void SetFigure(const FigureNodes& nodes, int figure = 0, const QString& caption = {},
                   bool ofPoints = false);
    /// The project closed: no line is chosen, and the stations and the offset start again from 0.
    void ForgetLine();
    /// Takes the station and offset intervals from the staking settings again.
    void ReloadIntervals();
    void OnSelectLine();
    [[nodiscard]] double station() const { return m_station; }
    [[nodiscard]] double offset() const { return m_offset; }

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void refresh();
    /// The chosen line as it is now: a figure's nodes looked up again, and the points of a line of project
    /// points where they are now. Empty when the figure or one of the points is gone.
    [[nodiscard]] FigureNodes currentNodes() const;
    void onChanged(QWidget* field);

    StkManager& m_manager;
    FigureNodes m_nodes;
    int m_figure = 0;        ///< the project figure the nodes come from; 0 for none
    bool m_ofPoints = false; ///< the nodes are project points, looked up by name
    QString m_caption;       ///< how a line that is no project figure is shown; empty: by its points
    std::unique_ptr<AlignmentTY> m_alignment;
    Mode m_mode = Mode::StationOffset;
    double m_startStation = 0.0;
    double m_shownStart = 0.0; ///< the start station as the field last showed it
    double m_station = 0.0;
    double m_offset = 0.0;
    double m_stationInterval = 0.0;
    double m_offsetInterval = 0.0;
    CStaticEx* m_line;
    QWidget* m_startField;
    QWidget* m_stationField;
    QWidget* m_stationIntervalField;
    QWidget* m_offsetField;
    QWidget* m_offsetIntervalField;
    QWidget* m_steps; ///< back, ahead, left and right
};
