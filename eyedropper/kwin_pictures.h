// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDBusPendingCallWatcher;
class QSocketNotifier;

namespace eyedropper {

/// Whether the desktop is KDE Plasma, whose compositor gives each output's picture itself.
bool KWinGivesPictures();

/// A picture of each output, named as the toolkit names them, in its own device pixels and
/// without the pointer, from KWin's screenshot interface, which KWin gives a program whose
/// installed desktop file names it. The answer comes once, through the event loop: none
/// where KWin refuses, fails, sends what is not such a picture or takes over five seconds.
class KWinPictures final : public QObject
{
public:
    using Answered = std::function<void(std::optional<std::vector<QImage>>)>;

    KWinPictures(QStringList outputs, Answered answered);
    ~KWinPictures() override;

private:
    void CaptureNext();
    void Replied(QDBusPendingCallWatcher* call);
    void Read();
    qint64 MostBytes() const;
    void Settle();
    void Finish(std::optional<std::vector<QImage>> pictures);

    QStringList outputs_;
    Answered answered_;
    std::vector<QImage> pictures_;
    // The output being taken: its picture arrives through a pipe, its size in the reply.
    int pipe_ = -1;
    std::unique_ptr<QSocketNotifier> readable_;
    QByteArray data_;
    bool ended_ = false;
    std::optional<QVariantMap> results_;
    bool finished_ = false;
};

}  // namespace eyedropper
