/*
 * Tests load_world and save_world, and the record reader and writer beneath them. Saved files are
 * compared value by value with a Layout built by hand, and a Filler-made world whose every field
 * holds its own value is carried through round trips. Cut, malformed and oversized files must fail
 * with a known message and leave the target world equal to a copy taken before the call.
 * as_loaded_fresh states which fields a load resets or leaves out, and every round-trip check
 * leans on it. File-system cases run risky steps in forked children (in_child), so that size
 * limits, dropped capabilities or a changed user stay out of the test process.
 */
#include "platform/errors.h"
#include "platform/recordfile.h"
#include "tests/support/test_support.h"
#include "worldfile/worldfile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ---- files as values ----

std::vector<unsigned char> file_bytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, since both stream iterators compare
    // equal to end at once.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes the file as little-endian 32-bit values. The division drops a trailing 1 to 3 bytes that
// make no whole value, so an 81-byte file gives 20 values.
std::vector<int32_t> file_values(const std::string& path) {
    const auto bytes = file_bytes(path);
    std::vector<int32_t> values(bytes.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                                         uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24);
    return values;
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // trunc empties an existing file first, so the file holds exactly these bytes afterwards and
    // nothing of a longer earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Encodes each value low byte first, the same order file_values reads. So write_values(p,
// file_values(p)) gives back p's whole values byte for byte.
void write_values(const std::string& path, const std::vector<int32_t>& values) {
    std::vector<unsigned char> bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * i)));
    write_bytes(path, bytes);
}

// The message of what fn throws, "" when it throws nothing.
std::string error_of(const std::function<void()>& fn) {
    // Only EditorError is caught. Any other exception escapes and fails the calling test instead
    // of reading as a message.
    try {
        fn();
    } catch (const EditorError& e) {
        return e.what();
    }
    return "";
}

// The file of an empty world: the 14 counts, then the player (npc -1).
std::vector<int32_t> empty_world_values() {
    // Fourteen zero counts: terrains, maps, both object lists, both item lists, both resource
    // lists, fractions (with no relation rows), both character lists, triggers, crafts and paths.
    // The six player values follow: npc, two point totals, the change-name flag and two empty list
    // counts. That makes 20 values, 80 bytes.
    std::vector<int32_t> v(14, 0);
    v.insert(v.end(), {-1, 0, 0, 0, 0, 0});
    return v;
}

// The world reset_world leaves. The first test expects it to save as exactly empty_world_values().
TWorld reset() {
    TWorld w;
    reset_world(w);
    return w;
}

// ---- a world that fills every field with its own value ----

struct Filler {
    // The next value handed out. Every draw takes a new one, so no two fields share a value.
    // Starting at 1000 also keeps them above any character value a string writes (0 to 255), which
    // lets a test find a field in a saved file with std::find.
    int32_t next = 1000;
    int32_t v() { return next++; }
    // False when the counter is a multiple of 3, so a world holds both Boolean values: 1000 gives
    // true, 1002 gives false.
    bool flag() { return (next++ % 3) != 0; }
    // Each text carries its own counter value, so no two texts in a filled world are equal.
    std::string text() { return "t" + std::to_string(next++) + "\xC0\xFF"; }
    Tplace place() { return {v(), v(), v()}; }
    Tinvitem inv() { return {v(), v(), v()}; }
    // Each inventory entry draws its three fields in turn, so entries of one list differ in every
    // field.
    Tinvitems invs(int n) {
        Tinvitems l;
        for (int i = 0; i < n; ++i) l.push_back(inv());
        return l;
    }
    tintarray ints(int n) {
        tintarray l;
        for (int i = 0; i < n; ++i) l.push_back(v());
        return l;
    }
    // Each skill entry draws all three fields, spare included. as_loaded_fresh zeroes the spares
    // of the lists whose spare the file leaves out.
    Tskills skills(int n) {
        Tskills l;
        for (int i = 0; i < n; ++i) l.push_back({v(), v(), v()});
        return l;
    }
};

// Every field is drawn, reserved ones too, so a load that dropped or kept them shows. frames and
// frames2 both get exactly `frames` entries to match frame_count. contents gets two entries and
// parts three.
Tmapobject filled_object(Filler& f, int frames) {
    Tmapobject o;
    o.name = f.text();
    o.row = f.v();
    o.frame_count = frames;
    o.size = f.v();
    o.height = f.v();
    o.form = f.v();
    o.lock = f.v();
    o.reserved1 = f.v();
    o.reserved2 = f.v();
    o.hp = f.v();
    o.place = f.place();
    o.arm1 = f.v();
    o.arm2 = f.v();
    o.arm3 = f.v();
    o.reserved3 = f.v();
    o.frames = f.ints(frames);
    o.frames2 = f.ints(frames);
    // The ten flags draw in this order, and every third draw is false, so both values appear among
    // them.
    for (bool* b : {&o.floating, &o.chest, &o.door, &o.locked, &o.closed, &o.passing, &o.visible, &o.transmitter,
                    &o.receiver, &o.transparent})
        *b = f.flag();
    o.contents = f.invs(2);
    o.parts = f.invs(3);
    o.title = f.text();
    return o;
}

// Fields draw in the order listed. The narrow fields flags16, hands and slot keep only the low
// bits of their draw, as the casts cut them.
Tpitem filled_item(Filler& f) {
    Tpitem it;
    it.name = f.text();
    it.text2 = f.text();
    for (int32_t* p : {&it.row, &it.item_class, &it.reserved1, &it.hp, &it.volume, &it.weight, &it.arm1, &it.arm2,
                       &it.arm3, &it.reserved2, &it.dem1, &it.dem2, &it.dem3, &it.reserved3, &it.attack,
                       &it.defence, &it.block, &it.a, &it.b, &it.c, &it.cover, &it.skov, &it.penalty, &it.clip,
                       &it.load, &it.image, &it.value, &it.reserved4, &it.holder_object, &it.holder_npc})
        *p = f.v();
    it.contents = f.ints(2);
    it.flags16 = static_cast<uint16_t>(f.v());
    it.children = f.ints(3);
    it.hands = static_cast<uint16_t>(f.v());
    it.place = f.place();
    it.slot = static_cast<uint8_t>(f.v());
    it.title = f.text();
    return it;
}

// A resource with distinct row, place, holders, link, filling and child and content lists, all of
// which as_loaded_fresh or the layout tests inspect.
Tpres filled_resource(Filler& f) {
    Tpres r;
    r.name = f.text();
    r.place = f.place();
    for (int32_t* p : {&r.row, &r.kind, &r.value, &r.amount, &r.weight, &r.power, &r.image_one, &r.image_many,
                       &r.holder_object, &r.holder_npc, &r.holder_item, &r.holder_resource})
        *p = f.v();
    r.link = static_cast<uint16_t>(f.v());
    r.contents = f.ints(2);
    r.filling = f.inv();
    r.children = f.ints(1);
    r.title = f.text();
    return r;
}

// state_s1 is -(v % 100), in -99..0, and state_s2 is in 0..99, so both fit an int8 uncut. Every
// entry of the fixed skills array is set.
Tchar filled_char(Filler& f) {
    Tchar c;
    c.name = f.text();
    c.self_name = f.text();
    c.description = f.text();
    for (int32_t* p : {&c.reserved0, &c.STR, &c.AGI, &c.DEX, &c.ACU, &c.CON, &c.INT, &c.WIS, &c.PER, &c.figure,
                       &c.portrait, &c.state1, &c.state2, &c.state3, &c.head, &c.body, &c.fraction, &c.hp,
                       &c.hp_spare, &c.mp, &c.mp_spare, &c.sp, &c.size, &c.state4, &c.state5, &c.state6, &c.state7,
                       &c.state8})
        *p = f.v();
    c.inventory = f.invs(2);
    c.parts = f.invs(1);
    c.place = f.place();
    c.left_hand = f.inv();
    c.right_hand = f.inv();
    for (auto& s : c.skills) s = f.v();
    c.phys_attrs = f.skills(2);
    c.extra_skills = f.skills(2);
    c.spawn_counter = {f.v(), f.v()};
    c.last_seen_enemy = f.place();
    c.state_byte = static_cast<uint8_t>(f.v());
    c.state_s1 = static_cast<int8_t>(-(f.v() % 100));
    c.state_s2 = static_cast<int8_t>(f.v() % 100);
    return c;
}

