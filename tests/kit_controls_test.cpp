// Which events the standard controls fire for user input and for code.
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "tests/support/kit_user.h"
#include "tests/support/test_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
using namespace kit;

// The widget that takes a field's input: an editable combo box's line, a
// memo's text area.
QWidget* input_widget(Control& field) {
    QWidget* w = field.widget();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
    return w;
}

// A text dragged from another program and dropped on the middle of a field:
// the drag enters, moves and is dropped, as the window system reports it.
void drop_text(Control& field, const QString& text) {
    QWidget* w = input_widget(field);
    QMimeData data;
    data.setText(text);
    const QPoint p = w->rect().center();
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    user::process_events();
}

// A text field of the tables below, with what it shows and how code sets it.
struct TextField {
    const char* what;
    Control& control;
    std::function<std::string()> text;
    std::function<void(const std::string&)> set_text;
};
template <typename F>
TextField text_field(const char* what, F& field) {
    return {what, field, [&field] { return field.text(); }, [&field](const std::string& t) { field.set_text(t); }};
}
// One way a text reaches a field.
struct TextWay {
    const char* what;
    void (*give)(Control&, const QString&);
};

// A text pasted with Shift+Insert, the other paste key, where the field's cursor is.
void paste_by_shift_insert(Control& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    user::press_key(field, keys::insert, ShiftState{.shift = true});
}

// The note a window shows by a field that refused a character, while it shows
// one; a window has one note at most.
QLabel* shown_note(Window& w) {
    const auto notes = w.widget()->findChildren<QLabel*>("refused_text_note");
    EXPECT_LE(notes.size(), 1);
    for (QLabel* note : notes)
        if (note->isVisible()) return note;
    return nullptr;
}

// Where a widget is in its window's client area.
QRect in_client(Window& w, QWidget* widget) {
    return QRect(widget->mapTo(w.container(), QPoint(0, 0)), widget->size());
}

struct ControlsFixture : ::testing::Test {
    Window w{"controls"};
    int events = 0;
    ControlsFixture() { w.set_client_size(500, 400); }
    void shown() {
        w.show();
        user::process_events();
    }
    std::function<void()> count() {
        return [this] { ++events; };
    }
};

TEST_F(ControlsFixture, CodeFiresNothingUserInputFires) {
    ComboBox combo(w);
    combo.set_bounds(0, 0, 120, 24);
    ListBox list(w);
    list.set_bounds(0, 40, 120, 100);
    Edit edit(w);
    edit.set_bounds(0, 150, 120, 24);
    CheckBox check(w, "check");
    check.set_bounds(0, 180, 120, 20);
    PageControl pages(w);
    pages.set_bounds(200, 0, 250, 200);
    TabSheet p0(pages, "a"), p1(pages, "b");
    Memo memo(w);
    memo.set_bounds(200, 220, 200, 80);
    combo.on_change = list.on_click = edit.on_change = check.on_click = pages.on_change = memo.on_change =
        count();
    shown();

    for (const char* s : {"zero", "one", "two"}) {
        combo.add(s);
        list.add(s);
    }
    combo.set_item_index(1);
    list.set_item_index(2);
    edit.set_text("text");
    check.set_checked(true);
    pages.set_active_page_index(1);
    memo.set_text("a\r\nb");
    EXPECT_EQ(events, 0);

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"pick a combo item", [&] { user::pick(combo, 2); }},
        {"pick the selected combo item again", [&] { user::pick(combo, 2); }},
        {"pick a list line", [&] { user::pick(list, 0); }},
        {"pick the selected list line again", [&] { user::pick(list, 0); }},
        {"type into an edit", [&] { user::type_text(edit, "x"); }},
        {"click a check box", [&] { user::click(check); }},
        {"open a page by its tab", [&] { user::pick_page(pages, 0); }},
    };
    for (const auto& c : cases) {
        events = 0;
        c.act();
        EXPECT_EQ(events, 1) << c.what;
    }
    EXPECT_EQ(combo.item_index(), 2);
    EXPECT_EQ(list.item_index(), 0);
    EXPECT_EQ(edit.text(), "x");
    EXPECT_FALSE(check.checked());
    EXPECT_EQ(pages.active_page_index(), 0);
}

