// Pictures that act on the mouse are reached and worked by the keyboard:
// Tab stops at them, Space and Return click them, the context keys press
// the right button on them; a mere picture stays out of the way.
#include "platform/kit/kit.h"
#include "tests/support/kit_user.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace kit;

constexpr int f10 = keys::f1 + 9;
constexpr TColor blue = make_color(0, 0, 255);

// A shown window: an edit, a mere picture, a 32 x 32 picture that acts,
// another edit, in that order; the acting picture logs its events.
struct ImageKeys : ::testing::Test {
    Window w{"pictures"};
    Edit before{w};
    Image still{w};
    Image slot{w};
    Edit after{w};
    std::vector<std::string> log;

    ImageKeys() {
        w.set_client_size(300, 200);
        before.set_bounds(0, 0, 100, 24);
        still.set_bounds(0, 30, 32, 32);
        slot.set_bounds(40, 30, 32, 32);
        after.set_bounds(0, 70, 100, 24);
        slot.draw(0, 0, blue_tile());
    }
    static Bitmap blue_tile() {
        Bitmap b(32, 32);
        b.canvas().brush_color = blue;
        b.canvas().fill_rect(0, 0, 32, 32);
        return b;
    }
    static std::string button(MouseButton b) { return b == MouseButton::left ? "left" : "right"; }
    void log_everything() {
        slot.on_mouse_down = [this](MouseButton b, ShiftState s, int x, int y) {
            const bool held = b == MouseButton::left ? s.left : s.right;
            log.push_back("down " + button(b) + (held ? " held" : "") + " at " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        slot.on_mouse_up = [this](MouseButton b, ShiftState, int x, int y) {
            log.push_back("up " + button(b) + " at " + std::to_string(x) + "," + std::to_string(y));
        };
        slot.on_click = [this] { log.push_back("click"); };
    }
    void shown() {
        w.show();
        user::process_events();
    }
    // The picture as it shows on the screen now.
    QImage on_screen() { return slot.widget()->grab().toImage(); }
};

// Whichever mouse action a picture has, Tab and Shift+Tab stop at it and
// leave it again, both ways; the picture without one is passed by. Its frame
// shows while it has the focus, over the picture's edge only.
TEST_F(ImageKeys, TabReachesAndLeavesAPictureThatActs) {
    PopupMenu menu;
    MenuItem item(menu, "edit");
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"on_click", [&] { slot.on_click = [] {}; }},
        {"on_mouse_down", [&] { slot.on_mouse_down = [](MouseButton, ShiftState, int, int) {}; }},
        {"on_mouse_up", [&] { slot.on_mouse_up = [](MouseButton, ShiftState, int, int) {}; }},
        {"a popup menu", [&] { slot.set_popup_menu(&menu); }},
    };
    shown();
    for (const auto& [what, give] : actions) {
        SCOPED_TRACE(what);
        // Handlers change while the picture is out of sight (its page hidden).
        slot.hide();
        slot.on_click = nullptr;
        slot.on_mouse_down = slot.on_mouse_up = nullptr;
        slot.set_popup_menu(nullptr);
        give();
        slot.show();
        user::process_events();
        user::click(slot);
        EXPECT_NE(user::focused_control(), &slot);  // a click takes no focus
        user::press_key(before, keys::end);
        user::press_key(keys::tab);
        EXPECT_EQ(user::focused_control(), &slot);
        QImage framed = on_screen();
        EXPECT_EQ(framed.pixelColor(16, 16), QColor(0, 0, 255));
        int black = 0, white = 0;
        for (int x = 0; x < 32; ++x)
            for (int y : {0, 1, 30, 31}) {
                black += framed.pixelColor(x, y) == QColor(Qt::black);
                white += framed.pixelColor(x, y) == QColor(Qt::white);
            }
        EXPECT_GT(black, 20);
        EXPECT_GT(white, 20);
        user::press_key(keys::tab);
        EXPECT_EQ(user::focused_control(), &after);
        EXPECT_EQ(on_screen().pixelColor(0, 0), QColor(0, 0, 255));  // the frame goes with the focus
        user::press_key(keys::tab, {.shift = true});
        EXPECT_EQ(user::focused_control(), &slot);
        user::press_key(keys::tab, {.shift = true});
        EXPECT_EQ(user::focused_control(), &before);
    }
    // Without a mouse action it is a mere picture again, the next time it shows.
    slot.hide();
    slot.set_popup_menu(nullptr);
    slot.show();
    user::process_events();
    user::press_key(before, keys::end);
    user::press_key(keys::tab);
    EXPECT_EQ(user::focused_control(), &after);
    user::press_key(keys::tab, {.shift = true});
    EXPECT_EQ(user::focused_control(), &before);
}

