// SPDX-License-Identifier: MIT
#include "x11_picker.h"

#include "pick_session.h"
#include "screen_pixels.h"

#include "colour/colour_forms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace eyedropper {

namespace {

constexpr std::uint16_t kCrosshairGlyph = 34;  // the cursor font's crosshair; its mask follows it
constexpr int kRepaintMs = 60;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// The X screen that Qt was started on (DISPLAY=:0.1 is the second), as it lays out pixels.
struct X11Screen
{
    xcb_connection_t* connection = nullptr;
    Display* display = nullptr;
    const xcb_screen_t* screen = nullptr;
    PixelLayout layout;
};

PixelLayout LayoutOf(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    PixelLayout layout;
    layout.mostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == screen->root_depth) {
            layout.bitsPerPixel = format.data->bits_per_pixel;
            layout.rowPadBits = format.data->scanline_pad;
        }
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual && visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
                layout.redMask = visual.data->red_mask;
                layout.greenMask = visual.data->green_mask;
                layout.blueMask = visual.data->blue_mask;
            }
    return layout;
}

std::optional<X11Screen> QtsScreen()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !x11->display())
        return std::nullopt;
    X11Screen found{x11->connection(), x11->display()};
    const xcb_setup_t* setup = xcb_get_setup(found.connection);
    auto roots = xcb_setup_roots_iterator(setup);
    for (int number = XDefaultScreen(found.display); number > 0 && roots.rem; --number)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return std::nullopt;
    found.screen = roots.data;
    found.layout = LayoutOf(setup, found.screen);
    return found;
}

class X11Pick final : public Pick, public PixelSource, public QAbstractNativeEventFilter
{
public:
    explicit X11Pick(Callbacks callbacks);
    ~X11Pick() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    std::optional<Patch> Around(const Place& place, int side) const override;
    std::optional<Place> Stepped(const Place& place, QPoint step) override;
    void ToggleFreeze() override;
    void Ended() override;

private:
    bool Grab();
    xcb_window_t UnderPointer() const;
    bool GrabPointerOn(xcb_window_t window);
    void LookUnderPointer();
    std::optional<QImage> ReadArea(const QRect& area) const;
    xcb_drawable_t Source() const;
    QRect ScreenArea() const;
    void HoldStill();
    void LetGo();
    void KeyPressed(const xcb_key_press_event_t& key);
    void ButtonPressed(xcb_button_t button);
    void Ungrab();

    PickSession session_;
    X11Screen x_;
    xcb_window_t root_ = 0;
    xcb_window_t grabbedOn_ = XCB_NONE;  // the pointer's grab window, watched while it is not the root
    xcb_cursor_t cursor_ = 0;
    bool grabbed_ = false;
    bool freezing_ = false;  // waiting for what lay under the magnifier to be painted again
    // F's still screen, kept by the X server, not here: a copy of the screen and a window
    // over it that shows the copy.
    xcb_pixmap_t still_ = XCB_NONE;
    xcb_window_t stillWindow_ = XCB_NONE;
};

X11Pick::X11Pick(Callbacks callbacks)
    : session_(*this, std::move(callbacks))
{
    const std::optional<X11Screen> screen = QtsScreen();
    if (!screen || !IsReadable(screen->layout)) {
        session_.Fail(QStringLiteral("Skärmen kan inte läsas här."));
        return;
    }
    x_ = *screen;
    root_ = x_.screen->root;
    if (!Grab()) {
        session_.Fail(QStringLiteral("Ett annat program håller musen eller tangentbordet, så färgen kan inte hämtas."));
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    session_.TheMagnifier().SetFreezing(Magnifier::Freezing::Live);
    // Once the event at hand is done: a menu that chose this command is then gone and what
    // lay under it painted again, else the swatch would keep the menu's colour as its preview.
    QTimer::singleShot(0, &session_.TheMagnifier(), [this] { LookUnderPointer(); });
}

void X11Pick::LookUnderPointer()
{
    const Owned<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x_.connection, xcb_query_pointer(x_.connection, root_), nullptr), &std::free);
    if (pointer && pointer->same_screen)
        session_.PointerAt({0, {pointer->root_x, pointer->root_y}});
}

