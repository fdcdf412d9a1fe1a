#include "platform/win32/recycle_bin.h"

#include "platform/com_apartment.h"

#include <shellapi.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <vector>

namespace zwirnel::platform::win32 {

namespace {

using Microsoft::WRL::ComPtr;

// Listens to the one deletion and stops it where the item would not go into the bin. Lives
// on the stack for as long as the operation runs.
class RecycleOnly final : public IFileOperationProgressSink {
public:
    bool stopped = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id != IID_IUnknown && id != IID_IFileOperationProgressSink) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IFileOperationProgressSink*>(this);
        return S_OK;
    }
    // Owned by the caller's stack, not by its references.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem* /*item*/) override
    {
        const HRESULT answer = AnswerBeforeDelete(flags);
        stopped = FAILED(answer);
        return answer;
    }
    HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT, IShellItem*) override
    {
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT /*result*/) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                           IShellItem*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                           IShellItem*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PreNewItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostNewItem(DWORD, IShellItem*, LPCWSTR, LPCWSTR, DWORD, HRESULT,
                                          IShellItem*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateProgress(UINT, UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResetTimer() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PauseTimer() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResumeTimer() override { return S_OK; }
};

// Into the bin, with no window: no question, no progress, no error. Beyond what Qt asks for,
// the first failure ends the operation, and a page's folder of pictures ("x_files" beside
// "x.htm"), which the shell would take along, stays.
constexpr DWORD kRecycleQuietly = FOF_ALLOWUNDO | FOFX_RECYCLEONDELETE | FOF_NOCONFIRMATION | FOF_SILENT |
                                  FOF_NOERRORUI | FOFX_EARLYFAILURE | FOF_NO_CONNECTED_ELEMENTS;

}  // namespace

std::optional<std::wstring> VolumeRootOf(const std::wstring& path)
{
    std::vector<wchar_t> root(path.size() + 2);
    if (!::GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())))
        return std::nullopt;
    return std::wstring(root.data());
}

bool VolumeHasRecycleBin(const std::wstring& root)
{
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    return SUCCEEDED(::SHQueryRecycleBinW(root.c_str(), &bin));
}

HRESULT AnswerBeforeDelete(DWORD transferFlags)
{
    return (transferFlags & TSF_DELETE_RECYCLE_IF_POSSIBLE) != 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_CANCELLED);
}

bool MoveToRecycleBin(const std::wstring& path)
{
    // Made first, so that it ends after every object of the shell is released.
    const ComApartment apartment;
    ComPtr<IFileOperation> operation;
    ComPtr<IShellItem> item;
    RecycleOnly listener;
    if (SUCCEEDED(::CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&operation))) &&
        SUCCEEDED(operation->SetOperationFlags(kRecycleQuietly)) &&
        SUCCEEDED(::SHCreateItemFromParsingName(path.c_str(), nullptr, IID_PPV_ARGS(&item))) &&
        SUCCEEDED(operation->DeleteItem(item.Get(), &listener)))
        operation->PerformOperations();
    return !listener.stopped;
}

}  // namespace zwirnel::platform::win32
