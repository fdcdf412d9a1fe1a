#pragma once

// What the user has chosen in the system's regional settings.
namespace zwirnel::platform {

// The user's decimal separator, as one byte; '.' where the settings cannot be read or name
// a separator that is not one ASCII character.
char RegionalDecimalSeparator();

}  // namespace zwirnel::platform
