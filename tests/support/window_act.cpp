#include "tests/support/window_act.h"

#include "mainwindow/main.h"
#include "mainwindow/page_map.h"
#include "mainwindow/state.h"
#include "platform/kit/kit_private.h"
#include "tests/support/kit_user.h"
#include "tests/support/world_checks.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace walk {

const std::vector<std::string> hostile_texts = {
    // numbers that every field takes, so that the actions also succeed
    "0", "1", "2", "3", "5", "10", "100",
    // the ends of 8, 16 and 32 bits, signed and unsigned, and one past them
    "-1", "127", "128", "-128", "-129", "255", "256", "32767", "32768", "-32768", "-32769", "65535", "65536",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296", "99999999999999999999",
    // no number
    "", "x", "1e3", " 7", "12abc", "--1", "0x10",
    // names: plain, long, and with characters an 8-bit code page lacks
    "stone", std::string(300, 'w'), "\xc3\x84pfel \xc3\x9f", "\xe6\x97\xa5\xe6\x9c\xac", "\xe2\x82\xac 5",
    "\xf0\x9f\x99\x82"};

namespace {

// The kinds of control the actor acts on.
bool actionable(kit::Control& c) {
    if (dynamic_cast<kit::Window*>(&c) || dynamic_cast<kit::TabSheet*>(&c) || dynamic_cast<kit::Panel*>(&c) ||
        dynamic_cast<kit::GroupBox*>(&c))
        return false;
    if (dynamic_cast<kit::Button*>(&c) || dynamic_cast<kit::CheckBox*>(&c) || dynamic_cast<kit::RadioButton*>(&c) ||
        dynamic_cast<kit::ComboBox*>(&c) || dynamic_cast<kit::ListBox*>(&c) || dynamic_cast<kit::StringGrid*>(&c) ||
        dynamic_cast<kit::Edit*>(&c) || dynamic_cast<kit::Memo*>(&c) || dynamic_cast<kit::PageControl*>(&c))
        return true;
    return c.on_click || c.on_mouse_down || c.popup_menu();
}

// Whether a user sees a control now and can use it: it and what it stands on
// are shown, on the open page of each page control, and it takes input. (The
// other pages are a click on their tab away: the page controls are controls
// too.)
bool shown(kit::Control& c) {
    if (!c.enabled()) return false;
    for (kit::Control* p = &c; p && !dynamic_cast<kit::Window*>(p); p = p->parent()) {
        if (!p->visible()) return false;
        if (auto* sheet = dynamic_cast<kit::TabSheet*>(p)) {
            auto* pages = dynamic_cast<kit::PageControl*>(sheet->parent());
            if (!sheet->tab_visible() || !pages || pages->active_page_index() != sheet->page_index()) return false;
        }
    }
    return true;
}

std::string name_of(kit::Control& c) {
    return c.name.empty() ? std::string(c.widget()->metaObject()->className()) : c.name;
}

}  // namespace

Actor::Actor(TForm1& form, ScriptedModal& modal, Fault fault, std::string world, std::string folder, int max_actions)
    : form_(form),
      modal_(modal),
      fault_(std::move(fault)),
      world_(std::move(world)),
      folder_(std::move(folder)),
      max_actions_(max_actions),
      links_held_(placed_link_problems(editor.world).empty()),
      trace_(qEnvironmentVariableIsSet("HOSTILE_TRACE")) {}

void Actor::fail(const std::string& what, const std::string& problem) const {
    fault_(world_ + ": " + what + ": " + problem);
}

void Actor::run(const uint8_t* data, std::size_t size) {
    feed(data, size);
    stack_ = {&form_};
    while (more() && actions_ < max_actions_) step();
    // What is still open is closed as the user does, the last opened first.
    while (stack_.size() > 1) {
        kit::Window& top = *stack_.back();
        checked(top, top.name + " close", [&top] { kit::user::close(top); });
        if (stack_.back() == &top) {
            fail(top.name + " close", "did not close");
            stack_.pop_back();
        }
    }
    settled("at the end");
}

void Actor::feed(const uint8_t* data, std::size_t size) {
    data_ = data;
    size_ = size;
    at_ = 0;
}

void Actor::act_in(const std::vector<kit::Window*>& below, kit::Window& win) {
    if (!more() || !win.visible() || actions_ >= max_actions_) return;
    stack_ = below;
    stack_.push_back(&win);
    // The walk closes the window: the steps use its controls.
    keep_open_ = &win;
    const int steps = byte() % 24 + 8;
    // Never in the main window: the walk goes on over the world it walks.
    for (int k = 0; k < steps && more() && win.visible() && stack_.back() != &form_ && actions_ < max_actions_; ++k)
        step();
    keep_open_ = nullptr;
    while (stack_.size() > below.size() + 1 && win.visible()) {
        kit::Window& top = *stack_.back();
        checked(top, top.name + " close", [&top] { kit::user::close(top); });
        if (stack_.back() == &top) {
            fail(top.name + " close", "did not close");
            stack_.pop_back();
        }
    }
}

