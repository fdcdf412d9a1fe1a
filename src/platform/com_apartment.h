#pragma once

#ifdef _WIN32

#include <objbase.h>
#include <windows.h>

namespace zwirnel::platform {

// The shell hands calls to extensions that are COM objects, which need a single-threaded
// apartment on the calling thread; one lives as long as this object, for this layer's shell
// calls and the shell helpers' alike. Where the thread has one already (Qt's window system
// opens one) this only counts up and down again; where it has another kind the call goes
// ahead in that.
class ComApartment {
public:
    ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

}  // namespace zwirnel::platform

#endif
