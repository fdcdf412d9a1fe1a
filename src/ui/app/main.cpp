#include "platform/platform.h"
#include "ui/app/application_setup.h"
#include "ui/app/handler_errors.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/main_window/main_form.h"

// The desktop program. Arguments are ignored.
int main(int argc, char** argv)
{
    zwirnel::ZwirnelApplication application(argc, argv);
    // Events have their own handler (ZwirnelApplication::notify); this one takes what escapes
    // the setting up.
    return zwirnel::RunShowingErrors([&] {
        zwirnel::PrepareApplication(application);
        zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
        windows.MainForm->show();
        return zwirnel::ZwirnelApplication::exec();
    });
}
