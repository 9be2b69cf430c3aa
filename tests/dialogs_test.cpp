// What every secondary window shares: its design caption and size, hidden
// after start-up, opened over its opener, and closing it gives its opener the
// input back, also when its own close handler fails. Each dialog's own
// behaviour is tested in a file of its own. Also: Tab and Shift+Tab leave
// every control of every window, the main window's included.
//
// CTest runs this suite on an offscreen screen of 1600 x 1000 pixels
// (tests/data/offscreen-1600x1000.json), where the main window and the
// windows over it fit as on a designer's desktop.
#include "dialogs/dialog.h"
#include "dialogs/ground_dialog.h"
#include "dialogs/item_editor.h"
#include "dialogs/npc_inventory.h"
#include "dialogs/resource_editor.h"
#include "mainwindow/page_items.h"
#include "mainwindow/page_map.h"
#include "mainwindow/page_npc.h"
#include "mainwindow/page_resources.h"
#include "platform/errors.h"
#include "platform/kit/kit_private.h"
#include "tests/support/placed_things.h"
#include "tests/support/window_walk.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using kit::user::click;
using kit::user::close;
using kit::user::pick_page;
using kit::user::press_at;
using kit::user::press_cell;

class Dialogs : public EditorFixture {};

struct Shape {
    kit::Window* SharedState::*window;
    const char* name;
    const char* caption;
    int width, height;
};

const Shape shapes[] = {
    {&SharedState::Form2, "Form2", "Object", 420, 360},
    {&SharedState::Form3, "Form3", "Form3", 560, 420},
    {&SharedState::Form8, "Form8", "Form8", 380, 260},
    {&SharedState::Form9, "Form9", "re", 420, 330},
};

TEST_F(Dialogs, ClosingGivesTheMainWindowItsInputBack) {
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        kit::Window& w = *(editor.*s.window);
        EXPECT_EQ(w.name, s.name);
        EXPECT_EQ(w.caption(), s.caption);
        EXPECT_EQ(w.client_width(), s.width);
        EXPECT_EQ(w.client_height(), s.height);
        EXPECT_FALSE(w.visible());
        // Opened as an opener opens it: the main window disabled, the dialog shown.
        main_window().set_enabled(false);
        w.show();
        close(w);
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(main_window().enabled());
    }
    EXPECT_TRUE(modal_->errors.empty());
}

// The item and resource editors give the input back to the window their
// opener code names; a code that names no window that may open them gives it
// to the main window, so the editor is never left without input.
TEST_F(Dialogs, TheEditorsGiveTheInputBackToTheirOpener) {
    struct Case {
        kit::Window* SharedState::*editor_window;
        uint16_t SharedState::*code;
        uint16_t value;
        kit::Window* SharedState::*expected;
    };
    const Case cases[] = {
        {&SharedState::Form3, &SharedState::item_dlg_opener, opener::object_dialog, &SharedState::Form2},
        {&SharedState::Form3, &SharedState::item_dlg_opener, opener::npc_inventory, &SharedState::Form5},
        {&SharedState::Form3, &SharedState::item_dlg_opener, opener::ground_dialog, &SharedState::Form8},
        {&SharedState::Form3, &SharedState::item_dlg_opener, opener::item_editor, &SharedState::Form1},
        {&SharedState::Form3, &SharedState::item_dlg_opener, 0, &SharedState::Form1},
        {&SharedState::Form9, &SharedState::res_dlg_opener, opener::object_dialog, &SharedState::Form2},
        {&SharedState::Form9, &SharedState::res_dlg_opener, opener::item_editor, &SharedState::Form3},
        {&SharedState::Form9, &SharedState::res_dlg_opener, opener::npc_inventory, &SharedState::Form5},
        {&SharedState::Form9, &SharedState::res_dlg_opener, opener::ground_dialog, &SharedState::Form8},
        {&SharedState::Form9, &SharedState::res_dlg_opener, 7, &SharedState::Form1},
    };
    for (const Case& c : cases) {
        kit::Window& dialog = *(editor.*c.editor_window);
        SCOPED_TRACE(dialog.name + " opened by " + std::to_string(c.value));
        // Every window that may open it is disabled, as its opener disables itself.
        for (kit::Window* w : {editor.Form1, editor.Form2, editor.Form3, editor.Form5, editor.Form8})
            w->set_enabled(w == &dialog);
        editor.*c.code = c.value;
        dialog.show();
        close(dialog);
        kit::Window* expected = editor.*c.expected;
        for (kit::Window* w : {editor.Form1, editor.Form2, editor.Form3, editor.Form5, editor.Form8})
            if (w != &dialog) {
                EXPECT_EQ(w->enabled(), w == expected) << w->name;
            }
    }
}

