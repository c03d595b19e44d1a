// SPDX-License-Identifier: MIT
// The real program under two minutes of seeded random use on a private X server: clicks,
// drags, keys and typing into every control of both windows, the about window opened and
// closed. It must stay up until it is quit; then one more move of each bar must leave the
// fields, the code, the bars and the swatch exactly as a fresh copy shows them.
// KROMALO_SEED replays a run; KROMALO_SOAK_SECONDS shortens or lengthens it.
#include "main_window_place.h"
#include "x_session.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

namespace {

const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);
const QString kTitle = QStringLiteral("Kromalo by Tessmar, Ulvby");
constexpr QPoint kClient = kMainWindowClientArea.topLeft();
constexpr QPoint kAboutClient(309, 376);

// Places in the client areas, in pixels.
constexpr QRect kBars[] = {{240, 32, 201, 20}, {240, 64, 201, 20}, {240, 96, 201, 20}};
constexpr QRect kFields[] = {{456, 32, 33, 24}, {456, 64, 33, 24}, {456, 96, 33, 24}, {512, 32, 33, 24},
                             {512, 64, 33, 24}, {512, 96, 33, 24}, {456, 136, 89, 27}};
constexpr QRect kSwatch(96, 32, 113, 127);
constexpr QRect kQuitButton(8, 8, 73, 25);
constexpr QRect kAboutButton(16, 112, 41, 33);
constexpr QRect kAboutFields[] = {{144, 104, 161, 19}, {176, 128, 105, 19}};
constexpr QPoint kHelpMenu(62, -9);  // "Hjälp" on the menu bar, above the client area
constexpr QPoint kFileMenu(19, -9);  // "Arkiv"

std::uint64_t Seed()
{
    bool given = false;
    const auto seed = qEnvironmentVariable("KROMALO_SEED").toULongLong(&given);
    return given ? seed : 20261213;
}

int SoakSeconds()
{
    bool given = false;
    const int seconds = qEnvironmentVariable("KROMALO_SOAK_SECONDS").toInt(&given);
    return given ? seconds : 120;
}

}  // namespace

class TestSoak : public QObject
{
    Q_OBJECT

    XSession x_;
    std::mt19937_64 random_{Seed()};
    QStringList done_;  // the latest actions, said when the program ends untold