// Two or more entries in every list, each field its own value, uncarried ones too.
TWorld full_world() {
    // One Filler for the whole world, so values stay distinct across all lists, not just within
    // one.
    Filler f;
    TWorld w = reset();
    // Terrains of 1 and 4 frames, so the frame lists of the two entries differ in length.
    for (int frames : {1, 4}) {
        Tterrain t;
        t.hardness = static_cast<uint16_t>(f.v());
        t.frame_count = static_cast<uint16_t>(frames);
        t.kind = static_cast<int8_t>(-(f.v() % 100));
        t.frames = f.ints(frames);
        w.terrains.push_back(t);
    }
    // Widths and heights both differ, 3 x 2 and 1 x 5, so width swapped with height or cells read
    // row by row instead of column by column would misplace values.
    for (auto [width, height] : {std::pair{3, 2}, std::pair{1, 5}}) {
        Tmap m;
        m.name = f.text();
        m.width = width;
        m.height = height;
        m.cells.assign(width, tintarray(height));
        for (auto column : m.cells) {
            const tintarray values = f.ints(height);
            std::copy(values.begin(), values.end(), column.begin());
        }
        w.maps.push_back(m);
    }
    // Template objects have 2 and 8 frames, placed objects 1, 2 and 4. Counts differ between the
    // lists, so writing one list under the other's count would show.
    w.pmapobjects = {filled_object(f, 2), filled_object(f, 8)};
    w.mapobjects = {filled_object(f, 1), filled_object(f, 2), filled_object(f, 4)};
    w.pitems = {filled_item(f), filled_item(f)};
    w.items = {filled_item(f), filled_item(f), filled_item(f)};
    w.presources = {filled_resource(f), filled_resource(f)};
    w.resources = {filled_resource(f), filled_resource(f)};
    for (int i = 0; i < 3; ++i) w.fracs.push_back({f.text(), f.v()});
    // A 3 x 3 relation matrix to match the three fractions. Each relation is f.v() % 200 - 100, in
    // -100..99, inside the int8 range.
    w.fracrel.assign(3, std::vector<int8_t>(3));
    for (auto& row : w.fracrel)
        for (auto& rel : row) rel = static_cast<int8_t>(f.v() % 200 - 100);
    w.pnpcs = {filled_char(f), filled_char(f)};
    w.npcs = {filled_char(f), filled_char(f)};
    for (int i = 0; i < 2; ++i) {
        Ttrigger t;
        t.kind = static_cast<uint8_t>(f.v());
        t.visible = f.flag();
        t.active = f.flag();
        t.place = f.place();
        t.interval = f.v();
        t.counter = {f.v(), f.v()};
        t.once = f.flag();
        t.name = f.text();
        t.description = f.text();
        t.success_text = f.text();
        t.false_text = f.text();
        t.target = f.v();
        t.size = f.v();
        for (int j = 0; j < 2; ++j) {
            Tevent e;
            e.action = static_cast<uint8_t>(f.v());
            e.target = f.v();
            e.turn_off_self = f.flag();
            e.turn_off_trigger = f.flag();
            e.place = f.place();
            e.search = f.flag();
            e.continue_on_false = f.flag();
            e.value = f.v();
            e.text = f.text();
            e.target_name = f.text();
            t.events.push_back(e);
        }
        w.triggers.push_back(t);
    }
    for (int i = 0; i < 2; ++i)
        w.crafts.push_back({f.invs(2), f.v(), f.v(), f.v(), f.v(), f.v(), f.skills(2), f.text()});
    for (int i = 0; i < 2; ++i)
        w.paths.push_back({f.place(), f.place(), f.v(), static_cast<uint8_t>(f.v())});
    // The world-level event list and strings are not carried by the file. Loading over a world
    // keeps them, while as_loaded_fresh clears them.
    w.events.push_back({});
    w.events[0].text = "world-level";
    // Two pictures, three portraits and change_name true, so every player field differs from the
    // reset state.
    w.player = {f.v(), f.v(), f.v(), f.ints(2), f.ints(3), true};
    w.strings = {"kept", "strings"};
    return w;
}

// What loading a file of w into an empty world gives: the fields the file does
// not carry zeroed, catalogue rows their positions, resource catalogue entries
// at (1, 1, 0) without holders.
TWorld as_loaded_fresh(TWorld w) {
    // The file writes neither place nor contents for template objects (Layout::object adds them
    // only when placed), so a fresh load leaves them empty.
    for (auto& o : w.pmapobjects) {
        o.place = {};
        o.contents.clear();
        o.reserved1 = o.reserved2 = o.reserved3 = 0;
    }
    for (auto& o : w.mapobjects) o.reserved1 = o.reserved2 = o.reserved3 = 0;
    // Catalogue items are written with their position as row and without place, holders or slot.
    // Entry i therefore comes back with row i and those fields zero.
    for (std::size_t i = 0; i < w.pitems.size(); ++i) {
        Tpitem& it = w.pitems[i];
        it.row = static_cast<int32_t>(i);
        it.place = {};
        it.holder_object = it.holder_npc = 0;
        it.slot = 0;
    }
    // Both item lists lose text2, volume and the reserved fields, none of which Layout::item
    // writes.
    for (auto* list : {&w.pitems, &w.items})
        for (auto& it : *list) {
            it.text2.clear();
            it.reserved1 = it.volume = it.reserved2 = it.reserved3 = it.reserved4 = 0;
        }
    // Catalogue resources carry neither place, holders nor link. The expected fresh state puts
    // them at (1, 1, 0), with holders -1 except holder_resource, which is 0.
    for (std::size_t i = 0; i < w.presources.size(); ++i) {
        Tpres& r = w.presources[i];
        r.row = static_cast<int32_t>(i);
        r.place = {1, 1, 0};
        r.holder_object = r.holder_npc = r.holder_item = -1;
        r.holder_resource = 0;
        r.link = 0;
    }
    // Unplaced characters stop after their skill lists (Layout::character returns before the
    // tail), so all state fields, the spawn counter and the last-seen place come back zero.
    for (auto& c : w.pnpcs) {
        c.state1 = c.state2 = c.state3 = c.state4 = c.state5 = c.state6 = c.state7 = c.state8 = 0;
        c.spawn_counter = {};
        c.last_seen_enemy = {};
        c.state_byte = 0;
        c.state_s1 = c.state_s2 = 0;
    }
    // phys_attrs are written as number and value only, and hp_spare and mp_spare not at all, so
    // these spares read as zero in both character lists. The spares of extra_skills are written
    // and kept.
    for (auto* list : {&w.pnpcs, &w.npcs})
        for (auto& c : *list) {
            c.hp_spare = c.mp_spare = 0;
            for (auto& s : c.phys_attrs) s.spare = 0;
        }
    // Craft skills are written as number and value only.
    for (auto& c : w.crafts)
        for (auto& s : c.skills) s.spare = 0;
    for (auto& t : w.triggers)
        for (auto& e : t.events) e.target_name.clear();
    w.events.clear();
    w.strings.clear();
    return w;
}

// The file of a world written out by hand, section by section, independently
// of the code under test: the reference for the order of every value.
struct Layout {
    // The values in file order. The writers below append to it section by section, and of()
    // returns it.
    std::vector<int32_t> v;
    void add(std::initializer_list<int32_t> values) { v.insert(v.end(), values); }
    // Length first, then one value per byte. Bytes are read as unsigned char, so bytes above 127
    // stay positive; "ab" gives 2, 97, 98.
    void str(const std::string& s) {
        v.push_back(static_cast<int32_t>(s.size()));
        for (unsigned char c : s) v.push_back(c);
    }
    // ints writes a count before the values. ints_raw writes none and is used where the length
    // stands elsewhere: a frame_count, or a map's height.
    void ints(const tintarray& l) {
        v.push_back(static_cast<int32_t>(l.size()));
        v.insert(v.end(), l.begin(), l.end());
    }
    void invs(const Tinvitems& l) {
        v.push_back(static_cast<int32_t>(l.size()));
        for (const auto& i : l) add({i.kind, i.index, i.count});
    }
    // The template form writes row before frame_count and has no place or contents. The placed
    // form writes row together with map, x and y after both frame lists, and its contents before
    // its parts.
    void object(const Tmapobject& o, bool placed) {
        str(o.name);
        str(o.title);
        if (!placed) add({o.row});
        add({o.frame_count});
        ints_raw(o.frames);
        ints_raw(o.frames2);
        if (placed) add({o.row, o.place.map, o.place.x, o.place.y});
        add({o.size, o.height, o.arm1, o.arm2, o.arm3, o.form, o.lock, o.floating, o.chest, o.door, o.locked,
             o.closed, o.passing, o.visible, o.transmitter, o.receiver, o.transparent, o.hp});
        if (placed) invs(o.contents);
        invs(o.parts);
    }
    void ints_raw(const tintarray& l) { v.insert(v.end(), l.begin(), l.end()); }
    void item(const Tpitem& i, bool placed, int32_t position) {
        str(i.name);
        str(i.title);
        // A catalogue item writes its position in the list where a placed item writes its row,
        // which is why rows of catalogue items come back as positions.
        add({placed ? i.row : position, i.item_class, i.image, i.hp, i.weight, i.value, i.dem1, i.dem2, i.dem3,
             i.arm1, i.arm2, i.arm3, i.attack, i.defence, i.block, i.a, i.b, i.c, i.cover, i.skov, i.penalty,
             i.hands});
        // Placed items write their place as x, y, map, then both holders and the slot.
        if (placed) add({i.place.x, i.place.y, i.place.map, i.holder_object, i.holder_npc, i.slot});
        add({i.clip, i.load, i.flags16});
        ints(i.children);
        ints(i.contents);
    }
    void resource(const Tpres& r, bool placed, int32_t position) {
        str(r.name);
        str(r.title);
        add({placed ? r.row : position, r.kind, r.value, r.amount, r.weight, r.power, r.image_one, r.image_many});
        // Placed resources write their place as map, x, y, unlike items, then four holders and the
        // link.
        if (placed)
            add({r.place.map, r.place.x, r.place.y, r.holder_object, r.holder_npc, r.holder_item, r.holder_resource,
                 r.link});
        ints(r.children);
        ints(r.contents);
        add({r.filling.kind, r.filling.index, r.filling.count});
    }
    // CON goes before ACU, although the struct order has them the other way round. The fixed
    // skills array is written raw without a count, phys_attrs as pairs, extra_skills as triples.
    // Unplaced characters end after the skill lists.
    void character(const Tchar& c, bool placed, bool keep_state) {
        str(c.name);
        str(c.self_name);
        str(c.description);
        add({c.reserved0, c.STR, c.AGI, c.DEX, c.CON, c.ACU, c.INT, c.WIS, c.PER, c.figure, c.portrait});
        invs(c.inventory);
        add({c.place.map, c.place.x, c.place.y, c.head, c.body, c.left_hand.kind, c.left_hand.index,
             c.left_hand.count, c.right_hand.kind, c.right_hand.index, c.right_hand.count});
        v.insert(v.end(), c.skills.begin(), c.skills.end());
        add({c.fraction});
        invs(c.parts);
        add({c.hp, c.mp, c.sp, c.size});
        v.push_back(static_cast<int32_t>(c.phys_attrs.size()));
        for (const auto& s : c.phys_attrs) add({s.number, s.value});
        v.push_back(static_cast<int32_t>(c.extra_skills.size()));
        for (const auto& s : c.extra_skills) add({s.number, s.value, s.spare});
        if (!placed) return;
        // With keep_state false the first ten tail values are a fixed fresh start: counter 0, 0,
        // last-seen place -1 in all three, state_byte 2, three zeros, then the character's DEX
        // where state8 stands. The six later states are written in both cases, in the order 4, 3,
        // 1, 2, 6, 5.
        if (keep_state)
            add({c.spawn_counter.low, c.spawn_counter.high, c.last_seen_enemy.x, c.last_seen_enemy.y,
                 c.last_seen_enemy.map, c.state_byte, c.state_s1, c.state_s2, c.state7, c.state8});
        else
            add({0, 0, -1, -1, -1, 2, 0, 0, 0, c.DEX});
        add({c.state4, c.state3, c.state1, c.state2, c.state6, c.state5});
    }
    // The relation matrix has no count of its own; its size follows the fraction count. Trigger
    // counters are written high before low, and the player ends the file.
    static std::vector<int32_t> of(const TWorld& w, bool keep_state) {
        Layout l;
        l.add({static_cast<int32_t>(w.terrains.size())});
        for (const auto& t : w.terrains) {
            l.add({t.kind, t.hardness, t.frame_count});
            l.ints_raw(t.frames);
        }
        l.add({static_cast<int32_t>(w.maps.size())});
        for (const auto& m : w.maps) {
            l.str(m.name);
            l.add({m.width, m.height});
            for (const auto& column : m.cells) l.ints_raw(column);
        }
        l.add({static_cast<int32_t>(w.pmapobjects.size())});
        for (const auto& o : w.pmapobjects) l.object(o, false);
        l.add({static_cast<int32_t>(w.mapobjects.size())});
        for (const auto& o : w.mapobjects) l.object(o, true);
        l.add({static_cast<int32_t>(w.pitems.size())});
        for (std::size_t i = 0; i < w.pitems.size(); ++i) l.item(w.pitems[i], false, static_cast<int32_t>(i));
        l.add({static_cast<int32_t>(w.items.size())});
        for (const auto& i : w.items) l.item(i, true, 0);
        l.add({static_cast<int32_t>(w.presources.size())});
        for (std::size_t i = 0; i < w.presources.size(); ++i)
            l.resource(w.presources[i], false, static_cast<int32_t>(i));
        l.add({static_cast<int32_t>(w.resources.size())});
        for (const auto& r : w.resources) l.resource(r, true, 0);
        l.add({static_cast<int32_t>(w.fracs.size())});
        for (const auto& f : w.fracs) {
            l.str(f.name);
            l.add({f.image});
        }
        for (const auto& row : w.fracrel) l.v.insert(l.v.end(), row.begin(), row.end());
        l.add({static_cast<int32_t>(w.pnpcs.size())});
        for (const auto& c : w.pnpcs) l.character(c, false, keep_state);
        l.add({static_cast<int32_t>(w.npcs.size())});
        for (const auto& c : w.npcs) l.character(c, true, keep_state);
        l.add({static_cast<int32_t>(w.triggers.size())});
        for (const auto& t : w.triggers) {
            l.add({t.kind, t.visible, t.active, t.place.map, t.place.x, t.place.y, t.interval, t.counter.high,
                   t.counter.low, t.once, t.target, t.size});
            for (const auto* s : {&t.name, &t.description, &t.success_text, &t.false_text}) l.str(*s);
            l.add({static_cast<int32_t>(t.events.size())});
            for (const auto& e : t.events) {
                l.add({e.action, e.target, e.turn_off_self, e.turn_off_trigger, e.place.map, e.place.x, e.place.y,
                       e.search, e.continue_on_false, e.value});
                l.str(e.text);
            }
        }
        l.add({static_cast<int32_t>(w.crafts.size())});
        for (const auto& c : w.crafts) {
            l.invs(c.ingredients);
            l.add({c.tool, c.near_object, c.product, c.product_kind, c.time});
            l.v.push_back(static_cast<int32_t>(c.skills.size()));
            for (const auto& s : c.skills) l.add({s.number, s.value});
            l.str(c.word);
        }
        l.add({static_cast<int32_t>(w.paths.size())});
        for (const auto& p : w.paths)
            l.add({p.from.x, p.from.y, p.from.map, p.to.x, p.to.y, p.to.map, p.length, p.ways});
        l.add({w.player.npc, w.player.free_points, w.player.free_skill_points, w.player.change_name});
        l.ints(w.player.pictures);
        l.ints(w.player.portraits);
        return l.v;
    }
};

