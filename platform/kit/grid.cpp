// The string grid: geometry, selection, scrolling and the back-buffered paint.
#include "platform/kit/kit_private.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace kit {

using namespace detail;

namespace detail {
// True for the apps key, or for keys::f1 + 9 with Shift as the only modifier held; Ctrl or Alt
// together with Shift rules it out. The grid's key handler sends such a key to user_context_key
// instead of the cell navigation.
bool is_context_key(int key, ShiftState shift) {
    return key == keys::apps || (key == keys::f1 + 9 && shift.shift && !shift.ctrl && !shift.alt);
}
}  // namespace detail

namespace {
// Packs the column into the high 32 bits and the row into the low 32; casting through uint32_t
// keeps a negative value from spreading into the other half. Example: column 2, row 5 gives
// 0x0000000200000005. set_col_count and set_row_count unpack the key with >> 32 and & 0xFFFFFFFF.
uint64_t cell_key(int col, int row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(col)) << 32) | static_cast<uint32_t>(row);
}
// Fill of the selected row in row-select mode; paint_cell writes white text on it.
constexpr TColor highlight_color = make_color(0, 120, 215);

// The outer widget: holds the view and the scroll bars.
class Frame : public QWidget {
public:
    // Set by the StringGrid constructor to after_resize and cleared in its destructor, so a resize
    // after the grid is gone calls nothing.
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (resized) resized();
    }
};
}  // namespace

