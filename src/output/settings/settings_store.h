#pragma once

#include "output/settings/partial_read.h"
#include "output/settings/settings_codecs.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zwirnel {

// Every value the program keeps between runs, group by group; an absent value is one the
// store does not hold.
struct StoredSettings {
    struct MainValues {
        std::optional<bool> SaveSettings;
        std::optional<int> Width;
        std::optional<int> Height;
        std::optional<int> Left;
        std::optional<int> Top;
        std::optional<int> WindowState;        // 0 normal, 1 maximised, 2 the program minimised
        std::optional<QString> GridPositions;  // the result list's columns, see ColumnWidthsToText
        std::optional<std::string> LastDir;    // the folder's bytes
        std::optional<int> SearchPage;
        std::optional<bool> UseTrash;  // also kept on its own, see SafetySettings; absent in old files: off
        std::optional<std::vector<std::string>> ProtectedDirs;  // the folders' bytes
        std::optional<std::vector<std::string>> CheckedDirs;  // the search dialog's ticked folders, as bytes
        std::optional<bool> IsolateFolders;  // only copies between different ticked folders; absent: off
        std::optional<bool> UniqueFiles;     // scans list the files without a copy; absent: the sets
        std::optional<bool> WasteOrder;      // the list ordered by wasted space; absent: off
        std::optional<bool> SameFolders;     // "Gleiche Ordner zusammenfassen"; absent: on
        std::optional<bool> Preview;         // the pane beside the list; absent: hidden
        std::optional<int> PreviewWidth;
    };
    struct ExportValues {
        std::optional<QString> Title;
        std::optional<bool> W3C;
        std::optional<bool> Protected;
        std::optional<QString> Summary;  // see SummaryMarksToText
    };
    struct ColorValues {
        std::optional<Rgb> Protected;
        std::optional<Rgb> Duplicate;
        std::optional<Rgb> Group;
        std::optional<Rgb> ProtectedFolder;
    };
    struct StatusValues {
        std::optional<int> Left;
        std::optional<int> Top;
    };

    // What scans leave out; absent in files from before the filters: nothing.
    struct FilterValues {
        std::optional<int> MinSize;      // the number as typed
        std::optional<int> MinSizeUnit;  // 0 bytes, 1 KB, 2 MB
        std::optional<std::vector<std::string>> Exclude;
    };

    MainValues Main;
    ExportValues Export;
    ColorValues Colors;
    StatusValues Status;
    FilterValues Filter;
};

// Reads every value in the order of the record above. A value of the wrong type ends the
// reading there: the values before it are read, the error is "Ungültiger Datentyp für 'Width'".
PartialRead<StoredSettings> ReadStoredSettings();

// Writes every value the record holds. A file is replaced as a whole or not at all, and the
// settings that were there stay when it could not be written; the registry takes value by
// value. When not every value was written, the problem is the file's or the key's name.
Outcome<> WriteStoredSettings(const StoredSettings& values);

// Removes everything the program stored, the registry key with its sub-keys or the file, and
// the safety choices; the organisation's key or folder stays.
void DeleteSettings();

// The choices that keep files safe. They are kept whether or not the other settings are, so
// that a run that keeps no settings does not quietly delete for good what the user wanted in
// the trash.
struct SafetySettings {
    std::optional<bool> UseTrash;
};
PartialRead<SafetySettings> ReadSafetySettings();
// The problem is the file's or the key's name when the value could not be written.
Outcome<> WriteSafetySettings(const SafetySettings& values);
// What the end of a run that keeps no settings removes: everything but the safety choices.
void DeleteSettingsButSafety();

}  // namespace zwirnel
