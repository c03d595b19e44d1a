// SPDX-License-Identifier: MIT
// A text field on a real X server, pasting what another program offers on the clipboard:
// a hundred million characters are cut to what the field holds, read from the server no
// further, and the note says so.
#include "frame/text_field.h"
#include "sanitizers.h"
#include "shown_windows.h"
#include "x_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The most memory the process has held so far.
qint64 PeakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

}  // namespace

class TestX11Clipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherProgramsHugeClipboard_data()
    {
        QTest::addColumn<qsizetype>("offered");
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("200 000, kept whole") << qsizetype{200000} << qsizetype{200000};
        QTest::newRow("far too many, cut")
            << qsizetype{kSanitized ? 3000000 : 100000000} << qsizetype{frame::TextField::kMostCharacters};
    }
    void anotherProgramsHugeClipboard()
    {
        QFETCH(qsizetype, offered);
        QFETCH(qsizetype, kept);
        QProcess owner;
        owner.start(QStringLiteral(CLIPBOARD_OWNER), {QString::number(offered)});
        QVERIFY(owner.waitForReadyRead(20000));
        frame::TextField field(QString(), nullptr);
        field.show();
        field.activateWindow();  // as a window manager would; Xvfb alone has none
        QVERIFY(QTest::qWaitForWindowActive(&field));
        const qint64 peak = PeakBytes();
        QElapsedTimer pasting;
        pasting.start();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        const qint64 took = pasting.elapsed();
        qInfo("%lld characters offered: %lld kept in %lld ms, peak memory %lld MB more",
              static_cast<long long>(offered), static_cast<long long>(field.text().size()),
              static_cast<long long>(took), static_cast<long long>((PeakBytes() - peak) >> 20));
        QCOMPARE(field.text().size(), kept);
        // The time is printed above, not checked: a loaded machine makes it anything. Reading
        // the whole offer would show here.
        if (!kSanitized)
            QVERIFY2(PeakBytes() - peak < 200 << 20, "a paste holds more than 200 MB at its peak");
        if (kept < offered)
            QTRY_VERIFY(ShownNote() && ShownNote()->text().contains(QStringLiteral("rymmer")));
        owner.kill();
        owner.waitForFinished();
    }
};

int main(int argc, char** argv)
{
    XSession x;
    if (!x.IsRunning()) {
        qCritical("Xvfb did not start: run scripts/install-deps test");
        return 1;
    }
    x.UseForThisProcess();
    QApplication application(argc, argv);
    TestX11Clipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_clipboard.moc"