void Actor::answers() {
    // The boxes' questions answered as one byte says, for this action.
    const uint8_t a = byte();
    static constexpr int quantities[] = {1, 2, 50, 100};
    modal_.delete_answers.assign(8, a & 1);
    modal_.ok_answers.assign(8, a & 2);
    modal_.sure_answers.assign(8, a & 4);
    modal_.quant_answers.assign(8, quantities[(a >> 3) & 3]);
}

void Actor::step() {
    kit::Window& top = *stack_.back();
    // The windows' controls are made with them: listed once each.
    auto [known, added] = controls_.try_emplace(&top);
    if (added)
        for (const QPointer<QWidget>& w : all_controls_under(top.widget()))
            if (kit::Control* c = w ? kit::detail::control_of(w) : nullptr; c && actionable(*c)) known->second.push_back(c);
    // About one step in ten opens a page of the main window, one in four a
    // page of a secondary window (whose few controls stand mostly on pages);
    // in the main window one in eight uses its menus or a thing on its map;
    // the others act on the page open, and in a secondary window closing it
    // weighs as much as two controls.
    answers();
    const uint8_t kind = byte();
    const bool main = &top == &form_;
    if (main && kind >= 24 && kind < 56) {
        main_menu(byte());
        return;
    }
    const bool to_page = kind < (main ? 24 : 64);
    std::vector<kit::Control*> controls;
    for (kit::Control* c : known->second)
        if (shown(*c) && (dynamic_cast<kit::PageControl*>(c) != nullptr) == to_page) controls.push_back(c);
    const std::size_t close = main || &top == keep_open_ ? 0 : 2;
    if (controls.size() + close == 0) return;
    const std::size_t choice = word() % (controls.size() + close);
    if (choice < controls.size())
        act_on(top, *controls[choice]);
    else
        checked(top, top.name + " close", [&top] { kit::user::close(top); });
}

void Actor::thing_on_map() {
    // What a designer does to reach a placed thing's windows: the map page,
    // a map, and a right click on a cell where something stands (or on the
    // first cell); its menu's item is the next byte's.
    MapPage& m = *form_.map;
    const uint8_t which = byte(), where = byte();
    checked(form_, "map: a thing", [&] {
        kit::user::pick_page(form_.PC, page::map);
        if (m.cb_maps.count() == 0 || !m.sg_map.widget()->isVisible()) return;
        const int map = which % m.cb_maps.count();
        if (map != m.cb_maps.item_index()) kit::user::pick(m.cb_maps, map);
        const TWorld& w = editor.world;
        std::vector<std::pair<int32_t, int32_t>> cells{{0, 0}};
        const auto on_this_map = [&](const Tplace& p) {
            if (p.map == map && p.x >= 0 && p.y >= 0) cells.emplace_back(p.x, p.y);
        };
        for (const Tmapobject& o : w.mapobjects) on_this_map(o.place);
        for (const Tchar& n : w.npcs) on_this_map(n.place);
        for (const Tpitem& t : w.items) on_this_map(t.place);
        for (const Tpres& r : w.resources) on_this_map(r.place);
        const auto [x, y] = cells[where % cells.size()];
        // The map view shows cell (x, y) in grid column x + 1, row y + 1.
        if (x >= m.sg_map.col_count() - 1 || y >= m.sg_map.row_count() - 1) return;
        kit::user::scroll_to(m.sg_map, std::max(1, x - 1), std::max(1, y - 1));
        if (m.sg_map.cell_rect(x + 1, y + 1).width > 0)
            kit::user::press_cell(m.sg_map, x + 1, y + 1, kit::MouseButton::right);
    });
}

void Actor::main_menu(unsigned choice) {
    const std::string saved = folder_ + "/acted.wld";
    switch (choice % 10) {
    case 0: checked(form_, "animation", [this] { kit::user::choose(form_.animation1); }); break;
    case 1: checked(form_, "Show hidden", [this] { kit::user::choose(form_.Showhidden1); }); break;
    case 2:
    case 3:
        checked(form_, "animation tick", [this] {
            kit::user::tick(form_.Timer2);
            kit::user::tick(form_.map->Timer3);
        });
        break;
    case 4:
        checked(form_, "Save", [&] {
            modal_.save_answers.push_back(saved);
            kit::user::choose(form_.Save1);
        });
        break;
    case 5: {
        // Saved and opened again: the same world, and every selection and
        // buffer the windows hold may be stale now.
        const TWorld made = editor.world;
        checked(form_, "Save", [&] {
            modal_.save_answers.push_back(saved);
            kit::user::choose(form_.Save1);
        });
        checked(form_, "Open", [&] {
            const std::string error = open_through_menu(form_, modal_, saved);
            if (!error.empty()) fail("Open of the saved world", error);
        }, false);
        if (const std::string d = world_difference(as_stored(made), as_stored(editor.world)); !d.empty())
            fail("Save and Open", "the world opened again is not the world saved: " + d);
        links_held_ = placed_link_problems(editor.world).empty();
        break;
    }
    default: thing_on_map(); break;
    }
}