TEST_F(ControlsFixture, ComboIndexesAndItems) {
    ComboBox combo(w);
    EXPECT_EQ(combo.item_index(), -1);
    combo.add("round");
    combo.add("square");
    EXPECT_EQ(combo.item_index(), -1);  // adding selects nothing
    combo.set_item_index(5);
    EXPECT_EQ(combo.item_index(), -1);
    combo.set_item_index(1);
    EXPECT_EQ(combo.text(), "square");
    combo.set_item_index(-3);
    EXPECT_EQ(combo.item_index(), -1);
    EXPECT_EQ(combo.item(7), "");
    combo.clear();
    EXPECT_EQ(combo.count(), 0);

    // Pictures and an integer per item.
    ImageList images(32, 32);
    Bitmap red(40, 40);
    red.canvas().brush_color = make_color(255, 0, 0);
    red.canvas().fill_rect(0, 0, 40, 40);
    EXPECT_EQ(images.add(red), 0);
    EXPECT_EQ(images.get(0)->width(), 32);
    EXPECT_EQ(images.get(1), nullptr);
    combo.add_item("ammo", 0, 7);
    combo.add_item("clip", 5, 9);  // no such picture: shown without one
    combo.set_images(&images);
    EXPECT_EQ(combo.item_data(1), 9);
    EXPECT_EQ(combo.item_data(2), -1);
    EXPECT_EQ(combo.item_index(), -1);
}

// One item inserted, replaced or removed: the others keep their texts and
// integers, the selected item stays selected (none when it was removed), and
// an index out of range changes nothing.
TEST_F(ControlsFixture, ComboItemsInsertedReplacedAndRemoved) {
    ComboBox combo(w);
    ImageList images(32, 32);
    images.add(Bitmap(32, 32));
    combo.set_images(&images);
    combo.add_item("a", 0, 10);
    combo.add_item("c", 0, 30);
    combo.set_item_index(1);
    combo.insert_item(1, "b", 0, 20);
    combo.insert_item(3, "d", 0, 40);
    combo.insert_item(9, "x", 0, 99);
    combo.insert_item(-1, "x", 0, 99);
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(combo.item_data(1), 20);
    EXPECT_EQ(combo.item_index(), 2);
    combo.set_item(2, "C", 5);
    combo.set_item(4, "x", 0);
    EXPECT_EQ(combo.text(), "C");
    EXPECT_EQ(combo.item_data(2), 30);
    combo.remove_item(0);
    combo.remove_item(7);
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"b", "C", "d"}));
    EXPECT_EQ(combo.item_index(), 1);
    combo.remove_item(1);
    EXPECT_EQ(combo.item_index(), -1);
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"b", "d"}));
}

// A pick clicks its item in the drop-down list as a user would, whatever the
// box's width, style and pictures, also when the list has to scroll to it.
TEST_F(ControlsFixture, PickFindsTheItemInAnyDropDownList) {
    ImageList images(32, 32);
    images.add(Bitmap(32, 32));
    struct Case {
        const char* what;
        ComboStyle style;
        int width;
        bool pictures;
        int lines;
    };
    const std::vector<Case> cases = {
        {"narrow pick-only", ComboStyle::drop_down_list, 60, false, 16},
        {"narrow pick-only with pictures", ComboStyle::drop_down_list, 60, true, 16},
        {"narrow editable", ComboStyle::drop_down, 60, false, 16},
        {"narrow editable with pictures", ComboStyle::drop_down, 60, true, 16},
        {"pick-only showing four lines", ComboStyle::drop_down_list, 145, false, 4},
        {"narrow editable showing four lines", ComboStyle::drop_down, 60, false, 4},
    };
    for (const auto& c : cases) {
        ComboBox combo(w, c.style);
        combo.set_bounds(60, 218, c.width, 22);
        for (int i = 0; i <= 10; ++i) combo.add_item(std::to_string(i), c.pictures ? 0 : -1);
        if (c.pictures) combo.set_images(&images);
        combo.set_drop_down_count(c.lines);
        combo.set_item_index(0);
        combo.on_change = count();
        shown();
        for (int index : {10, 3}) {
            events = 0;
            user::pick(combo, index);
            EXPECT_EQ(combo.item_index(), index) << c.what;
            EXPECT_EQ(events, 1) << c.what;
        }
    }
}

TEST_F(ControlsFixture, EditableComboFollowsItsText) {
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(0, 0, 120, 24);
    combo.on_change = count();
    combo.set_text("no maps");
    combo.add("first");
    combo.add("second");
    EXPECT_EQ(combo.text(), "no maps");
    EXPECT_EQ(combo.item_index(), -1);
    shown();
    user::type_text(combo, "second");
    EXPECT_EQ(combo.item_index(), 1);
    EXPECT_GT(events, 0);
    user::type_text(combo, "third");
    EXPECT_EQ(combo.item_index(), -1);
    // Windows-1251 text passes through both ways.
    combo.set_text("\xCA\xE0\xF0\xF2\xE0");
    EXPECT_EQ(combo.text(), "\xCA\xE0\xF0\xF2\xE0");
}

