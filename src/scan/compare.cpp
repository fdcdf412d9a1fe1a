#include "scan/compare_handle.h"
#include "scan/file_identity_set.h"
#include "scan/scan_object.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zwirnel {

namespace {

std::string PathOf(const TreeNode* node)
{
    return node->data.Dir + node->data.Name;
}

// Out of descriptors, the latest open members give theirs back, so that the deferred
// members can still be opened two at a time for each comparison.
void ReleaseForDeferred(std::vector<CompareHandle>& handles, std::size_t before)
{
    int released = 0;
    for (std::size_t i = before; i-- > 0 && released < 2;) {
        if (handles[i].state == CompareHandle::State::Open) {
            handles[i].file.Close();
            handles[i].state = CompareHandle::State::Deferred;
            ++released;
        }
    }
}

}  // namespace

void TScanObject::CompareGroups()
{
    TreeNode* node = FTree->GetFirst();
    while (node && FStopped == 0) {
        if (node->Dummy == nkPlain && node->ChildCount > 1) {
            PNodeArray members(node->ChildCount);
            for (TreeNode*& member : members) {
                node = FTree->GetNext(node);
                member = node;
            }
            CompareGroup(members);
        }
        node = FTree->GetNext(node);
    }
}

void TScanObject::CompareGroup(const PNodeArray& members)
{
    const std::size_t n = members.size();
    std::vector<CompareHandle> handles(n);
    FileIdentitySet seen;
    bool outOfDescriptors = false;
    for (std::size_t i = 0; i < n; ++i) {
        CompareHandle& handle = handles[i];
        handle.member = members[i];
        // Another path of a file already in the group (a hard link, a bind mount, a root
        // given twice) is not its duplicate: deleting one would delete the other's data.
        if (!seen.insert(members[i]->identity).second) {
            members[i]->Dummy = nkConsumed;
            continue;
        }
        if (outOfDescriptors) {
            handle.state = CompareHandle::State::Deferred;
            continue;
        }
        platform::OpenResult opened = platform_.OpenForCompare(PathOf(members[i]), members[i]->data.Size);
        switch (opened.status) {
        case platform::OpenStatus::Opened:
            handle.state = CompareHandle::State::Open;
            handle.everOpened = true;
            handle.file = std::move(opened.handle);
            break;
        case platform::OpenStatus::Denied:
            members[i]->Dummy = nkDenied;
            break;
        case platform::OpenStatus::Changed:
            handle.state = CompareHandle::State::Changed;
            break;
        case platform::OpenStatus::NoDescriptors:
            outOfDescriptors = true;
            handle.state = CompareHandle::State::Deferred;
            ReleaseForDeferred(handles, i);
            break;
        }
    }

    GroupSize = members.back()->data.Size;
    BlockCount = static_cast<std::int32_t>(GroupSize / kBlockSize);
    LastBlockSize = static_cast<std::int32_t>(GroupSize % kBlockSize);
    if (LastBlockSize != 0)
        ++BlockCount;

    for (std::size_t j = 0; j < n; ++j) {
        if (FStopped != 0)
            break;
        bool found = false;
        const bool candidate = members[j]->Dummy == nkCandidate;
        // A deferred member can turn out unopenable in its first comparison.
        for (std::size_t k = j + 1; candidate && k < n && members[j]->Dummy != nkDenied; ++k) {
            if (FStopped != 0)
                break;
            if (members[k]->Dummy != nkCandidate)
                continue;
            FFileOne = members[j]->data.Name;
            FFileTwo = members[k]->data.Name;
            if (CompareFiles(handles[j], handles[k]) == 1) {
                members[k]->Dummy = nkDuplicate;
                members[j]->Dummy = nkDuplicate;
                found = true;
            }
        }
        if (found)
            AddDuplicateSet(members, members[j]->data.Size);
        ++FProcessed;
    }

    // Every member that cannot be opened is listed, also those that never had their turn.
    for (CompareHandle& handle : handles)
        handle.file.Close();
    for (CompareHandle& handle : handles) {
        if (handle.state == CompareHandle::State::Deferred && !handle.everOpened &&
            handle.member->Dummy == nkCandidate && Acquire(handle))
            handle.file.Close();
    }
}