// The area where the cells are shown: blits the back buffer and takes input.
class StringGrid::View : public QWidget {
public:
    // StrongFocus lets both Tab and a click give the view the keyboard. WA_OpaquePaintEvent is set
    // because paintEvent covers the view with the back buffer, which is kept at the view's size.
    View(StringGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    StringGrid* grid_;
    // Set by a left press that left the view alive and cleared on release; mouseMoveEvent follows
    // the pointer only while it is set.
    bool dragging_ = false;

protected:
    // The buffer is redrawn only when dirty and not already being painted, because paint_now can
    // be reached again from an on_draw_cell handler. The focus frame is drawn on the widget, not
    // into the buffer, so the update() calls on focus in and out are enough to add or remove it.
    void paintEvent(QPaintEvent*) override {
        if (grid_->dirty_ && !grid_->painting_) grid_->paint_now();
        QPainter p(this);
        if (grid_->buffer_ && !grid_->buffer_->isNull()) p.drawImage(0, 0, *grid_->buffer_);
        if (hasFocus() && !grid_->row_select_) {
            // The current cell of a focused grid, where the keys act: a frame
            // two pixels wide of black dots on white, seen on any picture
            // (a tile, the map's terrain).
            const Rect r = grid_->cell_rect(grid_->col_, grid_->row_);
            // cell_rect gives an empty rectangle when the current cell is scrolled out of view,
            // and then no frame is drawn.
            if (r.width > 0 && r.height > 0) draw_focus_frame(p, QRect(r.left, r.top, r.width, r.height));
        }
    }
    // With col_sizing_ on, a left press in the fixed rows near a column border starts sizing and
    // goes no further. Every other press takes focus and goes to user_mouse_down.
    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        const QPoint pos = e->position().toPoint();
        const ShiftState shift = shift_of(e->modifiers(), e->buttons());
        if (e->button() == Qt::LeftButton && grid_->col_sizing_) {
            const GridCoord c = grid_->mouse_to_cell(pos.x(), pos.y());
            if (c.row >= 0 && c.row < grid_->fixed_rows_) {
                // Near a column's right border in the fixed rows: start resizing it.
                for (int col : {c.col, c.col - 1}) {
                    if (col < 0) continue;
                    const Rect r = grid_->cell_rect(col, c.row);
                    if (r.width > 0 && std::abs(pos.x() - r.right()) <= 3) {
                        grid_->sizing_col_ = col;
                        grid_->sizing_start_x_ = pos.x();
                        // The width and x at the press are kept so each move sets the width from
                        // these start values and does not add up small steps.
                        grid_->sizing_start_w_ = grid_->col_width(col);
                        return;
                    }
                }
            }
        }
        // user_mouse_down runs handlers that may delete this view, so dragging_ is touched only
        // while self is still set.
        QPointer<View> self(this);
        grid_->user_mouse_down(button_of(e->button()), shift, pos.x(), pos.y());
        if (self && e->button() == Qt::LeftButton) dragging_ = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        // While sizing, the width is the start width plus the distance moved, at least 1. Example:
        // a press at x 100 on a width of 64, then a move to x 80, gives a width of 44.
        if (grid_->sizing_col_ >= 0) {
            grid_->set_col_width(grid_->sizing_col_,
                                 std::max(1, grid_->sizing_start_w_ + pos.x() - grid_->sizing_start_x_));
            return;
        }
        // The button state is checked as well, so a release the view never saw does not leave a
        // drag running.
        if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
        // Dragging with the left button moves the current cell along.
        const GridCoord c = grid_->mouse_to_cell(pos.x(), pos.y());
        // Only non-fixed cells are taken, and only when the cell differs from the current one, so
        // on_select_cell is not asked again on each move within the same cell.
        if (c.col >= grid_->fixed_cols_ && c.row >= grid_->fixed_rows_ &&
            (c.col != grid_->col_ || c.row != grid_->row_))
            grid_->user_select(c.col, c.row);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        // A release that ends sizing is consumed here: it fires neither on_mouse_up nor on_click.
        if (grid_->sizing_col_ >= 0) {
            grid_->sizing_col_ = -1;
            return;
        }
        dragging_ = false;
        QPointer<View> self(this);
        fire(grid_->on_mouse_up, button_of(e->button()), shift_of(e->modifiers(), e->buttons()),
             pos.x(), pos.y());
        // on_click fires only for a left release inside the view, and only if on_mouse_up left the
        // view alive.
        if (self && e->button() == Qt::LeftButton && rect().contains(pos)) fire(grid_->on_click);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The double click is handled as a second press (focus, selection, on_mouse_down) before
        // on_dbl_click fires.
        mousePressEvent(e);
        fire(grid_->on_dbl_click);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // The context menu key acts through its key press (keyPressEvent): the
        // event some window systems (X11) send just before that press is taken
        // here and does nothing, so that the action runs once and does not
        // reach a parent's menu.
        if (e->reason() == QContextMenuEvent::Keyboard) {
            e->accept();
            return;
        }
        // A mouse request opens the grid's popup menu only when one is set.
        if (grid_->popup_menu()) {
            show_popup_of(grid_);
            e->accept();
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        // A horizontal wheel, and the wheel with Shift held, scroll by columns,
        // so a wide grid can be crossed without its scroll bar.
        QPoint notches = e->angleDelta() / 120;
        // angleDelta counts 120 per wheel notch. With Shift held and a purely vertical wheel, the
        // vertical notches become horizontal ones. Example: one notch away from the user with
        // Shift gives notches (1, 0) and so left_col_ - 1.
        if ((e->modifiers() & Qt::ShiftModifier) && notches.x() == 0) notches = QPoint(notches.y(), 0);
        if (!notches.isNull())
            grid_->set_top_left(grid_->left_col_ - notches.x(), grid_->top_row_ - notches.y());
        // The event is accepted even when nothing moved, so the wheel does not reach a parent
        // widget.
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // key_code gives 0 for keys the kit does not map; these go to QWidget's own handling.
        int key = key_code(e->key());
        const ShiftState shift = shift_of(e->modifiers(), Qt::NoButton);
        if (key == 0) {
            QWidget::keyPressEvent(e);
            return;
        }
        QPointer<View> self(this);
        // key is tested again after the handler: if it is 0 by then, the grid does not act on it.
        if (grid_->on_key_down) fire(grid_->on_key_down, key, shift);
        if (!self || key == 0) return;
        if (is_context_key(key, shift)) {
            grid_->user_context_key();
            return;
        }
        grid_->user_key_down(key, shift);
    }
    // Tab and Shift+Tab are not keys of the grid: they move the focus on as
    // in every other control (QWidget::event does that before keyPressEvent).
    void focusInEvent(QFocusEvent*) override {
        // Focus is back, so no refocus is pending; update() redraws the view with the focus frame.
        refocus_ = false;
        update();
    }
    // Qt takes the keyboard from a grid it disables (the map grid while an
    // amount is asked), and the window then gives it to its first control
    // once it is active again: the grid takes it back when enabled, unless
    // another control of its window has it by then.
    void focusOutEvent(QFocusEvent*) override {
        // Only a focus lost while the grid is disabled arms refocus_.
        if (!isEnabled()) refocus_ = true;
        update();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::EnabledChange || !isEnabled() || !refocus_) return;
        refocus_ = false;
        // Focus is taken back only when the grid is visible and no widget of its window holds the
        // focus.
        if (isVisible() && !window()->focusWidget()) setFocus(Qt::OtherFocusReason);
    }

private:
    bool refocus_ = false;
};