TEST_F(ControlsFixture, ListBoxLines) {
    ListBox list(w);
    EXPECT_EQ(list.item_index(), -1);
    list.add("a");
    list.add("b");
    EXPECT_EQ(list.item_index(), -1);
    list.set_item_index(9);
    EXPECT_EQ(list.item_index(), -1);
    list.set_item_index(1);
    list.remove(7);
    list.remove(0);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(list.item(3), "");
    // All lines at once: the old ones go, none is selected, and no handler runs.
    int clicks = 0;
    list.on_click = [&] { ++clicks; };
    list.set_item_index(0);
    list.set_lines({"x", "\xCA\xE0", "z"});
    EXPECT_EQ(list.items(), (std::vector<std::string>{"x", "\xCA\xE0", "z"}));
    EXPECT_EQ(list.item_index(), -1);
    list.set_lines({});
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(clicks, 0);
}

// The line clicked is selected before the click handler runs, so the handler
// reads it; a click below the last line leaves no line selected, and the
// handler reads that. Each step starts where the one before ended.
TEST_F(ControlsFixture, ListBoxClickHandlerReadsTheLineClicked) {
    ListBox list(w);
    list.set_bounds(0, 0, 120, 200);  // room below the lines
    for (const char* s : {"a", "b", "c", "d"}) list.add(s);
    list.set_item_index(0);
    std::vector<int> read;
    list.on_click = [&] { read.push_back(list.item_index()); };
    shown();
    struct Case {
        const char* what;
        std::function<void()> act;
        int index;
    };
    const std::vector<Case> cases = {
        {"click line 2 with line 0 selected", [&] { user::pick(list, 2); }, 2},
        {"click the selected line again", [&] { user::pick(list, 2); }, 2},
        {"click below the last line", [&] { user::press_at(list, 20, 190); }, -1},
        {"arrow key down", [&] { user::press_key(list, keys::down); }, 3},
        {"click a line with none selected", [&] { list.set_item_index(-1); user::pick(list, 1); }, 1},
        {"click below the last line with none selected",
         [&] { list.set_item_index(-1); user::press_at(list, 20, 190); }, -1},
    };
    for (const auto& c : cases) {
        read.clear();
        c.act();
        EXPECT_EQ(read, std::vector<int>{c.index}) << c.what;
        EXPECT_EQ(list.item_index(), c.index) << c.what;
    }
}

TEST_F(ControlsFixture, RadioButtonsAreExclusiveWithinTheirParent) {
    GroupBox group(w, "OR");
    RadioButton a(group, "a", true), b(group, "b");
    RadioButton other(w, "other", true);
    a.set_bounds(5, 20, 80, 20);
    b.set_bounds(5, 45, 80, 20);
    group.set_bounds(0, 0, 100, 80);
    other.set_bounds(0, 100, 80, 20);
    b.on_click = count();
    shown();
    b.set_checked(true);
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(other.checked());  // another parent
    EXPECT_EQ(events, 0);
    user::click(a);
    EXPECT_TRUE(a.checked());
    EXPECT_FALSE(b.checked());
    user::click(b);
    EXPECT_EQ(events, 1);
    b.set_checked(false);
    EXPECT_FALSE(b.checked());
}

TEST_F(ControlsFixture, HiddenTabKeepsPageIndexes) {
    PageControl pages(w);
    TabSheet p0(pages, "terr"), p1(pages, "map"), p2(pages, "events"), p3(pages, "Craft");
    p2.set_tab_visible(false);
    pages.on_change = count();
    shown();
    EXPECT_EQ(p3.page_index(), 3);
    EXPECT_EQ(pages.page(3), &p3);
    EXPECT_EQ(pages.page(4), nullptr);
    EXPECT_FALSE(p2.tab_visible());
    user::pick_page(pages, 3);
    EXPECT_EQ(pages.active_page_index(), 3);
    user::pick_page(pages, 2);  // no tab to click
    EXPECT_EQ(pages.active_page_index(), 3);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(p3.caption(), "Craft");
}

