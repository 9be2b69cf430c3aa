#pragma once
// What every action in a window must leave true of the world, for the window
// suites' sweeps and the hostile world fuzzer: an action refused with an error
// or a message leaves the world as it was, it stores no reference that names
// nothing, and in a world whose placed things were linked to their holders
// they stay linked.
#include "model/init.h"
#include "platform/modal.h"

#include <set>
#include <string>
#include <vector>

namespace walk {

// The references of the catalogues, recipes and the player that name nothing,
// one line per list and field each.
std::multiset<std::string> dangling_references(const TWorld& w);

// The faults in the links between placed things and their holders.
std::vector<std::string> placed_link_problems(const TWorld& w);

// A world as the file holds it: a catalogue entry's row is its position, a
// resource template has the place (1, 1, 0) and no holder object, NPC or
// item, and a map without columns has an empty matrix of cells.
TWorld as_stored(TWorld w);

// The lists in which two worlds differ, and where; empty when none does.
std::string world_difference(const TWorld& a, const TWorld& b);

// The checks of one action: made before it (it keeps the world as it was and
// counts the boxes shown so far), asked after it. While it lives the texts
// that "show message" events show are told apart from the messages that
// refuse an action: a trigger that speaks while a deletion runs it refuses
// nothing.
class WorldCheck {
public:
    // links_held: whether the world's links held before; kept up to date.
    WorldCheck(const ScriptedModal& modal, bool& links_held);
    ~WorldCheck();
    WorldCheck(const WorldCheck&) = delete;
    WorldCheck& operator=(const WorldCheck&) = delete;

    // What the action did wrong, one line each; empty when all is well.
    std::vector<std::string> problems();
    bool changed() const;

private:
    const ScriptedModal& modal_;
    bool& links_held_;
    const TWorld before_;  // without its maps
    const std::vector<std::size_t> map_sums_;
    std::size_t errors_, messages_;
    std::multiset<std::string> spoken_;  // texts of "show message" events
    message_proc previous_;
};

}  // namespace walk
