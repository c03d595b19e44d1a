// SPDX-License-Identifier: MIT
#include "kwin_pictures.h"

#include "current_desktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace eyedropper {

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString kInterface = QStringLiteral("org.kde.KWin.ScreenShot2");
// One limit covers the whole series of captures, set when the object is made.
constexpr int kMostWaitMs = 5000;
// A side no screen reaches: a picture said to be larger is not read, nor more bytes than
// such a picture takes, or than the answer says where it has come.
constexpr qint64 kLargestSide = 8192;

// The image that the reply's results describe, from the bytes of the pipe.
std::optional<QImage> PictureOf(const QVariantMap& results, const QByteArray& data)
{
    // Each flag records whether its result was present as a number, and a missing one fails the
    // picture.
    bool wide = false;
    bool high = false;
    bool strided = false;
    bool formatted = false;
    const qint64 width = results.value(QStringLiteral("width")).toLongLong(&wide);
    const qint64 height = results.value(QStringLiteral("height")).toLongLong(&high);
    const qint64 stride = results.value(QStringLiteral("stride")).toLongLong(&strided);
    const int format = results.value(QStringLiteral("format")).toInt(&formatted);
    if (results.value(QStringLiteral("type")).toString() != u"raw" || !wide || !high || !strided || !formatted)
        return std::nullopt;
    const auto kind = static_cast<QImage::Format>(format);
    // The format is a QImage::Format value, and only these 32-bit formats are read.
    if (kind != QImage::Format_RGB32 && kind != QImage::Format_ARGB32 && kind != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // Each row needs at least 4 bytes per pixel, and all rows must fit in the data: 1920x1080 with
    // stride 7680 needs 8294400 bytes.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide || stride < 4 * width
        || stride * height > data.size())
        return std::nullopt;
    const QImage view(reinterpret_cast<const uchar*>(data.constData()), int(width), int(height), qsizetype(stride),
                      kind);
    // A copy that holds its own pixels: the view's are the pipe's bytes, read anew for the next.
    return kind == QImage::Format_RGB32 ? view.copy() : view.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool KWinGivesPictures()
{
    return CurrentDesktopIs("kde");
}

KWinPictures::KWinPictures(QStringList outputs, Answered answered)
    : outputs_(std::move(outputs))
    , answered_(std::move(answered))
{
    // After 5 s the pick ends with no pictures at whatever stage it is in, and Finish drops any
    // answer that comes later.
    QTimer::singleShot(kMostWaitMs, this, [this] { Finish(std::nullopt); });
    // The first capture starts on the next turn of the event loop, so answered is never called
    // from within the constructor.
    QTimer::singleShot(0, this, [this] { CaptureNext(); });
}

KWinPictures::~KWinPictures()
{
    // The notifier is removed before the descriptor it watches is closed.
    readable_.reset();
    if (pipe_ >= 0)
        ::close(pipe_);
}

void KWinPictures::CaptureNext()
{
    // One picture is taken per output, in their order, and the count so far indexes the next
    // output.
    if (pictures_.size() == std::size_t(outputs_.size())) {
        Finish(std::move(pictures_));
        return;
    }
    // KWin writes to its end as it would to a file: only ours waits for nothing.
    int ends[2];
    // Only the read end is made non-blocking, and both ends close on exec.
    if (pipe2(ends, O_CLOEXEC) != 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) {
        Finish(std::nullopt);
        return;
    }
    pipe_ = ends[0];
    data_.clear();
    ended_ = false;
    results_.reset();
    readable_ = std::make_unique<QSocketNotifier>(pipe_, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
    QDBusMessage capture = QDBusMessage::createMethodCall(kKWin, kPath, kInterface, QStringLiteral("CaptureScreen"));
    capture << outputs_.at(qsizetype(pictures_.size()))
            << QVariantMap{{QStringLiteral("native-resolution"), true}, {QStringLiteral("include-cursor"), false}}
            << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
    ::close(ends[1]);  // the message holds its own copy; KWin's end alone is left open
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(capture), this);
    // The reply and the end of the pipe may come in either order, and Settle goes on only once
    // both have come.
    connect(call, &QDBusPendingCallWatcher::finished, this, &KWinPictures::Replied);
}

// Read only with the signature the interface gives its results.
void KWinPictures::Replied(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    // An error reply, or results of another signature, ends the pick with no pictures.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"a{sv}") {
        Finish(std::nullopt);
        return;
    }
    results_ = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    Settle();
}

void KWinPictures::Read()
{
    // Drains the pipe in 64 KiB chunks until it would block, ends or fails.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(pipe_, chunk, sizeof chunk);
        if (got > 0) {
            // The limit is checked before appending, so data never grows past MostBytes.
            if (data_.size() + got > MostBytes()) {
                Finish(std::nullopt);
                return;
            }
            data_.append(chunk, got);
            continue;
        }
        if (got == 0) {
            ended_ = true;
            // The notifier is removed at end of file, where it would otherwise keep firing.
            readable_.reset();
            Settle();
        } else if (errno != EAGAIN && errno != EINTR) {
            Finish(std::nullopt);
        }
        return;
    }
}

qint64 KWinPictures::MostBytes() const
{
    constexpr qint64 kLargest = 4 * kLargestSide * kLargestSide;
    // Before the reply, the limit is the largest picture: 4 x 8192 x 8192 = 268435456 bytes. After
    // the reply, it is stride times height, which is 0 where either is missing, so then any byte
    // is too many.
    if (!results_)
        return kLargest;
    const qint64 said = results_->value(QStringLiteral("stride")).toLongLong()
        * results_->value(QStringLiteral("height")).toLongLong();
    return std::min(said, kLargest);
}

void KWinPictures::Settle()
{
    if (!results_ || !ended_)
        return;
    std::optional<QImage> picture = PictureOf(*results_, data_);
    ::close(std::exchange(pipe_, -1));
    data_.clear();
    if (!picture) {
        Finish(std::nullopt);
        return;
    }
    pictures_.push_back(std::move(*picture));
    CaptureNext();
}

void KWinPictures::Finish(std::optional<std::vector<QImage>> pictures)
{
    // Only the first call counts, whether it comes from a timeout, a failure or the last picture.
    if (std::exchange(finished_, true))
        return;
    readable_.reset();
    // The answer comes on the next turn of the event loop, from a copy of the callback, and not at
    // all if this object is destroyed first.
    QTimer::singleShot(0, this, [answered = answered_, pictures = std::move(pictures)] { answered(pictures); });
}

}  // namespace eyedropper