// Each test gets its own TempDir, so names such as world.wld never collide between tests.
class WorldFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string file(const std::string& name = "world.wld") const { return dir.file(name); }
    // Saves to values.wld rather than file(), so a test can take the values of several worlds
    // without touching the file it loads.
    std::vector<int32_t> saved_values(const TWorld& w, bool keep_state = true) {
        save_world(file("values.wld"), keep_state, w);
        return file_values(file("values.wld"));
    }
};

// ---- the exact bytes ----

TEST_F(WorldFile, WorldAfterResetIsEightyBytes) {
    // The size check comes first, so a wrong length is reported apart from a wrong value.
    save_world(file(), true, reset());
    EXPECT_EQ(file_bytes(file()).size(), 80u);
    EXPECT_EQ(file_values(file()), empty_world_values());
}

TEST_F(WorldFile, OneTerrainWorldIsTheNinetySixBytesListed) {
    // The player is reset to {} with npc -1, so the player values are known without relying on
    // reset_world.
    TWorld w = reset();
    w.player = {};
    w.player.npc = -1;
    w.terrains.push_back({400, 1, 0, {5}});
    save_world(file(), true, w);
    // Count 1, kind 0, hardness 400 = 0x190 (low byte 0x90, then 0x01), frame count 1, frame 5.
    // Then 13 zero counts, npc -1 as four 0xFF bytes, and five zero player values: 24 values, 96
    // bytes.
    std::vector<unsigned char> expected = {1, 0, 0, 0, 0, 0, 0, 0, 0x90, 1, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0};
    expected.insert(expected.end(), 13 * 4, 0);
    expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    expected.insert(expected.end(), 5 * 4, 0);
    EXPECT_EQ(file_bytes(file()), expected);

    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back.terrains, w.terrains);
}

TEST_F(WorldFile, EveryValueStandsWhereTheLayoutPutsIt) {
    const TWorld w = full_world();
    // Both keep_state values are checked against the layout. ASSERT stops at the first misplaced
    // value and reports its index.
    for (bool keep_state : {true, false}) {
        const auto expected = Layout::of(w, keep_state);
        const auto actual = saved_values(w, keep_state);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            ASSERT_EQ(actual[i], expected[i]) << "value " << i << ", keep_state " << keep_state;
    }
}

TEST_F(WorldFile, MapIsNameSizeAndCellsColumnByColumn) {
    TWorld w = reset();
    w.maps.push_back({"ab", 2, 1, {{0}, {3}}});
    // v[0] is the terrain count. Then map count 1, "ab" as 2, 97, 98, width 2, height 1, and the
    // two one-cell columns 0 and 3.
    const auto v = saved_values(w);
    const std::vector<int32_t> map_values(v.begin() + 1, v.begin() + 9);
    EXPECT_EQ(map_values, (std::vector<int32_t>{1, 2, 97, 98, 2, 1, 0, 3}));

    w.maps[0] = {"", 2, 3, {{1, 2, 3}, {4, 5, 6}}};
    const auto v2 = saved_values(w);
    // An empty name takes one value (length 0). Width 2 and height 3, then column {1, 2, 3} and
    // column {4, 5, 6}, each whole before the next.
    EXPECT_EQ(std::vector<int32_t>(v2.begin() + 2, v2.begin() + 11), (std::vector<int32_t>{0, 2, 3, 1, 2, 3, 4, 5, 6}));
}

// The three values of section 10 and the order of places, counters and CON/ACU,
// checked on a small world value by value.
TEST_F(WorldFile, FractionMatrixPlacesCountersAndCharacteristicsInFileOrder) {
    TWorld w = reset();
    w.fracs = {{"a", 7}, {"", 8}};
    w.fracrel = {{-1, 2}, {3, -128}};
    w.paths.push_back({{1, 2, 3}, {4, 5, 6}, 9, 255});
    // v[0..7] are the eight counts before the fractions, and v[8] is the fraction count.
    auto v = saved_values(w);
    // 9 counts, fraction count 2, "a" 7, "" 8, matrix, then the NPC template count.
    const std::vector<int32_t> fracs(v.begin() + 8, v.begin() + 19);
    // Fraction count 2; "a" as 1, 97 with image 7; "" as 0 with image 8; the 2 x 2 matrix row by
    // row, -128 testing the int8 minimum; then 0 for the NPC template count.
    EXPECT_EQ(fracs, (std::vector<int32_t>{2, 1, 97, 7, 0, 8, -1, 2, 3, -128, 0}));
    // The last six values are the player; the eight before them are the path: from x, y, map, then
    // to x, y, map, length, and ways 255.
    const std::vector<int32_t> path(v.end() - 6 - 8, v.end() - 6);
    EXPECT_EQ(path, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 9, 255}));

    w = reset();
    Ttrigger t;
    t.kind = 255;
    t.place = {1, 2, 3};
    t.counter = {10, 20};  // low, high
    t.events.push_back({});
    t.events[0].place = {4, 5, 6};
    w.triggers.push_back(t);
    // Eleven counts come before the trigger count at v[11]. The place {1, 2, 3} (x, y, map) comes
    // out as 3, 1, 2, map first, and the counter {10, 20} (low, high) as 20, 10.
    v = saved_values(w);
    // kind, visible, active, map, x, y, interval, high, low
    EXPECT_EQ(std::vector<int32_t>(v.begin() + 12, v.begin() + 21),
              (std::vector<int32_t>{255, 0, 0, 3, 1, 2, 0, 20, 10}));
    // The trigger's twelve values plus four empty strings of one value each make sixteen, so the
    // event count follows at 12 + 16.
    const auto events = v.begin() + 12 + 16;
    EXPECT_EQ(events[0], 1);                                                    // event count
    // After the count come action, target and two flags, so the place starts at offset 5, again
    // map first.
    EXPECT_EQ(std::vector<int32_t>(events + 5, events + 8), (std::vector<int32_t>{6, 4, 5}));  // map, x, y

    w = reset();
    Tchar c;
    c.ACU = 44;
    c.CON = 55;
    c.DEX = 33;
    w.pnpcs.push_back(c);
    v = saved_values(w);
    // Past the three empty names (one length each) come reserved0, STR and AGI as zeros, then DEX
    // 33, CON 55, ACU 44: CON before ACU.
    const auto npc = v.begin() + 10;  // 9 counts, the NPC template count; then three strings
    EXPECT_EQ(std::vector<int32_t>(npc + 3, npc + 9), (std::vector<int32_t>{0, 0, 0, 33, 55, 44}));
}

