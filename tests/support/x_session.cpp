// SPDX-License-Identifier: MIT
#include "x_session.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

namespace {

// Reads up to 1024 units of the named property of the given type from the window; a failed read or
// no data gives an empty array. Text properties such as _NET_WM_NAME come back as their bytes, so
// ShownWindow can compare them with UTF-8 directly.
QByteArray Property(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format, &items, &remaining, &data)
            != Success
        || !data)
        return {};
    QByteArray value(reinterpret_cast<const char*>(data),
                     static_cast<qsizetype>(items * static_cast<unsigned long>(format / 8)));
    // A lone 32-bit item, such as _NET_WM_PID, becomes its decimal text so that it compares equal
    // to QByteArray::number(pid); Xlib hands format-32 items as longs, hence the read as unsigned
    // long.
    if (format == 32 && items == 1)
        value = QByteArray::number(static_cast<qulonglong>(*reinterpret_cast<unsigned long*>(data)));
    XFree(data);
    return value;
}

// A channel of a pixel, scaled from its bits to 8 and rounded: 5 bits of 31 are 255.
int Channel(unsigned long pixel, unsigned long mask)
{
    // The shift is the count of zero bits below the mask, and maximum is the channel's largest
    // value. For a 16-bit visual's red mask 0xF800: shift 11, maximum 31, and red bits of 16 give
    // (16*255 + 15) / 31 = 132. With a 24-bit mask of 0xFF0000 the formula returns the byte
    // unchanged.
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<int>((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
}

QColor ColourOfPixel(const Visual* visual, unsigned long pixel)
{
    return {Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask), Channel(pixel, visual->blue_mask)};
}

}  // namespace

// server_ is declared before name_ and display_, so it is started before name_ asks it for its
// display name.
XSession::XSession(QSize screen, int depth, int screens)
    : server_(screen, depth, screens)
    , name_(server_.Name())
{
    // With no name the server did not start; display_ stays null and IsRunning reports false.
    if (name_.isEmpty())
        return;
    display_ = XOpenDisplay(name_.toLatin1().constData());
    // Windows come and go while they are looked at; one that is gone is simply not found.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XSession::~XSession()
{
    if (display_)
        XCloseDisplay(display_);
}

// Changes this process's own environment, so it must run before Qt picks its platform. The Wayland
// variables are removed so that Qt cannot choose Wayland over the X server named in DISPLAY.
void XSession::UseForThisProcess() const
{
    qputenv("DISPLAY", name_.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
}

// The child starts from this process's environment minus the platform choice and the Wayland
// socket, with DISPLAY pointing at this server.
std::unique_ptr<QProcess> XSession::Start(const QString& program, const QStringList& arguments,
                                          const QStringList& environment)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    settings.remove(QStringLiteral("QT_QPA_PLATFORM"));
    settings.remove(QStringLiteral("WAYLAND_DISPLAY"));
    settings.insert(QStringLiteral("DISPLAY"), name_);
    // Each entry is split at its first '=', so "A=b=c" sets A to "b=c", and an entry without '='
    // sets an empty value. Entries replace inherited ones of the same name.
    for (const QString& setting : environment)
        settings.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process->setProcessEnvironment(settings);
    process->start(program, arguments);
    // The process is returned even if it did not start within five seconds; callers see that in
    // its state.
    process->waitForStarted(5000);
    return process;
}

// A do-while loop, so even a timeout of 0 checks once (ClosesWithSuccess relies on this).
// QTest::qWait keeps this process's events running between checks; 0 means nothing matched before
// the deadline.
unsigned long XSession::WaitForWindow(const QProcess& process, const QString& title, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (const unsigned long found = ShownWindow(process.processId(), title))
            return found;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return 0;
}

// Only the direct children of each screen's root are searched, and only viewable ones. The first
// that matches both title and process ends the search on every screen.
unsigned long XSession::ShownWindow(qint64 pid, const QString& title)
{
    const QByteArray process = QByteArray::number(pid);
    const QByteArray wanted = title.toUtf8();
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Window found = 0;
    for (int screen = 0; screen < ScreenCount(display_) && !found; ++screen) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display_, RootWindow(display_, screen), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            // A window that disappears between XQueryTree and this call fails quietly, because the
            // error handler set in the constructor ignores errors, and it is skipped.
            if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            if (Property(display_, children[i], "_NET_WM_NAME", utf8) == wanted
                && Property(display_, children[i], "_NET_WM_PID", XA_CARDINAL) == process)
                found = children[i];
        }
        // The child list is freed separately for each screen.
        if (children)
            XFree(children);
    }
    return found;
}