// A read-only edit keeps what code wrote into it, whatever the user types,
// pastes, drops or composes (an input method's text is also what a dead key or
// the compose key gives), and shows no note of a character refused.
TEST_F(ControlsFixture, ReadOnlyEditTakesNothingFromTheUser) {
    Edit edit(w, "25");
    edit.set_bounds(0, 0, 80, 24);
    edit.on_change = count();
    edit.set_read_only(true);
    shown();
    user::type_text(edit, "999");
    EXPECT_EQ(edit.text(), "25");
    EXPECT_EQ(events, 0);
    const std::pair<const char*, void (*)(Control&, const QString&)> ways[] = {
        {"typed", user::type_unicode},
        {"Ctrl+V", user::paste},
        {"Shift+Insert", paste_by_shift_insert},
        {"dropped", drop_text},
        {"input method", user::commit_input}};
    for (const auto& [what, give] : ways) {
        for (const char* text : {"~", "é"}) {
            give(edit, QString::fromUtf8(text));
            EXPECT_EQ(edit.text(), "25") << what << " " << text;
            EXPECT_EQ(shown_note(w), nullptr) << what << " " << text;
        }
    }
    EXPECT_EQ(events, 0);
    edit.set_text("30");
    EXPECT_EQ(edit.text(), "30");
    edit.set_read_only(false);
    user::type_text(edit, "7");
    EXPECT_EQ(edit.text(), "7");
    EXPECT_EQ(events, 1);
}