// ---- round trips ----

TEST_F(WorldFile, RoundTripIntoEmptyWorldKeepsEveryCarriedField) {
    const TWorld w = full_world();
    // The second save, of the loaded world, must match the first file byte for byte. So the loader
    // keeps every value the writer puts in the file.
    save_world(file(), true, w);
    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back, as_loaded_fresh(w));
    // Writing what was read gives the same file.
    save_world(file("again.wld"), true, back);
    EXPECT_EQ(file_bytes(file("again.wld")), file_bytes(file()));
}

// Large enough that the maps share one block and the placed items are made in
// one reservation: the world still round-trips byte for byte, entries that
// stood before keep their uncarried fields, and each map stands on its own.
TEST_F(WorldFile, LargeWorldRoundTripsAndItsMapsStandAlone) {
    TWorld w = full_world();
    // Three maps of 512 x 500 = 256000 cells, each about a megabyte of values. Cell (x, y) of map
    // m holds m * 1000000 + x * 1000 + y, unique across all three.
    for (int m = 0; m < 3; ++m) {
        Tmap map{"big " + std::to_string(m), 512, 500, tintmatrix(512, tintarray(500))};
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 500; ++y) map.cells[x][y] = m * 1000000 + x * 1000 + y;
        w.maps.push_back(std::move(map));
    }
    const Tpitem model = w.items.front();
    // 20000 copies of one placed item, told apart by their contents {i, -i}.
    w.items.assign(20000, model);
    for (int i = 0; i < 20000; ++i) w.items[i].contents = {i, -i};
    save_world(file(), true, w);

    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back, as_loaded_fresh(w));
    save_world(file("again.wld"), true, back);
    EXPECT_EQ(file_bytes(file("again.wld")), file_bytes(file()));

    // over holds ten items before the load, so items 0..9 exist and keep their text2 while
    // 10..19999 are made new. The "kept" on item 19999 is dropped by the resize before the load,
    // so that item's text2 comes back empty.
    TWorld over = w;
    over.items[19999].text2 = "kept";
    over.items.resize(10);
    over.items[5].text2 = "kept too";
    load_world(file(), over);
    EXPECT_EQ(over.items[5].text2, "kept too");
    EXPECT_EQ(over.items[19999].text2, "");
    EXPECT_EQ(over.items[19999].contents, (tintarray{19999, -19999}));

    // first is the index of the first big map. Erasing it moves map 1 to that index, and its last
    // cell is set to -5. The copy must keep that edit, map 2's last cell 2000000 + 511 * 1000 +
    // 499, and map 1's first cell 1000000, even after back is cleared.
    const std::size_t first = w.maps.size() - 3;
    back.maps.erase(back.maps.begin() + static_cast<std::ptrdiff_t>(first));
    back.maps[first].cells[511][499] = -5;
    TWorld copy = back;
    back = TWorld();
    EXPECT_EQ(copy.maps[first].cells[511][499], -5);
    EXPECT_EQ(copy.maps[first + 1].cells[511][499], 2000000 + 511 * 1000 + 499);
    EXPECT_EQ(copy.maps[first].cells[0][0], 1000000);
}

TEST_F(WorldFile, CatalogueRowsAreWrittenAsPositionsObjectRowsAsHeld) {
    TWorld w = reset();
    // Rows 77 and 88 differ from every position, so a loader that kept the written row would fail.
    w.pitems.resize(3);
    w.presources.resize(2);
    for (auto& it : w.pitems) it.row = 77;
    for (auto& r : w.presources) r.row = 88;
    w.pmapobjects.resize(1);
    w.pmapobjects[0].row = 99;
    save_world(file(), true, w);
    TWorld back;
    load_world(file(), back);
    // Template object rows are written as held, so 99 comes back.
    EXPECT_EQ(back.pmapobjects[0].row, 99);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.pitems[i].row, i);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(back.presources[i].row, i);
}

TEST_F(WorldFile, LoadingOverTheSameWorldKeepsUncarriedFields) {
    const TWorld w = full_world();
    save_world(file(), true, w);
    // Loading over an equal world keeps all uncarried fields. Only catalogue rows turn into
    // positions, and catalogue resource places and three holders reset; holder_resource and link
    // keep their values here, unlike a fresh load.
    TWorld target = w;
    load_world(file(), target);
    TWorld expected = w;
    for (std::size_t i = 0; i < expected.pitems.size(); ++i) expected.pitems[i].row = static_cast<int32_t>(i);
    for (std::size_t i = 0; i < expected.presources.size(); ++i) {
        Tpres& r = expected.presources[i];
        r.row = static_cast<int32_t>(i);
        r.place = {1, 1, 0};
        r.holder_object = r.holder_npc = r.holder_item = -1;
    }
    EXPECT_EQ(target, expected);
}

TEST_F(WorldFile, FewerEntriesInTheFileKeepTheFirstEntriesUncarriedFields) {
    TWorld file_world = reset();
    Filler f;
    // The file holds two placed objects; the target holds five, each with its own reserved values.
    file_world.mapobjects = {filled_object(f, 1), filled_object(f, 1)};
    save_world(file(), true, file_world);

    TWorld target = full_world();
    while (target.mapobjects.size() < 5) target.mapobjects.push_back(filled_object(f, 2));
    const TWorld before = target;
    load_world(file(), target);
    // The list shrinks to the file's two entries. Those two keep the target's reserved fields but
    // take name and place from the file.
    ASSERT_EQ(target.mapobjects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(target.mapobjects[i].reserved1, before.mapobjects[i].reserved1);
        EXPECT_EQ(target.mapobjects[i].reserved2, before.mapobjects[i].reserved2);
        EXPECT_EQ(target.mapobjects[i].reserved3, before.mapobjects[i].reserved3);
        EXPECT_EQ(target.mapobjects[i].name, file_world.mapobjects[i].name);
        EXPECT_EQ(target.mapobjects[i].place, file_world.mapobjects[i].place);
    }
    // A list the file has empty empties the target, while events and strings, which the file does
    // not carry, stay.
    EXPECT_TRUE(target.terrains.empty());
    EXPECT_EQ(target.events, before.events);
    EXPECT_EQ(target.strings, before.strings);
}

TEST_F(WorldFile, EmptyWorldFileEmptiesAnEditedWorldButEventsAndStrings) {
    write_values(file(), empty_world_values());
    TWorld w = full_world();
    load_world(file(), w);
    // A default TWorld with the target's events and strings and npc -1 is the whole expected
    // result: every carried list is emptied.
    TWorld expected;
    expected.events = full_world().events;
    expected.strings = full_world().strings;
    expected.player.npc = -1;
    EXPECT_EQ(w, expected);
}

TEST_F(WorldFile, ManyZeroedEntriesInEachListLoad) {
    // Each list's entries are taken at their least size; a file of nothing
    // else must still load (the bound on counts may not refuse it).
    const std::vector<std::function<void(TWorld&)>> fills = {
        [](TWorld& w) { w.terrains.resize(500); },   [](TWorld& w) { w.maps.resize(500); },
        [](TWorld& w) { w.pmapobjects.resize(500); }, [](TWorld& w) { w.mapobjects.resize(500); },
        [](TWorld& w) { w.pitems.resize(500); },     [](TWorld& w) { w.items.resize(500); },
        [](TWorld& w) { w.presources.resize(500); }, [](TWorld& w) { w.resources.resize(500); },
        [](TWorld& w) {
            w.fracs.resize(500);
            w.fracrel.assign(500, std::vector<int8_t>(500));
        },
        [](TWorld& w) { w.pnpcs.resize(500); },      [](TWorld& w) { w.npcs.resize(500); },
        [](TWorld& w) { w.triggers.resize(500); },
        [](TWorld& w) {
            w.triggers.resize(1);
            w.triggers[0].events.resize(500);
        },
        [](TWorld& w) { w.crafts.resize(500); },     [](TWorld& w) { w.paths.resize(500); },
        [](TWorld& w) { w.player.pictures.resize(500); },
        [](TWorld& w) { w.maps.assign(1, Tmap{"", 500, 0, tintmatrix(500)}); },
    };
    // Each list is tried alone in a fresh world, and the index in the message names the list that
    // was refused. The last fill is one map 500 wide and 0 high: 500 columns that take no values.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        TWorld w = reset();
        fills[i](w);
        save_world(file(), true, w);
        TWorld back;
        EXPECT_EQ(error_of([&] { load_world(file(), back); }), "") << "list " << i;
    }
}

