#pragma once

#include <cstdint>
#include <vector>

namespace zwirnel {

class ResultTree;
class WalkStore;

// Finds the folders below the walked folders `tops` that are identical to another and adds
// each set of them to `tree`, which holds the sets of identical files the comparison of this
// walk found.
//
// Two folders are identical when they hold the same names, each file of one lies in the same
// set of identical files as its namesake in the other and each subfolder is identical to its
// namesake, all the way down. A folder is never identical to another when the walk did not
// record everything in or below it (see WalkFolder::leftOut), or when a file in or below it
// is in no set: one the comparison could not open, one that vanished or changed, another path
// of a file already in a set. Folders without a file below them are not listed on their own.
// A set is left out when it only repeats what the sets of the folders' parents say: the
// namesakes inside the folders of a set, one in each.
//
// Each set becomes a header of kind nkFolderGroup (size: the files of one folder added) with
// one entry of kind nkFolder per folder, in walk order: its name, its parent folder as Dir,
// the same size and the folder's identity. The sets stand largest first, each before the sets
// of identical files of its size or smaller; the sets of identical files stay as they are.
void AddIdenticalFolders(const WalkStore& store, const std::vector<std::uint32_t>& tops, ResultTree& tree);

}  // namespace zwirnel
