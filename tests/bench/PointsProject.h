#pragma once

#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"

#include <QCoreApplication>
#include <QWidget>

/// The program, for work on the point store of a project of its own.
struct PointsProject : AppTest {
    void TestBody() override {}

    void create(const QString& name, int points)
    {
        if (isRunning())
            createProject(name);
        else
            bootWithProject(name);
        const PointBatch batch;
        const JournalBatch journal;
        for (int i = 1; i <= points; ++i)
            store(QString::number(i), i);
    }

    void reopen(const QString& name) { openProject(name); }

    static void store(const QString& name, int i)
    {
        const Pnt point{5000 + i * 0.013, 1000 + i * 0.007, 50 + i % 97 * 0.1, name, u"TREE"_s};
        if (!CSvPnts::instance().StorePoint(point))
            qFatal("point %s was not stored", qPrintable(name));
        JournalBase::instance().WriteStorePoint(point);
    }

    /// Draws the map now, as its first showing would.
    static void drawMap()
    {
        QWidget* map = MapViewBase::instance().widget();
        map->grab();
        QCoreApplication::processEvents();
    }
};
