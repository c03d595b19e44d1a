// SPDX-License-Identifier: MIT
#pragma once

// What the tests that need a real window system do on a private X server (x_server.h):
// the program's windows found by title and process, clicks, keys, closing by the close box,
// and pictures of windows.

#include "x_server.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

using XDisplay = struct _XDisplay;

class XSession
{
public:
    /// An Xvfb of that many X screens, each of that size and depth.
    explicit XSession(QSize screen = {1024, 768}, int depth = 24, int screens = 1);
    ~XSession();

    bool IsRunning() const { return display_ != nullptr; }

    /// The display's name, such as ":5".
    QString Name() const { return name_; }

    /// Points this process's Qt at this server, on the X11 platform, whatever session the
    /// tests run in (under Wayland the eyedropper would take the portal); before QApplication.
    void UseForThisProcess() const;

    /// Starts the program on this display, with the platform left to it; NAME=value pairs
    /// are added to its environment.
    std::unique_ptr<QProcess> Start(const QString& program, const QStringList& arguments = {},
                                    const QStringList& environment = {});

    /// The process's top-level window with that title on any X screen, waiting for it; 0 if
    /// none came.
    unsigned long WaitForWindow(const QProcess& process, const QString& title, int timeoutMs = 10000);

    /// That process's top-level window with that title shown now on any X screen; 0 if none.
    unsigned long ShownWindow(qint64 pid, const QString& title);

    /// The window's outer rectangle on the screen.
    QRect Geometry(unsigned long window);

    /// Asks the window to close as its close box does.
    void Close(unsigned long window);

    /// A click of the first button at a point of the screen.
    void Click(QPoint screen);

    /// The first button pressed at one point, the pointer moved through others, released.
    void Drag(QPoint from, const QList<QPoint>& through);

    /// A key by its X name ("Left", "Home", "a", "space"), pressed and released.
    void Key(const char* name);

    /// Types lower-case letters, digits, blanks and . , - as keys.
    void Type(const QString& text);

    /// A key pressed and released while a modifier ("Control_L") is held.
    void Chord(const char* modifier, const char* key);

    /// The pointer moved to a point of the screen, in device pixels; of that X screen, or of
    /// the one it is on.
    void Move(QPoint point, int screen = -1);

    /// A button pressed or released where the pointer is.
    void Button(unsigned int button, bool pressed);

    /// Paints part of an X screen's root window, which shows where no window is; returns the
    /// colour as the screen shows it at its depth, to 8 bits a channel.
    QColor Fill(const QRect& area, QColor colour, int screen = 0);

    /// The colour of a pixel of the first X screen, to 8 bits a channel.
    QColor PixelAt(QPoint point);

    /// Where the pointer is on the first X screen.
    QPoint Pointer();

    /// Lays the first X screen out as monitors of these rectangles, as RandR tells programs.
    void SplitIntoMonitors(const QList<QRect>& monitors);

    /// A window of this client's, as another program's, over that area of the first X screen
    /// in that colour, shown; it hears the pointer come and go.
    unsigned long MakeWindow(const QRect& area, QColor colour);

    /// How often the pointer has left the window since the last asking.
    int Leaves(unsigned long window);

    void Unmap(unsigned long window);

    /// The pointer grabbed by this client, as another program might hold it; false if refused.
    bool GrabPointer();
    void UngrabPointer();

    QImage Picture(unsigned long window);

private:
    XServer server_;
    QString name_;
    XDisplay* display_ = nullptr;
};
