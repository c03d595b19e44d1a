// SPDX-License-Identifier: MIT
#include "x11_selection.h"

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <memory>

#include <poll.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

// Frees xcb replies and events, which xcb allocates with malloc.
template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // Interns the name, creating the atom if the server has none, and waits for the reply. It
    // gives XCB_NONE if that fails.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

// The next event of that type for the window, or none once the deadline has passed.
Owned<xcb_generic_event_t> Await(xcb_connection_t* connection, uint8_t type, const QDeadlineTimer& deadline)
{
    // Takes queued events first. With none queued, it waits on the connection's descriptor for the
    // time left, at least 1 ms, and then tries again.
    while (!deadline.hasExpired()) {
        Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            continue;
        }
        // The high bit marks an event sent by another client, as a selection owner's notice is.
        // Events of other types are dropped.
        if ((event->response_type & 0x7F) == type)
            return event;
    }
    return {nullptr, &std::free};
}

// At most that many bytes of the window's property, which is deleted once read whole.
std::optional<QByteArray> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                   qsizetype most, xcb_atom_t* type = nullptr)
{
    // The length is asked in 32-bit units, rounded up: a most of 10 asks for 3 units, or 12 bytes,
    // which are then cut to 10 below.
    const auto longs = static_cast<uint32_t>((most + 3) / 4);
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
                               nullptr),
        &std::free);
    if (!reply)
        return std::nullopt;
    if (type)
        *type = reply->type;
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return QByteArray(value, std::min<qsizetype>(most, xcb_get_property_value_length(reply.get())));
}

}  // namespace

std::optional<QByteArray> ReadX11Text(QClipboard::Mode mode, qsizetype most)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != u"xcb"
        || (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection()))
        return std::nullopt;
    // A connection of its own, whose events no one else reads.
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(xcb_connect(nullptr, &screen),
                                                                             &xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    // An input-only 1x1 window, never mapped, serves as the requestor and receives PropertyNotify
    // through its event mask.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t property = Atom(connection, "KROMALO_TEXT");
    const xcb_atom_t incremental = Atom(connection, "INCR");
    // Asks the owner to convert the selection to UTF8_STRING and put it into this window's
    // property.
    xcb_convert_selection(connection, window, Atom(connection, mode == QClipboard::Clipboard ? "CLIPBOARD" : "PRIMARY"),
                          Atom(connection, "UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    // One deadline covers the whole read, every incremental part included.
    const QDeadlineTimer deadline(1000);
    const auto notified = Await(connection, XCB_SELECTION_NOTIFY, deadline);
    // A property of none means the owner refused the conversion.
    if (!notified || reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE)
        return std::nullopt;
    xcb_atom_t type = XCB_NONE;
    auto text = Property(connection, window, property, most, &type);
    if (!text || type != incremental)
        return text;
    // Sent in parts, each asked for by deleting the last, which reading it did: read until
    // the end, or until there is enough.
    text->clear();
    while (text->size() < most) {
        const auto changed = Await(connection, XCB_PROPERTY_NOTIFY, deadline);
        if (!changed)
            return std::nullopt;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(changed.get());
        if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;  // such as the deletion that asked for the part
        // Asks only for the bytes still wanted, so a part that reaches the limit is cut there and
        // the loop ends.
        const auto part = Property(connection, window, property, most - text->size());
        // An empty part marks the end of an incremental transfer.
        if (!part || part->isEmpty())
            break;
        *text += *part;
    }
    // Returning closes the connection, and with it the server destroys the window.
    return text;
}

}  // namespace desktop
