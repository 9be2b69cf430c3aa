#pragma once
// An actor that does what a designer does in the editor's windows, every
// choice read from a string of bytes (so that a fuzzer explores the order and
// the choices): in the window on top it picks one of the controls a user can
// reach and one thing to do with it through the kit's input driver (press a
// button, pick a combo box entry or a list line, press a grid cell with either
// button, also past the list's end, type a hostile text into a field, open a
// page), chooses an item of a popup menu the action opened, answers the
// modal boxes as the bytes say, and goes on in a secondary window an action
// opened until the bytes close it. After every action it checks what the
// window suites' sweeps check (walk::WorldCheck, no error from the standard
// library, no window left without input, no popup menu left open, every
// closed window gives its opener back) and reports faults through a callback.
#include "platform/modal.h"
#include "tests/support/window_walk.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace walk {

// The texts typed into fields: numbers at and just past the ends of 8, 16 and
// 32 bits, signed and unsigned, nothing, no number, and names with
// characters a world's code page may lack.
extern const std::vector<std::string> hostile_texts;

class Actor {
public:
    // folder: where File > Save writes. max_actions bounds one run.
    Actor(TForm1& form, ScriptedModal& modal, Fault fault, std::string world, std::string folder,
          int max_actions = 400);

    // Acts until the bytes run out (or max_actions), then closes every
    // secondary window and checks that the editor is settled.
    void run(const uint8_t* data, std::size_t size);

    // The bytes act_in reads.
    void feed(const uint8_t* data, std::size_t size);
    // Acts in a secondary window that an opener walk has just opened over
    // below (the main window first) for as many steps as the next byte says
    // (8 to 31), following the windows the steps open, while the bytes last
    // and the window is open (the steps do not close it); then closes what
    // the steps opened over it and leaves it to the walk.
    void act_in(const std::vector<kit::Window*>& below, kit::Window& win);

    int actions() const { return actions_; }
    // "<window>: <control>" of every control acted on.
    const std::map<std::string, int>& acted() const { return acted_; }

private:
    TForm1& form_;
    ScriptedModal& modal_;
    Fault fault_;
    std::string world_;
    std::string folder_;
    int max_actions_;
    int actions_ = 0;
    bool links_held_;
    bool trace_;  // every action written to stderr (HOSTILE_TRACE set)
    std::map<std::string, int> acted_;
    std::map<kit::Window*, std::vector<kit::Control*>> controls_;
    kit::Window* keep_open_ = nullptr;  // the window act_in acts in
    // The windows open, the main window first; each was opened by the one before.
    std::vector<kit::Window*> stack_;
    const uint8_t* data_ = nullptr;
    std::size_t size_ = 0, at_ = 0;

    bool more() const { return at_ < size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned word() { return byte() | byte() << 8; }

    void fail(const std::string& what, const std::string& problem) const;
    // One step in the window on top: an action on one of its controls, one of
    // the main window's menus, or closing it.
    void step();
    void act_on(kit::Window& win, kit::Control& c);
    void act_on_grid(kit::StringGrid& grid);
    void main_menu(unsigned choice);
    void thing_on_map();
    // Runs an action and checks it (what it did to the world too, unless it
    // opens another); a popup menu it opens has an item chosen (or is closed)
    // as the next byte says.
    void checked(kit::Window& win, const std::string& what, const std::function<void()>& action,
                 bool world_checks = true);
    void answers();
    // Drops the windows that closed from the stack, checking that each gave its opener back.
    void closed(const std::string& what);
    void settled(const std::string& what);
};

}  // namespace walk
