/*
 * Pairs a number with an English text for each caption and message about raw logging in the
 * receiver, its files and its numbered recordings. Dialogs pass the constants on as captions or
 * load them with CLoadStr. A text with %1 has to be loaded and given its value before it is shown,
 * and a changed wording must keep that mark.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Raw data logging in the receiver
inline constexpr TextId LoggingTitle{26804, "Raw Data Logging"};
inline constexpr TextId LoggingFileName{39490, "File name"};
inline constexpr TextId LoggingRate{39491, "Logging rate"};
inline constexpr TextId LoggingFormat{39492, "File format"};
inline constexpr TextId LoggingTotalMemory{39493, "Total memory"};
inline constexpr TextId LoggingFreeMemory{39494, "Free memory"};
inline constexpr TextId LoggingAutomatic{39495, "Log automatically when switched on"};
// Icon has a LoggingFiles and a LoggingFormatMemory too, so these names need their namespace where
// both headers are included.
inline constexpr TextId LoggingFiles{39496, "Files"};
inline constexpr TextId LoggingFormatMemory{39497, "Format memory"};
// The rates are worded as intervals: 50 ms is 20 Hz. The editor of numbered recordings has the
// same eleven steps but its own labels.
inline constexpr TextId LoggingRate50ms{26810, "50 ms"};
inline constexpr TextId LoggingRate100ms{26811, "100 ms"};
inline constexpr TextId LoggingRate200ms{26812, "200 ms"};
inline constexpr TextId LoggingRate500ms{26813, "500 ms"};
inline constexpr TextId LoggingRate1s{26814, "1 s"};
inline constexpr TextId LoggingRate2s{26815, "2 s"};
inline constexpr TextId LoggingRate5s{26816, "5 s"};
inline constexpr TextId LoggingRate10s{26817, "10 s"};
inline constexpr TextId LoggingRate15s{26818, "15 s"};
inline constexpr TextId LoggingRate30s{26819, "30 s"};
inline constexpr TextId LoggingRate60s{26820, "60 s"};
// A dash rather than 0, which could be read as a full memory.
inline constexpr TextId LoggingMemoryUnknown{26821, "-"};
inline constexpr TextId LoggingStop{26824, "Stop"};
inline constexpr TextId LoggingStart{26825, "Start"};
inline constexpr TextId LoggingNameEmpty{26805, "Enter a file name."};
// %1 takes the greatest length allowed.
inline constexpr TextId LoggingNameTooLong{
    26823, "The file name is longer than the receiver takes: at most %1 characters."};
// By this rule "SITE_01-A" will do, while "SITE 01" fails for its space.
inline constexpr TextId LoggingNameBadCharacter{
    26826, "A file name may hold only letters A to Z, digits, \"-\" and \"_\"."};
inline constexpr TextId LoggingNameExists{
    26806, "The receiver has a file of that name already. Choose another name."};
// Asks where LoggingNameExists refuses: here the name in use may be kept and the data added to
// that file.
inline constexpr TextId LoggingAppend{39498,
                                      "The file name already exists. Would you like to append the data?"};
// Of the rates above, 1 s and the shorter ones meet this need; 2 s is already too slow.
inline constexpr TextId LoggingPozTaggingRate{
    26507, "Points are tagged with their position, which needs raw data at least once a second. Choose a "
           "faster logging rate first?"};
inline constexpr TextId LoggingStartFailed{
    26522, "The receiver did not start logging. Check its memory and try again."};
inline constexpr TextId LoggingStopFailed{
    39499, "The receiver did not stop logging; it may still be recording. Try again."};
inline constexpr TextId LoggingFormatQuestion{35582,
                                              "Format the receiver's memory? All files in it will be lost."};
inline constexpr TextId LoggingFormatKeepOn{35554,
                                            "Keep the receiver switched on until the formatting has ended."};
inline constexpr TextId LoggingFormatted{26832, "The receiver's memory is formatted."};
// %1 stands in mid-sentence, which is why LoggingOn and LoggingOff are in lower case, unlike
// RecordingOn and RecordingOff.
inline constexpr TextId LoggingOwnReceiver{
    26570, "This receiver logs raw data by its own settings; set them on the receiver. Logging is %1."};
inline constexpr TextId LoggingOn{26571, "on"};
inline constexpr TextId LoggingOff{39500, "off"};
inline constexpr TextId LoggingNoFlash{39501, "NO FLASH"};
inline constexpr TextId LoggingNoCard{39502, "NO SD-CARD"};

// The receiver's files
inline constexpr TextId ReceiverFilesTitle{26855, "Receiver Files"};
inline constexpr TextId ReceiverFilesDelete{26856, "Delete"};
inline constexpr TextId ReceiverFilesDeleteAll{39503, "Delete All"};
// The file dialog closes after this message, also when listing fails following a deletion.
inline constexpr TextId ReceiverFilesUnreadable{26858, "The receiver did not list its files."};
inline constexpr TextId ReceiverFilesSize{26860, "Size"};
inline constexpr TextId ReceiverFilesDate{26861, "Date"};
inline constexpr TextId ReceiverFilesTime{26862, "Time"};
// The file's size goes in as the driver gives it, with no conversion, so it has to be in kB
// already.
inline constexpr TextId ReceiverFilesSizeValue{26863, "%1 kB"};
// Serves a failed deletion of all files as well as of one.
inline constexpr TextId ReceiverFilesDeleteFailed{26864, "The receiver did not delete the file."};
// Shown when no row or more than one is selected, and when the row has no file in the driver's
// list.
inline constexpr TextId ReceiverFilesChooseOne{26868, "Choose one file to delete."};
inline constexpr TextId ReceiverFilesDeleteQuestion{26869, "Delete %1 from the receiver?"};
inline constexpr TextId ReceiverFilesStillLogging{
    26827, "The receiver is logging. Stop logging before deleting all files."};
inline constexpr TextId ReceiverFilesDeleteAllQuestion{26828, "Delete all files from the receiver?"};

// Numbered recordings
inline constexpr TextId RecordingNumber{16359, "No."};
inline constexpr TextId RecordingName{16360, "Name"};
// Heads a grid column and labels the editor's field, as the name and automatic texts do, so a new
// wording has to suit both.
inline constexpr TextId RecordingState{16361, "State"};
inline constexpr TextId RecordingAutomatic{16362, "Automatic"};
inline constexpr TextId RecordingOn{16364, "On"};
inline constexpr TextId RecordingOff{16365, "Off"};
// Stands for a state other than 0 or 1.
inline constexpr TextId RecordingStateOther{16366, "Unknown"};
inline constexpr TextId RecordingEdit{16367, "Edit"};
// %1 is the recording's own number, not its place in the list.
inline constexpr TextId RecordingHeading{16368, "Recording %1"};
inline constexpr TextId RecordingInterval{16369, "Interval"};
inline constexpr TextId RecordingFormat{16370, "Format"};
// The dialog stays open after this message, unlike the file dialog after ReceiverFilesUnreadable.
inline constexpr TextId RecordingsUnreadable{39504, "The receiver did not report its recordings."};
// The editor stays open behind this message, so OK can be tried again.
inline constexpr TextId RecordingsNotWritten{39505, "The receiver did not take the recording's settings."};
} // namespace Text
