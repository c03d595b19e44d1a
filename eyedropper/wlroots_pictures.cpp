// SPDX-License-Identifier: MIT
#include "wlroots_pictures.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace eyedropper {

namespace {

// One deadline of this length covers a whole call: connecting, both round trips and every output's
// capture share it, so the total, not each step, stays within a second.
constexpr int kMostWaitMs = 1000;
constexpr std::uint32_t kOutputVersion = 4;  // the first that names its output
constexpr std::uint32_t kScreencopyVersion = 3;
// With the stride also capped at 4 × 8192 = 32768 bytes, a buffer is at most 32768 × 8192 =
// 268435456 bytes, which still fits the int32 size that a shared-memory pool takes.
constexpr std::uint32_t kLargestSide = 8192;  // a picture said to be larger is not taken

// Held through unique_ptr in Globals so that its address, handed to the listener as data, stays
// put as the vector grows.
struct Output
{
    wl_output* proxy = nullptr;
    QString name;
};

// What the compositor offers on its registry, and the outputs' names.
struct Globals
{
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* screencopy = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
};

// One output's picture as it comes: the buffer the compositor asks for, then the pixels.
struct Frame
{
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool described = false;  // a buffer in shared memory was asked for
    bool upsideDown = false;
    bool ready = false;
    bool failed = false;
    wl_buffer* buffer = nullptr;
    // MAP_FAILED marks memory not yet mapped, so the destructor unmaps only what mmap gave.
    void* pixels = MAP_FAILED;
    std::size_t bytes = 0;

    ~Frame()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (pixels != MAP_FAILED)
            munmap(pixels, bytes);
    }
};

void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    const char*, const char*, std::int32_t)
{
}
void OutputMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) { }
void OutputDone(void*, wl_output*) { }
void OutputScale(void*, wl_output*, std::int32_t) { }
// The only output event that is kept; it is sent from version 4 on, hence the outputs bound below.
void OutputName(void* data, wl_output*, const char* name)
{
    static_cast<Output*>(data)->name = QString::fromUtf8(name);
}
void OutputDescription(void*, wl_output*, const char*) { }
const wl_output_listener kOutput{OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName, OutputDescription};

// Only the first shm and screencopy globals are bound; every output of version 4 or later is bound
// and listened to, and older ones are skipped, so they never get a name to be found by.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !globals->shm) {
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 && !globals->screencopy) {
        globals->screencopy = static_cast<zwlr_screencopy_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_screencopy_manager_v1_interface, std::min(version, kScreencopyVersion)));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= kOutputVersion) {
        auto output = std::make_unique<Output>();
        output->proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, kOutputVersion));
        wl_output_add_listener(output->proxy, &kOutput, output.get());
        globals->outputs.push_back(std::move(output));
    }
}
void GlobalRemoved(void*, wl_registry*, std::uint32_t) { }
const wl_registry_listener kRegistry{Global, GlobalRemoved};

// Shared memory for the picture, in a format whose pixels Qt reads as they are.
bool Readable(std::uint32_t format)
{
    return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XBGR8888
        || format == WL_SHM_FORMAT_ABGR8888;
}

// The first description that is a readable format of sane size is kept and any later ones are
// ignored; for example 1920 × 1080 needs a stride of at least 7680 bytes.
void FrameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width, std::uint32_t height,
                 std::uint32_t stride)
{
    auto* frame = static_cast<Frame*>(data);
    if (frame->described || !Readable(format) || width < 1 || height < 1 || width > kLargestSide
        || height > kLargestSide || stride < 4 * width || stride > 4 * kLargestSide)
        return;
    frame->described = true;
    frame->format = format;
    frame->width = int(width);
    frame->height = int(height);
    frame->stride = int(stride);
}
void FrameFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags)
{
    // Noted here and undone in PictureOf by mirroring the rows.
    static_cast<Frame*>(data)->upsideDown = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}
void FrameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t)
{
    static_cast<Frame*>(data)->ready = true;
}
void FrameFailed(void* data, zwlr_screencopy_frame_v1*)
{
    static_cast<Frame*>(data)->failed = true;
}
void FrameDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { }
void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) { }
void FrameBufferDone(void*, zwlr_screencopy_frame_v1*) { }
const zwlr_screencopy_frame_v1_listener kFrame{FrameBuffer, FrameFlags,  FrameReady,     FrameFailed,
                                               FrameDamage, FrameDmabuf, FrameBufferDone};

// Shared memory of the frame's size, handed to the compositor to copy into.
bool GiveBuffer(wl_shm* shm, zwlr_screencopy_frame_v1* proxy, Frame& frame)
{
    // Multiplied as size_t so that the product cannot overflow int before the limits above are
    // relied on.
    frame.bytes = std::size_t(frame.stride) * std::size_t(frame.height);
    const int file = memfd_create("kromalo-screencopy", MFD_CLOEXEC);
    if (file < 0)
        return false;
    bool given = false;
    // If sizing or mapping fails, nothing is handed over and pixels stays MAP_FAILED; the file is
    // closed on every path once it is open, since the mapping and the pool hold what they need.
    if (ftruncate(file, off_t(frame.bytes)) == 0) {
        frame.pixels = mmap(nullptr, frame.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (frame.pixels != MAP_FAILED) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, file, std::int32_t(frame.bytes));
            // The buffer stays in the frame, destroyed with it, since the compositor writes into
            // it until ready or failed.
            frame.buffer = wl_shm_pool_create_buffer(pool, 0, frame.width, frame.height, frame.stride, frame.format);
            wl_shm_pool_destroy(pool);
            // Only queued here; DispatchUntil flushes it before it waits.
            zwlr_screencopy_frame_v1_copy(proxy, frame.buffer);
            given = true;
        }
    }
    close(file);
    return given;
}

