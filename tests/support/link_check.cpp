/*
 * Checks that every holder in a world and every thing it holds name each other, and collects one
 * text line per broken link. A Checker makes two sweeps. Forward, each item and resource must name
 * a valid holder that lists it in the list or slot matching its slot or link. Backward, each entry
 * of an object's contents, an NPC's inventory, head, body and hands, and an item's or resource's
 * contents must name a thing that names that holder back. Trigger and event targets are then
 * range-checked by kind and action, and the player's NPC last. No check stops early, so one bad
 * link can yield several lines.
 */
#include "tests/support/link_check.h"

#include "model/tools.h"

#include <algorithm>
#include <sstream>

namespace {

// Reads the world by reference, so the world must outlive the checker; problems_ grows over every
// pass and run() returns it.
class Checker {
public:
    explicit Checker(const TWorld& w) : w_(w) {}

    std::vector<std::string> run() {
        for (std::size_t i = 0; i < w_.items.size(); ++i) item(static_cast<int32_t>(i));
        for (std::size_t i = 0; i < w_.resources.size(); ++i) resource(static_cast<int32_t>(i));
        for (std::size_t o = 0; o < w_.mapobjects.size(); ++o) object(static_cast<int32_t>(o));
        for (std::size_t n = 0; n < w_.npcs.size(); ++n) npc(static_cast<int32_t>(n));
        for (std::size_t i = 0; i < w_.items.size(); ++i) item_lists(static_cast<int32_t>(i));
        for (std::size_t r = 0; r < w_.resources.size(); ++r) resource_lists(static_cast<int32_t>(r));
        triggers();
        // -1 means the player has no NPC; any other value outside the NPC list is reported.
        if (w_.player.npc != -1 && !npc_ok(w_.player.npc)) fail("player names no NPC: ", w_.player.npc);
        return problems_;
    }

private:
    const TWorld& w_;
    std::vector<std::string> problems_;

    template <typename... A>
    void fail(const A&... parts) {
        // A fold streams the parts in order, so text and numbers mix: fail("item ", 3, " has slot
        // ", 9) gives "item 3 has slot 9".
        std::ostringstream s;
        (s << ... << parts);
        problems_.push_back(s.str());
    }
    // A negative index, -1 included, is never in range, so callers test -1 on its own wherever it
    // means none.
    bool item_ok(int32_t i) const { return i >= 0 && static_cast<std::size_t>(i) < w_.items.size(); }
    bool res_ok(int32_t i) const { return i >= 0 && static_cast<std::size_t>(i) < w_.resources.size(); }
    bool npc_ok(int32_t i) const { return i >= 0 && static_cast<std::size_t>(i) < w_.npcs.size(); }
    bool obj_ok(int32_t i) const { return i >= 0 && static_cast<std::size_t>(i) < w_.mapobjects.size(); }
    // A place is on a cell when its map exists and x, y fall inside that map; x 6 on the 6-wide
    // field map is off it.
    bool cell(const Tplace& p) const {
        if (p.map < 0 || static_cast<std::size_t>(p.map) >= w_.maps.size()) return false;
        const Tmap& m = w_.maps[p.map];
        return p.x >= 0 && p.x < m.width && p.y >= 0 && p.y < m.height;
    }
    // Counts every match instead of stopping at the first, so a thing listed twice is told apart
    // from one listed once.
    static int listed(const Tinvitems& list, int32_t kind, int32_t index) {
        int n = 0;
        for (const Tinvitem& e : list) n += e.kind == kind && e.index == index;
        return n;
    }
    static int listed(const tintarray& list, int32_t index) {
        int n = 0;
        for (int32_t e : list) n += e == index;
        return n;
    }
    // Called only after listed() found exactly one match, so the pointer returned there is not
    // null.
    const Tinvitem* entry(const Tinvitems& list, int32_t kind, int32_t index) const {
        for (const Tinvitem& e : list)
            if (e.kind == kind && e.index == index) return &e;
        return nullptr;
    }
    void holder_field(const char* what, int32_t index, int32_t value, bool ok) {
        if (value != -1 && !ok) fail(what, " ", index, " names no holder: ", value);
    }

