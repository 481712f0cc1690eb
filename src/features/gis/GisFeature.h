#pragma once

#include <QString>

#include <vector>

/// Whether a GIS feature describes points or figures. The library file is read once for each.
enum class FeatureList { Figures = 0, Points = 1 };

/// One attribute of a GIS feature type, with the value being entered for it.
struct GisAttribute {
    enum class Kind { Numeric = 0, Text = 1, List = 2, YesNo = 3 };
    enum class Entry { Optional = 0, Required = 1, Fixed = 2 };

    struct ListEntry {
        QString text;
        bool isDefault = false;
        bool selected = false;
    };

    QString name;      ///< The prompt in the dialog.
    QString fieldName; ///< Its column in the feature's table: 1 to 10 characters, unique in the table.
    Kind kind = Kind::Text;
    Entry entry = Entry::Optional;

    // Numeric
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    double defaultNumber = 0;
    double number = 0;

    // Text
    int maxLength = 0; ///< In characters; the column is as wide, within 1 to 254.
    QString defaultText;
    QString text;

    // List
    std::vector<ListEntry> entries;

    // Yes/no
    bool defaultYes = false;
    bool yes = false;

    /// The text of the last selected entry, empty when none is.
    [[nodiscard]] QString selectedEntry() const;
    void selectEntry(const QString& text);
    void resetToDefault();
};

/// A GIS feature type: a tree, a manhole, a kerb. Its records live in its own table in the project folder.
struct GisFeature {
    enum class Shape { Point = 11, Line = 13, Area = 15 };

    QString name;
    QString tableName; ///< A plain file name without its ".dbf".
    Shape shape = Shape::Point;
    std::vector<GisAttribute> attributes;
};