// Size comes from the window's attributes. The position comes from translating its origin to the
// first screen's root.
QRect XSession::Geometry(unsigned long window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Sends the WM_PROTOCOLS / WM_DELETE_WINDOW message that a window manager sends for a close box.
// The program decides what to do, so the window is not necessarily gone on return.
void XSession::Close(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // NoEventMask delivers the event only to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XSession::Click(QPoint screen)
{
    // Screen -1 moves the pointer within whatever screen it is on. XFlush sends the events without
    // waiting for them to be handled.
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XSession::Drag(QPoint from, const QList<QPoint>& through)
{
    XTestFakeMotionEvent(display_, -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    // Flushing after each point makes the server see the motions one by one, as a hand would make
    // them.
    for (const QPoint point : through) {
        XTestFakeMotionEvent(display_, -1, point.x(), point.y(), CurrentTime);
        XFlush(display_);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XSession::Key(const char* name)
{
    // The name is looked up as a keysym and then as a key of the current keyboard map.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

void XSession::Type(const QString& text)
{
    for (const QChar c : text) {
        // These four characters are spelled by their keysym names. Other characters are sent as
        // their own text, which for lower-case letters and digits is their keysym name.
        const QByteArray name = c == u' ' ? QByteArray("space")
            : c == u'.'                   ? QByteArray("period")
            : c == u','                   ? QByteArray("comma")
            : c == u'-'                   ? QByteArray("minus")
                                          : QString(c).toLatin1();
        Key(name.constData());
    }
}

void XSession::Chord(const char* modifier, const char* key)
{
    // The modifier stays down around Key's press and release, so the program sees the key with the
    // modifier held.
    const KeyCode held = XKeysymToKeycode(display_, XStringToKeysym(modifier));
    XTestFakeKeyEvent(display_, held, True, CurrentTime);
    Key(key);
    XTestFakeKeyEvent(display_, held, False, CurrentTime);
    XFlush(display_);
}

void XSession::Move(QPoint point, int screen)
{
    XTestFakeMotionEvent(display_, screen, point.x(), point.y(), CurrentTime);
    XFlush(display_);
}

void XSession::Button(unsigned int button, bool pressed)
{
    XTestFakeButtonEvent(display_, button, pressed ? True : False, CurrentTime);
    XFlush(display_);
}

QColor XSession::Fill(const QRect& area, QColor colour, int screen)
{
    const Window root = RootWindow(display_, screen);
    XColor shown{};
    // 257 spreads 8 bits over XColor's 16 (255 * 257 = 65535). XAllocColor then picks the screen's
    // pixel for that colour, which ColourOfPixel reads back at the screen's depth.
    shown.red = static_cast<unsigned short>(colour.red() * 257);
    shown.green = static_cast<unsigned short>(colour.green() * 257);
    shown.blue = static_cast<unsigned short>(colour.blue() * 257);
    XAllocColor(display_, DefaultColormap(display_, screen), &shown);
    GC gc = XCreateGC(display_, root, 0, nullptr);
    XSetForeground(display_, gc, shown.pixel);
    XFillRectangle(display_, root, gc, area.x(), area.y(), static_cast<unsigned>(area.width()),
                   static_cast<unsigned>(area.height()));
    XFreeGC(display_, gc);
    // XSync returns only after the fill is drawn, so a following PixelAt or Picture sees it.
    XSync(display_, False);
    return ColourOfPixel(DefaultVisual(display_, screen), shown.pixel);
}

unsigned long XSession::MakeWindow(const QRect& area, QColor colour)
{
    XColor shown{};
    shown.red = static_cast<unsigned short>(colour.red() * 257);
    shown.green = static_cast<unsigned short>(colour.green() * 257);
    shown.blue = static_cast<unsigned short>(colour.blue() * 257);
    XAllocColor(display_, DefaultColormap(display_, 0), &shown);
    // The window's background pixel is the colour, so the server paints it without any drawing. It
    // has no border, so its size is exactly the area.
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), area.x(), area.y(),
                                              static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()),
                                              0, 0, shown.pixel);
    // Enter and leave events are selected so that Leaves has LeaveNotify events to count.
    XSelectInput(display_, window, EnterWindowMask | LeaveWindowMask);
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
}

int XSession::Leaves(unsigned long window)
{
    // XSync first brings in events still in flight. Each XCheckTypedWindowEvent removes one
    // LeaveNotify, so the next call counts only newer leaves; enter events stay queued.
    XSync(display_, False);
    int leaves = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window, LeaveNotify, &event))
        ++leaves;
    return leaves;
}

void XSession::Unmap(unsigned long window)
{
    XUnmapWindow(display_, window);
    XSync(display_, False);
}

QColor XSession::PixelAt(QPoint point)
{
    // A 1x1 image of the first screen's root at the point, decoded with that screen's visual
    // masks.
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
    const QColor colour = ColourOfPixel(DefaultVisual(display_, 0), XGetPixel(shot, 0, 0));
    XDestroyImage(shot);
    return colour;
}

QPoint XSession::Pointer()
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // x and y are root coordinates; the other outputs are not used.
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &buttons);
    return {x, y};
}

