#pragma once

#include "features/linework/FigureDB.h"
#include "platform/scene/SceneSegment.h"
#include "services/FiguresBase.h"

#include <QHash>
#include <QObject>

#include <map>
#include <optional>
#include <set>

/// The open project's linework: its figures in memory, in the figure table and on the map. FigureMeasures.h
/// measures a figure and FigureTexts.h describes it.
///
/// Memory follows the disk: a change that cannot be written tells the user and changes nothing. Numbers that
/// name no figure are ignored.
class CFigures : public QObject, public FiguresBase {
    Q_OBJECT

public:
    /// The figures are drawn below `collection`.
    explicit CFigures(SceneSegment collection = {}) : m_collection(std::move(collection)) {}
    ~CFigures() override;

    /// Null while no project is open.
    [[nodiscard]] static CFigures* find() { return static_cast<CFigures*>(FiguresBase::find()); }
    [[nodiscard]] static CFigures& instance() { return static_cast<CFigures&>(FiguresBase::instance()); }

    /// Opens or creates the table and loads its figures, once the project's points are there. After a
    /// failure, which has been shown, there are no figures.
    void OpenFigureDB(const QString& path);
    void SetFlushOnWrite(bool on) override;

    // Finding

    [[nodiscard]] std::vector<const FigInfo*> figures() const override;
    [[nodiscard]] const FigInfo* FindFigure(int number) const override;
    [[nodiscard]] const FigInfo* activeFigure() const override { return FindFigure(m_active); }
    /// One more than the highest index among the figures of that code.
    [[nodiscard]] int NextIndexForCode(const QString& code) const;
    /// The code that a figure keeps of `code`: none for the no-code text, else the code without blanks
    /// around it.
    [[nodiscard]] static QString figureCodeOf(const QString& code);

    // Building

    /// Stores and draws a whole figure of project points, possibly without any node yet. It gets the next
    /// free number, which is returned (0 after a failure), and its code's next index.
    int AddFigure(FigInfo figure);
    int AddPoint(const Pnt& point, FigureLineMode mode, const QString& code, int figure,
                 bool counterClockwise = false) override;
    void extendActiveFigure(const Pnt& point, FigureLineMode mode, const QString& code) override;
    /// Joins the figure to its first point and ends it. One of fewer than three nodes is refused with a
    /// message.
    bool CloseFigure(int number);
    void SetFigureOpen(int number, bool open) override;
    bool SetFigureName(int number, const QString& name);
    /// Gives the figure new nodes, keeping its number, code, name and state.
    bool ReplaceNodes(int number, FigureNodes nodes);

    // Editing

    void ReverseFigure(int number) override;
    /// Turns every straight segment into a spline, or every spline into straight segments.
    void SetSplineAll(int number, bool on);
    /// Removing a segment from the middle leaves two figures; removing the only one deletes the figure.
    void RemoveSegment(FigureNodeRef start);
    void RemoveSegmentWithPrompt(FigureNodeRef start);
    /// The figure's points stay.
    bool DeleteFigure(int number);
    bool DeleteFigureWithPrompt(int number);
    void RenamePnt(const QString& oldName, const QString& newName) override;
    void DeleteByPnt(const QString& name) override;

    // What is being worked on

    void SetActiveFigure(int number) override;
    void SetCurrentNode(FigureNodeRef node) override;
    void setCurrentLinework(const QString& layer, const FigureNodes& nodes, int node = 0) override;
    /// Its figure is 0 when there is none, or when the current line belongs to a drawing.
    [[nodiscard]] FigureNodeRef currentNode() const { return m_current; }
    /// The node of the current line of a drawing where the tapped segment begins.
    [[nodiscard]] int drawingNode() const { return m_drawingNode; }
    /// The figure of the current node, the picked line of a drawing, or null.
    [[nodiscard]] const FigInfo* currentFigure() const;
    /// Lets the user choose from the figure list, which shows ended figures too with `showAll`. Gives the
    /// figure's number, 0 for OK without a choice, and nothing for Cancel. The current node follows the
    /// choice: the chosen figure's first node, unless it is on that figure already; none without a choice.
    [[nodiscard]] std::optional<int> PickFigureFromList(bool showAll);

    // Output

    void RedrawAll() override;
    /// Highlights the node's figure, or none for figure 0, until the active figure changes or grows.
    void DrawActiveFigure(FigureNodeRef node);
    void WriteChainXml(XmlWriter& xml, const FigInfo& figure) const override;

signals:
    /// A stored point went to this figure, which is now the active one.
    void activeFigureExtended(int number);
    /// The number is free again: whatever refers to it must let go.
    void figureDeleted(int number);
    /// The figure's nodes or code changed otherwise than by a stored point at the end of the active figure,
    /// which `activeFigureExtended` tells: whatever is built from the lines must be built again. Once at the
    /// end of a batch, with 0, for every figure the batch changed.
    void figureReshaped(int number);

private:
    struct Entry {
        FigInfo figure;
        SceneSegment drawing;
    };

    void LoadFigures(std::vector<FigInfo> stored);
    void markCurvePoints() const;
    [[nodiscard]] int GetNextNumAvailFrom(int number) const;
    int addFigureFrom(FigInfo figure, int lowestNumber);
    /// Applies `edit` to a copy of the figure and commits that.
    bool change(int number, const std::function<void(FigInfo&)>& edit);
    bool commit(FigInfo figure);
    void keep(FigInfo figure);
    void forgetCodeIndex(const FigInfo& figure);
    bool saved(const Status& status);
    [[nodiscard]] std::vector<int> figuresThrough(const QString& pointName) const;
    void DrawFigure(Entry& entry);
    void showActiveFigure();

    FigureDB m_database;
    SceneSegment m_collection;
    std::map<int, Entry> m_entries;
    /// The code indices that the figures of each code hold, for the next index of a code.
    QHash<QString, std::multiset<int>> m_codeIndices;
    /// Every figure number below it is taken, so that a search for a free one need not walk them again.
    mutable int m_freeFrom = 1;
    std::vector<int> m_order; ///< The oldest first.
    int m_active = 0;
    int m_highlighted = 0;
    FigureNodeRef m_current;
    std::optional<FigInfo> m_drawingLine;
    int m_drawingNode = 0;
    bool m_inBatch = false;
    bool m_reportedInBatch = false;
    bool m_reshapedInBatch = false;
    bool m_extendingActive = false; ///< while a stored point goes to the active figure
    std::set<int> m_undrawn;        ///< Changed during a batch.
};