void Actor::act_on(kit::Window& win, kit::Control& c) {
    const std::string name = win.name + ": " + name_of(c);
    ++acted_[name];
    const uint8_t how = byte();
    if (auto* pages = dynamic_cast<kit::PageControl*>(&c)) {
        const int p = pages->page_count() > 0 ? how % pages->page_count() : 0;
        checked(win, name + " tab " + std::to_string(p), [pages, p] {
            if (reveal(*pages)) kit::user::pick_page(*pages, p);
        });
    } else if (dynamic_cast<kit::Button*>(&c) || dynamic_cast<kit::CheckBox*>(&c) ||
               dynamic_cast<kit::RadioButton*>(&c)) {
        checked(win, name, [&c] {
            if (reveal(c)) kit::user::click(c);
        });
    } else if (auto* combo = dynamic_cast<kit::ComboBox*>(&c)) {
        if (static_cast<QComboBox*>(combo->widget())->isEditable() && how & 1) {
            const std::string text = hostile_texts[byte() % hostile_texts.size()];
            checked(win, name + " typed " + text, [combo, &text] {
                if (reveal(*combo)) kit::user::type_text(*combo, text);
            });
        } else {
            const int i = combo->count() > 0 ? (how >> 1) % combo->count() : 0;
            checked(win, name + " item " + std::to_string(i), [combo, i] {
                if (reveal(*combo) && i < combo->count()) kit::user::pick(*combo, i);
            });
        }
    } else if (auto* list = dynamic_cast<kit::ListBox*>(&c)) {
        // One past the lines: a press below them, which picks none.
        const int i = how % (list->count() + 1);
        checked(win, name + " line " + std::to_string(i), [list, i] {
            if (!reveal(*list)) return;
            if (i < list->count())
                kit::user::pick(*list, i);
            else
                kit::user::press_at(*list, 4, list->height() - 4);
        });
    } else if (auto* grid = dynamic_cast<kit::StringGrid*>(&c)) {
        act_on_grid(*grid);
    } else if (auto* edit = dynamic_cast<kit::Edit*>(&c)) {
        const std::string text = hostile_texts[how % hostile_texts.size()];
        checked(win, name + " typed " + text, [edit, &text] {
            if (reveal(*edit)) kit::user::type_text(*edit, text);
        });
    } else if (auto* memo = dynamic_cast<kit::Memo*>(&c)) {
        const std::string text = hostile_texts[how % hostile_texts.size()];
        checked(win, name + " typed " + text, [memo, &text] {
            if (reveal(*memo)) kit::user::type_text(*memo, text);
        });
    } else {
        // Pictures and labels that take clicks: the slots of the dialogs.
        const kit::MouseButton button = how & 1 ? kit::MouseButton::right : kit::MouseButton::left;
        checked(win, name + (how & 1 ? " right" : " left"), [&c, button] {
            if (reveal(c)) kit::user::press_at(c, c.width() / 2, c.height() / 2, button);
        });
    }
}

void Actor::act_on_grid(kit::StringGrid& grid) {
    kit::Window& win = *grid.window();
    const std::string name = win.name + ": " + name_of(grid);
    const uint8_t how = byte();
    const uint8_t a = byte(), b = byte();
    switch (how % 8) {
    case 6: {
        // The keys a grid takes: a move, Delete, Enter.
        static constexpr int keys[] = {kit::keys::down, kit::keys::up, kit::keys::del, kit::keys::enter};
        const int key = keys[a % 4];
        checked(win, name + " key " + std::to_string(key), [&grid, key] {
            if (reveal(grid)) kit::user::press_key(grid, key);
        });
        return;
    }
    case 7:
        // Scrolled somewhere, as the scroll bars take it.
        checked(win, name + " scroll", [&grid, a, b] {
            if (!reveal(grid)) return;
            // Past the end the scroll bars stop at their last place.
            kit::user::scroll_to(grid, grid.fixed_cols() + a % std::max(grid.col_count() - grid.fixed_cols(), 1),
                                 grid.fixed_rows() + b % std::max(grid.row_count() - grid.fixed_rows(), 1));
        });
        return;
    default: break;
    }
    // A cell on screen (the fixed ones too), or one just past the last shown;
    // half the time one of the first four shown, where the worlds' things
    // stand and the catalogues' first entries are.
    const auto pick = [](uint8_t v, int fixed, int first, int shown) {
        if (v & 0x80) return first + (v & 3);
        const int k = v % (fixed + shown + 1);
        return k < fixed ? k : first + k - fixed;
    };
    const int col = pick(a, grid.fixed_cols(), grid.left_col(), grid.visible_col_count());
    const int row = pick(b, grid.fixed_rows(), grid.top_row(), grid.visible_row_count());
    const bool right = how & 1;
    checked(win, name + (right ? " right " : " left ") + std::to_string(col) + "," + std::to_string(row),
            [&grid, col, row, right] {
                if (!reveal(grid)) return;
                const kit::MouseButton button = right ? kit::MouseButton::right : kit::MouseButton::left;
                if (col < grid.col_count() && row < grid.row_count() && grid.cell_rect(col, row).width > 0 &&
                    grid.cell_rect(col, row).height > 0)
                    kit::user::press_cell(grid, col, row, button);
                else
                    // Past the cells: the grid's empty corner.
                    kit::user::press_at(grid, grid.client_width() - 2, grid.client_height() - 2, button);
            });
}

