// SPDX-License-Identifier: MIT
#include "frame/appearance.h"
#include "frame/clock.h"
#include "frame/controls.h"
#include "frame/events.h"
#include "frame/forms_timer.h"
#include "frame/text_field.h"
#include "frame/twips.h"
#include "frame/version_block.h"
#include "scroll_bar_thumb.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

namespace {

// Counts the paints of a widget.
class PaintCounter final : public QObject
{
public:
    // Installed on the widget it counts; it never swallows an event.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The comparison's bool adds 0 or 1.
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show 15 twips to a pixel. For example, 3780/15 = 252 and 2535/15 = 169, while
    // 500/15 = 33.3 comes out as 33.
    void twipsToPixels_data()
    {
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("main window") << QRect(3780, 2535, 8550, 2550) << QRect(252, 169, 570, 170);
        QTest::newRow("about window") << QRect(4635, 5640, 6780, 2340) << QRect(309, 376, 452, 156);
        QTest::newRow("decimal field") << QRect(6840, 480, 500, 360) << QRect(456, 32, 33, 24);
        QTest::newRow("letter under the bar") << QRect(3240, 480, 375, 300) << QRect(216, 32, 25, 20);
    }
    void twipsToPixels()
    {
        QFETCH(QRect, twips);
        QFETCH(QRect, pixels);
        QCOMPARE(frame::ToPixels({twips.x(), twips.y(), twips.width(), twips.height()}), pixels);
    }