TEST_F(ControlsFixture, LabelAndMemoLineBreaks) {
    Label label(w, "a\rb\nc\r\nd\te");
    auto* q = static_cast<QLabel*>(label.widget());
    EXPECT_EQ(q->text().toStdString(), "a\nb\nc\nd       e");
    EXPECT_EQ(label.caption(), "a\rb\nc\r\nd\te");
    Memo memo(w);
    memo.set_text("one\rtwo\nthree");
    EXPECT_EQ(memo.text(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(memo.line_count(), 3);
    memo.set_text("");
    EXPECT_EQ(memo.text(), "");
    EXPECT_EQ(memo.line_count(), 0);
}

// The world file holds one byte per character: a text field takes no
// character its code page lacks. Typed, such a character does nothing;
// pasted or committed by an input method, the whole text is refused and the
// field keeps its text. Cyrillic comes through byte for byte.
TEST_F(ControlsFixture, TextFieldsTakeOnlyWhatTheWorldFileHolds) {
    Edit edit(w);
    edit.set_bounds(0, 0, 200, 24);
    Memo memo(w);
    memo.set_bounds(0, 40, 200, 80);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(0, 140, 200, 24);
    edit.on_change = memo.on_change = combo.on_change = count();
    shown();
    const TextField fields[] = {text_field("edit", edit), text_field("memo", memo),
                                text_field("editable combo", combo)};
    const TextWay ways[] = {{"typed", user::type_unicode}, {"pasted", user::paste}, {"committed", user::commit_input}};
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2 \xB9 5";  // "Привет № 5"
    for (const TextField& f : fields) {
        for (const TextWay& way : ways) {
            const std::string where = std::string(f.what) + " " + way.what + " ";
            for (const char* text : {"😀", "１２", "日本", "café"}) {
                f.set_text("old");
                events = 0;
                way.give(f.control, QString::fromUtf8(text));
                // Typing takes the letters before the one refused.
                const bool typed_cafe = way.give == user::type_unicode && std::string(text) == "café";
                EXPECT_EQ(f.text(), typed_cafe ? "caf" : "old") << where << text;
                if (!typed_cafe) {
                    EXPECT_EQ(events, 0) << where << text;
                }
            }
            f.set_text("old");
            way.give(f.control, QString::fromUtf8("Привет № 5"));
            EXPECT_EQ(f.text(), cyrillic) << where << "cyrillic";
            // A world text shown and read back is the same bytes.
            f.set_text(cyrillic + " \xA8\xB8");
            EXPECT_EQ(f.text(), cyrillic + " \xA8\xB8") << f.what;
        }
    }
    // Shift+Return in a memo starts a new line, as Return does; it stores no
    // line separator the code page lacks.
    memo.set_text("");
    user::type_unicode(memo, "ab");
    user::press_key(memo, keys::enter, ShiftState{.shift = true});
    user::press_key(memo, 'C');
    EXPECT_EQ(memo.text(), "ab\r\nc");
}

// A one-line field takes a pasted text up to its first line break, whatever
// the break, and never stores one; a memo keeps every line as a line.
TEST_F(ControlsFixture, OneLineFieldsTakeTheFirstLineOfAPaste) {
    Edit edit(w);
    edit.set_bounds(0, 0, 200, 24);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(0, 40, 200, 24);
    Memo memo(w);
    memo.set_bounds(0, 80, 200, 80);
    shown();
    for (const char* br : {"\n", "\r\n", "\r", "\u2029", "\u2028", "\u0085", "\v"}) {
        const QString lines = QString::fromUtf8(std::string("first line") + br + "second line" + br + "third");
        for (auto give : {user::paste, user::paste_by_menu, user::commit_input}) {
            edit.set_text("old");
            give(edit, lines);
            EXPECT_EQ(edit.text(), "first line");
            combo.set_text("old");
            give(combo, lines);
            EXPECT_EQ(combo.text(), "first line");
        }
        for (auto give : {user::paste, user::paste_by_menu}) {
            memo.set_text("old");
            give(memo, lines);
            EXPECT_EQ(memo.lines(), (std::vector<std::string>{"first line", "second line", "third"}));
        }
    }
    // By the context menu too, a text the world file cannot hold is refused whole.
    edit.set_text("old");
    combo.set_text("old");
    memo.set_text("old");
    for (Control* field : std::initializer_list<Control*>{&edit, &combo, &memo})
        user::paste_by_menu(*field, QString::fromUtf8("naïve"));
    EXPECT_EQ(edit.text(), "old");
    EXPECT_EQ(combo.text(), "old");
    EXPECT_EQ(memo.text(), "old");
    // A paste starting with a break takes nothing; a selection it replaces goes.
    user::paste(edit, "\nsecond");
    EXPECT_EQ(edit.text(), "");
}

// A one-line field keeps a text of any length whole, as the world file's
// counted strings do (Qt's line edit cuts at 32,767 characters), and its
// handler reads all of it.
TEST_F(ControlsFixture, OneLineFieldsKeepLongTextsWhole) {
    Edit edit(w);
    edit.set_bounds(0, 0, 200, 24);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(0, 40, 200, 24);
    std::string seen;
    edit.on_change = [&] { seen = edit.text(); };
    combo.on_change = [&] { seen = combo.text(); };
    shown();
    std::string long_text;
    for (int i = 0; i < 40000; ++i) long_text += i % 7 ? char('a' + i % 26) : '\xDF';  // and "Я"
    const QString given = from_cp1251(long_text);
    const TextField fields[] = {text_field("edit", edit), text_field("editable combo", combo)};
    const TextWay ways[] = {{"pasted", user::paste},
                        {"pasted by the menu", user::paste_by_menu},
                        {"committed", user::commit_input},
                        {"dropped", drop_text}};
    for (const TextField& f : fields) {
        for (const TextWay& way : ways) {
            f.set_text("");
            seen.clear();
            way.give(f.control, given);
            EXPECT_EQ(f.text().size(), long_text.size()) << f.what << " " << way.what;
            EXPECT_TRUE(f.text() == long_text) << f.what << " " << way.what;
            EXPECT_TRUE(seen == long_text) << f.what << " " << way.what;
        }
        // A world's text shown by code comes back whole as well.
        f.set_text(long_text + "!");
        EXPECT_TRUE(f.text() == long_text + "!") << f.what;
    }
}

// A field that refuses a character, by any way it comes, says so at once by
// the field: which character (also one that shows as nothing) and why. A
// text the world file can hold brings no note.
TEST_F(ControlsFixture, RefusedCharacterIsNamedByTheField) {
    Edit edit(w);
    edit.set_bounds(10, 10, 200, 24);
    Memo memo(w);
    memo.set_bounds(10, 60, 200, 80);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(10, 170, 200, 24);
    Button elsewhere(w, "OK");
    elsewhere.set_bounds(300, 300, 75, 25);
    shown();
    const TextField fields[] = {text_field("edit", edit), text_field("memo", memo),
                                text_field("editable combo", combo)};
    const TextWay ways[] = {{"typed", user::type_unicode},          {"Ctrl+V", user::paste},
                        {"Shift+Insert", paste_by_shift_insert}, {"context menu", user::paste_by_menu},
                        {"dropped", drop_text},                  {"input method", user::commit_input}};
    const QString why = " cannot be stored: a world file holds only Windows-1251 characters";
    struct Refused {
        const char* text;
        QString note;
    };
    // Typed, the refused character comes last: a key taken after it ends the note.
    const Refused refused[] = {
        {"naï", "The character “ï” (U+00EF)" + why},
        {"😀", "The character “😀” (U+1F600)" + why},
        {"a\u200B", "The character U+200B" + why},  // a zero width space shows as nothing
        {"e\u0301", "The character “◌́” (U+0301)" + why},  // a combining accent, on a circle
    };
    for (const TextField& f : fields) {
        for (const TextWay& way : ways) {
            const std::string where = std::string(f.what) + " " + way.what + " ";
            for (const Refused& r : refused) {
                // A note goes when its field loses the focus (a drop does not give it).
                f.control.widget()->setFocus();
                elsewhere.widget()->setFocus();
                user::process_events();
                ASSERT_EQ(shown_note(w), nullptr) << where << r.text;
                way.give(f.control, QString::fromUtf8(r.text));
                QLabel* note = shown_note(w);
                ASSERT_NE(note, nullptr) << where << r.text;
                EXPECT_EQ(note->text(), r.note) << where << r.text;
                // Just below the field, from its left edge or before it.
                const QRect field = in_client(w, f.control.widget()), at = in_client(w, note);
                EXPECT_LE(std::abs(at.top() - field.bottom()), 4) << where << r.text;
                EXPECT_LE(at.left(), field.left()) << where << r.text;
                EXPECT_GT(at.right(), field.left()) << where << r.text;
            }
            for (const char* accepted : {"Привет № 5", "plain ASCII"}) {
                elsewhere.widget()->setFocus();
                user::process_events();
                way.give(f.control, QString::fromUtf8(accepted));
                EXPECT_EQ(shown_note(w), nullptr) << where << accepted;
            }
        }
        // A key that types nothing, as Ctrl with a letter the code page
        // lacks, refuses nothing: no note.
        f.control.widget()->setFocus();
        user::process_events();
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Eacute, QString::fromUtf8("é"),
                            Qt::ControlModifier);
        user::process_events();
        EXPECT_EQ(shown_note(w), nullptr) << f.what << " Ctrl+é";
    }
}

// The note stays inside the window, below the field or above it when there
// is no room below, moving and resizing nothing; a window shows one note at a
// time. It goes when the field loses the focus, takes a text, or after a few
// seconds.
TEST_F(ControlsFixture, RefusalNoteStaysInsideTheWindowAndGoes) {
    w.set_client_size(300, 200);
    Edit top_left(w), bottom(w), right(w), neighbour(w);
    Memo whole(w);
    top_left.set_bounds(10, 10, 120, 22);
    bottom.set_bounds(10, 176, 120, 22);
    right.set_bounds(240, 60, 60, 22);
    neighbour.set_bounds(10, 34, 120, 22);  // where the note of top_left goes
    whole.set_bounds(0, 0, 300, 200);
    whole.hide();
    shown();
    const QRect client(0, 0, 300, 200);
    struct Case {
        const char* what;
        Control& field;
        bool below;
    };
    const Case cases[] = {{"top left", top_left, true}, {"bottom edge", bottom, false}, {"right edge", right, true}};
    for (const Case& c : cases) {
        user::type_unicode(c.field, "ÿ");
        QLabel* note = shown_note(w);
        ASSERT_NE(note, nullptr) << c.what;
        const QRect field = in_client(w, c.field.widget()), at = in_client(w, note);
        EXPECT_TRUE(client.contains(at)) << c.what;
        if (c.below)
            EXPECT_LE(std::abs(at.top() - field.bottom()), 4) << c.what;
        else
            EXPECT_LE(std::abs(at.bottom() - field.top()), 4) << c.what;
        EXPECT_FALSE(at.intersects(field)) << c.what;
        EXPECT_EQ(c.field.bounds(), (Rect{field.left(), field.top(), field.width(), field.height()})) << c.what;
    }
    EXPECT_EQ(neighbour.bounds(), (Rect{10, 34, 120, 22}));
    EXPECT_EQ(w.widget()->findChildren<QLabel*>("refused_text_note").size(), 1);
    // A field that fills the window: the note lies over it, still inside.
    for (Control* c : std::initializer_list<Control*>{&top_left, &bottom, &right, &neighbour}) c->hide();
    whole.show();
    user::type_unicode(whole, "ÿ");
    ASSERT_NE(shown_note(w), nullptr);
    EXPECT_TRUE(client.contains(in_client(w, shown_note(w))));
    whole.hide();
    for (Control* c : std::initializer_list<Control*>{&top_left, &bottom, &right, &neighbour}) c->show();

    // It goes when the field loses the focus,
    user::type_unicode(top_left, "ÿ");
    ASSERT_NE(shown_note(w), nullptr);
    user::press_key(top_left, keys::tab);
    EXPECT_FALSE(top_left.focused());
    EXPECT_EQ(shown_note(w), nullptr);
    // when the field takes the next text,
    user::type_unicode(top_left, "ÿ");
    ASSERT_NE(shown_note(w), nullptr);
    user::press_key(top_left, 'X');
    EXPECT_EQ(shown_note(w), nullptr);
    // and on its own, after time to read it; each refusal gives it that time
    // anew. (The test ends the time rather than waiting for it.)
    for (int refusal = 0; refusal < 2; ++refusal) {
        user::type_unicode(top_left, "ÿ");
        QLabel* note = shown_note(w);
        ASSERT_NE(note, nullptr);
        auto* time = note->findChild<QTimer*>("refused_text_note_time");
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(time->isActive());
        EXPECT_GE(time->remainingTime(), 5000);
        time->start(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 2000));
    }
    EXPECT_EQ(top_left.text(), "x");
}