// The Frame is the Control's widget; the view and both scroll bars are its children. The bars stay
// hidden until after_resize finds that they are needed. A bar's valueChanged goes to
// apply_top_left only when the value differs from the current top-left, and update_scroll_bars
// blocks these signals while it sets the bars itself.
StringGrid::StringGrid(Control& parent) : Control(&parent, new Frame) {
    auto* frame = static_cast<Frame*>(widget_.data());
    view_ = new View(this, frame);
    // The cell area takes the keyboard for the whole grid: focused() and a
    // focus given to the grid mean it.
    frame->setFocusProxy(view_);
    auto* h = new QScrollBar(Qt::Horizontal, frame);
    auto* v = new QScrollBar(Qt::Vertical, frame);
    hbar_ = h;
    vbar_ = v;
    h->hide();
    v->hide();
    // The grid owns buffer_ and deletes it in the destructor; canvas_ draws into it.
    buffer_ = new QImage();
    canvas_.set_image(buffer_);
    QObject::connect(h, &QScrollBar::valueChanged, [this](int value) {
        if (value != left_col_) apply_top_left(value, top_row_);
    });
    QObject::connect(v, &QScrollBar::valueChanged, [this](int value) {
        if (value != top_row_) apply_top_left(left_col_, value);
    });
    frame->resized = [this] { after_resize(); };
    frame->resize(320, 120);
    // Called directly as well, so the bars, the view and the buffer are laid out at once rather
    // than only when the frame's resize event arrives.
    after_resize();
}

StringGrid::~StringGrid() {
    // The frame may already be gone here, so it is checked before its callback is cleared.
    if (widget_) static_cast<Frame*>(widget_.data())->resized = nullptr;
    delete buffer_;
    buffer_ = nullptr;
}

// ---------------------------------------------------------------- counts and sizes

void StringGrid::set_col_count(int count) {
    // There is always at least one column, and fixed columns stay below the count. Example: with 2
    // fixed columns, setting 2 columns leaves 1 fixed. Cells beyond the new count are erased, so
    // growing the grid again shows them empty.
    count = std::max(1, count);
    if (fixed_cols_ >= count) fixed_cols_ = count - 1;
    if (count < col_count_) {
        for (auto it = cells_.begin(); it != cells_.end();)
            it = static_cast<int>(it->first >> 32) >= count ? cells_.erase(it) : std::next(it);
    }
    col_count_ = count;
    // Per-column widths exist only once one has been set; added columns then take the default
    // width.
    if (!col_widths_.empty()) col_widths_.resize(static_cast<size_t>(count), default_col_width_);
    clamp_position();
}

void StringGrid::set_row_count(int count) {
    count = std::max(1, count);
    if (fixed_rows_ >= count) fixed_rows_ = count - 1;
    if (count < row_count_) {
        for (auto it = cells_.begin(); it != cells_.end();)
            it = static_cast<int>(it->first & 0xFFFFFFFFu) >= count ? cells_.erase(it) : std::next(it);
    }
    row_count_ = count;
    if (!row_heights_.empty()) row_heights_.resize(static_cast<size_t>(count), default_row_height_);
    clamp_position();
}

void StringGrid::set_fixed_cols(int count) {
    count = std::clamp(count, 0, col_count_ - 1);
    if (count == fixed_cols_) return;
    fixed_cols_ = count;
    // A new fixed count moves both the current cell and the left column to the first non-fixed
    // column; an unchanged count returns early and keeps both.
    col_ = fixed_cols_;
    left_col_ = fixed_cols_;
    clamp_position();
}

void StringGrid::set_fixed_rows(int count) {
    count = std::clamp(count, 0, row_count_ - 1);
    if (count == fixed_rows_) return;
    fixed_rows_ = count;
    row_ = fixed_rows_;
    top_row_ = fixed_rows_;
    clamp_position();
}

void StringGrid::set_default_row_height(int height) {
    // Clearing the per-row heights sends every row back to the default, including rows sized by
    // set_row_height.
    default_row_height_ = std::max(0, height);
    row_heights_.clear();
    clamp_position();
}

void StringGrid::set_default_cell_size(int width, int height) {
    default_col_width_ = std::max(0, width);
    default_row_height_ = std::max(0, height);
    col_widths_.clear();
    row_heights_.clear();
    clamp_position();
}

int StringGrid::col_width(int col) const {
    // An empty width vector means that every column has the default width; an out-of-range column
    // also gets the default.
    if (col < 0 || col >= col_count_ || col_widths_.empty()) return default_col_width_;
    return col_widths_[static_cast<size_t>(col)];
}

int StringGrid::row_height(int row) const {
    if (row < 0 || row >= row_count_ || row_heights_.empty()) return default_row_height_;
    return row_heights_[static_cast<size_t>(row)];
}