    void Did(const QString& action)
    {
        done_ << action;
        if (done_.size() > 12)
            done_.removeFirst();
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QPoint Inside(QRect rect) { return {Pick(rect.left(), rect.right()), Pick(rect.top(), rect.bottom())}; }

    QString RandomText()
    {
        static const QString alphabet = QStringLiteral("abcdefxyz0123456789 .,-");
        QString text;
        for (int i = Pick(1, 12); i > 0; --i)
            text += alphabet[Pick(0, static_cast<int>(alphabet.size()) - 1)];
        return text;
    }

    void RandomKeys()
    {
        static const char* const keys[]
            = {"Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "BackSpace", "Delete", "a", "7", "minus"};
        for (int i = Pick(1, 8); i > 0; --i) {
            const char* key = keys[Pick(0, std::size(keys) - 1)];
            x_.Key(key);
            Did(QString::fromLatin1(key));
        }
    }

    // One random thing a user does; never a quit command.
    void Act(unsigned long about)
    {
        const int action = Pick(0, 9);
        Did(QStringLiteral("action %1").arg(action));
        switch (action) {
        case 0: {  // anywhere in the main window but the quit button
            QPoint point = Inside({0, 0, 570, 170});
            Did(QStringLiteral("click %1,%2").arg(point.x()).arg(point.y()));
            if (!kQuitButton.contains(point))
                x_.Click(kClient + point);
            break;
        }
        case 1: {  // a drag along a bar, and beyond its ends
            const QRect bar = kBars[Pick(0, 2)];
            QList<QPoint> path;
            for (int i = Pick(1, 30); i > 0; --i)
                path << kClient + QPoint(Pick(bar.left() - 40, bar.right() + 40), bar.center().y());
            x_.Drag(kClient + Inside(bar), path);
            break;
        }
        case 2:
            x_.Click(kClient + Inside(kBars[Pick(0, 2)]));
            RandomKeys();
            break;
        case 3:
            x_.Click(kClient + Inside(kFields[Pick(0, 6)]));
            x_.Type(RandomText());
            RandomKeys();
            break;
        case 4:
            x_.Click(kClient + (Pick(0, 1) ? Inside(kAboutButton) : kHelpMenu));
            break;
        case 5:
            if (about) {
                x_.Click(kAboutClient + Inside(kAboutFields[Pick(0, 1)]));
                x_.Type(RandomText());
            }
            break;
        case 6:
            if (about)
                x_.Click(kAboutClient + Inside({0, 0, 452, 156}));
            break;
        case 7:
            if (about && Pick(0, 3) == 0)
                x_.Close(about);  // its close box; the program goes on
            break;
        case 8:  // the file menu opened and left by a click beside it: left by keys, the menu bar
                 // would stay in keyboard mode, where arrows and the letter A choose Avsluta. The
                 // swatch's foot lies below the menu's last command.
            x_.Click(kClient + kFileMenu);
            x_.Click(kClient + QPoint(kSwatch.center().x(), kSwatch.bottom() - 8));
            break;
        default:
            RandomKeys();
        }
    }

    // The same last moves in any state: each bar is moved, so each rewrites its fields, and the
    // pointer leaves them. A click on the swatch first closes any open menu.
    void FinalMoves()
    {
        x_.Click(kClient + kSwatch.center());
        QTest::qWait(200);
        const char* const moves[3][3] = {{"Home", "End", nullptr}, {"Home", "End", "Home"}, {"Home", "End", nullptr}};
        for (int bar = 0; bar < 3; ++bar) {
            x_.Click(kClient + QPoint(kBars[bar].center().x(), kBars[bar].center().y()));
            for (const char* key : moves[bar])
                if (key)
                    x_.Key(key);
        }
        for (int i = 0; i < 127; ++i)
            x_.Key("Left");
        // Off the bars, so that what a bar shows under a resting pointer plays no part.
        x_.Move(kClient + kSwatch.center());
    }

    // The window once the last moves have all been handled: the swatch in their colour, and
    // the same picture twice. A loaded machine may take a while over the keys.
    QImage Settled(unsigned long window)
    {
        QImage before;
        QImage now = x_.Picture(window);
        for (int tries = 0; tries < 100; ++tries) {
            if (Region(now, kSwatch).pixelColor(56, 63) == QColor(255, 0, 128) && now == before)
                break;
            QTest::qWait(100);
            before = now;
            now = x_.Picture(window);
        }
        return now;
    }

    QImage Region(const QImage& window, QRect rect) const
    {
        return window.copy(rect.translated(0, window.height() - 170));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(x_.IsRunning(), "Xvfb did not start");
        qInfo("seed %llu, %d seconds (KROMALO_SEED, KROMALO_SOAK_SECONDS)", static_cast<unsigned long long>(Seed()),
              SoakSeconds());
    }

    void staysUpAndEndsConsistent()
    {
        auto kromalo = x_.Start(kProgram);
        const auto main = x_.WaitForWindow(*kromalo, kTitle);
        QVERIFY(main);
        x_.Click(kClient + kAboutButton.center());

        QElapsedTimer soaking;
        soaking.start();
        int actions = 0;
        while (soaking.elapsed() < SoakSeconds() * 1000) {
            Act(x_.WaitForWindow(*kromalo, QStringLiteral("Om.."), 0));
            ++actions;
            QTest::qWait(Pick(5, 40));
            QVERIFY2(kromalo->state() == QProcess::Running,
                     qPrintable(QStringLiteral("ended after %1 actions, %2 with status %3: %4")
                                    .arg(actions)
                                    .arg(kromalo->exitStatus() == QProcess::CrashExit ? u"crashed" : u"exited")
                                    .arg(kromalo->exitCode())
                                    .arg(QString::fromLocal8Bit(kromalo->readAllStandardError())
                                         + QStringLiteral("; last: ") + done_.join(u", "))));
        }
        qInfo("%d actions", actions);

        // The keys of the last moves go to the main window alone, once the about window has
        // gone: a slow machine may still be closing it.
        if (const auto about = x_.WaitForWindow(*kromalo, QStringLiteral("Om.."), 0))
            x_.Close(about);
        QTRY_VERIFY(!x_.WaitForWindow(*kromalo, QStringLiteral("Om.."), 0));
        QTest::qWait(300);
        FinalMoves();
        const QImage soaked = Settled(main);
        x_.Close(main);
        QVERIFY(kromalo->waitForFinished(10000));
        QVERIFY2(kromalo->exitStatus() == QProcess::NormalExit && kromalo->exitCode() == 0,
                 qPrintable(QStringLiteral("status %1: %2")
                                .arg(kromalo->exitCode())
                                .arg(QString::fromLocal8Bit(kromalo->readAllStandardError()))));

        auto fresh = x_.Start(kProgram);
        const auto freshMain = x_.WaitForWindow(*fresh, kTitle);
        QVERIFY(freshMain);
        FinalMoves();
        const QImage expected = Settled(freshMain);
        x_.Close(freshMain);
        QVERIFY(fresh->waitForFinished(10000));

        QCOMPARE(Region(soaked, kSwatch).pixelColor(56, 63), QColor(255, 0, 128));
        for (const QRect& bar : kBars)
            QVERIFY(Region(soaked, bar) == Region(expected, bar));
        for (const QRect& field : kFields)
            QVERIFY2(Region(soaked, field) == Region(expected, field),
                     qPrintable(QStringLiteral("field at %1, %2").arg(field.x()).arg(field.y())));
        QVERIFY(Region(soaked, kSwatch) == Region(expected, kSwatch));
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
