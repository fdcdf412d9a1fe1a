#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace zwirnel {

// A node's number in its store, so that a link takes 4 bytes instead of a pointer's 8; 0
// names no node.
using NodeLink = std::uint32_t;

// The nodes of one tree in blocks aligned to their size. A node finds the start of its block
// from its own address, and there the store, so that it can follow a link by itself. Nodes
// keep their address for their whole life; a freed node's slot is handed out again.
template <class Node>
class NodeStore {
public:
    NodeStore() { AddBlock(); }
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;
    ~NodeStore()
    {
        for (std::byte* block : blocks_)
            ::operator delete(block, std::align_val_t{kBlockBytes});
    }

    // A new node in its initial state.
    Node* New()
    {
        if (!free_.empty()) {
            Node* node = At(free_.back());
            free_.pop_back();
            return node;
        }
        if (usedInLastBlock_ == kSlots)
            AddBlock();
        return std::construct_at(SlotOf(blocks_.back(), usedInLastBlock_++));
    }

    // Puts `node` back in its initial state and its slot up for the next New.
    void Free(Node* node)
    {
        std::construct_at(node);
        free_.push_back(LinkOf(node));
    }

    // Frees every node but the first block's; none may be in use any more.
    void Clear()
    {
        for (std::size_t block = 1; block < blocks_.size(); ++block)
            ::operator delete(blocks_[block], std::align_val_t{kBlockBytes});
        blocks_.resize(1);
        usedInLastBlock_ = 1;
        free_.clear();
    }

    Node* At(NodeLink link) const { return SlotOf(blocks_[link >> kSlotBits], link & kSlotMask); }
    // The node `link` names in the store of `from`.
    static Node* At(const Node* from, NodeLink link) { return HeaderOf(from).store->At(link); }
    static NodeLink LinkOf(const Node* node)
    {
        const auto offset = reinterpret_cast<std::uintptr_t>(node) & (kBlockBytes - 1);
        return HeaderOf(node).first | static_cast<NodeLink>(offset / sizeof(Node));
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    // Slot 0 of every block holds its header, so no node's link is 0.
    static constexpr std::size_t kSlots = kBlockBytes / sizeof(Node);
    static constexpr int kSlotBits = std::bit_width(kSlots - 1);
    static constexpr NodeLink kSlotMask = (NodeLink{1} << kSlotBits) - 1;

    struct Header {
        const NodeStore* store;
        NodeLink first;  // the link of the block's slot 0
    };
    static_assert(sizeof(Header) <= sizeof(Node) && alignof(Header) <= alignof(Node));
    static_assert(alignof(Node) <= kBlockBytes);
    // Blocks are let go of without running the nodes' destructors.
    static_assert(std::is_trivially_destructible_v<Node>);

    static const Header& HeaderOf(const Node* node)
    {
        const auto block = reinterpret_cast<std::uintptr_t>(node) & ~(kBlockBytes - 1);
        return *std::launder(reinterpret_cast<const Header*>(block));
    }
    static Node* SlotOf(std::byte* block, std::size_t slot)
    {
        return std::launder(reinterpret_cast<Node*>(block + slot * sizeof(Node)));
    }

    void AddBlock()
    {
        const NodeLink first = static_cast<NodeLink>(blocks_.size() << kSlotBits);
        // Room in the vector first, so that a failed allocation leaves no block behind.
        if (blocks_.size() == blocks_.capacity())
            blocks_.reserve(2 * blocks_.size() + 1);
        auto* block = static_cast<std::byte*>(::operator new(kBlockBytes, std::align_val_t{kBlockBytes}));
        std::construct_at(reinterpret_cast<Header*>(block), Header{this, first});
        blocks_.push_back(block);
        usedInLastBlock_ = 1;
    }

    std::vector<std::byte*> blocks_;
    std::size_t usedInLastBlock_ = 1;
    std::vector<NodeLink> free_;
};

}  // namespace zwirnel