bool TScanObject::Acquire(CompareHandle& handle)
{
    switch (handle.state) {
    case CompareHandle::State::Open:
        return true;
    case CompareHandle::State::Unused:
    case CompareHandle::State::Changed:
        return false;
    case CompareHandle::State::Deferred:
        break;
    }
    platform::OpenResult opened = platform_.OpenForCompare(PathOf(handle.member), GroupSize);
    switch (opened.status) {
    case platform::OpenStatus::Opened:
        handle.file = std::move(opened.handle);
        handle.everOpened = true;
        return true;
    case platform::OpenStatus::Denied:
        handle.member->Dummy = nkDenied;
        handle.state = CompareHandle::State::Unused;
        return false;
    case platform::OpenStatus::Changed:
        handle.state = CompareHandle::State::Changed;
        return false;
    case platform::OpenStatus::NoDescriptors:
        // Only when something else took the descriptors the group gave back: the pair
        // then counts as different, and the file is not called unopenable.
        return false;
    }
    return false;
}

std::int32_t TScanObject::CompareFiles(CompareHandle& a, CompareHandle& b)
{
    std::int32_t result = 0;
    if (Acquire(a) && Acquire(b)) {
        std::array<std::byte, kBlockSize> first;
        std::array<std::byte, kBlockSize> second;
        std::int64_t offset = 0;
        for (std::int32_t block = 0; block < BlockCount; ++block) {
            if (FStopped != 0)
                break;
            Tick();
            const std::int64_t position = offset;
            offset += kBlockSize;
            const auto length = static_cast<std::size_t>(offset > GroupSize ? LastBlockSize : kBlockSize);
            // A short or failed read means the file is no longer what the walk saw.
            if (platform_.ReadAt(a.file, position, std::span(first).first(length)) !=
                    static_cast<std::int64_t>(length) ||
                platform_.ReadAt(b.file, position, std::span(second).first(length)) !=
                    static_cast<std::int64_t>(length) ||
                std::memcmp(first.data(), second.data(), length) != 0) {
                result = -1;
                break;
            }
        }
        if (result != -1 && FStopped == 0)
            result = 1;
    } else {
        result = -1;
    }
    for (CompareHandle* handle : {&a, &b}) {
        if (handle->state == CompareHandle::State::Deferred)
            handle->file.Close();
    }
    return result;
}

void TScanObject::AddDuplicateSet(const PNodeArray& members, std::int64_t size)
{
    TreeNode* header = FTree->InsertFirst();
    header->Dummy = nkDupGroup;
    header->data.Size = size;
    for (TreeNode* member : members) {
        if (member->Dummy != nkDuplicate)
            continue;
        TreeNode* entry = FTree->AddChild(header);
        entry->Dummy = nkDuplicate;
        entry->CheckState = csUncheckedNormal;
        entry->CheckType = ctCheckBox;
        entry->data = member->data;
        entry->identity = member->identity;
        member->Dummy = nkConsumed;
    }
}

void TScanObject::GroupDenied()
{
    PNodeArray denied;
    CollectNodes(denied, nkDenied);
    if (denied.empty())
        return;
    TreeNode* header = FTree->InsertFirst();
    header->Dummy = nkDeniedGroup;
    header->data.Name = "Zugriff verweigert.";
    header->data.Size = -1;
    for (TreeNode* node : denied)
        FTree->MoveTo(node, header);
}

void TScanObject::DeletePlainNodes()
{
    PNodeArray plain;
    CollectNodes(plain, nkPlain);
    for (TreeNode* node : plain)
        FTree->DeleteNode(node);
}

void TScanObject::DeleteEmptyGroups()
{
    PNodeArray groups;
    CollectNodes(groups, nkDupGroup);
    for (TreeNode* group : groups) {
        if (group->ChildCount == 0)
            FTree->DeleteNode(group);
    }
}

}  // namespace zwirnel
