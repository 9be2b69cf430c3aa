#pragma once
// Internals shared by the kit's source files.
#include "platform/kit/kit.h"

#include <QEvent>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace kit::detail {

QString qt(const std::string& text);   // model text -> Qt
std::string model(const QString& text);  // Qt -> model text
QColor qcolor(TColor color);
ShiftState shift_of(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
MouseButton button_of(Qt::MouseButton button);
int key_code(int qt_key);  // Qt key -> kit::keys code, 0 for keys we do not report
// The keys that do what a right click does: the context menu key, and
// Shift+F10 (without Ctrl or Alt).
bool is_context_key(int key, ShiftState shift);

// The control a widget belongs to (set by route), or nullptr.
Control* control_of(const QObject* widget);
// Sends the widget's mouse and key events to the control's handlers.
void route(QWidget* widget, Control* control);
void unroute(QWidget* widget);
// Shows a control's popup menu at the mouse pointer, if it has one.
void show_popup_of(Control* control);
// For its life, a keyboard context action (the context menu key or Shift+F10)
// runs at a screen point, where a right click would have been: a popup menu
// opened "at the mouse pointer" meanwhile opens there instead. Nests.
class KeyboardContext {
public:
    explicit KeyboardContext(QPoint screen_point);
    ~KeyboardContext();
    KeyboardContext(const KeyboardContext&) = delete;
    KeyboardContext& operator=(const KeyboardContext&) = delete;

private:
    std::optional<QPoint> previous_;
};
// The point of the keyboard context action running now, if one is.
std::optional<QPoint> keyboard_context_point();
// The context menu key or Shift+F10 on a control: press runs the control's
// right press at client point at of widget (with the right button held), then
// the control's popup menu shows, if it has one; a menu either opens shows at
// that point, not at the mouse pointer.
void context_key_press(Control* control, QWidget* widget, QPoint at, const std::function<void(ShiftState)>& press);
// Frames the box where the keys act (a focused grid's current cell, a focused
// picture): two pixels of black dots on white, seen on any tile or terrain.
void draw_focus_frame(QPainter& painter, const QRect& box);
// Installs the application-wide filter that blocks input to disabled windows.
void install_input_blocker();

}  // namespace kit::detail