TEST_F(WorldFile, KeepStateFalseWritesAFreshStartForPlacedNpcs) {
    TWorld w = reset();
    Filler f;
    w.npcs = {filled_char(f)};
    w.npcs[0].DEX = 7;
    // The same world saved with and without kept state must differ only in the ten values of the
    // fresh start.
    const auto kept = saved_values(w, true);
    const auto fresh = saved_values(w, false);
    ASSERT_EQ(kept.size(), fresh.size());
    // Finds the placed NPC's tail. spawn_counter.low is a filler value, at least 1000 and unique,
    // so its first occurrence is the tail's start.
    const auto at = std::find(kept.begin(), kept.end(), w.npcs[0].spawn_counter.low) - kept.begin();
    ASSERT_LT(at + 16, static_cast<long>(kept.size()));
    const Tchar& c = w.npcs[0];
    EXPECT_EQ(std::vector<int32_t>(kept.begin() + at, kept.begin() + at + 16),
              (std::vector<int32_t>{c.spawn_counter.low, c.spawn_counter.high, c.last_seen_enemy.x,
                                    c.last_seen_enemy.y, c.last_seen_enemy.map, c.state_byte, c.state_s1,
                                    c.state_s2, c.state7, c.state8, c.state4, c.state3, c.state1, c.state2,
                                    c.state6, c.state5}));
    std::vector<int32_t> expected = kept;
    // The fresh start ends with the NPC's DEX, 7, in the place of state8. The six later states are
    // left as kept.
    const int32_t fresh_tail[] = {0, 0, -1, -1, -1, 2, 0, 0, 0, 7};
    std::copy(std::begin(fresh_tail), std::end(fresh_tail), expected.begin() + at);
    EXPECT_EQ(fresh, expected);
}

// ---- narrow fields ----

TEST_F(WorldFile, NarrowFieldsAreExtendedOnWritingAndCutOnReading) {
    TWorld w = reset();
    w.terrains.push_back({65535, 1, -1, {-1}});
    w.fracs = {{"", 0}};
    w.fracrel = {{-1}};
    w.paths.push_back({{}, {}, 0, 255});
    save_world(file(), true, w);
    auto v = file_values(file());
    // Count 1, kind -1 (int8 extended with its sign), hardness 65535 (uint16 extended as
    // positive), frame count 1, frame -1.
    EXPECT_EQ(std::vector<int32_t>(v.begin(), v.begin() + 5), (std::vector<int32_t>{1, -1, 65535, 1, -1}));
    // The value sits after the terrain's five values, seven zero counts, the fraction count, an
    // empty name and the image: 5 + 7 + 3 = 15.
    EXPECT_EQ(v[5 + 7 + 3], -1);  // the one relation after the fraction count, name and image
    EXPECT_EQ(v[v.size() - 7], 255);  // ways, before the player

    // High bits are cut; a Boolean is true only for 1.
    v[1] = 0x1FF;        // kind -> -1
    v[2] = 0x12345678;   // hardness -> 0x5678
    v[5 + 7 + 3] = 0x17F;  // relation -> 127
    v[v.size() - 7] = 0x1FE;  // ways -> 254
    // The change-name flag is tried as 2, -1, 1 and 0. Only 1 reads as true, and saving it back
    // writes 1; any other value writes 0.
    for (int32_t flag : {2, -1, 1, 0}) {
        v[v.size() - 3] = flag;  // change name
        write_values(file(), v);
        TWorld back;
        load_world(file(), back);
        EXPECT_EQ(back.terrains[0].kind, -1);
        EXPECT_EQ(back.terrains[0].hardness, 0x5678);
        EXPECT_EQ(back.fracrel[0][0], 127);
        EXPECT_EQ(back.paths[0].ways, 254);
        EXPECT_EQ(back.player.change_name, flag == 1) << flag;
        EXPECT_EQ(saved_values(back).end()[-3], flag == 1 ? 1 : 0);
    }

    TWorld n = reset();
    Tchar c;
    c.state_s1 = -1;
    c.state_s2 = -128;
    c.state_byte = 255;
    n.npcs.push_back(c);
    const auto nv = saved_values(n);
    // The tail's 16 values stand before three counts and the player.
    const std::vector<int32_t> tail(nv.end() - 6 - 3 - 16 + 5, nv.end() - 6 - 3 - 16 + 8);
    // state_byte 255 stays positive as an unsigned byte, while the two signed states keep -1 and
    // -128.
    EXPECT_EQ(tail, (std::vector<int32_t>{255, -1, -128}));
}

TEST_F(WorldFile, TerrainFrameListTakesAllThirtyTwoBitsOfItsCount) {
    // Count 1, kind 0, hardness 400, frame count 65537. The 16-bit frame_count keeps 1 (65537 cut
    // to its low 16 bits), but the frame list takes all 65537 values.
    std::vector<int32_t> v = {1, 0, 400, 65537};
    for (int i = 0; i < 65537; ++i) v.push_back(i);
    const auto rest = empty_world_values();
    // Skipping rest's first value drops its terrain count, which the head supplies.
    v.insert(v.end(), rest.begin() + 1, rest.end());
    write_values(file(), v);
    TWorld w;
    load_world(file(), w);
    ASSERT_EQ(w.terrains.size(), 1u);
    EXPECT_EQ(w.terrains[0].frame_count, 1);
    EXPECT_EQ(w.terrains[0].frames.size(), 65537u);
    EXPECT_EQ(w.terrains[0].frames.back(), 65536);
}

TEST_F(WorldFile, StringLengthsOfZeroAndBelowReadAsEmptyAndTakeNoCharacters) {
    for (int32_t length : {0, -1, -5, INT32_MIN}) {
        // No terrains, one map whose name length is zero or below, then width 0 and height 0. If a
        // length of -1 or below read any characters, the values after it would shift and the
        // player's npc would not come back as -1.
        std::vector<int32_t> v = {0, 1, length, 0, 0};
        const auto rest = empty_world_values();
        v.insert(v.end(), rest.begin() + 2, rest.end());
        write_values(file(), v);
        TWorld w = full_world();
        load_world(file(), w);
        ASSERT_EQ(w.maps.size(), 1u);
        EXPECT_EQ(w.maps[0].name, "") << length;
        EXPECT_EQ(w.maps[0].width, 0);
        EXPECT_EQ(w.player.npc, -1);
    }
}

// Out-of-range values are kept as they stand: a terrain kind of 99, map cells that name no
// terrain, and player npc 12 in a world with no NPCs.
TEST_F(WorldFile, ValuesThatNameNothingAreKeptAsTheyStand) {
    TWorld w = reset();
    w.terrains.push_back({1, 3, 99, {-7, 123456, 5}});  // frame count 3, kind 99
    w.maps.push_back({"m", 1, 2, {{-5, 1000}}});       // cells naming no terrain
    w.mapobjects.resize(1);
    w.mapobjects[0].frame_count = 5;
    w.mapobjects[0].frames = {1, 2, 3, 4, 5};
    w.mapobjects[0].frames2 = {6, 7, 8, 9, 10};
    w.mapobjects[0].row = 40;
    w.mapobjects[0].contents = {{9, -3, 2}};
    w.player.npc = 12;
    save_world(file(), true, w);
    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back, as_loaded_fresh(w));
}

TEST_F(WorldFile, TrailingValuesAreIgnored) {
    // The comma operator saves first and then passes file() to file_values.
    auto v = file_values((save_world(file(), true, full_world()), file()));
    for (int32_t extra : {0, -1, 12345}) v.push_back(extra);
    write_values(file(), v);
    auto bytes = file_bytes(file());
    // After three whole trailing values comes one stray byte. The load must ignore both and give
    // the same world.
    bytes.push_back(0xAB);  // and a byte that is no whole value
    write_bytes(file(), bytes);
    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back, as_loaded_fresh(full_world()));
}

// ---- failures leave the world as it was ----

TEST_F(WorldFile, EveryCutOfARealFileReadsBeyondEndAndChangesNothing) {
    save_world(file("full.wld"), true, full_world());
    const auto bytes = file_bytes(file("full.wld"));
    TWorld w = full_world();
    // w differs from the file's world by one map fewer and one NPC more, so any entry taken from a
    // partial load would show.
    w.maps.pop_back();
    w.npcs.push_back({});
    const TWorld before = w;
    // cut steps 0, 1, 4, 5, 8, 9 and so on: every whole-value boundary and one byte past it, all
    // short of the full file.
    for (std::size_t cut = 0; cut < bytes.size(); cut += (cut % 4 == 0 ? 1 : 3)) {
        write_bytes(file(), std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
        ASSERT_EQ(error_of([&] { load_world(file(), w); }), "Read beyond end of file") << "cut at " << cut;
        ASSERT_EQ(w, before) << "cut at " << cut;
    }
}

TEST_F(WorldFile, BadCountsAndSizesFailBeforeTakingMemory) {
    const auto rest = empty_world_values();
    // The head, the rest of an empty world's file and trailing values, so that
    // the error comes from the value looked at and not from the file's end.
    auto with = [&](std::vector<int32_t> head, std::size_t skip) {
        head.insert(head.end(), rest.begin() + static_cast<long>(skip), rest.end());
        head.insert(head.end(), 64, 0);
        return head;
    };
    // Appends zeros zero values and then last, to reach a field past several zero-length values.
    auto zeros_then = [](std::vector<int32_t> head, std::size_t zeros, int32_t last) {
        head.insert(head.end(), zeros, 0);
        head.push_back(last);
        return head;
    };
    // Negative counts and sizes, and counts too big for 32-bit sizes, give range check errors.
    // Counts that need more values than the file holds fail as reading beyond its end. Empty map
    // columns take no values, so their total is bounded instead: one million loads, while 1200000
    // over two maps or fifty million give out of memory.
    const struct {
        const char* what;
        std::vector<int32_t> values;
        const char* error;
    } cases[] = {
        {"negative first count", with({-1}, 1), "Range check error"},
        {"negative map width", with({0, 1, 0, -1, 1}, 2), "Range check error"},
        {"negative height, width 2", with({0, 1, 0, 2, -1}, 2), "Range check error"},
        {"negative object frame count", with({0, 0, 1, 0, 0, 0, -1}, 3), "Range check error"},
        {"negative terrain frame count", with({1, 0, 400, -1}, 1), "Range check error"},
        // name, title, row, frame count, 7 values, 10 flags, hp, then the parts count
        {"negative item list count", with(zeros_then({0, 0, 1}, 22, -1), 3), "Range check error"},
        {"list too large for 32-bit size", with({INT32_MAX}, 1), "Range check error"},
        {"a million terrains", with({1000000}, 1), "Read beyond end of file"},
        {"map of 10000 x 10000 cells", with({0, 1, 0, 10000, 10000}, 2), "Read beyond end of file"},
        // Columns of height 0 take no values: a million of them in all, not more.
        {"fifty million empty columns", with({0, 1, 0, 50000000, 0}, 2), "Out of memory"},
        {"two maps of 600000 empty columns", with({0, 2, 0, 600000, 0, 0, 600000, 0}, 2), "Out of memory"},
        {"one map of 1000000 empty columns", with({0, 1, 0, 1000000, 0}, 2), ""},
        {"a billion empty columns", with({0, 1, 0, 1000000000, 0}, 2), "Range check error"},
        {"40000 fractions", with({0, 0, 0, 0, 0, 0, 0, 0, 40000}, 9), "Read beyond end of file"},
        {"string of two billion characters", with({0, 1, 2000000000}, 2), "Read beyond end of file"},
        // 11 counts, one trigger of 16 values, then its event count
        {"events past the end", with(zeros_then(zeros_then(std::vector<int32_t>(11, 0), 0, 1), 16, 3000000), 12),
         "Read beyond end of file"},
        {"width 0 empties the cells whatever the height", with({0, 1, 0, 0, -7}, 2), ""},
    };
    for (const auto& c : cases) {
        write_values(file(), c.values);
        TWorld w = full_world();
        const TWorld before = w;
        EXPECT_EQ(error_of([&] { load_world(file(), w); }), c.error) << c.what;
        // Only failing cases check the world is unchanged; the two cases that load replace it.
        if (*c.error) {
            EXPECT_EQ(w, before) << c.what;
        }
    }
}

// The fuzzer's seeds and any inputs it found trouble with.
TEST_F(WorldFile, StoredInputsLoadOrFailCleanly) {
    std::vector<fs::path> inputs;
    // Both folders are optional, but at least one must hold an input.
    for (const char* folder : {"fuzz/corpus", "tests/data/worldfile"}) {
        const fs::path data = fs::path(EDITOR_SOURCE_DIR) / folder;
        if (fs::exists(data))
            for (const auto& entry : fs::directory_iterator(data)) inputs.push_back(entry.path());
    }
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        const fs::directory_entry entry(input);
        TWorld w = full_world();
        const TWorld before = w;
        const std::string error = error_of([&] { load_world(entry.path().string(), w); });
        if (!error.empty()) {
            EXPECT_EQ(w, before) << entry.path();
            EXPECT_TRUE(error == "Read beyond end of file" || error == "Range check error" ||
                        error == "Out of memory")
                << entry.path() << ": " << error;
        } else {
            save_world(file(), true, w);
            TWorld again;
            load_world(file(), again);
            // A loaded input need not save back to the same bytes, so both sides go through
            // as_loaded_fresh before the comparison. That leaves only the fields the file carries.
            EXPECT_EQ(as_loaded_fresh(again), as_loaded_fresh(w)) << entry.path();
        }
    }
}

