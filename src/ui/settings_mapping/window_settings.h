#pragma once

#include "outcome/outcome.h"

#include <functional>

class QAction;
class QHeaderView;
class QWidget;

namespace zwirnel {

namespace cleanup {
class ProtectedFolders;
}

class TOptionsForm;
class TSearchForm;
class TStatusForm;

// The controls whose state outlives a run. The main window lives above this library, so it
// comes as what the settings touch of it.
struct SettingsWindows {
    QWidget* MainForm = nullptr;
    QHeaderView* ListHeader = nullptr;    // the result list's columns
    std::function<int()> GetWindowState;  // 0 normal, 1 maximised, 2 the program minimised
    std::function<void(int)> SetWindowState;
    TStatusForm* StatusForm = nullptr;
    TOptionsForm* OptionsForm = nullptr;
    TSearchForm* SearchForm = nullptr;
    cleanup::ProtectedFolders* ProtectedDirs = nullptr;  // the main window's
    QAction* WasteOrder = nullptr;                       // "Nach verschwendetem Platz ordnen"
    QAction* PreviewToggle = nullptr;                    // "Vorschau"
    std::function<int()> GetPreviewWidth;
    std::function<void(int)> SetPreviewWidth;
};

// Applies every stored value to its control, in the order in which they are stored; an absent
// value leaves the control as it is. A value of the wrong type ends the applying with the text
// the user is shown as the problem; what was applied before it stays, and the safety choices
// are applied all the same.
Outcome<> LoadSettings(const SettingsWindows& windows);

// Writes every value, the safety choices too. A maximised main window returns to its normal
// state first, and its normal bounds are written. When the store cannot be written, one error
// box says so; the settings that were there before stay as they were.
void StoreSettings(const SettingsWindows& windows);

// Writes only the choices that outlive a run that keeps no settings (the trash option); an
// error box says when they could not be written.
void StoreSafetySettings(const TOptionsForm& options);

}  // namespace zwirnel
