#include "support/process_settings_key.h"

#include <windows.h>

namespace zwirnel::test {

namespace {

const QString kTestsKey = QStringLiteral("ZwirnelTests");

const wchar_t* Wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

void DeleteTree(const QString& subKey)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(subKey));
}

// What an earlier process of the same number left behind is not this one's.
QString FreshProcessOrganisation()
{
    const QString organisation = kTestsKey + '\\' + QString::number(GetCurrentProcessId());
    DeleteTree("Software\\" + organisation);
    return organisation;
}

}  // namespace

ProcessSettingsKey::ProcessSettingsKey()
    : organisation_(FreshProcessOrganisation()), place_({organisation_, QStringLiteral("Zwirnel")})
{
}

ProcessSettingsKey::~ProcessSettingsKey()
{
    DeleteTree("Software\\" + organisation_);
    // Only the last process to go finds the tests' key empty; the registry deletes no key that
    // still has sub-keys.
    const QString testsKey = "Software\\" + kTestsKey;
    RegDeleteKeyW(HKEY_CURRENT_USER, Wide(testsKey));
}

QString TestOrganisationPrefix()
{
    return kTestsKey + '\\';
}

// The registry makes no lasting key below a volatile one.
UnwritableSettingsKey::UnwritableSettingsKey()
{
    const QString organisation = "Software\\" + CurrentSettingsPlace().Organisation;
    DeleteTree(organisation);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(organisation), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
}

UnwritableSettingsKey::~UnwritableSettingsKey()
{
    DeleteTree("Software\\" + CurrentSettingsPlace().Organisation);
}

bool RegistryKeyExists(const QString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

}  // namespace zwirnel::test
