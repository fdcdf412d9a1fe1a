#pragma once

#include "scan/result_tree.h"
#include "ui/main_window/text_filter.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace zwirnel {

// Shows the engine's result tree as one flat list: a row for every set's header and, below an
// open set, a row for each of its entries. The model opens and closes the sets itself (the
// node's Expanded), so the view keeps no state for each set that a sort would make it remap;
// an index is a row and no more, and the node of a row is looked up in one array, where every
// node knows its place. While the engine rebuilds the tree the model lets go of it.
class ResultModel : public QAbstractItemModel {
public:
    // The text colour of a row; an invalid colour keeps the view's default.
    using RowColor = std::function<QColor(const TreeNode& node)>;
    // True for an entry whose check box the user may not tick.
    using CheckLock = std::function<bool(const TreeNode& node)>;

    explicit ResultModel(ResultTree& tree, QObject* parent = nullptr);

    void SetRowColor(RowColor rowColor) { rowColor_ = std::move(rowColor); }
    void SetCheckLock(CheckLock checkLock) { checkLock_ = std::move(checkLock); }
    // The header's sort arrows: image 0 for ascending, image 1 for descending.
    void SetHeaderImages(QList<QIcon> images) { headerImages_ = std::move(images); }

    // Before the tree is cleared or rebuilt, and after it is complete again.
    void DetachTree();
    void AttachTree();
    bool Detached() const { return detached_; }

    // Around a change that keeps some nodes and drops others (a mass delete): selection
    // follows its node.
    void BeginRearrange();
    void EndRearrange();
    // After a sort that began from TopLevelNodes() and gave `topLevel` its new order: the
    // same rows show other nodes, and selection follows its node. The model need not follow
    // the tree's links then, which waits for memory at every node once the nodes stand in
    // another order than they were made in.
    void Reordered(const std::vector<TreeNode*>& topLevel);
    // The top-level nodes in the order the list shows them, hidden ones among them (while
    // detached, as the tree links them).
    std::vector<TreeNode*> TopLevelNodes() const;

    // "Gleiche Ordner zusammenfassen": on, the sets of identical folders are shown and the file
    // sets all of whose entries lie in their folders are not; off, the other way round. Both
    // stay in the tree. Selection and focus follow their nodes, or go where hidden.
    void SetFoldersCombined(bool combined);
    bool FoldersCombined() const { return foldersCombined_; }

    // Shows only the sets with an entry whose name or folder holds `text`, in any case; an
    // empty text shows them all. Selection and focus follow their nodes, or go where hidden.
    void SetFilter(const QString& text);
    const TextFilter& Filter() const { return filter_; }
    // Shows only the sets of `sets` among those the filter's text lets through, until the text
    // changes or another result comes.
    void ShowOnlySets(const std::vector<const TreeNode*>& sets);
    bool ChoosesSets() const { return chosen_.has_value(); }
    // True while the filter hides at least one set of those "Gleiche Ordner zusammenfassen" lists.
    bool Filtered() const { return sets_.size() < listedCount_; }
    // Whether the set of `node` (a header is its own set) is shown.
    bool ShowsSetOf(const TreeNode& node) const;
    // The sets "Gleiche Ordner zusammenfassen" lists, whatever the filter hides.
    int AllSetCount() const { return static_cast<int>(listedCount_); }

    // Around `remove`, which deletes `node` with its subtree from the tree: told to the view
    // as removed rows, so the other rows keep their selection and the view its scroll
    // position. The set's header is redrawn, as it shows its count.
    void RemoveNode(const TreeNode* node, const std::function<void()>& remove);

    // Opening and closing a set: a top-level row with entries below it.
    bool CanOpen(const QModelIndex& index) const;
    bool IsOpen(const QModelIndex& index) const;
    void SetOpen(const QModelIndex& index, bool open);
    // After the Expanded of the sets changed all at once.
    void Reopen();

    // The list as shown, as sets and their entries: the `set`th set's header, the `entry`th entry of
    // a set (invalid while the set is closed), an entry's header.
    int SetCount() const { return static_cast<int>(sets_.size()); }
    QModelIndex SetIndex(int set) const;
    int EntryCount(const QModelIndex& header) const;
    QModelIndex EntryIndex(const QModelIndex& header, int entry) const;
    QModelIndex HeaderOf(const QModelIndex& entry) const;
    // True for the row of a set's entry, which is drawn indented below its header.
    static bool IsEntry(const QModelIndex& index);

    static TreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TreeNode* node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TreeNode*> LinkedTopLevel() const;
    // The file sets the folder sets of a new tree show, for SetFoldersCombined.
    void FindCoveredSets();
    // Whether "Gleiche Ordner zusammenfassen" keeps the set `set` out of the list.
    bool LeftOutByFolders(const TreeNode& set) const;
    // The shown sets of all_, by the folder option, the filter's text and the chosen sets.
    void ApplyFilter();
    void ApplyTextFilter(const std::vector<TreeNode*>& listed);
    void RebuildRows();
    // The rows again, and the kept indexes on their nodes' new rows.
    void FinishRearrange();
    std::vector<const TreeNode*> NodesOf(const QModelIndexList& indexes) const;
    // Where the `nodes` of `indexes` stand now, in the same columns.
    QModelIndexList PlacesOf(const QModelIndexList& indexes, const std::vector<const TreeNode*>& nodes) const;
    // Numbers the rows from `first` on after rows were put in or taken out there.
    void RenumberFrom(std::size_t first);
    void EraseRows(std::size_t first, std::size_t count);
    TreeNode* RowNode(int row) const;
    bool Listed(const TreeNode& node) const;
    QVariant DisplayText(const TreeNode& node, int column) const;
    bool CheckLocked(const TreeNode& node) const { return checkLock_ && checkLock_(node); }

    ResultTree& tree_;
    RowColor rowColor_;
    CheckLock checkLock_;
    QList<QIcon> headerImages_;
    bool detached_ = false;
    TextFilter filter_;
    std::optional<std::unordered_set<const TreeNode*>> chosen_;  // ShowOnlySets
    bool foldersCombined_ = true;
    std::unordered_set<const TreeNode*> coveredSets_;  // the file sets folder sets show
    std::size_t listedCount_ = 0;                      // of all_, those the folder option lists
    std::vector<TreeNode*> all_;       // the top level in the list's order
    std::vector<TreeNode*> sets_;      // those of all_ the filter shows
    std::vector<TreeNode*> rows_;      // every row's node
    std::vector<std::uint8_t> boxes_;  // 1 for a row whose node has a check box
    QModelIndexList rearranged_;
    std::vector<const TreeNode*> rearrangedNodes_;
};

}  // namespace zwirnel
