#pragma once

#include "services/FigureLineMode.h"
#include "services/Service.h"

#include <QObject>

/// What the next stored point gets: its code, and how it joins the active figure.
class TopoState : public QObject, public Service<TopoState> {
    Q_OBJECT

public:
    /// Empty for "no code".
    [[nodiscard]] const QString& code() const { return m_code; }
    void SetCode(const QString& code);
    /// The user chose this code: a line code also starts a line.
    void chooseCode(const QString& code);

    [[nodiscard]] FigureLineMode lineMode() const { return m_lineMode; }
    /// Anything but a straight line, a spline or an arc through a point ends the active figure.
    void SetLineMode(FigureLineMode mode);
    /// An arc cannot follow a node that is itself part of one.
    [[nodiscard]] bool canStartArc() const;

    /// The user chose this figure to go on with; its code becomes the current one. An ended figure is not
    /// gone on with: only its code is taken.
    void SelectFigure(int number);
    /// Takes the code from the active figure, or clears it when there is none.
    void SyncWithActiveFigure();

    /// Brings the line mode into step with the active figure.
    void UpdateLineMode();

signals:
    void changed();

private:
    void UpdateLineModeForCode();

    QString m_code;
    FigureLineMode m_lineMode = FigureLineMode::None;
};
