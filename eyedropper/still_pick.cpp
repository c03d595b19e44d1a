// SPDX-License-Identifier: MIT
#include "still_pick.h"

#include "kwin_pictures.h"
#include "magnifier.h"
#include "portal_picker.h"
#include "portal_picture.h"
#include "portal_request.h"
#include "screenshot_permission.h"
#include "still_picture.h"
#include "still_screen.h"
#include "wlroots_pictures.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace eyedropper {

namespace {

constexpr int kLongStep = 10;

const QString kNoPicture
    = QStringLiteral("Skrivbordet gav ingen skärmbild; färgen hämtas med skrivbordets egen väljare.");

// Said once a run: the desktop that gives no picture now gives none next time either.
bool toldNoPicture = false;

// Some compositors tell a new window where the pointer is only once it moves; a pick that
// has heard nothing by then asks for a move.
constexpr int kPointerAwaitedMs = 400;
constexpr int kNoteReadMs = 1500;
const QString kMoveThePointer = QStringLiteral("Flytta musen");

std::vector<Output> OutputsOf(const QList<QScreen*>& screens)
{
    std::vector<Output> outputs;
    for (const QScreen* screen : screens)
        outputs.push_back({screen->geometry(), int(std::lround(screen->devicePixelRatio()))});
    return outputs;
}

class StillPick final : public QObject, public Pick
{
public:
    explicit StillPick(Callbacks callbacks);
    ~StillPick() override;

    bool RunByDesktop() const override { return screens_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskForPicture();
    void UseOutputPictures(const QStringList& names, std::optional<std::vector<QImage>> pictures);
    void AskThePortal();
    void Pictured(uint code, const QVariantMap& results, const QDateTime& asked);
    void UseDesktopsPicker();
    void ShowStill(StillPicture still, const QList<QScreen*>& screens);
    void Point(int output, QPoint device);
    void AskForAMove();
    void Show();
    void Take();
    void KeyPressed(const QKeyEvent& key);
    void Finish(const std::function<void()>& report);

    Callbacks callbacks_;
    std::unique_ptr<KWinPictures> kwin_;
    std::unique_ptr<PortalRequest> request_;
    std::unique_ptr<Pick> desktops_;
    std::optional<StillPicture> still_;
    std::vector<std::unique_ptr<StillScreen>> screens_;
    std::unique_ptr<Magnifier> magnifier_;  // a part of the screen pointed at; gone before the screens
    int output_ = 0;
    QPoint device_;
    bool pointed_ = false;  // no pixel is shown or taken before the pointer's place is known
    bool underPointer_ = false;  // else marked by a crosshair of its own: the keys moved it
    bool finished_ = false;
};

StillPick::StillPick(Callbacks callbacks)
    : callbacks_(std::move(callbacks))
{
    if (!DesktopAsksBeforePictures()) {
        AskForPicture();
        return;
    }
    AskWhetherPicturesAllowed(this, [this](bool allowed) {
        if (allowed || !callbacks_.told) {
            AskForPicture();
            return;
        }
        // Read before the desktop's question covers the screen, once.
        Report(callbacks_.told, BeforeTheQuestionText());
        QTimer::singleShot(kNoteReadMs, this, [this] { AskForPicture(); });
    });
}

// The compositor's own pictures of its outputs where it gives them, each exact in its device
// pixels; else the portal's.
void StillPick::AskForPicture()
{
    QStringList names;
    for (const QScreen* screen : QGuiApplication::screens())
        names << screen->name();
    if (KWinGivesPictures()) {
        kwin_ = std::make_unique<KWinPictures>(names, [this, names](std::optional<std::vector<QImage>> pictures) {
            kwin_.release()->deleteLater();
            UseOutputPictures(names, std::move(pictures));
        });
        return;
    }
    // Taken within a frame, once the pick is made.
    QTimer::singleShot(0, this, [this, names] { UseOutputPictures(names, WlrootsPictures(names)); });
}

void StillPick::UseOutputPictures(const QStringList& names, std::optional<std::vector<QImage>> pictures)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::optional<StillPicture> still;
    if (pictures
        && std::equal(screens.begin(), screens.end(), names.begin(), names.end(),
                      [](const QScreen* screen, const QString& name) { return screen->name() == name; }))
        still = StillPicture::OfOutputs(std::move(*pictures), OutputsOf(screens));
    if (still)
        ShowStill(std::move(*still), screens);
    else
        AskThePortal();
}

// Where the compositor gives no picture of its own, the portal's: one of the whole desktop.
void StillPick::AskThePortal()
{
    const QDateTime asked = QDateTime::currentDateTime();
    request_ = std::make_unique<PortalRequest>(
        QStringLiteral("Screenshot"), QVariantMap{{QStringLiteral("interactive"), false}},
        PortalRequest::Answers{[this, asked](uint code, const QVariantMap& results) { Pictured(code, results, asked); },
                               [this](PortalRequest::Failure failure) {
                                   if (failure == PortalRequest::Failure::Refused)
                                       UseDesktopsPicker();
                                   else
                                       Report(callbacks_.failed, NoteOn(failure));
                               }});
}

// The screens' windows tell of their end as they go: not to a pick half gone.
StillPick::~StillPick()
{
    for (const auto& screen : screens_)
        screen->windowHandle()->removeEventFilter(this);
}

void StillPick::Pictured(uint code, const QVariantMap& results, const QDateTime& asked)
{
    std::optional<QImage> picture = code == 0 ? TakePortalPicture(results, asked) : std::nullopt;
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::optional<StillPicture> still = picture ? StillPicture::OfDesktop(*picture, OutputsOf(screens)) : std::nullopt;
    picture.reset();
    if (still)
        ShowStill(std::move(*still), screens);
    else
        UseDesktopsPicker();
}

void StillPick::UseDesktopsPicker()
{
    request_.reset();
    if (!std::exchange(toldNoPicture, true) && callbacks_.told)
        Report(callbacks_.told, kNoPicture);
    desktops_ = StartPortalPick(callbacks_);
}

void StillPick::ShowStill(StillPicture still, const QList<QScreen*>& screens)
{
    request_.reset();
    still_ = std::move(still);
    magnifier_ = std::make_unique<Magnifier>();
    // The toolkit's last pointer place, which may be old, only chooses the picture that takes
    // the keys: the compositor tells each window where the pointer is as it enters or moves.
    const QPoint pointer = QCursor::pos();
    for (int output = 0; output < screens.size(); ++output) {
        QScreen* screen = screens[output];
        auto shown = std::make_unique<StillScreen>(screen, screen->geometry(), still_->Shown(output));
        shown->setCursor(Qt::CrossCursor);
        // Watched on its window, whose pointer positions still hold the fractions of a
        // logical pixel that reach each device pixel of an output at scale 2.
        shown->windowHandle()->installEventFilter(this);
        if (screen->geometry().contains(pointer))
            output_ = output;
        screens_.push_back(std::move(shown));
    }
    screens_[std::size_t(output_)]->activateWindow();
    QTimer::singleShot(kPointerAwaitedMs, this, [this] { AskForAMove(); });
}

void StillPick::AskForAMove()
{
    if (pointed_ || finished_)
        return;
    for (const auto& screen : screens_)
        screen->SetHint(kMoveThePointer);
}

void StillPick::Point(int output, QPoint device)
{
    if (!std::exchange(pointed_, true))
        for (const auto& screen : screens_)
            screen->SetHint({});
    output_ = output;
    device_ = device;
    underPointer_ = true;
    Show();
}

void StillPick::Show()
{
    if (!pointed_)
        return;
    StillScreen* under = screens_[std::size_t(output_)].get();
    for (const auto& screen : screens_)
        screen->Mark(screen.get() == under && !underPointer_ ? std::optional(device_) : std::nullopt);
    if (QWidget* was = magnifier_->parentWidget(); was != under) {
        magnifier_->setParent(under);
        if (was)
            was->update();
    }
    const Patch patch = still_->Around(output_, device_, AveragedSide());
    const colour::ColourValue colour = patch.Mean(AveragedSide());
    magnifier_->ShowAround(patch, AveragedSide(), colour, device_);
    callbacks_.preview(colour);
}

void StillPick::Take()
{
    Finish([taken = callbacks_.taken, colour = still_->Around(output_, device_, AveragedSide()).Mean(AveragedSide())] {
        taken(colour);
    });
}

void StillPick::KeyPressed(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape) {
        Finish(callbacks_.cancelled);
        return;
    }
    if (!pointed_)
        return;
    const int step = key.modifiers() & Qt::ShiftModifier ? kLongStep : 1;
    const auto move = [&](int dx, int dy) {
        const QSize size = still_->Shown(output_).size();
        device_
            = {std::clamp(device_.x() + dx, 0, size.width() - 1), std::clamp(device_.y() + dy, 0, size.height() - 1)};
        underPointer_ = false;
        Show();
    };
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Take();
        return;
    case Qt::Key_Plus:
        ChangeAveragedSide(1);
        Show();
        return;
    case Qt::Key_Minus:
        ChangeAveragedSide(-1);
        Show();
        return;
    case Qt::Key_Left:
        move(-step, 0);
        return;
    case Qt::Key_Right:
        move(step, 0);
        return;
    case Qt::Key_Up:
        move(0, -step);
        return;
    case Qt::Key_Down:
        move(0, step);
        return;
    default:
        return;
    }
}