X11Pick::~X11Pick()
{
    Ended();
}

void X11Pick::Ungrab()
{
    if (grabbed_) {
        xcb_ungrab_pointer(x_.connection, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(x_.connection, XCB_CURRENT_TIME);
        grabbed_ = false;
    }
    if (grabbedOn_ != XCB_NONE && grabbedOn_ != root_) {
        // Another program's window, which may be gone by now: what it says is not heard.
        const std::uint32_t nothing = 0;
        xcb_discard_reply(
            x_.connection,
            xcb_change_window_attributes_checked(x_.connection, grabbedOn_, XCB_CW_EVENT_MASK, &nothing).sequence);
        grabbedOn_ = root_;
    }
    if (cursor_) {
        xcb_free_cursor(x_.connection, cursor_);
        cursor_ = 0;
    }
    if (x_.connection)
        xcb_flush(x_.connection);
}

// Both grabs, so that every pointer and key event comes here whatever window is under the
// pointer; the server says whether it granted each.
bool X11Pick::Grab()
{
    xcb_connection_t* connection = x_.connection;
    const xcb_font_t font = xcb_generate_id(connection);
    xcb_open_font(connection, font, 6, "cursor");
    cursor_ = xcb_generate_id(connection);
    xcb_create_glyph_cursor(connection, cursor_, font, font, kCrosshairGlyph, kCrosshairGlyph + 1, 0, 0, 0, 0xFFFF,
                            0xFFFF, 0xFFFF);
    xcb_close_font(connection, font);
    grabbedOn_ = root_;
    if (!GrabPointerOn(UnderPointer()))
        return false;
    grabbed_ = true;
    const Owned<xcb_grab_keyboard_reply_t> keyboard(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    return keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
}

// Where the pointer grab goes: grabbed on the deepest window under the pointer, the pointer
// leaves no window, so that a button lit while the pointer is over it stays lit, for F to
// hold (a program that does not know a grab's leave from a real one would darken it). The
// program's own windows (a menu that chose the command, closing) and the bare screen give
// the root.
xcb_window_t X11Pick::UnderPointer() const
{
    xcb_window_t window = root_;
    for (int depth = 0; depth < 64; ++depth) {
        const Owned<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(x_.connection, xcb_query_pointer(x_.connection, window), nullptr), &std::free);
        if (!pointer || !pointer->same_screen || pointer->child == XCB_NONE)
            break;
        window = pointer->child;
    }
    for (const QWindow* ours : QGuiApplication::allWindows())
        if (ours->handle() && ours->winId() == window)
            return root_;
    return window;
}

// A grab window that stops being shown ends the grab: one that is not the root is watched,
// and the grab moves to the root as it goes.
bool X11Pick::GrabPointerOn(xcb_window_t window)
{
    xcb_connection_t* connection = x_.connection;
    constexpr std::uint16_t events
        = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const Owned<xcb_grab_pointer_reply_t> pointer(
        xcb_grab_pointer_reply(connection,
                               xcb_grab_pointer(connection, 0, window, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, cursor_, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!pointer || pointer->status != XCB_GRAB_STATUS_SUCCESS)
        return window != root_ && GrabPointerOn(root_);
    if (window != root_) {
        const std::uint32_t going = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &going);
    }
    grabbedOn_ = window;
    return true;
}

// The screen's pixels in the area, which lies on it, as it is at this moment.
std::optional<QImage> X11Pick::ReadArea(const QRect& area) const
{
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x_.connection,
                            xcb_get_image(x_.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Source(),
                                          static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                                          static_cast<std::uint16_t>(area.width()),
                                          static_cast<std::uint16_t>(area.height()), ~0U),
                            nullptr),
        &std::free);
    const int rowBytes = RowBytes(x_.layout, area.width());
    if (!image || image->depth != x_.screen->root_depth
        || xcb_get_image_data_length(image.get()) < rowBytes * area.height())
        return std::nullopt;
    QImage pixels(area.size(), QImage::Format_RGB32);
    const std::uint8_t* data = xcb_get_image_data(image.get());
    for (int y = 0; y < area.height(); ++y) {
        const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const auto [red, green, blue] = colour::Components(ColourOfPixel(x_.layout, PixelAt(x_.layout, row, x)));
            line[x] = qRgb(red, green, blue);
        }
    }
    return pixels;
}

