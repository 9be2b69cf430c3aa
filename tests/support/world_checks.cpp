#include "tests/support/world_checks.h"

#include "mainwindow/lookups.h"
#include "mainwindow/state.h"
#include "tests/support/link_check.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <iterator>

namespace walk {

// -1 where it means none is no such reference. An edit may rename an entry and a deletion renumber those after
// it, but no action may add one. A template made from edit buffers that a newly
// opened world has made stale must not store rows that name nothing.
std::multiset<std::string> dangling_references(const TWorld& w) {
    std::multiset<std::string> found;
    std::string list;  // the list being looked at
    const auto bad = [&](bool names_nothing, const char* field) {
        if (names_nothing) found.insert(list + " " + field);
    };
    const auto item_row = [&w](int64_t r) { return r >= 0 && r < static_cast<int64_t>(w.pitems.size()); };
    const auto res_row = [&w](int64_t r) { return r >= 0 && r < static_cast<int64_t>(w.presources.size()); };
    const auto row_of = [&](const Tinvitem& e) {
        return e.kind == thing::item ? item_row(e.index) : e.kind == thing::resource && res_row(e.index);
    };
    const auto picture = [&](int64_t p, const char* field) {
        bad(p != -1 && !tile_frame(editor.tile_frames, p), field);
    };
    const auto entries = [&](const Tinvitems& entries, const char* field) {
        for (const Tinvitem& e : entries) bad(!row_of(e), field);
    };
    list = "terrain";
    for (const Tterrain& t : w.terrains)
        for (int32_t f : t.frames) picture(f, "frame");
    list = "object template";
    for (const Tmapobject& o : w.pmapobjects) {
        entries(o.parts, "part");
        for (int32_t f : o.frames) picture(f, "frame");
        for (int32_t f : o.frames2) picture(f, "second frame");
    }
    list = "item template";
    for (const Tpitem& i : w.pitems) {
        picture(i.image, "picture");
        bad(i.clip != -1 && !res_row(i.clip), "clip");
        for (int32_t r : i.contents) bad(r != -1 && !res_row(r), "contents");
        for (int32_t r : i.children) bad(!res_row(r), "child");
    }
    list = "resource template";
    for (const Tpres& r : w.presources) {
        picture(r.image_one, "one-piece picture");
        picture(r.image_many, "many-pieces picture");
        for (int32_t c : r.contents) bad(c != -1 && !res_row(c), "contents");
        for (int32_t c : r.children) bad(!res_row(c), "child");
        bad(r.filling.index != -1 && !res_row(r.filling.index), "filling");
    }
    // The pictures of fractions and NPC templates are kept as a file gave
    // them, also by a copy.
    list = "NPC template";
    for (const Tchar& c : w.pnpcs) {
        entries(c.inventory, "inventory");
        entries(c.parts, "part");
        bad(c.head != -1 && !item_row(c.head), "head");
        bad(c.body != -1 && !item_row(c.body), "body");
        bad(c.left_hand.index != -1 && !row_of(c.left_hand), "left hand");
        bad(c.right_hand.index != -1 && !row_of(c.right_hand), "right hand");
        bad(c.fraction != -1 && (c.fraction < 0 || c.fraction >= static_cast<int64_t>(w.fracs.size())), "fraction");
    }
    // Recipes name object templates by their own row, which deleting a template
    // leaves naming nothing by design: those are not counted.
    list = "recipe";
    for (const Tcraft& c : w.crafts) {
        entries(c.ingredients, "ingredient");
        bad(c.tool != -1 && !item_row(c.tool), "tool");
        if (c.product_kind == product::item) bad(!item_row(c.product), "product");
        if (c.product_kind == product::resource) bad(!res_row(c.product), "product");
    }
    list = "player";
    bad(w.player.npc != -1 && (w.player.npc < 0 || w.player.npc >= static_cast<int64_t>(w.npcs.size())), "NPC");
    for (int32_t p : w.player.pictures) picture(p, "picture");
    for (int32_t p : w.player.portraits) picture(p, "portrait");
    return found;
}

// What triggers and events name is left out of the links: the designer types
// those numbers, and they may name anything.
std::vector<std::string> placed_link_problems(const TWorld& w) {
    std::vector<std::string> problems = link_problems(w);
    std::erase_if(problems, [](const std::string& p) { return p.starts_with("trigger ") || p.starts_with("event "); });
    return problems;
}

TWorld as_stored(TWorld w) {
    for (std::size_t i = 0; i < w.pitems.size(); ++i) w.pitems[i].row = static_cast<int32_t>(i);
    // A map of no columns holds no cells, whatever height its empty matrix had.
    for (Tmap& m : w.maps)
        if (m.cells.size() == 0) m.cells = tintmatrix();
    for (Tpres& r : w.presources) {
        r.place = Tplace{1, 1, 0};
        r.holder_object = r.holder_npc = r.holder_item = -1;
    }
    return w;
}

std::string world_difference(const TWorld& a, const TWorld& b) {
    std::string out;
    const auto list = [&out](const char* name, const auto& x, const auto& y) {
        if (x == y) return;
        std::size_t k = 0;
        while (k < x.size() && k < y.size() && x[k] == y[k]) ++k;
        out += std::string(out.empty() ? "" : ", ") + name + " (" + std::to_string(x.size()) + " and " +
               std::to_string(y.size()) + " entries, first differing " + std::to_string(k) + ")";
    };
    list("terrains", a.terrains, b.terrains);
    list("maps", a.maps, b.maps);
    list("object templates", a.pmapobjects, b.pmapobjects);
    list("placed objects", a.mapobjects, b.mapobjects);
    list("item templates", a.pitems, b.pitems);
    list("placed items", a.items, b.items);
    list("resource templates", a.presources, b.presources);
    list("placed resources", a.resources, b.resources);
    list("fractions", a.fracs, b.fracs);
    list("fraction relations", a.fracrel, b.fracrel);
    list("NPC templates", a.pnpcs, b.pnpcs);
    list("placed NPCs", a.npcs, b.npcs);
    list("recipes", a.crafts, b.crafts);
    list("paths", a.paths, b.paths);
    list("triggers", a.triggers, b.triggers);
    if (!(a.player == b.player)) out += std::string(out.empty() ? "" : ", ") + "player";
    return out;
}

namespace {

// A map's sum: its fields and its cells. Maps may hold millions of cells, so
// an action's check keeps the sums of the maps, not a copy; of a map of more
// than a million cells, one in every few is summed (65536 of them, the
// first and the last among them).
std::size_t map_sum(const Tmap& m) {
    const tintmatrix& cells = m.cells;
    const std::size_t count = cells.size() * cells.height();
    std::size_t h = std::hash<std::string>()(m.name);
    const auto add = [&h](std::size_t v) { h = h * 1000003 ^ v; };
    add(static_cast<uint32_t>(m.width));
    add(static_cast<uint32_t>(m.height));
    add(cells.size());
    add(cells.height());
    if (count <= (1u << 20)) {
        add(std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(cells.data()), count * sizeof(int32_t))));
    } else {
        const std::size_t stride = count / 65536;
        for (std::size_t k = 0; k < count; k += stride) add(static_cast<uint32_t>(cells.data()[k]));
        add(static_cast<uint32_t>(cells.data()[count - 1]));
    }
    return h;
}

