#pragma once

#include "exchange/ascii/AsciiOutFormat.h"

/// How an ASCII export is written: the section "AsciiOutputSpec" of the settings file, apart from the point
/// range.
struct CAsciiOutSpec : CSettingsCollection {
    static constexpr int kPrecisions = 8; ///< indices 0-6 give 0-6 decimals, 7 gives 12

    QString range = QStringLiteral("All");
    int precision = 3;
    int delimiter = 0;   ///< 0 ",", 1 " "
    int angleFormat = 1; ///< 0 decimal degrees, 1 packed degrees, minutes and seconds
    bool includeHeader = false;
    QString outputFormat = QStringLiteral("Standard");
    bool includeAveraged = false;

    [[nodiscard]] int GetDecimals() const;
    [[nodiscard]] QString delimiterText() const
    {
        return delimiter == 1 ? QStringLiteral(" ") : QStringLiteral(",");
    }

    void Save(XmlHandle section) const override;
    /// Values that are out of range keep the present ones; an unknown format keeps the present one when
    /// `formats` is given.
    void Load(XmlHandle section, double version) override;
    const CAsciiOutFormatCollection* formats = nullptr;
};

/// The program's export formats and options, attached to the settings file for the whole run.
class AsciiExportSettings : public Service<AsciiExportSettings> {
public:
    AsciiExportSettings();
    ~AsciiExportSettings();
    Q_DISABLE_COPY_MOVE(AsciiExportSettings)

    CAsciiOutFormatCollection formats;
    CAsciiOutSpec spec;
};
