/*
 * Supplies the export and import messages as compile-time constants, each pairing a catalogue
 * number with English wording. The markers %1, %2 and %3 are filled in where a text is used, so a
 * reworded text must keep its markers and their meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// CR5 coordinate files
inline constexpr TextId Cr5Title{16343, "CR5 File Export"};
inline constexpr TextId AsciiExportTitle{16054, "ASCII File Export"};
inline constexpr TextId LandXmlExportTitle{22011, "LandXML File Export"};
inline constexpr TextId QxfExportTitle{22050, "QXF File Export"};
inline constexpr TextId Cr5NoPath{16344, "Choose a file to write."};
inline constexpr TextId Cr5NoPoints{16345, "The project has no points to export."};
inline constexpr TextId Cr5FileExists{
    16346, "The file %1 exists already; a CR5 export never writes over a file. Choose another name."};
// %2 stands on a line of its own, so a cause of any length stays apart from the sentence that
// names the file.
inline constexpr TextId Cr5NotCreated{16347, "The file %1 could not be written, and no file was left.\n%2"};

// SIMA files
inline constexpr TextId SimaNotStoredTitle{46727, "SIMA File Import"};
inline constexpr TextId SimaExportCaption{46720, "SIMA File Export"};
inline constexpr TextId SimaIdsRenumbered{
    46721, "Point ID must be numerical for SIMA format. Point ID has been converted to numbers only."};
inline constexpr TextId SimaImported{46722, "%1 data successfully imported."};
inline constexpr TextId SimaNotWritten{25118,
                                       "The SIMA file of %1 could not be written, and no file was left.\n%2"};
// Takes three values: the line number, the file and the reason, in that order.
inline constexpr TextId SimaLineDamaged{
    46723, "Line %1 of %2 is not a SIMA record that can be read: %3. Nothing was imported."};
inline constexpr TextId SimaNotOpened{46724, "The SIMA file could not be read.\n%1"};

// Fieldbooks
inline constexpr TextId FieldbookTitle{46725, "Export Fieldbook"};
inline constexpr TextId FieldbookNotWritten{
    46726, "The fieldbook %1 could not be written, and no file was left.\n%2"};

} // namespace Text