std::vector<std::size_t> map_sums(const TWorld& w) {
    std::vector<std::size_t> sums;
    for (const Tmap& m : w.maps) sums.push_back(map_sum(m));
    return sums;
}

// The editor's world without its maps, for as long as it lives.
class MapsAside {
public:
    MapsAside() { std::swap(maps_, editor.world.maps); }
    ~MapsAside() { std::swap(maps_, editor.world.maps); }
    MapsAside(const MapsAside&) = delete;
    MapsAside& operator=(const MapsAside&) = delete;

private:
    std::vector<Tmap> maps_;
};

TWorld world_without_maps() {
    MapsAside aside;
    return editor.world;
}

}  // namespace

WorldCheck::WorldCheck(const ScriptedModal& modal, bool& links_held)
    : modal_(modal),
      links_held_(links_held),
      before_(world_without_maps()),
      map_sums_(map_sums(editor.world)),
      errors_(modal.errors.size()),
      messages_(modal.messages.size()),
      previous_(message_handler) {
    message_handler = [this](const std::string& text) {
        spoken_.insert(text);
        if (previous_) previous_(text);
    };
}

WorldCheck::~WorldCheck() { message_handler = previous_; }

bool WorldCheck::changed() const {
    if (map_sums(editor.world) != map_sums_) return true;
    MapsAside aside;
    return !(editor.world == before_);
}

std::vector<std::string> WorldCheck::problems() {
    std::vector<std::string> out;
    const bool was_changed = changed();
    if (was_changed && modal_.errors.size() > errors_)
        out.push_back("refused with \"" + modal_.errors.back() + "\" but changed the world");
    // Every message but the item editor's "Done" and what triggers say tells
    // why nothing was done.
    std::multiset<std::string> spoken = spoken_;
    for (std::size_t m = messages_; m < modal_.messages.size(); ++m) {
        const std::string& text = modal_.messages[m];
        if (auto it = spoken.find(text); it != spoken.end()) {
            spoken.erase(it);
            continue;
        }
        if (text != "Done" && was_changed) out.push_back("refused with \"" + text + "\" but changed the world");
    }
    if (!was_changed) return out;
    std::vector<std::string> added;
    const std::multiset<std::string> was = dangling_references(before_), now = dangling_references(editor.world);
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(added));
    for (const std::string& a : added) out.push_back("stored a " + a + " that names nothing");
    if (links_held_) {
        for (const std::string& b : placed_link_problems(editor.world)) {
            out.push_back("broke a link: " + b);
            links_held_ = false;
        }
    }
    return out;
}

}  // namespace walk
