// SPDX-License-Identifier: MIT
// Starts a program on the X display and measures it from outside: the time from exec to
// the first picture it draws into its window (the X server's damage report), its memory
// at the peak and settled two seconds later, and the time it takes to end after its close
// box is pressed. Prints one line: first_paint_ms peak_rss_kb rss_kb pss_kb anon_kb exit_ms;
// with --first-paint only the first figure, and the program is ended there.
// Usage: launch_probe [--first-paint] PROGRAM [ARGUMENT...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of /proc/PID/status or smaps_rollup, in kB.
long Kilobytes(pid_t pid, const char* file, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

bool NextEvent(Display* display, XEvent& event, int timeoutMs)
{
    if (!XPending(display)) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool firstPaintOnly = argc > 1 && std::string_view(argv[1]) == "--first-paint";
    char** const command = argv + 1 + (firstPaintOnly ? 1 : 0);
    if (!*command) {
        std::fputs("usage: launch_probe [--first-paint] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("launch_probe: no X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
        std::perror("launch_probe");
        return 1;
    }

    // Every new top-level window is watched from its creation; the first drawing into one
    // of a window's size is the first paint.
    Window painted = 0;
    double firstPaint = -1;
    XEvent event;
    while (!painted && MillisecondsSince(started) < 20000 && NextEvent(display, event, 1000)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root)
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
            if (damage.geometry.width >= 100) {
                firstPaint = MillisecondsSince(started);
                painted = damage.drawable;
            }
        }
    }
    if (!painted || firstPaintOnly) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!painted) {
            std::fputs("launch_probe: no window was painted\n", stderr);
            return 1;
        }
        std::printf("%.1f\n", firstPaint);
        return 0;
    }

    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long peak = Kilobytes(pid, "status", "VmHWM");
    const long rss = Kilobytes(pid, "status", "VmRSS");
    const long anon = Kilobytes(pid, "status", "RssAnon");
    const long pss = Kilobytes(pid, "smaps_rollup", "Pss");

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = painted;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    const auto closing = Clock::now();
    XSendEvent(display, painted, False, NoEventMask, &close);
    XFlush(display);
    int status = 0;
    waitpid(pid, &status, 0);
    const double exit = MillisecondsSince(closing);

    std::printf("%.1f %ld %ld %ld %ld %.1f\n", firstPaint, peak, rss, pss, anon, exit);
    XCloseDisplay(display);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