bool StillPick::eventFilter(QObject* watched, QEvent* event)
{
    if (finished_)
        return false;
    const auto shown = std::find_if(screens_.begin(), screens_.end(),
                                    [watched](const auto& screen) { return screen->windowHandle() == watched; });
    if (shown == screens_.end())
        return false;
    const int output = int(shown - screens_.begin());
    switch (event->type()) {
    case QEvent::Enter:
        // Told late, where the pointer already was: the keys' moves since then stand.
        if (!pointed_ || output != output_)
            Point(output, (*shown)->DevicePixelAt(static_cast<QEnterEvent*>(event)->position()));
        return false;
    case QEvent::MouseMove:
        Point(output, (*shown)->DevicePixelAt(static_cast<QMouseEvent*>(event)->position()));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            Finish(callbacks_.cancelled);
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton) {
            Point(output, (*shown)->DevicePixelAt(release->position()));
            Take();
        }
        return true;
    }
    case QEvent::Wheel:
        if (const int turned = static_cast<QWheelEvent*>(event)->angleDelta().y()) {
            ChangeAveragedSide(turned > 0 ? 1 : -1);
            Show();
        }
        return true;
    case QEvent::KeyPress:
        KeyPressed(*static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::ShortcutOverride:
        event->accept();  // every key is the pick's while the picture is shown
        return true;
    case QEvent::Close:  // as the compositor asks
        Finish(callbacks_.cancelled);
        return true;
    default:
        return false;
    }
}

// Reported once the event at hand is done, since the report may end this pick.
void StillPick::Finish(const std::function<void()>& report)
{
    if (finished_)
        return;
    finished_ = true;
    for (const auto& screen : screens_)
        screen->hide();
    QTimer::singleShot(0, QCoreApplication::instance(), report);
}

}  // namespace

std::unique_ptr<Pick> StartStillPick(Callbacks callbacks)
{
    return std::make_unique<StillPick>(std::move(callbacks));
}

}  // namespace eyedropper
