// SPDX-License-Identifier: MIT
#include "still_pick.h"

#include "kwin_pictures.h"
#include "pick_session.h"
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

#include <algorithm>
#include <cmath>

namespace eyedropper {

namespace {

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

std::optional<PickKey> PickKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PickKey::Take;
    case Qt::Key_Escape:
        return PickKey::Cancel;
    case Qt::Key_F:
        return PickKey::Freeze;
    case Qt::Key_Plus:
        return PickKey::Larger;
    case Qt::Key_Minus:
        return PickKey::Smaller;
    case Qt::Key_Left:
        return PickKey::Left;
    case Qt::Key_Right:
        return PickKey::Right;
    case Qt::Key_Up:
        return PickKey::Up;
    case Qt::Key_Down:
        return PickKey::Down;
    default:
        return std::nullopt;
    }
}

class StillPick final : public QObject, public Pick, public PixelSource
{
public:
    explicit StillPick(Callbacks callbacks);
    ~StillPick() override;

    bool RunByDesktop() const override { return screens_.empty(); }

    std::optional<Patch> Around(const Place& place, int side) const override;
    std::optional<Place> Stepped(const Place& place, QPoint step) override;
    void Showing(const Place& place, bool awayFromPointer, Magnifier& magnifier) override;
    void Ended() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskForPicture();
    void UseOutputPictures(const QStringList& names, std::optional<std::vector<QImage>> pictures);
    void AskThePortal();
    void Pictured(uint code, const QVariantMap& results, const QDateTime& asked);
    void UseDesktopsPicker();
    void ShowStill(StillPicture still, const QList<QScreen*>& screens);
    void AskForAMove();
    Place PlaceAt(int output, QPointF point) const;

    Callbacks callbacks_;  // for the desktop's own picker, and the notes
    std::unique_ptr<KWinPictures> kwin_;
    std::unique_ptr<PortalRequest> request_;
    std::unique_ptr<Pick> desktops_;
    std::optional<StillPicture> still_;
    std::vector<std::unique_ptr<StillScreen>> screens_;
    PickSession session_;  // its magnifier is a part of the screen pointed at: gone before the screens
};

StillPick::StillPick(Callbacks callbacks)
    : callbacks_(callbacks)
    , session_(*this, std::move(callbacks))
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
                                       session_.Fail(NoteOn(failure));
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
    // The toolkit's last pointer place, which may be old, only chooses the picture that takes
    // the keys: the compositor tells each window where the pointer is as it enters or moves.
    const QPoint pointer = QCursor::pos();
    std::size_t underPointer = 0;
    for (int output = 0; output < screens.size(); ++output) {
        QScreen* screen = screens[output];
        auto shown = std::make_unique<StillScreen>(screen, screen->geometry(), still_->Shown(output));
        shown->setCursor(Qt::CrossCursor);
        // Watched on its window, whose pointer positions still hold the fractions of a
        // logical pixel that reach each device pixel of an output at scale 2.
        shown->windowHandle()->installEventFilter(this);
        if (screen->geometry().contains(pointer))
            underPointer = screens_.size();
        screens_.push_back(std::move(shown));
    }
    screens_[underPointer]->activateWindow();
    QTimer::singleShot(kPointerAwaitedMs, this, [this] { AskForAMove(); });
}

void StillPick::AskForAMove()
{
    if (session_.Pointed() || session_.Finished())
        return;
    for (const auto& screen : screens_)
        screen->SetHint(kMoveThePointer);
}

std::optional<Patch> StillPick::Around(const Place& place, int side) const
{
    return still_->Around(place.output, place.device, side);
}

// No program moves the pointer here: the keys move a crosshair of the pick's own.
std::optional<Place> StillPick::Stepped(const Place& place, QPoint step)
{
    const QSize size = still_->Shown(place.output).size();
    const QPoint moved = place.device + step;
    return Place{place.output,
                 {std::clamp(moved.x(), 0, size.width() - 1), std::clamp(moved.y(), 0, size.height() - 1)}};
}

void StillPick::Showing(const Place& place, bool awayFromPointer, Magnifier& magnifier)
{
    StillScreen* under = screens_[std::size_t(place.output)].get();
    for (const auto& screen : screens_) {
        screen->SetHint({});
        screen->Mark(screen.get() == under && awayFromPointer ? std::optional(place.device) : std::nullopt);
    }
    if (QWidget* was = magnifier.parentWidget(); was != under) {
        magnifier.setParent(under);
        if (was)
            was->update();
    }
}

void StillPick::Ended()
{
    for (const auto& screen : screens_)
        screen->hide();
}

Place StillPick::PlaceAt(int output, QPointF point) const
{
    return {output, screens_[std::size_t(output)]->DevicePixelAt(point)};
}

bool StillPick::eventFilter(QObject* watched, QEvent* event)
{
    if (session_.Finished())
        return false;
    const auto shown = std::find_if(screens_.begin(), screens_.end(),
                                    [watched](const auto& screen) { return screen->windowHandle() == watched; });
    if (shown == screens_.end())
        return false;
    const int output = int(shown - screens_.begin());
    switch (event->type()) {
    case QEvent::Enter:
        session_.PointerFound(PlaceAt(output, static_cast<QEnterEvent*>(event)->position()));
        return false;
    case QEvent::MouseMove:
        session_.PointerAt(PlaceAt(output, static_cast<QMouseEvent*>(event)->position()));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            session_.Cancel();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton)
            session_.ReleasedAt(PlaceAt(output, release->position()));
        return true;
    }
    case QEvent::Wheel:
        if (const int turned = static_cast<QWheelEvent*>(event)->angleDelta().y())
            session_.Turn(turned > 0 ? 1 : -1);
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<PickKey> pressed = PickKeyOf(key->key()))
            session_.Press(*pressed, key->modifiers() & Qt::ShiftModifier);
        return true;
    }
    case QEvent::ShortcutOverride:
        event->accept();  // every key is the pick's while the picture is shown
        return true;
    case QEvent::Close:  // as the compositor asks
        session_.Cancel();
        return true;
    default:
        return false;
    }
}

}  // namespace

std::unique_ptr<Pick> StartStillPick(Callbacks callbacks)
{
    return std::make_unique<StillPick>(std::move(callbacks));
}

}  // namespace eyedropper
