/*
 * Builds the small world that the model suites start from, with helpers for places and events, a
 * GoogleTest wrapper over link_problems, and a guard that captures messages. small_world resets a
 * world, then fills its terrain, map, object, item, resource and NPC catalogues in the order of
 * the row constants, so each constant indexes its list. CapturedMessages swaps the global
 * message_handler for its lifetime.
 */
#include "tests/support/model_fixture.h"

#include "model/tools.h"

#include <algorithm>
#include <sstream>

Tplace at(int32_t map, int32_t x, int32_t y) {
    Tplace p;
    make_place(map, x, y, p);
    return p;
}

Tevent event(uint8_t a, int32_t target) {
    Tevent e;
    e.action = a;
    e.target = target;
    e.place = no_place;
    return e;
}

std::vector<int32_t> targets(const Tevents& events) {
    std::vector<int32_t> out;
    for (const Tevent& e : events) out.push_back(e.target);
    return out;
}

TWorld small_world() {
    TWorld w;
    reset_world(w);
    w.terrains = {{400, 1, 3, {0}}, {800, 1, 9, {1}}};
    const auto map = [](const char* name, int wd, int ht) {
        Tmap m;
        m.name = name;
        m.width = wd;
        m.height = ht;
        // Cells are stored column by column: cells[x] holds ht rows, so the field map is 6 columns
        // of 5 grass cells.
        m.cells.assign(wd, tintarray(ht, row::grass));
        return m;
    };
    w.maps = {map("field", 6, 5), map("cave", 4, 3)};

    const auto object = [](const char* name, int r, bool floating, bool passing) {
        Tmapobject o;
        o.name = name;
        o.row = r;
        o.frame_count = 1;
        o.frames = {10};
        o.frames2 = {11};
        o.floating = floating;
        o.passing = passing;
        o.visible = true;
        o.parts = {{1, row::sword, 1}};
        return o;
    };
    w.pmapobjects = {object("chest", 0, false, false), object("flowers", 1, true, true), object("door", 2, false, true)};
    w.pmapobjects[row::chest].chest = true;
    w.pmapobjects[row::door].door = true;

    const auto item = [](const char* name, int item_class) {
        Tpitem i;
        i.name = name;
        i.item_class = item_class;
        i.hp = 50;
        i.clip = -1;
        // The image is derived from the class: the revolver (class 17) gets image 37.
        i.image = 20 + item_class;
        return i;
    };
    w.pitems = {item("sword", 0), item("helm", 10), item("plate", 13), item("revolver", 17), item("rifle", 18),
                item("hat", 9)};
    w.pitems[row::revolver].load = 6;
    // Six chambers, each holding the bullet row, to match load 6.
    w.pitems[row::revolver].contents = tintarray(6, row::bullet);
    w.pitems[row::revolver].children = {row::bullet};
    w.pitems[row::rifle].load = 2;
    // The rifle's clip is the clip catalogue row, which itself holds three bullets.
    w.pitems[row::rifle].clip = row::clip;
    w.pitems[row::rifle].children = {row::clip};

    const auto res = [](const char* name, int r, int kind) {
        Tpres p;
        p.name = name;
        p.row = r;
        p.kind = kind;
        p.amount = 1;
        // The clip (row 2) gets images 42 and 52.
        p.image_one = 40 + r;
        p.image_many = 50 + r;
        p.filling = {2, -1, 0};
        return p;
    };
    w.presources = {res("gold", 0, 0), res("bullet", 1, 7), res("clip", 2, 8), res("cell", 3, 9),
                    res("water", 4, 12), res("vial", 5, 13), res("wood", 6, 1)};
    w.presources[row::clip].power = 3;
    w.presources[row::clip].contents = {row::bullet, row::bullet, row::bullet};
    w.presources[row::clip].children = {row::bullet};

    Tchar guard;
    guard.name = "guard";
    guard.STR = 20;
    guard.CON = 40;
    guard.INT = 12;
    guard.DEX = 15;
    guard.figure = 60;
    guard.fraction = 0;
    guard.skills[2] = 7;
    guard.phys_attrs = {{1, 3, 0}};
    guard.inventory = {{1, row::sword, 1}, {2, row::gold, 5}, {2, row::wood, 3}};
    guard.parts = {{2, row::wood, 2}};
    guard.head = row::helm;
    guard.body = row::plate;
    guard.left_hand = {1, row::sword, 1};
    guard.right_hand = {2, row::gold, 7};
    guard.hp = 1;
    Tchar rat;
    rat.name = "rat";
    rat.CON = 2;
    rat.INT = 1;
    rat.DEX = 8;
    rat.head = rat.body = -1;
    // Both hands have index -1, which link_problems reads as empty.
    rat.left_hand = rat.right_hand = {2, -1, 0};
    w.pnpcs = {guard, rat};
    return w;
}


::testing::AssertionResult links_hold(const TWorld& world) {
    const auto problems = link_problems(world);
    if (problems.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    // Each problem becomes one line of the failure message.
    for (const auto& p : problems) failure << p << "\n";
    return failure;
}

CapturedMessages::CapturedMessages() : previous_(message_handler) {
    // The handler captures this, so texts fills only while the object lives; the destructor puts
    // back whatever handler was set before.
    message_handler = [this](const std::string& text) { texts.push_back(text); };
}

CapturedMessages::~CapturedMessages() { message_handler = previous_; }