// The screen, or its copy while it is held still.
xcb_drawable_t X11Pick::Source() const
{
    return still_ != XCB_NONE ? still_ : root_;
}

// Read as the screen is at this moment, unless frozen: a grab of the whole screen at the
// start would keep a menu that was still closing.
std::optional<Patch> X11Pick::Around(const Place& place, int /*side*/) const
{
    const QPoint device = place.device;
    const QRect area = QRect(device - QPoint(kPatchReach, kPatchReach), QSize(kPatchSide, kPatchSide)) & ScreenArea();
    if (area.isEmpty())
        return std::nullopt;
    const std::optional<QImage> pixels = ReadArea(area);
    if (!pixels)
        return std::nullopt;
    return Patch::Of(*pixels, device - area.topLeft());
}

QRect X11Pick::ScreenArea() const
{
    return {0, 0, x_.screen->width_in_pixels, x_.screen->height_in_pixels};
}

// F: the screen as it is now held still, shown over it, and read instead of the live one;
// F again lets it go. What lay under the magnifier is painted again before the screen is
// read, so that the magnifier is not in the picture.
void X11Pick::ToggleFreeze()
{
    if (freezing_)
        return;
    if (still_ != XCB_NONE) {
        LetGo();
        session_.TheMagnifier().SetFreezing(Magnifier::Freezing::Live);
        session_.Refresh();
        return;
    }
    freezing_ = true;
    session_.HoldBack(true);
    xcb_flush(x_.connection);
    QTimer::singleShot(kRepaintMs, &session_.TheMagnifier(), [this] {
        freezing_ = false;
        if (!session_.Finished())
            HoldStill();
    });
}

// The screen copied by the server into a picture of its own, which a window over the whole
// screen shows as its background: nothing of it is held here, however large the screen, and
// it is read as the screen is.
void X11Pick::HoldStill()
{
    xcb_connection_t* connection = x_.connection;
    const QRect area = ScreenArea();
    const auto width = static_cast<std::uint16_t>(area.width());
    const auto height = static_cast<std::uint16_t>(area.height());
    still_ = xcb_generate_id(connection);
    const Owned<xcb_generic_error_t> refused(
        xcb_request_check(connection,
                          xcb_create_pixmap_checked(connection, x_.screen->root_depth, still_, root_, width, height)),
        &std::free);
    if (refused) {
        still_ = XCB_NONE;
        session_.Fail(UnreadableText());
        return;
    }
    const xcb_gcontext_t copying = xcb_generate_id(connection);
    const std::uint32_t withWindows = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_create_gc(connection, copying, still_, XCB_GC_SUBWINDOW_MODE, &withWindows);
    xcb_copy_area(connection, root_, still_, copying, 0, 0, 0, 0, width, height);
    xcb_free_gc(connection, copying);

    stillWindow_ = xcb_generate_id(connection);
    const std::uint32_t settings[] = {still_, 1};  // its background; no window manager's frame
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, stillWindow_, root_, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x_.screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, settings);
    const QByteArray title = QStringLiteral("Stillbild av skärmen").toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, stillWindow_, Atom(connection, "_NET_WM_NAME"),
                        Atom(connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(title.size()),
                        title.constData());
    const auto pid = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, stillWindow_, Atom(connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, stillWindow_);
    // The program's own windows stay in sight above it, so that their swatches go on
    // previewing the colour that the magnifier shows.
    Magnifier& magnifier = session_.TheMagnifier();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != &magnifier)
            window->raise();
    magnifier.SetFreezing(Magnifier::Freezing::Frozen);
    session_.HoldBack(false);
    session_.Refresh();
    magnifier.raise();
    xcb_flush(connection);
}

void X11Pick::LetGo()
{
    if (stillWindow_ != XCB_NONE)
        xcb_destroy_window(x_.connection, stillWindow_);
    if (still_ != XCB_NONE)
        xcb_free_pixmap(x_.connection, still_);
    stillWindow_ = XCB_NONE;
    still_ = XCB_NONE;
    if (x_.connection)
        xcb_flush(x_.connection);
}