// Space and Return click at the centre, with the mouse's events in the
// mouse's order; the context menu key (as X11 sends it, with a context menu
// event of its own, and alone) and Shift+F10 press the right button there
// once and open the picture's menu once, at the picture, wherever the mouse
// pointer is; so does a menu that the handler opens at the pointer. F10,
// Ctrl+Space and a key held down (its repeats) do nothing.
TEST_F(ImageKeys, KeysActAsTheMouseAtTheCentre) {
    PopupMenu own, opened;
    MenuItem own_item(own, "own"), opened_item(opened, "opened");
    int popups = 0;
    own.on_popup = [&] { ++popups; };
    opened.on_popup = [&] { ++popups; };
    log_everything();
    bool open_from_handler = false;
    const auto logged_down = slot.on_mouse_down;
    slot.on_mouse_down = [&](MouseButton b, ShiftState s, int x, int y) {
        logged_down(b, s, x, y);
        if (open_from_handler && b == MouseButton::right) opened.popup_at_cursor();
    };
    shown();
    user::press_key(before, keys::end);
    user::press_key(keys::tab);
    ASSERT_EQ(user::focused_control(), &slot);
    QWidget* picture = slot.widget();
    const QPoint centre = picture->mapToGlobal(QPoint(16, 16));
    const std::vector<std::string> clicked = {"down left held at 16,16", "up left at 16,16", "click"};
    const std::vector<std::string> pressed = {"down right held at 16,16"};

    struct Case {
        const char* what;
        std::function<void()> press;
        const std::vector<std::string>* events;  // nullptr: nothing happens
        bool menu;
    };
    const std::vector<Case> cases = {
        {"Space", [] { user::press_key(keys::space); }, &clicked, false},
        {"Return", [] { user::press_key(keys::enter); }, &clicked, false},
        {"the context menu key", [] { user::press_key(keys::apps); }, &pressed, true},
        {"the context menu key alone", [&] { QTest::keyClick(picture, Qt::Key_Menu); }, &pressed, true},
        {"Shift+F10", [] { user::press_key(f10, {.shift = true}); }, &pressed, true},
        {"F10", [] { user::press_key(f10); }, nullptr, false},
        {"Ctrl+Space", [] { user::press_key(keys::space, {.ctrl = true}); }, nullptr, false},
        {"Space held down", [&] { QTest::simulateEvent(picture, true, Qt::Key_Space, Qt::NoModifier, " ", true); },
         nullptr, false},
    };
    for (bool from_handler : {false, true}) {
        open_from_handler = from_handler;
        slot.set_popup_menu(from_handler ? nullptr : &own);
        PopupMenu& shown_menu = from_handler ? opened : own;
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (from_handler ? ", menu of the handler" : "");
            QCursor::setPos(before.widget()->mapToGlobal(QPoint(5, 5)));
            log.clear();
            popups = 0;
            c.press();
            EXPECT_EQ(log, c.events ? *c.events : std::vector<std::string>{}) << what;
            if (!c.menu) {
                EXPECT_EQ(user::open_popup(), nullptr) << what;
                EXPECT_EQ(user::focused_control(), &slot) << what;
                continue;
            }
            EXPECT_EQ(popups, 1) << what;
            ASSERT_EQ(user::open_popup(), &shown_menu) << what;
            EXPECT_EQ(shown_menu.menu()->pos(), centre) << what;
            shown_menu.close_menu();
            user::process_events();
        }
    }
}

}  // namespace
