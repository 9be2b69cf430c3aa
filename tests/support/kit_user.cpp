// Test helpers that drive the kit with real Qt input events.
#include "tests/support/kit_user.h"

#include "platform/kit/kit_private.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <stdexcept>

namespace kit::user {

using namespace kit::detail;

namespace {
Qt::KeyboardModifiers modifiers(ShiftState s) {
    Qt::KeyboardModifiers m;
    if (s.shift) m |= Qt::ShiftModifier;
    if (s.ctrl) m |= Qt::ControlModifier;
    if (s.alt) m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton qt_button(MouseButton b) {
    switch (b) {
    case MouseButton::right: return Qt::RightButton;
    case MouseButton::middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::Key qt_key(int key) {
    if (key >= 'A' && key <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
    if (key >= '0' && key <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
    if (key >= keys::f1 && key < keys::f1 + 24) return static_cast<Qt::Key>(Qt::Key_F1 + (key - keys::f1));
    switch (key) {
    case keys::back: return Qt::Key_Backspace;
    case keys::tab: return Qt::Key_Tab;
    case keys::enter: return Qt::Key_Return;
    case keys::escape: return Qt::Key_Escape;
    case keys::space: return Qt::Key_Space;
    case keys::page_up: return Qt::Key_PageUp;
    case keys::page_down: return Qt::Key_PageDown;
    case keys::end: return Qt::Key_End;
    case keys::home: return Qt::Key_Home;
    case keys::left: return Qt::Key_Left;
    case keys::up: return Qt::Key_Up;
    case keys::right: return Qt::Key_Right;
    case keys::down: return Qt::Key_Down;
    case keys::insert: return Qt::Key_Insert;
    case keys::del: return Qt::Key_Delete;
    case keys::apps: return Qt::Key_Menu;
    default: return Qt::Key_unknown;
    }
}

// Mouse press and release at a point of a widget, with a context menu event
// after a right press as the window system sends it.
void mouse_click(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers m) {
    QPointer<QWidget> guard(w);
    QTest::mousePress(w, button, m, p);
    if (button == Qt::RightButton && guard) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, w->mapToGlobal(p), m);
        QApplication::sendEvent(w, &menu);
    }
    if (guard) QTest::mouseRelease(w, button, m, p);
    process_events();
}

QWidget* grid_view(StringGrid& grid) {
    // The view is the grid widget's first child.
    for (QObject* child : grid.widget()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !qobject_cast<QScrollBar*>(w)) return w;
    return grid.widget();
}
}  // namespace

void process_events() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void press_cell(StringGrid& grid, int col, int row, MouseButton button, ShiftState shift) {
    const Rect r = grid.cell_rect(col, row);
    if (r.width <= 0 || r.height <= 0) throw std::logic_error("press_cell: the cell is not visible");
    const int x = std::min(r.left + r.width / 2, grid.client_width() - 1);
    const int y = std::min(r.top + r.height / 2, grid.client_height() - 1);
    mouse_click(grid_view(grid), QPoint(x, y), qt_button(button), modifiers(shift));
}

void press_at(Control& control, int x, int y, MouseButton button, ShiftState shift) {
    QWidget* w = control.widget();
    QPoint p(x, y);
    if (auto* grid = dynamic_cast<StringGrid*>(&control)) {
        w = grid_view(*grid);
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Lines and text take the mouse in the area inside the frame.
        w = area->viewport();
        p = w->mapFrom(control.widget(), p);
    }
    mouse_click(w, p, qt_button(button), modifiers(shift));
}

void click(Control& control) {
    QWidget* w = control.widget();
    if (auto* grid = dynamic_cast<StringGrid*>(&control)) w = grid_view(*grid);
    mouse_click(w, w->rect().center(), Qt::LeftButton, Qt::NoModifier);
}

namespace {
// The X11 window system's part of the context menu key: Qt sends the widget
// with the focus (or the open menu) a context menu event of the keyboard just
// before the key's press, at the point the widget gives for its text cursor.
void context_menu_key_event(QWidget* w, Qt::KeyboardModifiers m) {
    const QPoint p = w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, p, w->mapToGlobal(p), m);
    QApplication::sendEvent(w, &menu);
}
}  // namespace

void press_key(Control& control, int key, ShiftState shift) {
    QWidget* w = control.widget();
    if (auto* grid = dynamic_cast<StringGrid*>(&control)) w = grid_view(*grid);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
    w->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> guard(w);
    if (key == keys::apps) context_menu_key_event(w, modifiers(shift));
    if (guard) QTest::keyClick(w, qt_key(key), modifiers(shift));
    process_events();
}

namespace {
// Where the keyboard's input goes: an open menu, else the focused widget.
QWidget* keyboard_target() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* w = QApplication::focusWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    throw std::logic_error("press_key: no widget takes the keyboard's input");
}

// One key event as the window system sends it (shortcuts first).
void key_event(bool press, int key, Qt::KeyboardModifiers m, const QString& text = QString()) {
    QTest::simulateEvent(keyboard_target(), press, key, m, text, false);
}

struct ModifierKey {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
};
constexpr ModifierKey modifier_keys[] = {
    {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
}  // namespace

void press_key(int key, ShiftState shift) {
    const Qt::KeyboardModifiers m = modifiers(shift);
    Qt::KeyboardModifiers held;
    // A modifier key's events carry the keys held before them: Qt adds the
    // key itself to a press and takes it from a release.
    for (const ModifierKey& k : modifier_keys) {
        if (!(m & k.modifier)) continue;
        key_event(true, k.key, held);
        held |= k.modifier;
    }
    Qt::Key code = qt_key(key);
    if (code == Qt::Key_Tab && shift.shift) code = Qt::Key_Backtab;
    if (code == Qt::Key_Menu) context_menu_key_event(keyboard_target(), m);
    key_event(true, code, m);
    key_event(false, code, m);
    for (auto k = std::rbegin(modifier_keys); k != std::rend(modifier_keys); ++k) {
        if (!(m & k->modifier)) continue;
        key_event(false, k->key, held);
        held &= ~k->modifier;
    }
    process_events();
}

Control* focused_control() {
    for (QObject* w = QApplication::focusWidget(); w; w = w->parent())
        if (Control* c = control_of(w)) return c;
    return nullptr;
}

void tap_alt() {
    key_event(true, Qt::Key_Alt, Qt::NoModifier);
    key_event(false, Qt::Key_Alt, Qt::AltModifier);
    process_events();
}

namespace {
// A wheel event over the middle of a grid's cells; angle in eighths of a degree.
void send_wheel(StringGrid& grid, QPoint angle, Qt::KeyboardModifiers m) {
    QWidget* w = grid_view(grid);
    const QPoint p = w->rect().center();
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), angle, Qt::NoButton, m, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    process_events();
}
}  // namespace

void wheel(StringGrid& grid, int notches, ShiftState shift) {
    send_wheel(grid, QPoint(0, notches * 120), modifiers(shift));
}

void wheel_sideways(StringGrid& grid, int notches) {
    send_wheel(grid, QPoint(notches * 120, 0), Qt::NoModifier);
}

void scroll_to(StringGrid& grid, int left_col, int top_row) {
    for (QObject* child : grid.widget()->children()) {
        auto* bar = qobject_cast<QScrollBar*>(child);
        if (!bar) continue;
        const int value = bar->orientation() == Qt::Horizontal ? left_col : top_row;
        bar->setSliderPosition(value);
        bar->triggerAction(QAbstractSlider::SliderMove);
    }
    process_events();
}

void pick(ComboBox& combo, int index) {
    auto* c = static_cast<QComboBox*>(combo.widget());
    if (index < 0 || index >= c->count()) throw std::logic_error("pick: no such item");
    // A user can only pick from a list on screen; a hidden one would drop the click.
    if (!c->isVisible()) throw std::logic_error("pick: the combo box is not on screen");
    c->showPopup();
    process_events();
    QAbstractItemView* view = c->view();
    const QModelIndex item = view->model()->index(index, c->modelColumn());
    view->scrollTo(item);
    // An item's rectangle can be wider than a narrow box's list: the user
    // clicks the part of the item that is on screen.
    const QRect r = view->visualRect(item).intersected(view->viewport()->rect());
    if (r.isEmpty()) {
        c->hidePopup();
        process_events();
        throw std::logic_error("pick: the item is not in the drop-down list");
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    process_events();
    // A list still open has not taken the click: no pick happened.
    const bool missed = view->isVisible();
    if (missed) c->hidePopup();
    process_events();
    if (missed) throw std::logic_error("pick: the click picked nothing");
}

void pick(ListBox& list, int index) {
    auto* l = static_cast<QListWidget*>(list.widget());
    if (index < 0 || index >= l->count()) throw std::logic_error("pick: no such line");
    if (!l->isVisible()) throw std::logic_error("pick: the list box is not on screen");
    l->scrollToItem(l->item(index));
    const QRect r = l->visualItemRect(l->item(index));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    process_events();
}

namespace {
// The widget that takes a field's text, focused, with all its text selected.
QWidget* select_all_of(Control& field) {
    QWidget* w = field.widget();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (!combo->lineEdit()) throw std::logic_error("the combo box is not editable");
        w = combo->lineEdit();
    }
    w->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->selectAll();
    else
        throw std::logic_error("the control takes no text");
    return w;
}

// Each character as one key with its text, as a keyboard layout gives it
// (QTest::keyClicks gives only Latin-1); the key code is the upper case
// letter, as Qt reports it.
void type_characters(QWidget* w, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c < 0x80) {
            QTest::keyClick(w, static_cast<char>(c));
            continue;
        }
        const int key = static_cast<int>(QChar::toUpper(c));
        QTest::simulateEvent(w, true, key, Qt::NoModifier, one, false);
        QTest::simulateEvent(w, false, key, Qt::NoModifier, one, false);
    }
}

// Replaces a field's text as typing does: select all, then the keys (Delete for nothing).
void type_into(Control& field, const QString& text) {
    QWidget* w = select_all_of(field);
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key_Delete);
    type_characters(w, text);
    process_events();
}
}  // namespace