// Undo and redo never bring back a text a field refused, however it came.
TEST_F(ControlsFixture, UndoNeverBringsBackARefusedText) {
    Edit edit(w);
    edit.set_bounds(10, 10, 200, 24);
    Memo memo(w);
    memo.set_bounds(10, 60, 200, 80);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(10, 170, 200, 24);
    shown();
    const TextField fields[] = {text_field("edit", edit), text_field("memo", memo),
                                text_field("editable combo", combo)};
    const std::pair<const char*, void (*)(Control&, const QString&)> ways[] = {
        {"typed", user::type_unicode}, {"pasted", user::paste}, {"dropped", drop_text},
        {"input method", user::commit_input}};
    const ShiftState ctrl{.ctrl = true}, ctrl_shift{.shift = true, .ctrl = true};
    for (const TextField& f : fields) {
        for (const auto& [way, give] : ways) {
            user::type_unicode(f.control, "ab");
            give(f.control, QString::fromUtf8("éé"));
            for (auto [key, shift] : {std::pair{'Z', ctrl}, std::pair{'Z', ctrl_shift}, std::pair{'Y', ctrl},
                                      std::pair{'Z', ctrl}, std::pair{'Z', ctrl}}) {
                user::press_key(f.control, key, shift);
                EXPECT_EQ(f.text().find('?'), std::string::npos) << f.what << " " << way << ": " << f.text();
            }
        }
    }
}