// ---- the file system ----

TEST_F(WorldFile, MissingFilesAndFoldersGiveTheirMessages) {
    TWorld w = full_world();
    const TWorld before = w;
    // A missing file in an existing folder gives "File not found"; a missing folder or an empty
    // name gives "Invalid filename".
    EXPECT_EQ(error_of([&] { load_world(file("none.wld"), w); }), "File not found");
    EXPECT_EQ(error_of([&] { load_world(file("no/such/folder.wld"), w); }), "Invalid filename");
    EXPECT_EQ(error_of([&] { load_world("", w); }), "Invalid filename");
    // An empty file fails on its first count.
    write_bytes(file(), {});
    EXPECT_EQ(error_of([&] { load_world(file(), w); }), "Read beyond end of file");
    EXPECT_EQ(w, before);

    EXPECT_EQ(error_of([&] { save_world(file("no/such/folder.wld"), true, w); }), "Invalid filename");
    // A save that fails for a missing folder must not make that folder.
    EXPECT_FALSE(fs::exists(file("no")));
    EXPECT_EQ(error_of([&] { save_world("", true, w); }), "Invalid filename");
}

// Who a child process runs as: as this process does; without the
// capabilities that let root write read-only files (an ordinary user as far as
// file modes go); or as the user nobody, who owns none of the test's files.
enum class Who { as_is, ordinary_user, nobody };
// What a child that cannot become the user it should returns.
const std::string no_such_user = "cannot run as that user";