    void item(int32_t i) {
        const Tpitem& t = w_.items[i];
        holder_field("item holder object", i, t.holder_object, obj_ok(t.holder_object));
        holder_field("item holder npc", i, t.holder_npc, npc_ok(t.holder_npc));
        // o and n are false both for -1 and for bad values, so the slot checks below treat a bad
        // holder as none; holder_field has reported it already.
        const bool o = obj_ok(t.holder_object), n = npc_ok(t.holder_npc);
        // Item slots: 0 loose on a map, 1 in an object's contents or an NPC's inventory, 2 head, 5
        // body, 3 left hand, 4 right hand; any other value is reported.
        switch (t.slot) {
        case 0:
            if (t.holder_object != -1 || t.holder_npc != -1) fail("loose item ", i, " has a holder");
            if (!cell(t.place)) fail("loose item ", i, " lies on no cell");
            break;
        case 1:
            // o == n catches both no holder and two holders, so the branches below index only the
            // one valid holder.
            if (o == n) fail("item ", i, " in slot 1 needs exactly one holder");
            else if (o && listed(w_.mapobjects[t.holder_object].contents, 1, i) != 1)
                fail("item ", i, " not listed once by object ", t.holder_object);
            else if (n && listed(w_.npcs[t.holder_npc].inventory, 1, i) != 1)
                fail("item ", i, " not listed once by NPC ", t.holder_npc);
            break;
        case 2:
        case 5:
            if (!n || t.holder_object != -1) fail("item ", i, " on head or body needs an NPC only");
            else if ((t.slot == 2 ? w_.npcs[t.holder_npc].head : w_.npcs[t.holder_npc].body) != i)
                fail("item ", i, " not worn by NPC ", t.holder_npc);
            break;
        case 3:
        case 4: {
            // Leaves the case before the hand is read, because holder_npc may be out of range
            // here.
            if (!n || t.holder_object != -1) {
                fail("item ", i, " in a hand needs an NPC only");
                break;
            }
            const Tinvitem& h = t.slot == 3 ? w_.npcs[t.holder_npc].left_hand : w_.npcs[t.holder_npc].right_hand;
            if (h.kind != 1 || h.index != i) fail("item ", i, " not in the hand of NPC ", t.holder_npc);
            break;
        }
        default: fail("item ", i, " has slot ", int(t.slot));
        }
    }

    void resource(int32_t r) {
        const Tpres& t = w_.resources[r];
        holder_field("resource holder object", r, t.holder_object, obj_ok(t.holder_object));
        holder_field("resource holder npc", r, t.holder_npc, npc_ok(t.holder_npc));
        holder_field("resource holder item", r, t.holder_item, item_ok(t.holder_item));
        holder_field("resource holder resource", r, t.holder_resource, res_ok(t.holder_resource));
        const bool o = obj_ok(t.holder_object), n = npc_ok(t.holder_npc), i = item_ok(t.holder_item),
                   p = res_ok(t.holder_resource);
        if (t.amount < 1) fail("resource ", r, " has amount ", t.amount);
        // Kinds 8, 9 and 13 come only as single pieces; this test and the one above can both fire
        // for one resource.
        if ((t.kind == 8 || t.kind == 9 || t.kind == 13) && t.amount != 1)
            fail("single-piece resource ", r, " has amount ", t.amount);
        // Resource links: 0 loose, 1 in an object's contents or an NPC's inventory, 3 and 4 the
        // hands, 6 an item's clip, 7 inside an item or a resource; 2, 5 and any other value are
        // reported.
        switch (t.link) {
        case 0:
            if (o || n || i || p) fail("loose resource ", r, " has a holder");
            if (!cell(t.place)) fail("loose resource ", r, " lies on no cell");
            break;
        case 1: {
            if (o == n || i || p) {
                fail("resource ", r, " with link 1 needs exactly one object or NPC");
                break;
            }
            const Tinvitems& list = o ? w_.mapobjects[t.holder_object].contents : w_.npcs[t.holder_npc].inventory;
            if (listed(list, 2, r) != 1) fail("resource ", r, " not listed once by its holder");
            else if (entry(list, 2, r)->count != t.amount) fail("entry count of resource ", r, " differs from amount");
            break;
        }
        case 3:
        case 4: {
            if (!n || o || i || p) {
                fail("resource ", r, " in a hand needs an NPC only");
                break;
            }
            const Tinvitem& h = t.link == 3 ? w_.npcs[t.holder_npc].left_hand : w_.npcs[t.holder_npc].right_hand;
            if (h.kind != 2 || h.index != r) fail("resource ", r, " not in the hand of NPC ", t.holder_npc);
            else if (h.count != t.amount) fail("hand count of resource ", r, " differs from amount");
            break;
        }
        case 6:
            if (!i || o || n || p) fail("loaded resource ", r, " needs an item only");
            else if (w_.items[t.holder_item].clip != r) fail("resource ", r, " not the clip of item ", t.holder_item);
            break;
        case 7:
            // i == p rejects both none and both at once, so exactly one container is looked up
            // below.
            if (i == p || o || n) fail("resource ", r, " inside needs exactly one item or resource");
            else if (i && listed(w_.items[t.holder_item].contents, r) != 1)
                fail("resource ", r, " not listed once by item ", t.holder_item);
            else if (p && listed(w_.resources[t.holder_resource].contents, r) != 1)
                fail("resource ", r, " not listed once by resource ", t.holder_resource);
            break;
        default: fail("resource ", r, " has link ", t.link);
        }
    }