// A note goes with its field: it never stays over another page, over a
// window shown again, or where a field removed was. A drop brings a note
// without the focus, so losing the focus cannot end it.
TEST_F(ControlsFixture, RefusalNoteGoesWithItsField) {
    PageControl pages(w);
    pages.set_bounds(0, 0, 300, 200);
    TabSheet first(pages, "first"), second(pages, "second");
    Edit on_first(first), focused(first);
    on_first.set_bounds(10, 10, 120, 22);
    focused.set_bounds(10, 100, 120, 22);
    ComboBox combo(w, ComboStyle::drop_down);
    combo.set_bounds(10, 250, 120, 22);
    Memo memo(w);
    memo.set_bounds(200, 250, 120, 60);
    shown();
    auto removed = std::make_unique<Edit>(w);
    removed->set_bounds(350, 10, 120, 22);
    struct Case {
        const char* what;
        Control& field;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"another page opened", on_first, [&] { user::pick_page(pages, 1); }},
        {"the field hidden", memo, [&] { memo.hide(); }},
        {"the field removed", *removed, [&] { removed.reset(); }},
        {"its window hidden and shown", combo, [&] {
             w.hide();
             user::process_events();
             w.show();
         }},
    };
    for (const Case& c : cases) {
        user::pick_page(pages, 0);
        focused.widget()->setFocus();
        user::process_events();
        drop_text(c.field, QString::fromUtf8("é"));
        ASSERT_NE(shown_note(w), nullptr) << c.what;
        ASSERT_TRUE(focused.focused()) << c.what;
        c.act();
        user::process_events();
        EXPECT_EQ(shown_note(w), nullptr) << c.what;
    }
}