void Actor::checked(kit::Window& win, const std::string& what, const std::function<void()>& action,
                    bool world_checks) {
    if (!win.visible()) return;
    ++actions_;
    if (trace_) std::fprintf(stderr, "act: %s %s\n", win.name.c_str(), what.c_str());
    {
        std::optional<WorldCheck> check;
        if (world_checks) check.emplace(modal_, links_held_);
        const std::size_t errors = modal_.errors.size();
        try {
            action();
        } catch (const std::logic_error&) {
            // The control was not there to be used (a line that went away): nothing happened.
        }
        for (std::size_t e = errors; e < modal_.errors.size(); ++e)
            if (library_error(modal_.errors[e])) fail(win.name + " " + what, "error from the library: " + modal_.errors[e]);
        if (check)
            for (const std::string& p : check->problems()) fail(win.name + " " + what, p);
    }
    if (kit::PopupMenu* menu = kit::user::open_popup()) {
        std::vector<QAction*> items;
        for (QAction* a : menu->menu()->actions())
            if (!a->isSeparator() && a->isVisible()) items.push_back(a);
        // One past the items: the menu closed without a choice.
        const std::size_t k = byte() % (items.size() + 1);
        QPointer<QAction> item = k < items.size() ? items[k] : nullptr;
        const std::string caption = item ? item->text().toStdString() : "none";
        ++actions_;
        if (trace_) std::fprintf(stderr, "act: %s %s / %s\n", win.name.c_str(), what.c_str(), caption.c_str());
        WorldCheck check(modal_, links_held_);
        const std::size_t errors = modal_.errors.size();
        menu->close_menu();
        if (item && item->isEnabled()) item->trigger();
        kit::user::process_events();
        for (std::size_t e = errors; e < modal_.errors.size(); ++e)
            if (library_error(modal_.errors[e]))
                fail(win.name + " " + what + " / " + caption, "error from the library: " + modal_.errors[e]);
        for (const std::string& p : check.problems()) fail(win.name + " " + what + " / " + caption, p);
    }
    if (kit::PopupMenu* menu = kit::user::open_popup()) {
        fail(win.name + " " + what, "a popup menu is left open");
        menu->close_menu();
    }
    // The render a scroll left for later.
    if (form_.map->Timer3.enabled()) kit::user::tick(form_.map->Timer3);
    closed(win.name + " " + what);
}

void Actor::closed(const std::string& what) {
    // The windows that closed, from the top: each gives its opener back.
    for (std::size_t k = stack_.size(); k-- > 1;) {
        if (stack_[k]->visible()) continue;
        kit::Window* gone = stack_[k];
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(k));
        if (k == stack_.size() && !stack_.back()->enabled())
            fail(what, gone->name + " closed and left " + stack_.back()->name + " without input");
    }
    // The windows that opened go on top, in the order they are listed.
    for (kit::Window* d : secondary_windows())
        if (d && d->visible() && std::find(stack_.begin(), stack_.end(), d) == stack_.end()) stack_.push_back(d);
    settled(what);
}

void Actor::settled(const std::string& what) {
    // The window on top takes input; a window not open takes input too (it
    // would open locked); those under the top may wait for it.
    if (!stack_.back()->enabled()) {
        fail(what, stack_.back()->name + " takes no input with nothing over it");
        stack_.back()->set_enabled(true);
    }
    for (kit::Window* d : secondary_windows())
        if (d && !d->visible() && !d->enabled()) {
            fail(what, d->name + " is closed but takes no input");
            d->set_enabled(true);
        }
    if (stack_.size() == 1)
        for (const std::string& p : unsettled(form_)) fail(what, p);
}

}  // namespace walk