void StringGrid::set_col_width(int col, int width) {
    if (col < 0 || col >= col_count_) return;
    // The first width set for a single column copies the default into every column, then overrides
    // this one.
    if (col_widths_.empty()) col_widths_.assign(static_cast<size_t>(col_count_), default_col_width_);
    col_widths_[static_cast<size_t>(col)] = std::max(0, width);
    clamp_position();
}

void StringGrid::set_row_height(int row, int height) {
    if (row < 0 || row >= row_count_) return;
    if (row_heights_.empty()) row_heights_.assign(static_cast<size_t>(row_count_), default_row_height_);
    row_heights_[static_cast<size_t>(row)] = std::max(0, height);
    clamp_position();
}

void StringGrid::set_grid_line_width(int width) {
    grid_line_width_ = std::max(0, width);
    clamp_position();
}

void StringGrid::set_color(TColor color) {
    // Only a repaint is needed: paint_now fills the buffer with color_ each time.
    color_ = color;
    invalidate();
}

void StringGrid::set_row_select(bool on) {
    row_select_ = on;
    invalidate();
}

// A flag read on each mouse press, so nothing needs repainting.
void StringGrid::set_col_sizing(bool on) { col_sizing_ = on; }

void StringGrid::set_scroll_bars(ScrollBars bars) {
    scroll_bars_ = bars;
    after_resize();
}

// ---------------------------------------------------------------- cells

std::string StringGrid::cell(int col, int row) const {
    // Both out-of-range cells and cells never set give an empty string. set_cell erases the entry
    // for empty text, so the map holds only non-empty cells.
    if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return {};
    const auto it = cells_.find(cell_key(col, row));
    return it == cells_.end() ? std::string() : it->second;
}

void StringGrid::set_cell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return;
    if (text.empty())
        cells_.erase(cell_key(col, row));
    else
        cells_[cell_key(col, row)] = text;
    invalidate_cell(col, row);
}

void StringGrid::clear_cells() {
    cells_.clear();
    invalidate();
}

// ---------------------------------------------------------------- geometry

int StringGrid::client_width() const { return view_ ? view_->width() : 0; }
int StringGrid::client_height() const { return view_ ? view_->height() : 0; }

// Gives the column's x in the view, or -1 when it is not shown. Fixed columns are placed from x 0;
// other columns are placed after all fixed columns, starting at left_col_. Example: one fixed
// column of 64, line width 1, left_col_ 3 and columns of 64 put column 4 at 65 + 65 = 130.
int StringGrid::col_x(int col) const {
    if (col < 0 || col >= col_count_) return -1;
    const int cw = client_width();
    int x = 0;
    if (col < fixed_cols_) {
        for (int c = 0; c < col; ++c) x += col_width(c) + grid_line_width_;
        return x < cw ? x : -1;
    }
    if (col < left_col_) return -1;
    for (int c = 0; c < fixed_cols_; ++c) x += col_width(c) + grid_line_width_;
    for (int c = left_col_; c < col; ++c) {
        x += col_width(c) + grid_line_width_;
        // Stops as soon as the view's right edge is passed, rather than walking every column of a
        // wide grid.
        if (x >= cw) return -1;
    }
    return x < cw ? x : -1;
}

int StringGrid::row_y(int row) const {
    if (row < 0 || row >= row_count_) return -1;
    const int ch = client_height();
    int y = 0;
    if (row < fixed_rows_) {
        for (int r = 0; r < row; ++r) y += row_height(r) + grid_line_width_;
        return y < ch ? y : -1;
    }
    if (row < top_row_) return -1;
    for (int r = 0; r < fixed_rows_; ++r) y += row_height(r) + grid_line_width_;
    for (int r = top_row_; r < row; ++r) {
        y += row_height(r) + grid_line_width_;
        if (y >= ch) return -1;
    }
    return y < ch ? y : -1;
}

// Hidden cells give Rect{}; callers test width and height before use. The rectangle of the last,
// partly shown column or row can reach past the view.
Rect StringGrid::cell_rect(int col, int row) const {
    const int x = col_x(col), y = row_y(row);
    if (x < 0 || y < 0) return Rect{};
    return Rect{x, y, col_width(col), row_height(row)};
}