    // Each pattern is anchored at both ends, so the whole text must match. In the en_US row the
    // dot accepts any one character between the seconds and "PM".
    void clockText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("Swedish") << QStringLiteral("sv_SE") << QStringLiteral("^14:05:09$");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("^14:05:09$");
        QTest::newRow("US, 12-hour") << QStringLiteral("en_US") << QStringLiteral("^2:05:09.PM$");
        QTest::newRow("zone in front") << QStringLiteral("zh_CN") << QStringLiteral("^14:05:09$");
        QTest::newRow("quoted letters") << QStringLiteral("fr_CA") << QStringLiteral("^14 h 05 min 09 s$");
    }
    void clockText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        // The same fixed time, 14:05:09, is formatted in each locale.
        const QString text = frame::ClockText(QTime(14, 5, 9), QLocale(locale));
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }

    // The widest times of each locale, in a label made as the main window's clock.
    void clockStaysOnOneLine_data()
    {
        // fullSize says whether the label keeps its 12-point font. It is false where the widest
        // texts only fit after OneLineCaption has changed the size.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("fullSize");
        QTest::newRow("Swedish") << QStringLiteral("sv_SE") << true;
        QTest::newRow("C") << QStringLiteral("C") << true;
        QTest::newRow("US, with AM/PM") << QStringLiteral("en_US") << false;
        QTest::newRow("words between") << QStringLiteral("fr_CA") << false;
    }
    void clockStaysOnOneLine()
    {
        QFETCH(QString, locale);
        QFETCH(bool, fullSize);
        QWidget client;
        // The clock is built as in the main window: 1095×375 twips is 73×25 pixels, framed and
        // centred.
        const frame::ControlSpec clock{.name = "clock",
                                       .rect = {120, 600, 1095, 375},
                                       .font = {{u"Arial", 12}},
                                       .alignment = frame::Alignment::Centre,
                                       .framed = true};
        frame::BuildControls(&client, {&clock, 1});
        // The spec's name is what findChild looks the label up by.
        auto* label = client.findChild<QLabel*>(QStringLiteral("clock"));
        frame::OneLineCaption caption(label);
        // The times cover midnight, noon and a late minute in each half of a 12-hour day.
        for (const QTime time : {QTime(0, 0, 0), QTime(10, 58, 58), QTime(22, 58, 58), QTime(12, 0, 0)}) {
            caption.Set(frame::ClockText(time, QLocale(locale)));
            // The text's width must fit inside the contents rectangle, so nothing is cut off.
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
            // The height needed at the label's width equals the height at ten times that width,
            // which means the text has not wrapped onto a second line.
            QCOMPARE(label->heightForWidth(label->width()), label->heightForWidth(10 * label->width()));
        }
        QCOMPARE(label->font().pointSizeF() == 12, fullSize);
    }

    void timerTicksOnceASecondJustAfterItTurns()
    {
        QObject owner;
        frame::FormsTimer timer(&owner);
        QList<qint64> ticks;
        timer.SetHandler([&ticks] { ticks << QDateTime::currentMSecsSinceEpoch(); });
        // An interval of 1 ms becomes a whole second in Arm: max(1, (1 + 999) / 1000) × 1000 =
        // 1000.
        timer.SetInterval(1);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 5000);
        for (qsizetype i = 1; i < ticks.size(); ++i)
            QCOMPARE(ticks[i] / 1000, ticks[i - 1] / 1000 + 1);

        // Interval 0 stops the timer. The 1100 ms wait is longer than a period, so any leftover
        // tick would have arrived.
        timer.SetInterval(0);
        const qsizetype stopped = ticks.size();
        QTest::qWait(1100);
        QCOMPARE(ticks.size(), stopped);
    }

    void systemColoursFollowThePalette()
    {
        QLabel label;
        frame::SetBackColour(&label, frame::colours::Highlight);
        frame::SetForeColour(&label, frame::colours::LightYellow);
        QLabel letter;
        frame::SetBackColour(&letter, frame::colours::Red);
        frame::SetForeColour(&letter, frame::colours::HighlightText);
        label.show();
        letter.show();

        const QPalette original = QApplication::palette();
        QPalette scheme = original;
        // Only Highlight and HighlightedText change in the new scheme.
        scheme.setColor(QPalette::Highlight, QColor(10, 20, 30));
        scheme.setColor(QPalette::HighlightedText, QColor(40, 50, 60));
        QApplication::setPalette(scheme);

        // QTRY waits because a palette change reaches widgets through events. Colours set as
        // system colours follow the new scheme, while LightYellow (255, 255, 128) and Red stay
        // fixed.
        QTRY_COMPARE(label.palette().color(label.backgroundRole()), QColor(10, 20, 30));
        QCOMPARE(label.palette().color(label.foregroundRole()), QColor(255, 255, 128));
        QCOMPARE(letter.palette().color(letter.backgroundRole()), QColor(255, 0, 0));
        QCOMPARE(letter.palette().color(letter.foregroundRole()), QColor(40, 50, 60));
        // The original palette is restored so later tests see it.
        QApplication::setPalette(original);
    }

    // Change after an arrow, a trough click, a key or the thumb's release; Scroll while the
    // thumb is dragged.
    void changeAndScroll()
    {
        QWidget client;
        // 3015×300 twips makes a bar of 201×20 pixels.
        const frame::ControlSpec spec{
            .name = "redBar", .kind = frame::ControlKind::HScrollBar, .rect = {0, 0, 3015, 300}};
        frame::BuildControls(&client, {&spec, 1});
        QScrollBar& bar = *client.findChild<QScrollBar*>();
        int changes = 0;
        int scrolls = 0;
        frame::OnChange(&bar, [&changes] { ++changes; });
        frame::OnScroll(&bar, [&scrolls] { ++scrolls; });
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));

        // The click at x 195 steps the value by one and the key adds a second step, giving value 2
        // and two Changes.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(195, 10));
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.value(), 2);
        QCOMPARE(changes, 2);
        QCOMPARE(scrolls, 0);

        const QPoint thumb = ThumbRect(bar).center();
        // Each of the two moves while the thumb is held changes the value, raising Scroll and not
        // Change.
        QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(&bar, thumb + QPoint(20, 0));
        QTest::mouseMove(&bar, thumb + QPoint(40, 0));
        QCOMPARE(changes, 2);
        QCOMPARE(scrolls, 2);
        // Releasing the thumb raises the one Change of the drag.
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb + QPoint(40, 0));
        QCOMPARE(changes, 3);
        QCOMPARE(scrolls, 2);
    }

    void versionBlock()
    {
        const frame::VersionBlock& block = frame::kVersionBlock;
        constexpr std::array<int, 4> version{KROMALO_VERSION_PARTS};
        // Both numeric versions equal the four parts given by the build.
        QCOMPARE(block.fileVersion, version);
        QCOMPARE(block.productVersion, version);
        // The text form writes the minor number with two digits and the last with four: 1.1.0.2 is "1.01.0002".
        const std::string text = QString::asprintf("%d.%02d.%04d", version[0], version[1], version[3]).toStdString();
        QCOMPARE(block.FileVersion, std::string_view(text));
        QCOMPARE(block.ProductVersion, std::string_view(text));
        QCOMPARE(block.ProductName, std::string_view("Kromalo"));
        QCOMPARE(block.InternalName, std::string_view("Kromalo"));
        QCOMPARE(block.OriginalFilename, std::string_view("kromalo"));
        // The credit keys agree with the main window's credit, "© Tessmar".
        for (const std::string_view credit : {block.Comments, block.LegalCopyright})
            QVERIFY(credit.find("Tessmar") != std::string_view::npos);
        // The byte comparison checks the UTF-8 form of "©" at the start.
        QVERIFY(block.LegalCopyright.starts_with("©"));
        QVERIFY(!block.CompanyName.empty());
        // The trademarks text repeats the company name.
        QCOMPARE(block.LegalTrademarks, block.CompanyName);
    }

    // A field at rest draws nothing: its cursor stops blinking a while after the last key,
    // and at once in a pasted megabyte, whose every blink cost a core (a mark on one letter
    // a million times over) or a quarter of one. A text just beyond the large one's bound
    // takes the megabyte's way. Marks on one letter are drawn unshaped, also in the font the
    // layout table gives a field after it is made: shaped, each change and paint of a
    // megabyte of them took ten seconds.
    void fieldAtRestDrawsNothing_data()
    {
        QTest::addColumn<QString>("pasted");
        // blinksAWhile is true where the cursor still blinks for a time after the paste, and false
        // where it stops at once.
        QTest::addColumn<bool>("blinksAWhile");
        QTest::newRow("a code") << QStringLiteral("#ff8000") << true;
        // Exactly kMostCharacters characters, the most a field holds.
        QTest::newRow("a megabyte") << QString(frame::TextField::kMostCharacters, u'x') << false;
        // One letter followed by 1 << 16 = 65 536 copies of the same mark.
        QTest::newRow("a letter and 64 Ki marks") << QStringLiteral("F") + QString(1 << 16, QChar(0x0301)) << false;
    }
    void fieldAtRestDrawsNothing()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, blinksAWhile);
        QWidget window;
        auto* field = new frame::TextField(QString(), &window);
        // The wait below allows this blinking time plus 2000 ms.
        constexpr int kBlinkingMs = 500;
        field->SetBlinkingMs(kBlinkingMs);
        field->resize(200, 24);
        field->setFont(QFont(QStringLiteral("Liberation Sans"), 10));
        // The no-shaping strategy must survive a setFont made after the field was built.
        QVERIFY(field->font().styleStrategy() & QFont::PreferNoShaping);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), pasted.size());
        // The desktop's flash time is read before waiting. The field stops the blinking by setting
        // the application-wide flash time to 0.
        const int desktop = QGuiApplication::styleHints()->cursorFlashTime();
        if (blinksAWhile) {
            QVERIFY(desktop > 0);
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::styleHints()->cursorFlashTime(), 0, kBlinkingMs + 2000);
        }
        // Every row ends with flash time 0; the large pastes reach it without a wait.
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        QApplication::processEvents();  // the paint of what was pasted
        // The counter is installed only after the paste's own paint has been processed, so it
        // counts idle paints alone.
        PaintCounter paints(field);
        QTest::qWait(1500);  // three blinks' time
        QCOMPARE(paints.count, 0);
        field->clearFocus();  // and the others blink as the desktop says again
        // Once the field loses focus, the desktop's flash time is back above 0.
        QVERIFY(QGuiApplication::styleHints()->cursorFlashTime() > 0);
    }

    void untrappedErrorIsReportedAndEndsTheProgram()
    {
        QProcess probe;
        // The probe program's path comes from the build. Its run must end normally with code 1 and
        // "Oväntat fel: prov" on stderr.
        probe.start(QStringLiteral(UNTRAPPED_ERROR_PROBE), {});
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1);
        QVERIFY(QString::fromUtf8(probe.readAllStandardError()).contains(QStringLiteral("Oväntat fel: prov")));
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding each one the rows of its
// _data function.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