// Tab and Shift+Tab leave a memo for the controls before and after it.
TEST_F(ControlsFixture, TabMovesOutOfAMemo) {
    Edit before(w);
    before.set_bounds(0, 0, 100, 24);
    Memo memo(w, "title");
    memo.set_bounds(0, 30, 200, 80);
    Edit after(w);
    after.set_bounds(0, 120, 100, 24);
    shown();
    user::press_key(memo, keys::tab);
    EXPECT_TRUE(after.focused());
    user::press_key(memo, keys::tab, {.shift = true});
    EXPECT_TRUE(before.focused());
    EXPECT_EQ(memo.text(), "title");
}

TEST_F(ControlsFixture, ImageKeepsItsPicture) {
    Image image(w);
    image.set_bounds(10, 10, 32, 32);
    image.on_click = count();
    shown();
    EXPECT_EQ(image.picture().width(), 32);
    EXPECT_EQ(image.picture().pixel(5, 5), clWhite);
    Bitmap tile(16, 16);
    tile.canvas().brush_color = make_color(0, 0, 255);
    tile.canvas().fill_rect(0, 0, 16, 16);
    image.draw(0, 0, tile);
    user::process_events();
    image.refresh();
    EXPECT_EQ(image.picture().pixel(5, 5), make_color(0, 0, 255));
    EXPECT_EQ(image.picture().pixel(20, 20), clWhite);
    user::click(image);
    EXPECT_EQ(events, 1);
    user::press_at(image, 3, 3, MouseButton::right);
    EXPECT_EQ(events, 1);  // a right click is no click
}

TEST_F(ControlsFixture, ButtonsAndErrorsInHandlers) {
    ScriptedModalGuard modal;
    Button button(w, "ADD");
    button.set_bounds(0, 0, 75, 25);
    button.on_click = [] { throw ConvertError("abc"); };
    Button second(w, "<- EDIT");
    second.set_bounds(0, 40, 75, 25);
    second.on_click = count();
    shown();
    user::click(button);
    user::click(second);  // the loop goes on
    EXPECT_EQ(modal->errors, (std::vector<std::string>{"'abc' is not a valid integer value."}));
    EXPECT_EQ(events, 1);
    button.set_enabled(false);
    user::click(button);
    EXPECT_EQ(modal->errors.size(), 1u);
}

// Rows name and place their controls; a caption becomes a label on the
// control's parent, owned by the window; a box without a size only moves.
TEST_F(ControlsFixture, RowsNameAndPlaceControlsAndTheirCaptions) {
    GroupBox box(w, "group");
    Edit edit(box, "32");
    Label label(w, "a caption of its own size");
    const int label_width = label.width();
    w.lay_out({
        {box, "box", 10, 20, 200, 100},
        {edit, "edit", 8, 30, 44, 22, "width", 8, 12},
        {label, "label", 300, 40},
    });
    EXPECT_EQ(box.name, "box");
    EXPECT_EQ(box.bounds(), (Rect{10, 20, 200, 100}));
    EXPECT_EQ(edit.bounds(), (Rect{8, 30, 44, 22}));
    EXPECT_EQ(label.bounds(), (Rect{300, 40, label_width, label.height()}));
    EXPECT_EQ(label.name, "label");
    const auto captions = box.widget()->findChildren<QLabel*>();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->text().toStdString(), "width");
    EXPECT_EQ(captions[0]->pos(), QPoint(8, 12));
    // Stacked below the controls, so a caption reaching into a box takes none of its clicks.
    const QObjectList stack = box.container()->children();
    EXPECT_LT(stack.indexOf(captions[0]), stack.indexOf(edit.widget()));
}

TEST_F(ControlsFixture, NoteTableAndFill) {
    Label& note = kit::note(w, w, "a long text that wraps inside its box", Rect{4, 6, 60, 50});
    EXPECT_EQ(note.bounds(), (Rect{4, 6, 60, 50}));
    EXPECT_TRUE(static_cast<QLabel*>(note.widget())->wordWrap());

    StringGrid table(w);
    table_grid(table, 9, 2);
    EXPECT_EQ(table.col_count(), 9);
    EXPECT_EQ(table.row_count(), 2);
    EXPECT_EQ(table.fixed_cols(), 1);
    EXPECT_EQ(table.fixed_rows(), 1);
    table.set_row_count(5);
    table.set_cell_position(3, 3);
    EXPECT_EQ(table.selection(), (GridRect{1, 3, 8, 3}));

    ComboBox combo(w);
    combo.add("old");
    fill(combo, {"round", "square"});
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"round", "square"}));
    EXPECT_EQ(combo.item_index(), 0);
    fill(combo, {});
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.item_index(), -1);
}

}  // namespace