// A point past the last cell, or outside the view, gives GridCoord{}, whose negative column and
// row mean no cell. Each cell's span includes the grid line after it, so a point on a line belongs
// to the cell on its left or above. Example: widths of 64 and line width 1 put x 64 in column 0
// and x 65 in column 1.
GridCoord StringGrid::mouse_to_cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= client_width() || y >= client_height()) return GridCoord{};
    GridCoord out;
    int px = 0;
    for (int c = 0; c < fixed_cols_ && out.col < 0; ++c) {
        const int w = col_width(c) + grid_line_width_;
        if (x < px + w) out.col = c;
        px += w;
    }
    for (int c = left_col_; c < col_count_ && out.col < 0 && px < client_width(); ++c) {
        const int w = col_width(c) + grid_line_width_;
        if (x < px + w) out.col = c;
        px += w;
    }
    int py = 0;
    for (int r = 0; r < fixed_rows_ && out.row < 0; ++r) {
        const int h = row_height(r) + grid_line_width_;
        if (y < py + h) out.row = r;
        py += h;
    }
    for (int r = top_row_; r < row_count_ && out.row < 0 && py < client_height(); ++r) {
        const int h = row_height(r) + grid_line_width_;
        if (y < py + h) out.row = r;
        py += h;
    }
    if (out.col < 0 || out.row < 0) return GridCoord{};
    return out;
}

namespace {
// How many items from first on fit wholly into space (sizes by index).
template <typename Size>
int fitting(int first, int count, int space, int line, Size size) {
    int n = 0, used = 0;
    for (int i = first; i < count; ++i) {
        used += size(i);
        if (used > space) break;
        ++n;
        used += line;
    }
    return n;
}
}  // namespace

// Only wholly shown scrollable columns count; a cut-off column at the right is left out. The count
// is the horizontal bar's page step.
int StringGrid::visible_col_count() const {
    int fixed = 0;
    for (int c = 0; c < fixed_cols_; ++c) fixed += col_width(c) + grid_line_width_;
    return fitting(left_col_, col_count_, client_width() - fixed, grid_line_width_,
                   [this](int c) { return col_width(c); });
}

int StringGrid::visible_row_count() const {
    int fixed = 0;
    for (int r = 0; r < fixed_rows_; ++r) fixed += row_height(r) + grid_line_width_;
    return fitting(top_row_, row_count_, client_height() - fixed, grid_line_width_,
                   [this](int r) { return row_height(r); });
}

int StringGrid::max_left_col() const {
    int space = client_width();
    for (int c = 0; c < fixed_cols_; ++c) space -= col_width(c) + grid_line_width_;
    int left = col_count_;
    int used = 0;
    while (left > fixed_cols_) {
        const int w = col_width(left - 1);
        if (used + w > space) break;
        used += w + grid_line_width_;
        --left;
    }
    // The upper bound is held at or above fixed_cols_, as std::clamp needs.
    return std::clamp(left, fixed_cols_, col_count_ - 1 < fixed_cols_ ? fixed_cols_ : col_count_ - 1);
}

int StringGrid::max_top_row() const {
    int space = client_height();
    for (int r = 0; r < fixed_rows_; ++r) space -= row_height(r) + grid_line_width_;
    int top = row_count_;
    int used = 0;
    while (top > fixed_rows_) {
        const int h = row_height(top - 1);
        if (used + h > space) break;
        used += h + grid_line_width_;
        --top;
    }
    return std::clamp(top, fixed_rows_, row_count_ - 1 < fixed_rows_ ? fixed_rows_ : row_count_ - 1);
}

// ---------------------------------------------------------------- top-left and selection

void StringGrid::set_left_col(int col) { apply_top_left(col, top_row_); }
void StringGrid::set_top_row(int row) { apply_top_left(left_col_, row); }
void StringGrid::set_top_left(int col, int row) { apply_top_left(col, row); }

// Both values are clamped into the scroll range. Even when nothing moves, the bars are updated,
// because a change of count or size may have changed their range. A real move updates the bars,
// repaints, and fires on_top_left_changed once for both axes.
void StringGrid::apply_top_left(int col, int row) {
    col = std::clamp(col, fixed_cols_, max_left_col());
    row = std::clamp(row, fixed_rows_, max_top_row());
    if (col == left_col_ && row == top_row_) {
        update_scroll_bars();
        return;
    }
    left_col_ = col;
    top_row_ = row;
    update_scroll_bars();
    invalidate();
    fire(on_top_left_changed);
}

// Keeps the current cell inside the grid and, where a non-fixed cell exists, outside the fixed
// part. after_resize then redoes the bars, the buffer and the top-left limits, which any change of
// count or size can move.
void StringGrid::clamp_position() {
    const int first_col = std::min(fixed_cols_, col_count_ - 1);
    const int first_row = std::min(fixed_rows_, row_count_ - 1);
    col_ = std::clamp(col_, first_col, col_count_ - 1);
    row_ = std::clamp(row_, first_row, row_count_ - 1);
    after_resize();
}