void type_text(Edit& edit, const std::string& text) { type_into(edit, qt(text)); }
void type_text(ComboBox& combo, const std::string& text) { type_into(combo, qt(text)); }
void type_text(Memo& memo, const std::string& text) { type_into(memo, qt(text)); }
void type_unicode(Control& field, const QString& text) { type_into(field, text); }

void paste(Control& field, const QString& text) {
    QWidget* w = select_all_of(field);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    process_events();
}

void paste_by_menu(Control& field, const QString& text) {
    QWidget* w = select_all_of(field);
    QApplication::clipboard()->setText(text);
    // A text area takes the mouse's context menu in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
    const QPoint p = w->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &menu);
    process_events();
    QWidget* open = QApplication::activePopupWidget();
    QAction* paste = nullptr;
    if (open)
        for (QAction* action : open->actions())
            if (action->text().startsWith("&Paste")) paste = action;
    if (!paste) {
        if (open) open->close();
        throw std::logic_error("paste_by_menu: no context menu with Paste");
    }
    paste->trigger();
    open->close();
    process_events();
}

void commit_input(Control& field, const QString& text) {
    QWidget* w = select_all_of(field);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
    process_events();
}

void pick_page(PageControl& pages, int index) {
    auto* t = static_cast<QTabWidget*>(pages.widget());
    QTabBar* bar = t->tabBar();
    if (index < 0 || index >= bar->count() || !bar->isTabVisible(index)) return;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    process_events();
}