// Runs fn in a child process as who and returns its text.
std::string in_child(const std::function<std::string()>& fn, Who who) {
    // The child sends its result through the pipe, and _exit skips exit handlers and the test
    // framework's teardown in the child. The parent reads until end of file, which comes when the
    // child exits, and then reaps it.
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string result;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        // Only root can switch users. The group list and group are dropped before setuid because
        // an unprivileged process may no longer change them. If any step fails, fn does not run at
        // all.
        if (who == Who::nobody) {
            const gid_t nobody = 65534;
            const bool dropped = ::geteuid() == 0 && ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 &&
                                 ::setuid(nobody) == 0;
            result = dropped ? fn() : no_such_user;
        } else if (who == Who::as_is || ::geteuid() != 0) {
            result = fn();
        } else if (::syscall(SYS_capget, &header, data) != 0) {
            result = "capget failed";
        } else {
            // Version 3 capability sets span two 32-bit words, so cap / 32 picks the word and cap
            // % 32 the bit. Only the effective set is cleared.
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                data[cap / 32].effective &= ~(1u << (cap % 32));
            result = ::syscall(SYS_capset, &header, data) == 0 ? fn() : "capset failed";
        }
        (void)!::write(fds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result;
}

std::string as_ordinary_user(const std::function<std::string()>& fn) { return in_child(fn, Who::ordinary_user); }

std::string message_of(const std::function<void()>& fn) {
    // Turns a call that throws nothing into "no error", so a child's result always says something.
    const std::string e = error_of(fn);
    return e.empty() ? "no error" : e;
}

TEST_F(WorldFile, ReadOnlyFileCannotBeSavedOverOrOpened) {
    save_world(file(), true, reset());
    const auto before = file_bytes(file());
    // Mode 0444 leaves write permission to nobody, and the dropped capabilities keep root from
    // overriding it.
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    const TWorld w = full_world();
    EXPECT_EQ(as_ordinary_user([&] { return message_of([&] { save_world(file(), true, w); }); }),
              "File access denied");
    EXPECT_EQ(as_ordinary_user([&] {
                  TWorld target = w;
                  return message_of([&] { load_world(file(), target); });
              }),
              "File access denied");
    EXPECT_EQ(file_bytes(file()), before);
    // A folder the user may not write takes no new file.
    fs::create_directory(file("locked"));
    ASSERT_EQ(::chmod(file("locked").c_str(), 0555), 0);
    EXPECT_EQ(as_ordinary_user([&] { return message_of([&] { save_world(file("locked/new.wld"), true, w); }); }),
              "File access denied");
    // The refused save leaves no file, temporary or final, in the locked folder.
    EXPECT_TRUE(fs::is_empty(file("locked")));
    ::chmod(file("locked").c_str(), 0755);
    ::chmod(file().c_str(), 0644);
}

TEST_F(WorldFile, ImmutableFileCannotBeSavedOverEvenByRoot) {
    save_world(file(), true, reset());
    const auto before = file_bytes(file());
    // chattr needs root and a file system that has the flag; otherwise the test is skipped.
    if (std::system(("chattr +i '" + file() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "this file system or user cannot mark files immutable";
    const std::string error = error_of([&] { save_world(file(), true, full_world()); });
    // The flag is cleared before the expectations, so the file can be removed even when they fail.
    std::system(("chattr -i '" + file() + "'").c_str());
    EXPECT_EQ(error, "File access denied");
    EXPECT_EQ(file_bytes(file()), before);
}

TEST_F(WorldFile, SaveKeepsPermissionsAndLinks) {
    save_world(file(), true, reset());
    ASSERT_EQ(::chmod(file().c_str(), 0640), 0);
    // A save through the link must write its target and leave the link a link.
    fs::create_symlink(file(), file("link.wld"));
    save_world(file("link.wld"), true, full_world());
    EXPECT_TRUE(fs::is_symlink(file("link.wld")));
    struct stat st;
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    TWorld back;
    load_world(file(), back);
    EXPECT_EQ(back, as_loaded_fresh(full_world()));

    // A new file with umask 022 is expected to get mode 0644. The old mask is restored right after
    // the save.
    const mode_t mask = ::umask(022);
    save_world(file("new.wld"), true, reset());
    ::umask(mask);
    ASSERT_EQ(::stat(file("new.wld").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // Only the two worlds and the link: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST_F(WorldFile, WorldThatCannotBeWrittenLeavesTheOldFile) {
    save_world(file(), true, full_world());
    const auto before = file_bytes(file());
    TWorld w = full_world();
    // A negative width makes the world unwritable after earlier sections were already formed. The
    // old file and the folder's single entry must stay.
    w.maps[1].width = -3;
    EXPECT_EQ(error_of([&] { save_world(file(), true, w); }), "Range check error");
    EXPECT_EQ(file_bytes(file()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(WorldFile, ListsShorterThanTheirSizeFieldsAreFilled) {
    TWorld w = reset();
    // Frame count 3 but only one frame, and a 2 x 2 map with one cell given.
    w.terrains.push_back({1, 3, 0, {8}});
    w.maps.push_back({"", 2, 2, {{4}}});
    w.fracs = {{"", 0}, {"", 0}};
    w.fracrel = {{5}};
    const auto v = saved_values(w);
    // The missing frames and cells are written as -1: kind 0, hardness 1, count 3, then 8, -1, -1,
    // and the map's cells 4, -1, -1, -1 column by column.
    EXPECT_EQ(std::vector<int32_t>(v.begin(), v.begin() + 15),
              (std::vector<int32_t>{1, 0, 1, 3, 8, -1, -1, 1, 0, 2, 2, 4, -1, -1, -1}));
    // The relation matrix is written at its full 2 x 2 size, missing entries 0. It stands before
    // five counts and the player.
    EXPECT_EQ(std::vector<int32_t>(v.end() - 6 - 5 - 4, v.end() - 6 - 5), (std::vector<int32_t>{5, 0, 0, 0}));
}

// A world big enough not to fit in a few pages.
TWorld large_world() {
    // One more map of 128 x 128 = 16384 cells, 64 KiB of values, far beyond the 4096-byte limits
    // below.
    TWorld w = full_world();
    w.maps.push_back({"big", 128, 128, tintmatrix(128, tintarray(128, 7))});
    return w;
}

TEST_F(WorldFile, DiskFullKeepsTheOldFile) {
    // A file that may grow only a little fails midway, the same as a disk
    // that fills up; the old file must come through unchanged.
    save_world(file(), true, reset());
    const auto before = file_bytes(file());
    const std::string result = in_child(
        [&] {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the child. The limit is set in the child only.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
            return message_of([&] { save_world(file(), true, large_world()); });
        },
        Who::as_is);
    EXPECT_EQ(result, "Disk full");
    EXPECT_EQ(file_bytes(file()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(WorldFile, FullFileSystemKeepsTheOldFile) {
    const std::string mount_point = file("small");
    fs::create_directory(mount_point);
    // Mounting needs privilege; without it the test is skipped.
    if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        // MNT_DETACH unmounts even while something is still open there, at scope end even when an
        // expectation fails.
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mount_point};
    const std::string target = mount_point + "/world.wld";
    save_world(target, true, full_world());
    const auto before = file_bytes(target);
    EXPECT_EQ(error_of([&] { save_world(target, true, large_world()); }), "Disk full");
    EXPECT_EQ(file_bytes(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(mount_point), fs::directory_iterator()), 1);
    TWorld back;
    load_world(target, back);
    EXPECT_EQ(back, as_loaded_fresh(full_world()));

    // A file with a second name is written in place: room for all of it is
    // set aside before anything is written, so it too stays as it was.
    const std::string second = mount_point + "/second.wld";
    // The hard link gives the file a second name. The save through it must fail with no change to
    // either name and no extra entry.
    ASSERT_EQ(::link(target.c_str(), second.c_str()), 0);
    EXPECT_EQ(error_of([&] { save_world(second, true, large_world()); }), "Disk full");
    EXPECT_EQ(file_bytes(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(mount_point), fs::directory_iterator()), 2);
}

// A world file the user may write, in a folder the user may not (a shared
// one), is saved where it stands: the folder takes no temporary file. So too
// in a sticky folder, which takes the temporary file but lets none but the
// file's owner replace it. The user is nobody, who owns neither, since folder
// modes do not stop root.
TEST_F(WorldFile, WritableFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
    const std::string shared = file("shared"), sticky = file("sticky");
    const std::string world = shared + "/world.wld", locked = shared + "/locked.wld";
    const std::string sticky_world = sticky + "/world.wld";
    fs::create_directory(shared);
    fs::create_directory(sticky);
    // Both files start longer than the world later saved over them, so a save in place must also
    // shorten them.
    save_world(world, true, large_world());  // longer than what is saved over it
    save_world(locked, true, reset());
    save_world(sticky_world, true, large_world());
    ASSERT_EQ(::chmod(world.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(sticky_world.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0555), 0);
    // The test folder must let nobody pass; as_nobody checks that access and otherwise returns
    // no_such_user so the test skips.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // nobody may pass through to it
    const auto locked_before = file_bytes(locked);
    struct Restore {
        std::string folder;
        ~Restore() { ::chmod(folder.c_str(), 0755); }
    } restore{shared};
    const auto as_nobody = [&](const std::function<std::string()>& fn) {
        return in_child([&] { return ::access(shared.c_str(), X_OK) != 0 ? no_such_user : fn(); }, Who::nobody);
    };

    const TWorld w = full_world();
    // Past the first megabyte, where the writer's buffer has gone to the file
    // already, a map that cannot be written.
    TWorld unwritable = w;
    // The 600 x 600 map first is 360000 cells, over a megabyte, so part of the file is written
    // before the last map's width of -3 fails.
    unwritable.maps.insert(unwritable.maps.begin(), Tmap{"wide", 600, 600, tintmatrix(600, tintarray(600, 7))});
    unwritable.maps.back().width = -3;
    const std::string saved = as_nobody([&] {
        std::string seen;
        const std::pair<std::string, const TWorld*> saves[] = {
            {world, &w}, {world, &unwritable}, {locked, &w}, {shared + "/new.wld", &w}, {sticky_world, &w}};
        for (const auto& [target, what] : saves) seen += message_of([&] { save_world(target, true, *what); }) + "; ";
        return seen;
    });
    if (saved == no_such_user) GTEST_SKIP() << "cannot run as the user nobody here";
    // The world is saved; one that cannot be written leaves it as saved; a file
    // the user may not write, and a new file, are refused as before.
    EXPECT_EQ(saved, "no error; Range check error; File access denied; File access denied; no error; ");
    // Byte for byte the file any save writes, with nothing of the longer one before it.
    const std::string expected = file("expected.wld");
    save_world(expected, true, w);
    for (const std::string& saved_in_place : {world, sticky_world}) {
        EXPECT_EQ(file_bytes(saved_in_place), file_bytes(expected)) << saved_in_place;
        struct stat st;
        ASSERT_EQ(::stat(saved_in_place.c_str(), &st), 0);
        // The files were made by this process as root, and a save in place keeps the owner.
        EXPECT_EQ(st.st_uid, 0u);  // the same file, still its owner's
        EXPECT_EQ(st.st_mode & 07777, 0666u);
    }
    EXPECT_EQ(file_bytes(locked), locked_before);
    // shared still holds only world.wld and locked.wld: no temporary file and no new.wld.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(sticky), fs::directory_iterator()), 1);

    // A write that fails midway gives its message, as any save does.
    EXPECT_EQ(as_nobody([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{4096, 4096};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
                  return message_of([&] { save_world(world, true, large_world()); });
              }),
              "Disk full");
}

// ---- names that are no regular file, and files with more than one name ----

ino_t inode_of(const std::string& path) {
    struct stat st {};
    // lstat gives a link's own inode, not its target's; 0 when the name does not exist.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Open and Save of a pipe, a folder, a socket or a device, or a link to one,
// come back at once with a message naming it, and touch neither the world nor
// the file. They run in a child that an alarm ends, so that one that waits
// fails the test instead of holding it up.
TEST_F(WorldFile, NamesThatAreNoRegularFileAreRefusedAtOnce) {
    const std::string pipe = file("pipe.wld"), read_pipe = file("read-pipe.wld"), socket = file("socket.wld");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo(read_pipe.c_str(), 0666), 0);
    // Someone reads this pipe: a writer would not wait on it, and nothing may reach the reader.
    const int reader = ::open(read_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fs::create_directory(file("folder.wld"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    // The path is copied with its terminating zero; the assertion above guarantees it fits.
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(pipe, file("pipe-link.wld"));
    fs::create_symlink(file("pipe-link.wld"), file("link-to-pipe-link.wld"));
    fs::create_symlink("/dev/null", file("null-link.wld"));

    const std::pair<std::string, const char*> cases[] = {
        {pipe, "a named pipe"},
        {read_pipe, "a named pipe"},
        {file("link-to-pipe-link.wld"), "a named pipe"},
        {file("folder.wld"), "a folder"},
        {socket, "a socket"},
        {"/dev/null", "a device"},
        {file("null-link.wld"), "a device"},
    };
    std::vector<std::pair<fs::file_type, ino_t>> before;
    std::string expected;
    for (const auto& [path, kind] : cases) {
        // The type and inode of each name itself, links included, taken before and after to show
        // nothing was replaced.
        before.emplace_back(fs::symlink_status(path).type(), inode_of(path));
        const std::string message = path + " is " + kind + ", not a regular file";
        expected += message + "; " + message + "\n";
    }
    const std::string seen = in_child(
        [&] {
            ::alarm(10);
            std::string seen;
            for (const auto& [path, kind] : cases) {
                TWorld w = full_world();
                seen += message_of([&] { load_world(path, w); });
                if (!(w == full_world())) seen += " (the world changed)";
                seen += "; " + message_of([&] { save_world(path, true, large_world()); }) + "\n";
            }
            return seen;
        },
        Who::as_is);
    EXPECT_EQ(seen, expected);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fs::symlink_status(cases[i].first).type(), before[i].first) << cases[i].first;
        EXPECT_EQ(inode_of(cases[i].first), before[i].second) << cases[i].first;
    }
    char byte;
    // Nothing reached the reader, so read gives 0 or an error, never a byte.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    ::close(listener);
}

// A file server may hold a lease on a world file: an open that may not wait
// is refused while it does, and asks it to let the file go. Open and Save go
// on once it has, as they always did.
TEST_F(WorldFile, AFileUnderALeaseOpensAndSavesOnceItIsLetGo) {
    const std::string path = file("leased.wld");
    save_world(path, true, full_world());
    const std::function<void()> uses[] = {
        [&] {
            TWorld w;
            load_world(path, w);
            EXPECT_EQ(w, as_loaded_fresh(full_world()));
        },
        [&] { save_world(path, true, large_world()); },
    };
    for (const auto& use : uses) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            // The holder takes a read lease and gives it up when the kernel
            // says another program wants to write the file.
            ::close(ready[0]);
            // SIGIO is blocked so that sigwait receives it. The kernel signals a lease holder with
            // SIGIO by default when another open needs the file.
            sigset_t io;
            sigemptyset(&io);
            sigaddset(&io, SIGIO);
            ::sigprocmask(SIG_BLOCK, &io, nullptr);
            ::alarm(10);
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char held = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
            // Tells the parent whether the lease was taken, and gives up at once if not.
            if (::write(ready[1], &held, 1) != 1 || held != 'y') ::_exit(1);
            int signal = 0;
            ::sigwait(&io, &signal);
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 'n';
        const bool told = ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        // Without lease support the holder is killed and reaped before the test is skipped.
        if (!told || held != 'y') {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
            GTEST_SKIP() << "no file leases here";
        }
        EXPECT_NO_THROW(use());
        int status = 0;
        ::waitpid(holder, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lease was never asked for";
    }
    // The last use saved large_world, so that is what the file now holds.
    TWorld w;
    load_world(path, w);
    EXPECT_EQ(w, as_loaded_fresh(large_world()));
}

// What the check lets through: a chain of links to a regular file, a link to
// a file not made yet, which a save makes, and the link to a memory file that
// the world file fuzzer reads.
TEST_F(WorldFile, LinksToARegularFileOpenAndSave) {
    save_world(file(), true, reset());
    fs::create_symlink(file(), file("link.wld"));
    fs::create_symlink(file("link.wld"), file("link-to-link.wld"));
    save_world(file("link-to-link.wld"), true, full_world());
    TWorld back;
    load_world(file("link-to-link.wld"), back);
    EXPECT_EQ(back, as_loaded_fresh(full_world()));
    EXPECT_TRUE(fs::is_symlink(file("link-to-link.wld")));
    EXPECT_TRUE(fs::is_symlink(file("link.wld")));

    fs::create_symlink(file("made.wld"), file("to-be-made.wld"));
    save_world(file("to-be-made.wld"), true, full_world());
    EXPECT_TRUE(fs::is_symlink(file("to-be-made.wld")));
    EXPECT_EQ(file_bytes(file("made.wld")), file_bytes(file()));

    const int memory = ::memfd_create("world", MFD_CLOEXEC);
    ASSERT_GE(memory, 0);
    const auto bytes = file_bytes(file());
    ASSERT_EQ(::write(memory, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    TWorld from_memory;
    // /proc/self/fd/N is a link to the memory file, the way the fuzzer names its input.
    load_world("/proc/self/fd/" + std::to_string(memory), from_memory);
    EXPECT_EQ(from_memory, back);
    ::close(memory);
}

// A save through a link to a file not made yet is all or nothing, as the save
// of any new file is: a world that cannot be written, or a write that fails
// midway, makes no file; one that succeeds makes the file the last link of a
// chain names, relative to that link's folder.
TEST_F(WorldFile, ASaveThroughALinkToNoFileMakesTheFileWholeOrNotAtAll) {
    fs::create_directory(file("sub"));
    // first.wld leads to sub/next.wld, whose target ../made.wld is taken relative to sub, naming
    // made.wld in the test folder.
    fs::create_symlink("sub/next.wld", file("first.wld"));  // relative to the link's folder
    fs::create_symlink("../made.wld", file("sub/next.wld"));
    fs::create_symlink("no/such/folder.wld", file("nowhere.wld"));
    // Every entry in the tree, sorted, so that any file a failed save leaves, even inside sub,
    // shows.
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = entries();

    TWorld unwritable = full_world();
    unwritable.maps.back().width = -3;
    EXPECT_EQ(error_of([&] { save_world(file("first.wld"), true, unwritable); }), "Range check error");
    EXPECT_EQ(in_child(
                  [&] {
                      std::signal(SIGXFSZ, SIG_IGN);
                      rlimit limit{4096, 4096};
                      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
                      return message_of([&] { save_world(file("first.wld"), true, large_world()); });
                  },
                  Who::as_is),
              "Disk full");
    EXPECT_EQ(error_of([&] { save_world(file("nowhere.wld"), true, full_world()); }), "Invalid filename");
    EXPECT_EQ(entries(), before);

    save_world(file("first.wld"), true, full_world());
    save_world(file("expected.wld"), true, full_world());
    EXPECT_EQ(file_bytes(file("made.wld")), file_bytes(file("expected.wld")));
    EXPECT_TRUE(fs::is_symlink(file("first.wld")));
    EXPECT_TRUE(fs::is_symlink(file("sub/next.wld")));
}

// After `ln one.wld two.wld`, a save through either name, or through a link
// to one, shows the world under every name: the file itself is written.
TEST_F(WorldFile, SaveOverAFileWithTwoNamesShowsTheWorldUnderBoth) {
    const std::string one = file("one.wld"), two = file("two.wld"), link = file("link.wld");
    // Starting longer than the worlds saved over it checks that a save in place also shortens the
    // file.
    save_world(one, true, large_world());  // longer than what is saved over it
    ASSERT_EQ(::chmod(one.c_str(), 0640), 0);
    ASSERT_EQ(::link(one.c_str(), two.c_str()), 0);
    fs::create_symlink(two, link);
    const ino_t inode = inode_of(one);
    TempDir elsewhere;
    const std::string expected = elsewhere.file("expected.wld");

    // Saves through the first name, the link and the second name in turn. Each must leave both
    // names with the same inode holding the expected bytes.
    const std::pair<std::string, TWorld> saves[] = {{one, full_world()}, {link, reset()}, {two, full_world()}};
    for (const auto& [target, w] : saves) {
        save_world(target, true, w);
        save_world(expected, true, w);
        EXPECT_EQ(file_bytes(one), file_bytes(expected)) << target;
        EXPECT_EQ(file_bytes(two), file_bytes(expected)) << target;
        EXPECT_EQ(inode_of(one), inode) << target;
        EXPECT_EQ(inode_of(two), inode) << target;
    }
    struct stat st;
    ASSERT_EQ(::stat(one.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_TRUE(fs::is_symlink(link));

    // A world that cannot be written, here past the first megabyte, is refused
    // before the file is touched.
    const auto saved = file_bytes(one);
    TWorld unwritable = full_world();
    // 360000 cells, past the first megabyte, so a failure at the last map comes after some of the
    // file could have been written.
    unwritable.maps.insert(unwritable.maps.begin(), Tmap{"wide", 600, 600, tintmatrix(600, tintarray(600, 7))});
    unwritable.maps.back().width = -3;
    EXPECT_EQ(error_of([&] { save_world(two, true, unwritable); }), "Range check error");
    EXPECT_EQ(file_bytes(one), saved);

    // A write that fails midway (the file may not grow past 4096 bytes) leaves
    // the one file, under both names, holding the new world's first bytes over
    // the old ones and the old length: it is cut only once all is written.
    save_world(one, true, large_world());
    const auto old_bytes = file_bytes(one);
    TWorld other = large_world();
    // Rotating puts the big map first, so the new file's first 4096 bytes differ from the old
    // one's, which the assertion below confirms.
    std::rotate(other.maps.begin(), other.maps.end() - 1, other.maps.end());  // the big map first
    save_world(expected, true, other);
    const auto new_bytes = file_bytes(expected);
    ASSERT_GT(new_bytes.size(), 4096u);
    ASSERT_NE(std::vector(old_bytes.begin(), old_bytes.begin() + 4096), std::vector(new_bytes.begin(), new_bytes.begin() + 4096));
    EXPECT_EQ(in_child(
                  [&] {
                      std::signal(SIGXFSZ, SIG_IGN);
                      rlimit limit{4096, 4096};
                      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
                      return message_of([&] { save_world(two, true, other); });
                  },
                  Who::as_is),
              "Disk full");
    // After the failed save the file keeps its old length, the first 4096 bytes new and the rest
    // old, under both names and the same inode.
    const auto left = file_bytes(two);
    EXPECT_EQ(file_bytes(one), left);
    EXPECT_EQ(inode_of(two), inode);
    ASSERT_EQ(left.size(), old_bytes.size());
    EXPECT_EQ(std::vector(left.begin(), left.begin() + 4096), std::vector(new_bytes.begin(), new_bytes.begin() + 4096));
    EXPECT_EQ(std::vector(left.begin() + 4096, left.end()), std::vector(old_bytes.begin() + 4096, old_bytes.end()));

    // Only the two names and the link: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(RecordFile, SystemErrorsMapToTheEditorsCodes) {
    // errno values map to the editor's codes: a missing file 2, a bad path 3, too many open files
    // 4, denied access 5, a full disk 101. An errno with no entry of its own, such as EINVAL,
    // comes back as itself.
    const std::pair<int, int> cases[] = {{ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4},
                                         {EACCES, 5},  {EPERM, 5},   {EROFS, 5},        {EISDIR, 5}, {ENOSPC, 101},
                                         {EDQUOT, 101}, {EFBIG, 101}, {EIO, 30},        {EINTR, 31}, {ENETDOWN, 59},
                                         {EINVAL, EINVAL}};
    for (const auto& [err, code] : cases) EXPECT_EQ(io_error_code(err, "/tmp/x.wld", true), code) << err;
    // The same EIO gives 29 with the third argument false and 30 with it true.
    EXPECT_EQ(io_error_code(EIO, "/tmp/x.wld", false), 29);
    // ENOENT in a folder that does not exist gives 3, as for a bad path, not 2.
    EXPECT_EQ(io_error_code(ENOENT, "/no/such/folder/x.wld", true), 3);
}

TEST(RecordFile, RecordsCrossTheBufferBoundary) {
    TempDir dir;
    // (1 << 20) / 4 = 262144 values to a megabyte, times 3 plus 7 = 786439 values.
    const int n = (1 << 20) / 4 * 3 + 7;  // three buffers and a bit
    {
        RecordWriter out(dir.file("r"));
        for (int i = 0; i < n; ++i) out.write(i * 7 - 5);
        // The inner scope ends the writer after commit, before the size is checked.
        out.commit();
    }
    EXPECT_EQ(fs::file_size(dir.file("r")), static_cast<uintmax_t>(n) * 4);
    // A cut record at the end is no record.
    { std::ofstream(dir.file("r"), std::ios::app | std::ios::binary) << "ab"; }
    RecordReader in(dir.file("r"));
    EXPECT_EQ(in.remaining(), n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(in.read(), i * 7 - 5) << i;
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_EQ(error_of([&] { in.read(); }), "Read beyond end of file");
    // A writer given up on leaves nothing behind.
    { RecordWriter abandoned(dir.file("r")); abandoned.write(1); }
    EXPECT_EQ(fs::file_size(dir.file("r")), static_cast<uintmax_t>(n) * 4 + 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