void StringGrid::set_cell_position(int col, int row) {
    // Moves the cell from code: fixed or out-of-range targets are ignored, and unlike user_select
    // no on_select_cell is asked.
    if (col < fixed_cols_ || col >= col_count_ || row < fixed_rows_ || row >= row_count_) return;
    col_ = col;
    row_ = row;
    invalidate();
    scroll_into_view(col, row);
}

GridRect StringGrid::selection() const {
    // In row-select mode the selection spans every non-fixed column of the current row.
    if (row_select_) return GridRect{fixed_cols_, row_, col_count_ - 1, row_};
    return GridRect{col_, row_, col_, row_};
}

void StringGrid::scroll_into_view(int col, int row) {
    int left = left_col_, top = top_row_;
    if (col >= fixed_cols_) {
        if (col < left) left = col;
        while (left < col && left < max_left_col()) {
            int fixed = 0;
            for (int c = 0; c < fixed_cols_; ++c) fixed += col_width(c) + grid_line_width_;
            int used = fixed;
            for (int c = left; c <= col; ++c) used += col_width(c) + (c < col ? grid_line_width_ : 0);
            if (used <= client_width()) break;
            ++left;
        }
    }
    if (row >= fixed_rows_) {
        if (row < top) top = row;
        while (top < row && top < max_top_row()) {
            int fixed = 0;
            for (int r = 0; r < fixed_rows_; ++r) fixed += row_height(r) + grid_line_width_;
            int used = fixed;
            for (int r = top; r <= row; ++r) used += row_height(r) + (r < row ? grid_line_width_ : 0);
            if (used <= client_height()) break;
            ++top;
        }
    }
    apply_top_left(left, top);
}

bool StringGrid::user_select(int col, int row) {
    if (col < fixed_cols_ || col >= col_count_ || row < fixed_rows_ || row >= row_count_) return false;
    bool can_select = true;
    // With no handler there is nothing to ask, so the move counts as allowed.
    bool finished = !on_select_cell;
    if (on_select_cell)
        dispatch([&] {
            on_select_cell(col, row, can_select);
            finished = true;
        });
    // A handler that failed or refused leaves the current cell where it was.
    if (!finished || !can_select) return false;
    // The handler may have shrunk the grid below the cell (an editor deleting
    // the row picked): the move goes to the nearest cell that still exists.
    col_ = col;
    row_ = row;
    // The clamp uses the counts as the handler left them.
    clamp_position();
    invalidate();
    scroll_into_view(col_, row_);
    return true;
}

// Left presses on fixed cells or outside the cells select nothing. on_mouse_down fires for every
// button and position, after any selection, so its handler already sees the new current cell.
void StringGrid::user_mouse_down(MouseButton button, ShiftState shift, int x, int y) {
    if (button == MouseButton::left) {
        const GridCoord c = mouse_to_cell(x, y);
        if (c.col >= fixed_cols_ && c.row >= fixed_rows_) user_select(c.col, c.row);
    }
    fire(on_mouse_down, button, shift, x, y);
}

void StringGrid::user_context_key() {
    // A right press at the centre of the current cell, brought into view
    // first: the same on_mouse_down and popup menu a right click there gives,
    // and a menu opened by either shows at the cell, not at the mouse pointer.
    scroll_into_view(col_, row_);
    const Rect r = cell_rect(col_, row_);
    if (r.width <= 0 || r.height <= 0 || !view_) return;
    // The point is kept inside the view when the cell is cut off. Example: a cell at x 180, 64
    // wide, in a view 200 wide has its centre at 212, so x 199 is used.
    const int x = std::min(r.left + r.width / 2, client_width() - 1);
    const int y = std::min(r.top + r.height / 2, client_height() - 1);
    context_key_press(this, view_, QPoint(x, y),
                      [&](ShiftState held) { user_mouse_down(MouseButton::right, held, x, y); });
}

// Computes the target from the current cell, clamps it into the non-fixed area, and moves only
// when it changed, through user_select so on_select_cell can refuse. Page keys move by the number
// of wholly shown rows, at least 1: with 10 rows shown, Page Down from row 3 goes to row 13. Home
// and End go to the first or last column of the row, or with Ctrl to the first or last row. Other
// keys do nothing.
void StringGrid::user_key_down(int key, ShiftState shift) {
    int c = col_, r = row_;
    const int rows_page = std::max(1, visible_row_count());
    switch (key) {
    case keys::left:
        // The whole row is selected, so Left and Right scroll the view by one column instead of
        // moving the cell.
        if (row_select_) {
            set_left_col(left_col_ - 1);
            return;
        }
        --c;
        break;
    case keys::right:
        if (row_select_) {
            set_left_col(left_col_ + 1);
            return;
        }
        ++c;
        break;
    case keys::up: --r; break;
    case keys::down: ++r; break;
    case keys::page_up: r -= rows_page; break;
    case keys::page_down: r += rows_page; break;
    case keys::home:
        if (shift.ctrl) r = fixed_rows_;
        else c = fixed_cols_;
        break;
    case keys::end:
        if (shift.ctrl) r = row_count_ - 1;
        else c = col_count_ - 1;
        break;
    default:
        return;
    }
    c = std::clamp(c, fixed_cols_, col_count_ - 1);
    r = std::clamp(r, fixed_rows_, row_count_ - 1);
    if (c != col_ || r != row_) user_select(c, r);
}