    // An entry of a holder's list or slot must name a thing that names the holder back.
    void held(const char* holder, int32_t h, int32_t kind, int32_t index, int32_t obj, int32_t npc,
              std::initializer_list<int> ways) {
        // back stays false for an unknown kind or an index out of range, so such entries are
        // reported too.
        bool back = false;
        if (kind == 1 && item_ok(index)) {
            const Tpitem& t = w_.items[index];
            // Both holder fields must match, with -1 for the other holder, and the slot or link
            // must be one the caller allows; an NPC's head accepts slot 2 only.
            back = t.holder_object == obj && t.holder_npc == npc;
            back = back && std::find(ways.begin(), ways.end(), t.slot) != ways.end();
        } else if (kind == 2 && res_ok(index)) {
            const Tpres& t = w_.resources[index];
            back = t.holder_object == obj && t.holder_npc == npc && t.holder_item == -1 && t.holder_resource == -1;
            back = back && std::find(ways.begin(), ways.end(), t.link) != ways.end();
        }
        if (!back) fail(holder, " ", h, " lists (", kind, ", ", index, ") which does not name it back");
    }

    void object(int32_t o) {
        for (const Tinvitem& e : w_.mapobjects[o].contents) held("object", o, e.kind, e.index, o, -1, {1});
    }

    void npc(int32_t n) {
        const Tchar& c = w_.npcs[n];
        for (const Tinvitem& e : c.inventory) held("NPC inventory", n, e.kind, e.index, -1, n, {1});
        // -1 marks an empty head or body; a hand counts as empty when its index is -1, whatever
        // its kind.
        if (c.head != -1) held("NPC head", n, 1, c.head, -1, n, {2});
        if (c.body != -1) held("NPC body", n, 1, c.body, -1, n, {5});
        if (c.left_hand.index != -1) held("NPC left hand", n, c.left_hand.kind, c.left_hand.index, -1, n, {3});
        if (c.right_hand.index != -1) held("NPC right hand", n, c.right_hand.kind, c.right_hand.index, -1, n, {4});
    }

    void inside(const char* holder, int32_t h, int32_t r, bool of_item, int link) {
        bool back = false;
        if (res_ok(r)) {
            const Tpres& t = w_.resources[r];
            back = t.link == link && (of_item ? t.holder_item == h && t.holder_resource == -1
                                              : t.holder_resource == h && t.holder_item == -1);
        }
        if (!back) fail(holder, " ", h, " holds resource ", r, " which does not name it back");
    }

    void item_lists(int32_t i) {
        const Tpitem& t = w_.items[i];
        if (t.clip != -1) inside("item clip", i, t.clip, true, 6);
        const bool revolver = t.item_class == 17;
        // Class 17 keeps one contents entry per chamber, with -1 for an empty one; load 6 needs
        // six entries, and a negative load means none.
        if (revolver && t.contents.size() != static_cast<std::size_t>(std::max(t.load, 0)))
            fail("revolver ", i, " has ", t.contents.size(), " chambers for load ", t.load);
        // -1 entries are skipped only for revolvers; in any other item, inside() reports them,
        // since -1 is no resource.
        for (int32_t r : t.contents)
            if (!(revolver && r == -1)) inside("item", i, r, true, 7);
    }

    void resource_lists(int32_t r) {
        for (int32_t c : w_.resources[r].contents)
            if (c != -1) inside("resource", r, c, false, 7);
    }

    // Event targets and watched things must name an entry of their list or
    // nothing: -1, or -2 where a deleted trigger or object was named.
    void triggers() {
        const auto trigger_ok = [&](int32_t t) { return t >= 0 && static_cast<std::size_t>(t) < w_.triggers.size(); };
        const auto path_ok = [&](int32_t p) { return p >= 0 && static_cast<std::size_t>(p) < w_.paths.size(); };
        for (std::size_t i = 0; i < w_.triggers.size(); ++i) {
            const Ttrigger& t = w_.triggers[i];
            if (t.kind == 4 && t.target != -1 && !npc_ok(t.target)) fail("trigger ", i, " watches no NPC: ", t.target);
            if (t.kind != 4 && t.target != -1 && !obj_ok(t.target)) fail("trigger ", i, " watches no object: ", t.target);
            for (const Tevent& e : t.events) {
                const int a = e.action;
                // Actions 2, 3, 18, 19, 21 and 22 name triggers, 4 to 12 objects, 13 and 14 paths,
                // 20 an NPC; targets of other actions are not checked.
                const bool names_trigger = a == 2 || a == 3 || a == 18 || a == 19 || a == 21 || a == 22;
                const bool names_object = a >= 4 && a <= 12;
                // -2 passes only for trigger and object actions, so a path or NPC event with
                // target -2 is reported.
                const bool gone = e.target == -1 || ((names_trigger || names_object) && e.target == -2);
                if (names_trigger && !gone && !trigger_ok(e.target))
                    fail("event of trigger ", i, " names no trigger: ", e.target);
                if (names_object && !gone && !obj_ok(e.target))
                    fail("event of trigger ", i, " names no object: ", e.target);
                if ((a == 13 || a == 14) && !gone && !path_ok(e.target))
                    fail("event of trigger ", i, " names no path: ", e.target);
                if (a == 20 && !gone && !npc_ok(e.target)) fail("event of trigger ", i, " names no NPC: ", e.target);
            }
        }
    }
};

}  // namespace

std::vector<std::string> link_problems(const TWorld& world) { return Checker(world).run(); }
