#pragma once

#include "platform/geometry/Shot.h"

#include <QPointer>

class CDlgMultiBacksight;
class TraverseCtrl;

/// Measurement mode 20: the station oriented on several backsights. The dialog collects the points, each is
/// measured in turn with the observation strip, and the accepted result becomes the setup in force; until
/// then the setup in force stays as it was.
class MultiBacksightWorkflow {
public:
    [[nodiscard]] static MultiBacksightWorkflow& instance();

    /// Opens the dialog, collecting.
    bool Start();
    /// Hides the dialog to have backsight `index` measured; `once` returns to the results after it.
    void Measure(int index, bool once);
    bool TakeShot(const Shot& shot);
    /// Builds the setup on the reference backsight and hands it to the setup result.
    void Accept();
    void Cancel();

    // The rows of the measuring tools' table.
    static bool start(TraverseCtrl&) { return instance().Start(); }
    static bool shot(TraverseCtrl&, const Shot& shot) { return instance().TakeShot(shot); }

private:
    void showResults();
    void close();

    QPointer<CDlgMultiBacksight> m_dialog;
    int m_index = -1;
    bool m_once = false;
};