// ---------------------------------------------------------------- scroll bars and size

void StringGrid::after_resize() {
    if (!widget_ || !view_) return;
    auto* h = static_cast<QScrollBar*>(hbar_);
    auto* v = static_cast<QScrollBar*>(vbar_);
    const int W = widget_->width(), H = widget_->height();
    const int hs = h->sizeHint().height(), vs = v->sizeHint().width();
    const bool allow_h = scroll_bars_ == ScrollBars::horizontal || scroll_bars_ == ScrollBars::both;
    const bool allow_v = scroll_bars_ == ScrollBars::vertical || scroll_bars_ == ScrollBars::both;
    bool show_h = false, show_v = false;
    // Two rounds: one bar taking room can make the other one needed.
    for (int round = 0; round < 2; ++round) {
        // The view is resized in each round because max_left_col and max_top_row measure the
        // view's current size. Example: a horizontal bar takes height from the view, so rows that
        // fitted before may no longer fit, and the vertical bar is needed too.
        view_->resize(std::max(0, W - (show_v ? vs : 0)), std::max(0, H - (show_h ? hs : 0)));
        show_h = allow_h && max_left_col() > fixed_cols_;
        show_v = allow_v && max_top_row() > fixed_rows_;
    }
    view_->setGeometry(0, 0, std::max(0, W - (show_v ? vs : 0)), std::max(0, H - (show_h ? hs : 0)));
    h->setGeometry(0, H - hs, std::max(0, W - (show_v ? vs : 0)), hs);
    v->setGeometry(W - vs, 0, vs, std::max(0, H - (show_h ? hs : 0)));
    h->setVisible(show_h);
    v->setVisible(show_v);
    if (buffer_ && (buffer_->width() != view_->width() || buffer_->height() != view_->height())) {
        *buffer_ = QImage(std::max(1, view_->width()), std::max(1, view_->height()), QImage::Format_BGR888);
        buffer_->fill(qcolor(color_));
        canvas_.set_image(buffer_);
    }
    // Counts and sizes may have moved the limits of the top-left cell.
    const int col = std::clamp(left_col_, fixed_cols_, max_left_col());
    const int row = std::clamp(top_row_, fixed_rows_, max_top_row());
    if (col != left_col_ || row != top_row_)
        apply_top_left(col, row);
    else
        update_scroll_bars();
    invalidate();
}

void StringGrid::update_scroll_bars() {
    auto* h = static_cast<QScrollBar*>(hbar_);
    auto* v = static_cast<QScrollBar*>(vbar_);
    if (!h || !v) return;
    // The blockers keep setRange and setValue from firing valueChanged, which would call
    // apply_top_left again.
    const QSignalBlocker bh(h), bv(v);
    h->setRange(fixed_cols_, max_left_col());
    // The page step is the number of wholly shown columns, so a click on the bar's track moves by
    // one screen.
    h->setPageStep(std::max(1, visible_col_count()));
    h->setValue(left_col_);
    v->setRange(fixed_rows_, max_top_row());
    v->setPageStep(std::max(1, visible_row_count()));
    v->setValue(top_row_);
}

// ---------------------------------------------------------------- painting

Canvas& StringGrid::canvas() {
    // Drawings made now must not be covered by a paint that is still pending.
    if (dirty_ && !painting_ && view_ && view_->isVisible()) paint_now();
    // The update shows on screen what is drawn into the canvas now.
    if (view_) view_->update();
    return canvas_;
}

// When the view is visible, paints and repaints at once instead of waiting for the event loop;
// otherwise it only marks the grid dirty for the next paint.
void StringGrid::refresh() {
    dirty_ = true;
    if (view_ && view_->isVisible() && !painting_) {
        paint_now();
        view_->repaint();
    }
}

void StringGrid::invalidate() {
    // The buffer is redrawn in the next paintEvent, not here.
    dirty_ = true;
    if (view_) view_->update();
}

// The column and row are not used: any cell change repaints the whole grid.
void StringGrid::invalidate_cell(int, int) { invalidate(); }