// The pointer itself is moved: its move tells where it went, the screen's edge taken into account.
std::optional<Place> X11Pick::Stepped(const Place& /*place*/, QPoint step)
{
    xcb_warp_pointer(x_.connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, static_cast<std::int16_t>(step.x()),
                     static_cast<std::int16_t>(step.y()));
    xcb_flush(x_.connection);
    return std::nullopt;
}

void X11Pick::KeyPressed(const xcb_key_press_event_t& key)
{
    const bool shift = key.state & XCB_MOD_MASK_SHIFT;
    const KeySym plain = XkbKeycodeToKeysym(x_.display, key.detail, 0, 0);
    // + is Shift and = on many keyboards, a key of its own on others.
    const KeySym shifted = shift ? XkbKeycodeToKeysym(x_.display, key.detail, 0, 1) : NoSymbol;
    const auto press = [&](PickKey pressed) { session_.Press(pressed, shift); };
    if (plain == XK_plus || plain == XK_KP_Add || shifted == XK_plus)
        press(PickKey::Larger);
    else if (plain == XK_minus || plain == XK_KP_Subtract || shifted == XK_minus)
        press(PickKey::Smaller);
    else if (plain == XK_Return || plain == XK_KP_Enter)
        press(PickKey::Take);
    else if (plain == XK_Escape)
        press(PickKey::Cancel);
    else if (plain == XK_f)
        press(PickKey::Freeze);
    else if (plain == XK_Left)
        press(PickKey::Left);
    else if (plain == XK_Right)
        press(PickKey::Right);
    else if (plain == XK_Up)
        press(PickKey::Up);
    else if (plain == XK_Down)
        press(PickKey::Down);
}

void X11Pick::ButtonPressed(xcb_button_t button)
{
    constexpr xcb_button_t kWheelUp = 4;
    constexpr xcb_button_t kWheelDown = 5;
    constexpr xcb_button_t kWheelLeft = 6;
    constexpr xcb_button_t kWheelRight = 7;
    switch (button) {
    case XCB_BUTTON_INDEX_1:  // taken as it is released
    case kWheelLeft:
    case kWheelRight:
        return;
    case kWheelUp:
        session_.Turn(1);
        return;
    case kWheelDown:
        session_.Turn(-1);
        return;
    default:
        session_.Cancel();
        return;
    }
}

bool X11Pick::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/)
{
    if (type != "xcb_generic_event_t" || session_.Finished())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_MOTION_NOTIFY: {
        const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        if (motion->root == root_)
            session_.PointerAt({0, {motion->root_x, motion->root_y}});
        return true;
    }
    case XCB_BUTTON_PRESS:
        ButtonPressed(reinterpret_cast<const xcb_button_press_event_t*>(event)->detail);
        return true;
    case XCB_BUTTON_RELEASE: {
        const auto* release = reinterpret_cast<const xcb_button_release_event_t*>(event);
        if (release->detail == XCB_BUTTON_INDEX_1)
            session_.ReleasedAt({0, {release->root_x, release->root_y}});
        return true;
    }
    case XCB_KEY_PRESS:
        KeyPressed(*reinterpret_cast<const xcb_key_press_event_t*>(event));
        return true;
    case XCB_KEY_RELEASE:
        return true;
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: {
        // The same place in both: the event's window, then the window it tells of.
        const auto* gone = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        if (grabbedOn_ == root_ || gone->window != grabbedOn_)
            return false;
        grabbedOn_ = root_;
        if (!GrabPointerOn(root_))
            session_.Fail(UnreadableText());
        return true;
    }
    default:
        return false;
    }
}

void X11Pick::Ended()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Ungrab();
    LetGo();
}

}  // namespace

Availability X11Availability()
{
    const std::optional<X11Screen> screen = QtsScreen();
    if (!screen)
        return {false, QStringLiteral("Skärmen kan inte läsas här.")};
    if (!IsReadable(screen->layout))
        return {false, QStringLiteral("Skärmens färger kan inte läsas vid detta färgdjup.")};
    return {true, {}};
}

std::unique_ptr<Pick> StartX11Pick(Callbacks callbacks)
{
    return std::make_unique<X11Pick>(std::move(callbacks));
}

}  // namespace eyedropper