void choose(MenuItem& item) {
    if (PopupMenu* open = open_popup()) open->close_menu();
    if (item.enabled() && item.visible()) item.action()->trigger();
    process_events();
}

bool tick(Timer& timer) {
    if (!timer.enabled()) return false;
    timer.deliver_tick();
    process_events();
    return true;
}

void activate(Window& window) {
    window.widget()->activateWindow();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(window.widget(), &e);
    process_events();
}

void close(Window& window) {
    QCloseEvent e;
    QApplication::sendEvent(window.widget(), &e);
    process_events();
}

void answer_file_dialog(const std::string& name, std::string* shown_folder) {
    // Looks for the dialog every few milliseconds until it is open.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, name, shown_folder] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        poll->deleteLater();
        poll->stop();
        if (shown_folder) *shown_folder = d->directory().absolutePath().toStdString();
        // Typing puts the keyboard focus in the name field, where the dialog
        // takes the typed name in place of the file it had picked.
        for (auto* view : d->findChildren<QAbstractItemView*>()) view->clearSelection();
        auto* field = d->findChild<QLineEdit*>("fileNameEdit");
        if (field) field->setText(QString::fromStdString(name));
        static_cast<QDialog*>(d)->accept();
    });
    poll->start(10);
}

}  // namespace kit::user