// Draws one cell's default look into the canvas. The first fill, in the line colour, reaches
// grid_line_width_ further right and down than the second, so a strip of that width stays along
// the cell's right and bottom edges: black for fixed cells and line_color_ for the others. Text
// starts 2 pixels in from the cell's top-left corner.
void StringGrid::paint_cell(int col, int row) {
    const Rect r = cell_rect(col, row);
    if (r.width <= 0 && r.height <= 0) return;
    const bool fixed = col < fixed_cols_ || row < fixed_rows_;
    GridDrawState state;
    state.fixed = fixed;
    state.focused = !fixed && col == col_ && row == row_;
    const GridRect s = selection();
    state.selected = !fixed && col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
    Canvas& c = canvas_;
    if (grid_line_width_ > 0) {
        c.brush_color = fixed ? clBlack : line_color_;
        c.fill_rect(r.left, r.top, r.right() + grid_line_width_, r.bottom() + grid_line_width_);
    }
    const bool highlighted = state.selected && row_select_;
    c.brush_color = fixed ? fixed_color_ : (highlighted ? highlight_color : color_);
    c.font_color = highlighted ? clWhite : clBlack;
    c.pen_color = clBlack;
    c.fill_rect(r.left, r.top, r.right(), r.bottom());
    const auto it = cells_.find(cell_key(col, row));
    if (it != cells_.end()) c.text_out_transparent(r.left + 2, r.top + 2, it->second);
    ++painted_cells_;
}

// painting_ keeps the paint from being entered again by an on_draw_cell handler. dirty_ is cleared
// first, so an invalidate made during the paint marks the grid dirty again for the next
// paintEvent.
void StringGrid::paint_now() {
    if (painting_ || !buffer_) return;
    painting_ = true;
    dirty_ = false;
    if (buffer_->width() != client_width() || buffer_->height() != client_height()) {
        *buffer_ = QImage(std::max(1, client_width()), std::max(1, client_height()), QImage::Format_BGR888);
        canvas_.set_image(buffer_);
    }
    // Filling the whole buffer gives the area past the last cell the grid's colour.
    buffer_->fill(qcolor(color_));
    const int cw = client_width(), ch = client_height();
    // The visible columns and rows: fixed ones, then from the top-left cell on.
    std::vector<int> cols, rows;
    {
        int x = 0;
        for (int c = 0; c < fixed_cols_ && x < cw; ++c) {
            cols.push_back(c);
            x += col_width(c) + grid_line_width_;
        }
        for (int c = left_col_; c < col_count_ && x < cw; ++c) {
            cols.push_back(c);
            x += col_width(c) + grid_line_width_;
        }
        int y = 0;
        for (int r = 0; r < fixed_rows_ && y < ch; ++r) {
            rows.push_back(r);
            y += row_height(r) + grid_line_width_;
        }
        for (int r = top_row_; r < row_count_ && y < ch; ++r) {
            rows.push_back(r);
            y += row_height(r) + grid_line_width_;
        }
    }
    bool ok = true;
    // Each cell gets its default look first, then on_draw_cell, which can draw over it through the
    // canvas. Once a handler has failed, the remaining cells of this paint are skipped, both
    // default look and handler.
    auto draw = [&](int col, int row) {
        if (!ok) return;
        paint_cell(col, row);
        if (!on_draw_cell) return;
        const Rect r = cell_rect(col, row);
        GridDrawState state;
        state.fixed = col < fixed_cols_ || row < fixed_rows_;
        state.focused = !state.fixed && col == col_ && row == row_;
        const GridRect s = selection();
        state.selected = !state.fixed && col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
        bool finished = false;
        dispatch([&] {
            on_draw_cell(col, row, r, state);
            finished = true;
        });
        // One failing handler ends this paint: one error box, not one per cell.
        if (!finished) ok = false;
    };
    // Fixed corner, fixed rows, fixed columns, then the data cells row by row.
    for (int r : rows)
        if (r < fixed_rows_)
            for (int c : cols)
                if (c < fixed_cols_) draw(c, r);
    for (int r : rows)
        if (r < fixed_rows_)
            for (int c : cols)
                if (c >= fixed_cols_) draw(c, r);
    for (int r : rows)
        if (r >= fixed_rows_)
            for (int c : cols)
                if (c < fixed_cols_) draw(c, r);
    for (int r : rows)
        if (r >= fixed_rows_)
            for (int c : cols)
                if (c >= fixed_cols_) draw(c, r);
    // Cleared only at the end, so every on_draw_cell call of this paint finds painting_ set.
    painting_ = false;
}

}  // namespace kit
