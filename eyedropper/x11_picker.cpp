// SPDX-License-Identifier: MIT
#include "x11_picker.h"

#include "magnifier.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace eyedropper {

namespace {

constexpr std::uint16_t kCrosshairGlyph = 34;  // the cursor font's crosshair; its mask follows it

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

class X11Pick final : public Pick, public QAbstractNativeEventFilter
{
public:
    explicit X11Pick(Callbacks callbacks);
    ~X11Pick() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    bool Grab();
    bool ReadScreen();
    void Show(QPoint device);
    void KeyPressed(xcb_keycode_t key);
    colour::ColourValue ColourAt(QPoint device) const;
    void Finish(const std::function<void()>& report);
    void Ungrab();

    Callbacks callbacks_;
    xcb_connection_t* connection_ = nullptr;
    Display* display_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_cursor_t cursor_ = 0;
    bool grabbed_ = false;
    QImage screen_;
    QPoint pointer_;
    Magnifier magnifier_;
};

X11Pick::X11Pick(Callbacks callbacks)
    : callbacks_(std::move(callbacks))
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 ? x11->connection() : nullptr;
    display_ = x11 ? x11->display() : nullptr;
    if (!connection_ || !display_) {
        Finish([failed = callbacks_.failed] { failed(QStringLiteral("Skärmen kan inte läsas här.")); });
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    if (!ReadScreen()) {
        Finish([failed = callbacks_.failed] { failed(QStringLiteral("Skärmen kunde inte läsas.")); });
        return;
    }
    if (!Grab()) {
        Finish([failed = callbacks_.failed] {
            failed(QStringLiteral("Ett annat program håller musen eller tangentbordet, så färgen kan inte hämtas."));
        });
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    const Owned<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
    if (pointer)
        Show({pointer->root_x, pointer->root_y});
}

X11Pick::~X11Pick()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Ungrab();
}

void X11Pick::Ungrab()
{
    if (grabbed_) {
        xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        grabbed_ = false;
    }
    if (cursor_) {
        xcb_free_cursor(connection_, cursor_);
        cursor_ = 0;
    }
    if (connection_)
        xcb_flush(connection_);
}

// Both grabs, on the root window, so that every pointer and key event comes here whatever
// window is under the pointer; the server says whether it granted each.
bool X11Pick::Grab()
{
    const xcb_font_t font = xcb_generate_id(connection_);
    xcb_open_font(connection_, font, 6, "cursor");
    cursor_ = xcb_generate_id(connection_);
    xcb_create_glyph_cursor(connection_, cursor_, font, font, kCrosshairGlyph, kCrosshairGlyph + 1, 0, 0, 0, 0xFFFF,
                            0xFFFF, 0xFFFF);
    xcb_close_font(connection_, font);

    constexpr std::uint16_t events
        = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const Owned<xcb_grab_pointer_reply_t> pointer(
        xcb_grab_pointer_reply(connection_,
                               xcb_grab_pointer(connection_, 0, root_, events, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor_, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!pointer || pointer->status != XCB_GRAB_STATUS_SUCCESS)
        return false;
    grabbed_ = true;
    const Owned<xcb_grab_keyboard_reply_t> keyboard(
        xcb_grab_keyboard_reply(connection_,
                                xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    return keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
}

// The whole screen once, in device pixels: what the pointer passes over is what is taken,
// also where the swatch shows the preview.
bool X11Pick::ReadScreen()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, screen->width_in_pixels,
                                          screen->height_in_pixels, ~0U),
                            nullptr),
        &std::free);
    const int pixels = screen->width_in_pixels * screen->height_in_pixels;
    if (!image || image->depth < 24 || xcb_get_image_data_length(image.get()) != pixels * 4)
        return false;
    // 32 bits a pixel, blue in the low byte: QImage's own RGB32.
    screen_ = QImage(xcb_get_image_data(image.get()), screen->width_in_pixels, screen->height_in_pixels,
                     QImage::Format_RGB32)
                  .copy();
    return true;
}

colour::ColourValue X11Pick::ColourAt(QPoint device) const
{
    const QRgb pixel = screen_.valid(device) ? screen_.pixel(device) : qRgb(0, 0, 0);
    return colour::ComposeColour(static_cast<colour::Channel>(qRed(pixel)), static_cast<colour::Channel>(qGreen(pixel)),
                                 static_cast<colour::Channel>(qBlue(pixel)));
}

void X11Pick::Show(QPoint device)
{
    pointer_ = device;
    magnifier_.ShowAround(screen_, device);
    callbacks_.preview(ColourAt(device));
}

void X11Pick::KeyPressed(xcb_keycode_t key)
{
    switch (XkbKeycodeToKeysym(display_, key, 0, 0)) {
    case XK_Return:
    case XK_KP_Enter:
        Finish([taken = callbacks_.taken, colour = ColourAt(pointer_)] { taken(colour); });
        return;
    case XK_Escape:
        Finish(callbacks_.cancelled);
        return;
    case XK_Left:
        xcb_warp_pointer(connection_, XCB_NONE, XCB_NONE, 0, 0, 0, 0, -1, 0);
        break;
    case XK_Right:
        xcb_warp_pointer(connection_, XCB_NONE, XCB_NONE, 0, 0, 0, 0, 1, 0);
        break;
    case XK_Up:
        xcb_warp_pointer(connection_, XCB_NONE, XCB_NONE, 0, 0, 0, 0, 0, -1);
        break;
    case XK_Down:
        xcb_warp_pointer(connection_, XCB_NONE, XCB_NONE, 0, 0, 0, 0, 0, 1);
        break;
    default:
        break;
    }
    xcb_flush(connection_);
}

bool X11Pick::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_MOTION_NOTIFY: {
        const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        Show({motion->root_x, motion->root_y});
        return true;
    }
    case XCB_BUTTON_PRESS:
        if (reinterpret_cast<const xcb_button_press_event_t*>(event)->detail != XCB_BUTTON_INDEX_1)
            Finish(callbacks_.cancelled);
        return true;
    case XCB_BUTTON_RELEASE: {
        const auto* release = reinterpret_cast<const xcb_button_release_event_t*>(event);
        if (release->detail == XCB_BUTTON_INDEX_1)
            Finish([taken = callbacks_.taken, colour = ColourAt({release->root_x, release->root_y})] { taken(colour); });
        return true;
    }
    case XCB_KEY_PRESS:
        KeyPressed(reinterpret_cast<const xcb_key_press_event_t*>(event)->detail);
        return true;
    case XCB_KEY_RELEASE:
        return true;
    default:
        return false;
    }
}

// Reported once the event at hand is done, since the report may end this pick; it carries
// what it needs, for the pick may be gone by then.
void X11Pick::Finish(const std::function<void()>& report)
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Ungrab();
    magnifier_.hide();
    QTimer::singleShot(0, QCoreApplication::instance(), report);
}

}  // namespace

std::unique_ptr<Pick> StartX11Pick(Callbacks callbacks)
{
    return std::make_unique<X11Pick>(std::move(callbacks));
}

}  // namespace eyedropper
