#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "model/dialogs/database/CCgPointDBFDlg.h"
#include "ui/controls/CGridCtrl.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

/// Paints the widget as the screen would, and lets the events settle.
void paint(QWidget* widget)
{
    widget->grab();
    QCoreApplication::processEvents();
}

} // namespace

/// Seconds for the coordinate database to open on 100,000 points, sort them by a tap on a heading and back,
/// and scroll to the end and back.
FIGURE(point_table_100k)
{
    PointsProject project;
    project.create(u"Table"_s, 100'000);
    const double seconds = bestSeconds(3, [] {
        CCgPointDBFDlg table;
        table.ShowModeless();
        paint(&table);
        auto* grid = table.findChild<CGridCtrl*>();
        if (!grid || grid->model()->rowCount() != 100'000)
            qFatal("the table does not hold the project's points");
        for (const int column : {1, 0}) {
            emit grid->horizontalHeader()->sectionClicked(column);
            paint(&table);
        }
        for (const int at : {grid->verticalScrollBar()->maximum(), 0}) {
            grid->verticalScrollBar()->setValue(at);
            paint(&table);
        }
        table.EndModeless();
    });
    return {.value = seconds, .limit = 0.5};
}