void XSession::SplitIntoMonitors(const QList<QRect>& monitors)
{
    for (int number = 0; number < monitors.size(); ++number) {
        const QRect area = monitors[number];
        // Each monitor is allocated with no outputs, named by an atom ending in its index, and
        // only the first is primary. Example: an 800x600 monitor gets 200x150 mm.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display_, 0);
        monitor->name = XInternAtom(display_, QByteArray("Skärm") + QByteArray::number(number), False);
        monitor->primary = number == 0;
        monitor->x = area.x();
        monitor->y = area.y();
        monitor->width = area.width();
        monitor->height = area.height();
        monitor->mwidth = area.width() / 4;  // a quarter of a millimetre a pixel, about 100 dpi
        monitor->mheight = area.height() / 4;
        XRRSetMonitor(display_, DefaultRootWindow(display_), monitor);
        XRRFreeMonitors(monitor);
    }
    // XSync makes the layout take effect before the test goes on to ask about it.
    XSync(display_, False);
}

bool XSession::GrabPointer()
{
    // Only button presses are reported to this client. Both modes are asynchronous, so nothing
    // else is frozen. Another client's grab makes the status AlreadyGrabbed, and the result false.
    const int status = XGrabPointer(display_, DefaultRootWindow(display_), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    XSync(display_, False);
    return status == GrabSuccess;
}

void XSession::UngrabPointer()
{
    XUngrabPointer(display_, CurrentTime);
    XSync(display_, False);
}

QImage XSession::Picture(unsigned long window)
{
    // The image is taken in window coordinates, so only the size of Geometry is used.
    const QRect place = Geometry(window);
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(place.width()),
                             static_cast<unsigned>(place.height()), AllPlanes, ZPixmap);
    QImage picture(place.size(), QImage::Format_RGB32);
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x)
            picture.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)));
    XDestroyImage(shot);
    return picture;
}