// A dialog whose close handler fails: the error is shown, the dialog closes
// and the main window takes input again.
class Failing : public Dialog {
public:
    Failing() : Dialog("failing", "failing", 200, 100) { created(); }
    void FormClose() override { throw EditorError("close failed"); }
};

TEST_F(Dialogs, ClosingAfterAFailedCloseHandlerStillGivesTheInputBack) {
    Failing dialog;
    main_window().set_enabled(false);
    dialog.show();
    close(dialog);
    EXPECT_EQ(modal_->errors, std::vector<std::string>{"close failed."});
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(main_window().enabled());
}

// ---- opened over the opener

class OverOpeners : public PlacedThingsFixture {
protected:
    // Checks window, just opened by opener: a transient window of it (the
    // window system keeps it above), neither its Qt child nor greyed by it,
    // centred over it with the opener's caption band (above its client area)
    // uncovered, and on the screen.
    static void expect_over(kit::Window& window, kit::Window& opener) {
        SCOPED_TRACE(window.name + " over " + opener.name);
        ASSERT_TRUE(window.visible());
        QWidget* d = window.widget();
        QWidget* o = opener.widget();
        ASSERT_NE(d->windowHandle(), nullptr);
        EXPECT_EQ(d->windowHandle()->transientParent(), o->windowHandle());
        EXPECT_EQ(d->parentWidget(), nullptr);
        EXPECT_TRUE(d->isEnabled());
        EXPECT_FALSE(opener.enabled());
        const QRect frame = d->frameGeometry(), opener_frame = o->frameGeometry();
        EXPECT_LE(std::abs(frame.center().x() - opener_frame.center().x()), 1);
        // Vertically centred too where that leaves the caption band free.
        if (frame.height() + 80 < opener_frame.height()) {
            EXPECT_LE(std::abs(frame.center().y() - opener_frame.center().y()), 1);
        }
        EXPECT_GE(frame.top(), o->geometry().top());
        EXPECT_GT(frame.top(), opener_frame.top());
        EXPECT_TRUE(d->screen()->availableGeometry().contains(frame));
    }
    void right_click_cell(int x, int y) { press_cell(map().sg_map, x + 1, y + 1, kit::MouseButton::right); }
    void choose_at(int x, int y, kit::MenuItem& item) {
        right_click_cell(x, y);
        kit::user::choose(item);
    }
};

// Each of the ten secondary windows, opened as the designer opens it: from the
// map's menus, the catalogue pages' buttons, and from one another.
TEST_F(OverOpeners, EverySecondaryWindowOpensOverItsOpener) {
    if (QGuiApplication::primaryScreen()->availableGeometry().height() < 1000) {
        GTEST_SKIP() << "needs a screen of 1600 x 1000 (CTest gives it)";
    }
    TWorld& w = editor.world;
    // A chest holding a rifle with its clip, a loose sword on (4, 1), 3 gold on
    // (4, 3), and a guard on (1, 4) carrying a sword and gold.
    const int32_t chest = place_chest();
    create_item(row::rifle, -1, chest, w, chest_cell(), slot::inventory);
    create_item(row::sword, -1, -1, w, at(0, 4, 1), slot::cell);
    create_resource(w, {.row = row::gold, .amount = 3, .place = at(0, 4, 3)});
    ASSERT_EQ(place_npc(row::guard, at(0, 1, 4), {}, w), 0);
    // Opened as the designer's world; the map page on its first map.
    save_as(dir_.file("start.wld"));
    open(dir_.file("start.wld"));
    pick_page(page_control(), page::map);
    kit::user::pick(map().cb_maps, 0);
    kit::Window& main = main_window();

    choose_at(2, 2, map().properties);
    expect_over(sec(), main);
    pick_page(sec().mo, 1);
    press_cell(sec().sg_o_items, 0, 0, kit::MouseButton::right);
    expect_over(item_editor(), sec());
    press_at(item_editor().i_i_clip, 5, 5, kit::MouseButton::right);
    kit::user::choose(item_editor().edit1);
    expect_over(res_editor(), item_editor());
    for (kit::Window* window : {editor.Form9, editor.Form3, editor.Form2}) close(*window);

    TForm8& ground = dialog<TForm8>(editor.Form8);
    right_click_cell(4, 1);
    expect_over(ground, main);
    press_cell(ground.ginv, 0, 0, kit::MouseButton::right);
    kit::user::choose(ground.edit1);
    expect_over(item_editor(), ground);
    close(item_editor());
    close(ground);
    right_click_cell(4, 3);
    press_cell(ground.ginv, 0, 0, kit::MouseButton::right);
    kit::user::choose(ground.edit1);
    expect_over(res_editor(), ground);
    close(res_editor());
    close(ground);

    TForm5& inventory = dialog<TForm5>(editor.Form5);
    choose_at(1, 4, map().inv);
    expect_over(inventory, main);
    pick_page(inventory.PageControl1, 1);
    press_cell(inventory.sg_npc_inv, 0, 0, kit::MouseButton::right);
    kit::user::choose(inventory.edit1);
    expect_over(item_editor(), inventory);
    close(item_editor());
    press_cell(inventory.sg_npc_inv, 1, 0, kit::MouseButton::right);
    kit::user::choose(inventory.edit2);
    expect_over(res_editor(), inventory);
    close(res_editor());
    close(inventory);
    choose_at(1, 4, map().settings1);
    expect_over(*editor.Form10, main);
    close(*editor.Form10);
    choose_at(2, 2, map().parts1);
    expect_over(*editor.Finv, main);
    close(*editor.Finv);

    struct Button {
        int page;
        kit::Button& button;
        kit::Window* window;
    };
    for (const Button& b : {Button{page::items, items().Button24, editor.Form6},
                            Button{page::resources, resources().Button25, editor.Form7},
                            Button{page::npc, npc().Button23, editor.Form4}}) {
        pick_page(page_control(), b.page);
        click(b.button);
        expect_over(*b.window, main);
        close(*b.window);
    }
    EXPECT_TRUE(main.enabled());
    EXPECT_TRUE(modal_->errors.empty());
}

