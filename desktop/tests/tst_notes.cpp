// SPDX-License-Identifier: MIT
// Notes on a real X server laid out as two monitors: whole on the control's monitor by any
// edge, and never in the way of the click and the keys that come next.
#include "desktop/note.h"

#include "shown_windows.h"
#include "x_session.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr QRect kFirstMonitor(0, 0, 600, 768);
constexpr QRect kSecondMonitor(600, 0, 424, 400);

const QString kLongNote = QStringLiteral("Texten kunde inte läsas som en färg: skriv till exempel FF8000 eller rgb(255, 128, 0).");

}  // namespace

class TestNotes : public QObject
{
    Q_OBJECT

    XSession& x_;

public:
    explicit TestNotes(XSession& x)
        : x_(x)
    {
    }

private Q_SLOTS:
    void cleanup()
    {
        if (QLabel* note = ShownNote())
            note->close();
        QTRY_VERIFY(!ShownNote());
    }

    // A field at each edge and corner of the first monitor, beside which the second one
    // shows less: the note by it lies whole on the first, its words wrapped where it would
    // be wider than the monitor (a large scale on a small screen).
    void wholeOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("corner");  // of the field's window, from the screen's far corner when negative
        QTest::addColumn<QString>("text");
        QTest::newRow("lower right corner") << QPoint(-1, -1) << kLongNote;
        QTest::newRow("bottom edge") << QPoint(100, -1) << kLongNote;
        QTest::newRow("right edge") << QPoint(-1, 100) << kLongNote;
        QTest::newRow("upper left corner") << QPoint(0, 0) << kLongNote;
        QTest::newRow("wider than the monitor") << QPoint(-1, -1) << kLongNote + u' ' + kLongNote;
    }
    void wholeOnTheScreen()
    {
        QFETCH(QPoint, corner);
        QFETCH(QString, text);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen, kFirstMonitor);
        QLineEdit field;
        field.resize(120, 24);
        field.move(corner.x() < 0 ? screen.right() - field.width() + 1 : corner.x(),
                   corner.y() < 0 ? screen.bottom() - field.height() + 1 : corner.y());
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        desktop::ShowNote(&field, text);
        QTRY_VERIFY(ShownNote());
        const QLabel* shown = ShownNote();
        QVERIFY(shown->height() >= shown->heightForWidth(shown->width()));  // all of its lines
        const QRect note = shown->frameGeometry();
        QVERIFY2(screen.contains(note), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(note.x()).arg(note.y()).arg(note.width()).arg(note.height())));
        QVERIFY(!note.intersects(field.frameGeometry()));
    }

    // A note under the first field covers the second: a click there goes through it to the
    // second field, and so do the keys that follow.
    void clickGoesThroughToTheField()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setSpacing(0);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.move(200, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QVERIFY(first->hasFocus());
        desktop::ShowNote(first, kLongNote);
        QTRY_VERIFY(ShownNote());
        const QPoint target = second->mapToGlobal(second->rect().center());
        QVERIFY2(ShownNote()->frameGeometry().contains(target), "the note covers the second field");
        x_.Click(target * window.devicePixelRatio());
        QTRY_VERIFY(second->hasFocus());
        QTRY_VERIFY(!ShownNote());
        x_.Type(QStringLiteral("ab"));
        QTRY_COMPARE(second->text(), QStringLiteral("ab"));
        QCOMPARE(first->text(), QString());
    }
};

int main(int argc, char** argv)
{
    XSession x({1024, 768});
    if (!x.IsRunning()) {
        qCritical("Xvfb did not start: run scripts/install-deps test");
        return 1;
    }
    x.SplitIntoMonitors({kFirstMonitor, kSecondMonitor});
    x.UseForThisProcess();
    QApplication application(argc, argv);
    TestNotes test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notes.moc"