// Dispatches what comes until the condition holds, the connection fails or time is up.
template <class Condition>
bool DispatchUntil(wl_display* display, const QDeadlineTimer& deadline, Condition done)
{
    while (!done()) {
        // prepare_read refuses while events are already queued, so those are dispatched first;
        // since dispatching may satisfy the condition, it is tested again, and a successful
        // prepare must be matched by cancel_read or read_events on every way out.
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        if (done()) {
            wl_display_cancel_read(display);
            return true;
        }
        wl_display_flush(display);
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        // Clamped at 0 so that poll never gets a negative timeout, which would wait without end;
        // an expired deadline polls once without waiting.
        const int remaining = int(std::max<qint64>(0, deadline.remainingTime()));
        // Zero means time ran out, below zero an error: both end the wait as a failure.
        if (poll(&readable, 1, remaining) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

// The R, G, B byte order formats are viewed as RGBX8888, the others as RGB32; conversion to RGB32
// may hand back the view's own memory, which is unmapped when the frame goes, hence the copy.
QImage PictureOf(const Frame& frame)
{
    const bool bgr = frame.format == WL_SHM_FORMAT_XBGR8888 || frame.format == WL_SHM_FORMAT_ABGR8888;
    const QImage view(static_cast<const uchar*>(frame.pixels), frame.width, frame.height, frame.stride,
                      bgr ? QImage::Format_RGBX8888 : QImage::Format_RGB32);
    QImage picture = view.convertToFormat(QImage::Format_RGB32);
    if (picture.constBits() == view.constBits())
        picture = view.copy();  // its own pixels, not the shared memory's
    return frame.upsideDown ? picture.mirrored(false, true) : picture;
}

void Synced(void* data, wl_callback* callback, std::uint32_t)
{
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener kSync{Synced};

// Until the compositor has handled every request so far, within the time left.
bool Roundtrip(wl_display* display, const QDeadlineTimer& deadline)
{
    bool synced = false;
    wl_callback_add_listener(wl_display_sync(display), &kSync, &synced);
    return DispatchUntil(display, deadline, [&] { return synced; });
}

// The steps run in order and stop at the first that fails: ask for a capture without the pointer
// (the 0), wait to hear the buffer wanted, round trip, hand shared memory over, wait for ready;
// the frame's proxy is destroyed on every path.
std::optional<QImage> Capture(wl_display* display, const Globals& globals, wl_output* output,
                              const QDeadlineTimer& deadline)
{
    Frame frame;
    zwlr_screencopy_frame_v1* proxy = zwlr_screencopy_manager_v1_capture_output(globals.screencopy, 0, output);
    zwlr_screencopy_frame_v1_add_listener(proxy, &kFrame, &frame);
    // Before version 3 the buffer event alone says what to give; from it, buffer_done
    // follows, which a round trip waits for as well.
    const bool answered = DispatchUntil(display, deadline, [&] { return frame.described || frame.failed; })
        && Roundtrip(display, deadline) && frame.described && !frame.failed && GiveBuffer(globals.shm, proxy, frame)
        && DispatchUntil(display, deadline, [&] { return frame.ready || frame.failed; }) && frame.ready;
    zwlr_screencopy_frame_v1_destroy(proxy);
    if (!answered)
        return std::nullopt;
    return PictureOf(frame);
}

// A connection of its own to the compositor, with what its registry offers.
class Connection
{
public:
    // display_ is already connected by its member initializer; without a compositor it is null and
    // offered_ stays false.
    explicit Connection(const QDeadlineTimer& deadline)
    {
        if (!display_)
            return;
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistry, &globals_);
        // The first round trip binds what is offered, the second hears the outputs' names.
        offered_
            = Roundtrip(display_, deadline) && globals_.shm && globals_.screencopy && Roundtrip(display_, deadline);
    }

    // Every proxy is destroyed before the display is disconnected, as they belong to it.
    ~Connection()
    {
        for (const auto& output : globals_.outputs)
            wl_output_release(output->proxy);
        if (globals_.screencopy)
            zwlr_screencopy_manager_v1_destroy(globals_.screencopy);
        if (globals_.shm)
            wl_shm_destroy(globals_.shm);
        if (registry_)
            wl_registry_destroy(registry_);
        if (display_)
            wl_display_disconnect(display_);
    }

    bool Offered() const { return offered_; }
    wl_display* Display() const { return display_; }
    const Globals& Offers() const { return globals_; }

private:
    // With nullptr, libwayland picks the display from the WAYLAND_DISPLAY environment variable.
    wl_display* display_ = wl_display_connect(nullptr);
    wl_registry* registry_ = nullptr;
    Globals globals_;
    bool offered_ = false;
};

}  // namespace

bool WlrootsGivesPictures()
{
    // Worked out on the first call, on a connection that is closed as soon as the answer is known;
    // later calls return the same answer.
    static const bool offered = Connection(QDeadlineTimer(kMostWaitMs)).Offered();
    return offered;
}

std::optional<std::vector<QImage>> WlrootsPictures(const QStringList& outputs)
{
    const QDeadlineTimer deadline(kMostWaitMs);
    Connection connection(deadline);
    if (!connection.Offered())
        return std::nullopt;
    const Globals& globals = connection.Offers();
    std::vector<QImage> pictures;
    // Pictures come in the order of the names asked for; one unknown name or one failed capture
    // gives nothing at all, and a name asked twice is captured twice.
    for (const QString& name : outputs) {
        const auto named = std::find_if(globals.outputs.begin(), globals.outputs.end(),
                                        [&](const auto& output) { return output->name == name; });
        if (named == globals.outputs.end())
            return std::nullopt;
        std::optional<QImage> picture = Capture(connection.Display(), globals, (*named)->proxy, deadline);
        if (!picture)
            return std::nullopt;
        pictures.push_back(std::move(*picture));
    }
    return pictures;
}

}  // namespace eyedropper