// Whether Tab stops at widget w, as it is now.
bool tab_stop(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Whether a picture does something on a mouse button, and so must be
// reached by the keys as well.
bool acts_on_mouse(const kit::Image& picture) {
    return picture.on_click || picture.on_mouse_down || picture.on_mouse_up || picture.popup_menu();
}

// The controls in area that Tab reaches, and those on every page of its page
// controls (each page opened by its tab): from each, Tab and Shift+Tab must
// move the focus to another control, where the window has another one (the
// ground dialog's grid is its only one). The controls where they do not go to
// out, and so do the pictures in sight that act on the mouse but Tab does not
// reach, and those that do not act but Tab stops at.
void tab_traps(QWidget* area, std::set<QWidget*>& seen, std::vector<std::string>& out) {
    for (QWidget* w : area->findChildren<QWidget*>()) {
        const auto* picture = dynamic_cast<const kit::Image*>(kit::detail::control_of(w));
        if (!picture || !w->isVisible() || acts_on_mouse(*picture) == tab_stop(w)) continue;
        const std::string fault =
            picture->name + (tab_stop(w) ? " (a mere picture) stops Tab" : " acts but Tab never reaches it");
        if (std::find(out.begin(), out.end(), fault) == out.end()) out.push_back(fault);
    }
    const QList<QWidget*> in_window = area->window()->findChildren<QWidget*>();
    if (std::count_if(in_window.begin(), in_window.end(), tab_stop) < 2) return;
    for (QWidget* w : area->findChildren<QWidget*>()) {
        if (!tab_stop(w) || !seen.insert(w).second) continue;
        for (bool back : {false, true}) {
            w->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != w) {
                out.push_back(std::string(w->metaObject()->className()) + " takes no focus");
                break;
            }
            const kit::Control* c = kit::user::focused_control();
            const std::string name = (c ? c->name : std::string("?")) + " (" + w->metaObject()->className() + ")";
            kit::user::press_key(kit::keys::tab, {.shift = back});
            if (QApplication::focusWidget() == w) out.push_back(name + (back ? " keeps Shift+Tab" : " keeps Tab"));
        }
    }
    for (QTabWidget* t : area->findChildren<QTabWidget*>()) {
        if (!t->isVisible()) continue;  // on a page not open now: reached from that page
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(i).center());
            kit::user::process_events();
            tab_traps(t->widget(i), seen, out);
        }
    }
}

TEST_F(Dialogs, TabLeavesEveryControlOfEveryWindow) {
    std::set<QWidget*> seen;
    std::vector<std::string> traps;
    tab_traps(main_window().widget(), seen, traps);
    for (kit::Window* w : walk::secondary_windows()) {
        SCOPED_TRACE(w->name);
        main_window().set_enabled(false);
        w->show();
        kit::user::process_events();
        tab_traps(w->widget(), seen, traps);
        close(*w);
    }
    EXPECT_EQ(traps, std::vector<std::string>{});
    EXPECT_GT(seen.size(), 100u);  // the sweep reached the windows' controls
    EXPECT_TRUE(modal_->errors.empty());
}

}  // namespace
