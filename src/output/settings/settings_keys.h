/*
 * Spells each settings name once, so that the reading and the writing code look under the same
 * string. A value name counts only inside its group, which lets one constant serve several groups.
 * Changing a string makes values stored under the old one read as absent.
 */
#pragma once

namespace zwirnel::settings_keys {

// Group and value names, shared by loading and storing.
inline constexpr const char* kExportGroup = "Export";
inline constexpr const char* kColorsGroup = "Colors";
inline constexpr const char* kStatusGroup = "Status";
inline constexpr const char* kFilterGroup = "Filter";
// The application name of the safety choices' own key, after the program's.
inline constexpr const char* kSafetySuffix = "Safety";

inline constexpr const char* kSaveSettings = "SaveSettings";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
// Used twice, with kTop: for the main window's position and, in the status group, for the status
// window's.
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kWindowState = "WindowState";
inline constexpr const char* kGridPositions = "GridPositions";
inline constexpr const char* kLastDir = "LastDir";
inline constexpr const char* kSearchPage = "SearchPage";
inline constexpr const char* kUseTrash = "UseTrash";
inline constexpr const char* kProtectedDirs = "ProtectedDirs";
inline constexpr const char* kCheckedDirs = "CheckedDirs";
inline constexpr const char* kIsolateFolders = "IsolateFolders";
inline constexpr const char* kUniqueFiles = "UniqueFiles";
inline constexpr const char* kWasteOrder = "WasteOrder";
inline constexpr const char* kSameFolders = "SameFolders";
inline constexpr const char* kPreview = "Preview";
inline constexpr const char* kPreviewWidth = "PreviewWidth";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kW3C = "W3C";
// A switch in the export group, a colour number in the colour group.
inline constexpr const char* kProtected = "Protected";
inline constexpr const char* kSummary = "Summary";
inline constexpr const char* kDuplicate = "Duplicate";
inline constexpr const char* kGroup = "Group";
inline constexpr const char* kProtectedFolder = "ProtectedFolder";
// Kept as typed, apart from its unit: 5 with unit 2 stands for 5 MB.
inline constexpr const char* kMinSize = "MinSize";
inline constexpr const char* kMinSizeUnit = "MinSizeUnit";
inline constexpr const char* kExclude = "Exclude";

}  // namespace zwirnel::settings_keys
