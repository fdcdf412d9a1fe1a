/*
 * Tells whether two open files share an owner and a DACL. Each file's security descriptor is read
 * into its own Rights, and both stay alive until the comparison ends, because the compared
 * pointers lead into them. A failed read gives false, the same answer as a real difference.
 */
#include "platform/win32/file_rights.h"

#include <windows.h>

#include <aclapi.h>

#include <cstring>
#include <memory>

namespace zwirnel::platform::win32 {

namespace {

struct LocalFree {
    void operator()(void* memory) const { ::LocalFree(memory); }
};

// The owner and DACL of an open file, in the security descriptor that holds them.
struct Rights {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    std::unique_ptr<void, LocalFree> descriptor;
};

bool ReadRights(const FileHandle& file, Rights& rights)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD result = ::GetSecurityInfo(reinterpret_cast<HANDLE>(file.Get()), SE_FILE_OBJECT,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                           &rights.owner, nullptr, &rights.dacl, nullptr, &descriptor);
    // Taken over before the result is looked at, so the descriptor is freed on every path.
    rights.descriptor.reset(descriptor);
    return result == ERROR_SUCCESS && rights.owner != nullptr;
}

bool SameDacl(const ACL* one, const ACL* other)
{
    // A null DACL grants everyone full access while an empty one grants nobody any, so null
    // matches only null.
    if (one == nullptr || other == nullptr)
        return one == other;
    // The sizes are compared first, so memcmp never reads past the shorter list. The same entries
    // in another order count as different.
    return one->AclSize == other->AclSize && std::memcmp(one, other, one->AclSize) == 0;
}

}  // namespace

bool SameOwnerAndRights(const FileHandle& one, const FileHandle& other)
{
    Rights first;
    Rights second;
    return one.IsOpen() && other.IsOpen() && ReadRights(one, first) && ReadRights(other, second) &&
           ::EqualSid(first.owner, second.owner) && SameDacl(first.dacl, second.dacl);
}

}  // namespace zwirnel::platform::win32
