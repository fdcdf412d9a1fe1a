/*
 * Builds the main window first and hangs the other three on it and its scan object.
 */
#include "ui/app/start_windows.h"

#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/main_form.h"

namespace zwirnel {

StartWindows::StartWindows(platform::Platform& platform)
    : MainForm(std::make_unique<TMainForm>(platform)),
      StatusForm(std::make_unique<TStatusForm>(MainForm->ScanObject, platform, MainForm.get())),
      OptionsForm(std::make_unique<TOptionsForm>(MainForm.get())),
      SearchForm(std::make_unique<TSearchForm>(MainForm->ScanObject, MainForm.get()))
{
    // The main window exists before the others, so it gets their pointers only now; this struct
    // keeps the ownership.
    MainForm->SetStartWindows(StatusForm.get(), OptionsForm.get(), SearchForm.get());
    // Read at OK: the filters of a scan are those of its start.
    SearchForm->SetFilterSource([options = OptionsForm.get()] { return options->FilterPage->Filters(); });
}

// Defined here because deleting the forms needs their complete types.
StartWindows::~StartWindows() = default;

}  // namespace zwirnel
