#pragma once

#include "features/gis/CFeatureDB.h"
#include "platform/xbase/DbfTable.h"
#include "support/Testing.h"
#include "support/ui/ScreenDriver.h"

// A feature library of two point features, and what their tables hold.

inline constexpr char kTreesAndWalls[] = "$F1,\n"
                                         "Tree,,1,,,,TREES,\n"
                                         "1,Species,20,\n"
                                         "100,SPECIES,1,Oak,\n"
                                         "2,Girth,2,10,0,1.5,\n"
                                         "3,Health,2,1,Good,0,,Poor,2,,Dead,Dying,\n"
                                         "500,Protected,PROTECT,0,TRUE,\n"
                                         "$F2,\n"
                                         "Wall,,2,,,,,\n"
                                         "1,Material,10,\n";

/// The key column of every record of a table in the home, in storage order.
inline QStringList keysOf(const QString& table, const QByteArray& keyField = "NAME")
{
    DbfTable dbf;
    if (!dbf.open(TempHome::path(table)))
        return {u"<unreadable>"_s};
    QStringList keys;
    const int column = dbf.layout().indexOf(keyField).value_or(0);
    static_cast<void>(
        dbf.forEach([&](DbfTable::RecordId, const DbfRecord& record) { keys << record.text(column); }));
    return keys;
}

struct GisLibrary : testing::Test {
    GisLibrary()
    {
        TempHome::write(u"trees.fea"_s, kTreesAndWalls);
        EXPECT_TRUE(succeeded(db.LoadFeatureFile(TempHome::path(u"trees.fea"_s))));
    }

    /// What the attribute dialog leaves behind after OK, followed by the store.
    bool store(const QString& point, int feature, const QString& species = {})
    {
        if (GisFeature* chosen = db.GetFeature(feature, FeatureList::Points)) {
            db.ResetToDefaults(*chosen);
            if (!species.isEmpty())
                chosen->attributes[0].text = species;
        }
        db.SetChosenFeature(FeatureList::Points, point, feature);
        return db.SaveAttributes(point, FeatureList::Points);
    }

    /// The species stored for a point, or nothing.
    std::optional<QString> speciesOf(const QString& point)
    {
        const std::optional<int> found = db.FindRecord(point, FeatureList::Points);
        if (!found)
            return std::nullopt;
        return db.GetFeature(*found, FeatureList::Points)->attributes[0].text;
    }

    TempHome home;
    CFeatureDB db{TempHome::path(), {u"Job.dbf"_s, u"Job_figures.dbf"_s}};
};
