#pragma once

#include "platform/base/Status.h"
#include "ui/settings/CSettingsXML.h"

#include <QString>

#include <vector>

/// One named column layout of the ASCII export: export field ids, 0 being an empty column.
struct CAsciiOutFormat {
    enum class Sort { Journal = 1000, PointId = 1001, MeasurementType = 1002 };
    enum class Time { Gps = 2000, Utc = 2001 };

    QString name;
    std::vector<int> fieldIds;
    bool builtIn = false;
    Sort sort = Sort::Journal;
    Time gnssTime = Time::Gps;

    /// The id at a position; -1 outside the list.
    [[nodiscard]] int GetFieldId(qsizetype position) const;
    /// A built-in name in any letter case, or a name that ValidateAsciiFormatName accepts.
    [[nodiscard]] Status HasValidName() const;
};

/// Whether `name` can name a new format: not empty, at most 25 characters, none of , . * ? \ / : ; " ' < >
/// | ! ( ) & %, and, with a collection, not in use in any letter case.
[[nodiscard]] Status ValidateAsciiFormatName(const QString& name,
                                             const class CAsciiOutFormatCollection* collection = nullptr);

/// The output formats: "Standard", "Extended" and "CST" first, then the user's, which the section
/// "AsciiOutputFormats" of the settings file holds.
class CAsciiOutFormatCollection : public CSettingsCollection {
public:
    CAsciiOutFormatCollection();

    [[nodiscard]] const std::vector<CAsciiOutFormat>& formats() const { return m_formats; }
    /// The first format of that name in any letter case, or null.
    [[nodiscard]] const CAsciiOutFormat* FindFormat(const QString& name, qsizetype* index = nullptr) const;
    [[nodiscard]] CAsciiOutFormat* FindFormat(const QString& name, qsizetype* index = nullptr);
    /// Appends a format whose name is valid.
    Status AddFormat(const CAsciiOutFormat& format);
    void RemoveAt(qsizetype index);
    [[nodiscard]] int CountUserFormats() const;

    [[nodiscard]] bool hasContents() const override { return CountUserFormats() > 0; }
    void Save(XmlHandle section) const override;
    void Load(XmlHandle section, double version) override;

private:
    void AddBuiltInAsciiFormats();

    std::vector<CAsciiOutFormat> m_formats;
};
