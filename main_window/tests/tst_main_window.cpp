// SPDX-License-Identifier: MIT
#include "dark_palette.h"
#include "frame/clock.h"
#include "frame/entry.h"
#include "frame/text_field.h"
#include "main_window_fixture.h"
#include "main_window_place.h"
#include "scroll_bar_thumb.h"
#include "shown_windows.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

using colour::Field;

namespace {

// Reads the colour that the widget's own palette gives its background role, which is what the
// window sets.
QColor Back(const QWidget* widget)
{
    return widget->palette().color(widget->backgroundRole());
}

QColor Fore(const QWidget* widget)
{
    return widget->palette().color(widget->foregroundRole());
}

// Counts only visible top-level about windows; hidden or closed ones do not count.
QList<AboutWindow*> AboutWindows()
{
    QList<AboutWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<AboutWindow*>(widget); about && about->isVisible())
            windows << about;
    return windows;
}

// Only frame::Form windows count, so stray popups or tooltips do not keep this true.
bool AnyWindowVisible()
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<const frame::Form*>(widget) && widget->isVisible())
            return true;
    return false;
}

// Calls back at each paint event that a widget is sent.
class PaintWatch final : public QObject
{
public:
    // The filter is installed when the watch is built and dropped when the watch object is
    // destroyed.
    PaintWatch(QWidget* widget, std::function<void()> painted)
        : painted_(std::move(painted))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_();
        // Returns false so the paint still reaches the widget.
        return false;
    }

private:
    std::function<void()> painted_;
};

}  // namespace

// A fresh main window is opened before each test and closed after it, so no state carries over
// between tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;

    // Looks up a menu action by its object name; gives null if none has it.
    QAction* Command(const char* name) const
    {
        return window_.Window()->menuBar()->findChild<QAction*>(QString::fromUtf8(name));
    }

private Q_SLOTS:
    void init() { QVERIFY(window_.Open()); }

    // Closes every Form, including about windows left open, before closing the main window. It
    // then waits until the fixture's about reference is empty, so the next test starts clean.
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<frame::Form*>(widget))
                widget->close();
        QVERIFY(window_.Close());
        QTRY_VERIFY(!window_.About().Loaded());
    }

    // The icon's pictures are decoded after the window's first paint, which does not wait
    // for them.
    void iconAfterTheFirstPaint()
    {
        // A second window, apart from the fixture's; the QPointer reads null if the window is
        // deleted before it is closed.
        QPointer<MainWindow> later = new MainWindow(window_.About());
        std::optional<bool> iconAtFirstPaint;
        PaintWatch watch(later, [&] {
            // Only the first paint is recorded; later paints leave the value alone.
            if (!iconAtFirstPaint)
                iconAtFirstPaint = !later->windowIcon().isNull();
        });
        later->Show();
        QTRY_VERIFY(iconAtFirstPaint.has_value());
        QCOMPARE(*iconAtFirstPaint, false);
        // The icon arrives later through the event loop, so the check waits for it.
        QTRY_VERIFY(!later->windowIcon().isNull());
        later->close();
    }

    void window()
    {
        QCOMPARE(window_.Window()->windowTitle(), QStringLiteral("Kromalo by Tessmar, Ulvby"));
        const QWidget* client = window_.Window()->centralWidget();
        QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), kMainWindowClientArea);
        // The form's pale yellow back is 255, 255, 192.
        QCOMPARE(Back(client), QColor(255, 255, 192));
        // QFontInfo gives the family that the system really chose for the requested font, not the
        // name that was asked for.
        QCOMPARE(QFontInfo(window_.Window()->menuBar()->font()).family(), QStringLiteral("Liberation Sans"));
        QTRY_VERIFY(!window_.Window()->windowIcon().isNull());
        const QList<QSize> iconSizes = window_.Window()->windowIcon().availableSizes();
        for (const int size : {16, 32, 48})
            QVERIFY(iconSizes.contains(QSize(size, size)));

        const QList<QAction*> titles = window_.Window()->menuBar()->actions();
        // Exactly two entries: the Arkiv menu and the bare Hjälp action.
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QStringLiteral("&Arkiv"));
        // The contrast window, the eyedropper and the palette above the quit command.
        QCOMPARE(titles[0]->menu()->actions().size(), 4);
        QCOMPARE(titles[0]->menu()->actions().first()->text(), QStringLiteral("&Kontrast för text och bakgrund…"));
        QCOMPARE(titles[0]->menu()->actions().at(1)->text(), QStringLiteral("&Hämta färg från skärmen"));
        QCOMPARE(titles[0]->menu()->actions().at(2)->text(), QStringLiteral("&Palett…"));
        QCOMPARE(titles[0]->menu()->actions().last(), Command("quitCommand"));
        QCOMPARE(Command("quitCommand")->text(), QStringLiteral("&Avsluta"));
        QCOMPARE(titles[1], Command("helpCommand"));
        QCOMPARE(titles[1]->text(), QStringLiteral("&Hjälp"));
        QVERIFY(!titles[1]->menu());
    }

    // Rows are in pixels. The layout table uses 15 units to a pixel: quitButton's 120, 120, 1095,
    // 375 becomes 8, 8, 73, 25.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("framed");

        const int left = Qt::AlignLeft;
        const int centre = Qt::AlignHCenter;
        const int right = Qt::AlignRight;
        auto row = [](const char* name, QRect place, const QString& text, qreal points, bool bold, int alignment,
                      bool framed) {
            QTest::newRow(name) << QString::fromUtf8(name) << place << text << points << bold << alignment << framed;
        };
        row("quitButton", {8, 8, 73, 25}, QStringLiteral("AVSLUTA"), 9, false, centre, false);
        // A null text is not compared: the clock's is the time.
        row("clock", {8, 40, 73, 25}, QString(), 12, false, centre, true);
        row("copyrightLabel", {8, 72, 73, 25}, QStringLiteral("© Tessmar"), 9.75, true, left, true);
        // The about button and the bars set no font in the table, so they get the default size of
        // 8.25 points.
        row("aboutButton", {16, 112, 41, 33}, QStringLiteral("Om.."), 8.25, false, centre, false);
        row("swatchHeading", {96, 8, 113, 25}, QStringLiteral("Färgprov"), 12, true, centre, true);
        // An empty string, not a null one, so the swatch's text is compared and must be empty.
        row("swatch", {96, 32, 113, 127}, QStringLiteral(""), 21.75, true, centre, true);
        row("barsHeading", {240, 8, 201, 25}, QStringLiteral("Välj färg med draglisterna"), 12, true, centre, true);
        row("redLetter", {216, 32, 25, 20}, QStringLiteral("R"), 9.75, true, centre, false);
        row("greenLetter", {216, 64, 25, 20}, QStringLiteral("G"), 9.75, true, centre, false);
        row("blueLetter", {216, 96, 25, 20}, QStringLiteral("B"), 9.75, true, centre, false);
        row("redBar", {240, 32, 201, 20}, QString(), 8.25, false, left, false);
        row("greenBar", {240, 64, 201, 20}, QString(), 8.25, false, left, false);
        row("blueBar", {240, 96, 201, 20}, QString(), 8.25, false, left, false);
        row("decimalHeading", {448, 8, 49, 17}, QStringLiteral("Decimalt"), 8.25, false, centre, false);
        row("redDecimalField", {456, 32, 33, 24}, QStringLiteral("0"), 9.75, false, right, false);
        row("greenDecimalField", {456, 64, 33, 24}, QStringLiteral("0"), 9.75, false, right, false);
        row("blueDecimalField", {456, 96, 33, 24}, QStringLiteral("0"), 9.75, false, right, false);
        row("hexHeading", {504, 8, 57, 17}, QStringLiteral("Hex.värde"), 8.25, false, centre, false);
        row("redHexField", {512, 32, 33, 24}, QStringLiteral("00"), 9.75, false, centre, false);
        row("greenHexField", {512, 64, 33, 24}, QStringLiteral("00"), 9.75, false, centre, false);
        row("blueHexField", {512, 96, 33, 24}, QStringLiteral("00"), 9.75, false, centre, false);
        row("codeHeading", {312, 136, 137, 27}, QStringLiteral("Hexadecimal kod: "), 11.25, true, centre, true);
        row("codeField", {456, 136, 89, 27}, QStringLiteral("00 00 00"), 12, true, centre, false);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(int, alignment);
        QFETCH(bool, framed);

        auto* control = window_.Control<QWidget>(name);
        QCOMPARE(control->geometry(), place);
        const QFontInfo font(control->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        // The point size must match exactly, e.g. 9.75 and not 10.
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (!text.isNull())
                QCOMPARE(label->text(), text);
            // Only the horizontal part of the alignment is compared, so a vertical flag does not
            // matter.
            QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
            // Without autofill a label would not paint its back colour.
            QVERIFY(label->autoFillBackground());
            // A framed row must have the WinPanel shape, and an unframed one must not.
            QCOMPARE(label->frameShape() == QFrame::WinPanel, framed);
        } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(field->text(), text);
            QCOMPARE(int(field->alignment() & Qt::AlignHorizontal_Mask), alignment);
            // No limit a user meets: a mebibyte, so that a huge paste cannot freeze the window.
            QCOMPARE(field->maxLength(), frame::TextField::kMostCharacters);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            // Buttons check only their text; the alignment and framed columns do not apply to
            // them.
            QCOMPARE(button->text(), text);
        }
    }

    void colours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("fore");
        // Colours that follow the desktop are read from the system palette, so the rows hold on
        // any theme.
        const QPalette system = QApplication::palette();
        const QColor highlight = system.color(QPalette::Highlight);
        const QColor highlightText = system.color(QPalette::HighlightedText);
        const QColor navy(0, 0, 128), yellow(255, 255, 0), blue(0, 0, 255), darkBlue(0, 0, 192);
        auto row = [](const char* name, QColor back, QColor fore) {
            QTest::newRow(name) << QString::fromUtf8(name) << back << fore;
        };
        row("copyrightLabel", blue, highlightText);
        row("swatchHeading", navy, yellow);
        row("swatch", Qt::white, Qt::white);
        row("barsHeading", highlight, QColor(255, 255, 128));
        row("redLetter", QColor(255, 0, 0), highlightText);
        // The green letter's back is 0, 192, 0, not full green.
        row("greenLetter", QColor(0, 192, 0), highlightText);
        row("blueLetter", blue, highlightText);
        row("decimalHeading", darkBlue, yellow);
        row("hexHeading", darkBlue, yellow);
        row("codeHeading", navy, yellow);
        // The clock and the fields set no colours, so they keep the system's button and base
        // colours.
        row("clock", system.color(QPalette::Button), system.color(QPalette::ButtonText));
        row("redDecimalField", system.color(QPalette::Base), system.color(QPalette::Text));
    }
    void colours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, back);
        QFETCH(QColor, fore);
        const auto* control = window_.Control<QWidget>(name);
        QCOMPARE(Back(control), back);
        QCOMPARE(Fore(control), fore);
    }

    // Under a dark desktop palette the fixed colours stay; the highlight colours follow it.
    void darkPalette()
    {
        // The light palette is kept so that it can be put back at the end.
        const QPalette light = QApplication::palette();
        QApplication::setPalette(DarkPalette(light));

        // The new palette spreads through events, so the first check waits; the heading's back now
        // follows the dark palette's highlight.
        QTRY_COMPARE(Back(window_.Control<QLabel>("barsHeading")), QColor(0x2a, 0x82, 0xda));
        QCOMPARE(Fore(window_.Control<QLabel>("barsHeading")), QColor(255, 255, 128));
        // HighlightText text colours follow the dark palette, while the fixed back colours below
        // stay as set.
        QCOMPARE(Fore(window_.Control<QLabel>("copyrightLabel")), QColor(0x10, 0x10, 0x10));
        QCOMPARE(Back(window_.Control<QLabel>("copyrightLabel")), QColor(0, 0, 255));
        QCOMPARE(Fore(window_.Control<QLabel>("redLetter")), QColor(0x10, 0x10, 0x10));
        QCOMPARE(Back(window_.Control<QLabel>("redLetter")), QColor(255, 0, 0));
        QCOMPARE(Back(window_.Control<QLabel>("swatchHeading")), QColor(0, 0, 128));
        QCOMPARE(Fore(window_.Control<QLabel>("swatchHeading")), QColor(255, 255, 0));
        QCOMPARE(Back(window_.Window()->centralWidget()), QColor(255, 255, 192));
        QCOMPARE(Back(window_.Swatch()), QColor(Qt::white));
        QApplication::setPalette(light);
    }

    // Qt's own commands in the fields' context menus speak Swedish like the rest.
    void standardContextMenuIsSwedish()
    {
        QTranslator qtTexts;
        // Without the Swedish Qt texts the test fails with a note on how to install them.
        QVERIFY2(frame::LoadQtTranslation(qtTexts),
                 "no Swedish texts of Qt's (qt6-translations-l10n): run scripts/install-deps");
        const std::unique_ptr<QMenu> menu(window_.Control<QLineEdit>("redDecimalField")->createStandardContextMenu());
        QStringList texts;
        for (QAction* command : menu->actions())
            if (!command->isSeparator())
                texts << command->text().remove(u'&').section(u'\t', 0, 0);
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Ångra"), QStringLiteral("Gör om"), QStringLiteral("Klipp ut"),
                              QStringLiteral("Kopiera"), QStringLiteral("Klistra in"), QStringLiteral("Ta bort"),
                              QStringLiteral("Markera alla")}));
    }

    // Focus starts on the quit button. The list has one more entry than the stops, and its final
    // quitButton shows that Tab wraps around.
    void tabOrderStartsOnTheQuitButton()
    {
        // The swatch after the bars, that its menu be reached by keys.
        const QStringList expected{QStringLiteral("quitButton"),  QStringLiteral("aboutButton"),       QStringLiteral("redBar"),
                                   QStringLiteral("greenBar"), QStringLiteral("blueBar"), QStringLiteral("swatch"),
                                   QStringLiteral("redDecimalField"),    QStringLiteral("greenDecimalField"),    QStringLiteral("blueDecimalField"),
                                   QStringLiteral("redHexField"),    QStringLiteral("greenHexField"),    QStringLiteral("blueHexField"),
                                   QStringLiteral("codeField"),    QStringLiteral("quitButton")};
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The focus is recorded before each Tab, so the first entry is where focus starts.
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    void loadState()
    {
        for (int bar = 0; bar < 3; ++bar)
            QCOMPARE(window_.Bar(bar)->value(), 0);
        // The swatch is white at start, although the bars stand for black.
        QCOMPARE(Back(window_.Swatch()), QColor(Qt::white));
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("00 00 00"));
        const QString clock = window_.Control<QLabel>("clock")->text();
        QVERIFY(!clock.isEmpty());
        // A tick may have come just before this read, so the time one second earlier is also
        // accepted.
        QVERIFY2(clock == frame::ClockText(frame::CurrentTime())
                     || clock == frame::ClockText(frame::CurrentTime().addSecs(-1)),
                 qPrintable(clock));
    }

    void clockIsRewrittenEachSecond()
    {
        auto* clock = window_.Control<QLabel>("clock");
        const QString first = clock->text();
        // Waits 2.5 seconds, which is more than a one-second interval, so at least one tick must
        // change the text.
        QTRY_VERIFY_WITH_TIMEOUT(clock->text() != first, 2500);
    }

    void keys_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("value");
        // The columns are the bar index, the keys pressed and the bar's expected value.
        QTest::newRow("right adds 1") << 0 << QList<int>{Qt::Key_Right} << 1;
        QTest::newRow("to 15") << 1 << QList<int>(15, Qt::Key_Right) << 15;
        QTest::newRow("end") << 2 << QList<int>{Qt::Key_End} << 255;
        QTest::newRow("home after end") << 0 << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        QTest::newRow("left at 0 stays") << 1 << QList<int>{Qt::Key_Left} << 0;
        // End and then Right stays at 255, because the bar clamps at its maximum.
        QTest::newRow("right at 255 stays") << 2 << QList<int>{Qt::Key_End, Qt::Key_Right} << 255;
        // Page keys move by one, just as the arrows do.
        QTest::newRow("page down adds 1, page up takes 1")
            << 0 << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 1;
        QTest::newRow("down adds 1, up takes 1") << 1 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    }
    void keys()
    {
        QFETCH(int, bar);
        QFETCH(QList<int>, keys);
        QFETCH(int, value);
        window_.Bar(bar)->setFocus();
        for (int key : keys)
            QTest::keyClick(window_.Bar(bar), Qt::Key(key));

        QCOMPARE(window_.Bar(bar)->value(), value);
        // Fields 0 to 2 are the decimal ones and 3 to 5 the hex ones, in red, green, blue order.
        // For bar 1 these are fields 1 and 4.
        QCOMPARE(window_.Text(Field(bar)), QString::number(value));
        // Hex is two uppercase digits: 15 becomes "0F".
        QCOMPARE(window_.Text(Field(3 + bar)), QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }

    void focusedBarIsFramed()
    {
        QScrollBar* blue = window_.Bar(2);
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        // The top middle pixel is not the highlight before the bar has focus.
        QVERIFY(blue->grab().toImage().pixelColor(blue->width() / 2, 0) != highlight);
        blue->setFocus(Qt::TabFocusReason);
        // The repaint after focus comes later, so the check waits for the highlight frame.
        QTRY_COMPARE(blue->grab().toImage().pixelColor(blue->width() / 2, 0), highlight);
    }

    void arrowAndTroughMoveByOne()
    {
        QScrollBar* red = window_.Bar(0);
        // A click four pixels from the right end hits the right arrow and adds 1.
        QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(red->width() - 4, red->height() / 2));
        QCOMPARE(red->value(), 1);
        // A click in the trough also adds 1, since the page step is 1: 1 becomes 2.
        QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(red->width() / 2, red->height() / 2));
        QCOMPARE(red->value(), 2);
        QCOMPARE(window_.Text(Field::RedDecimal), QStringLiteral("2"));
        // After an update the code has no spaces: red 2 gives "020000".
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("020000"));
        QCOMPARE(Back(window_.Swatch()), QColor(2, 0, 0));
    }

    // The swatch and the fields follow the thumb while it is still held.
    void dragFollowsTheThumb()
    {
        QScrollBar* green = window_.Bar(1);
        const QPoint thumb = ThumbRect(*green).center();
        QTest::mousePress(green, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(green, QPoint(green->width() - 1, thumb.y()));
        // Dragging past the end clamps at 255.
        QTest::mouseMove(green, QPoint(green->width() + 50, thumb.y()));
        QCOMPARE(green->value(), 255);
        QCOMPARE(window_.Text(Field::GreenDecimal), QStringLiteral("255"));
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("00FF00"));
        QCOMPARE(Back(window_.Swatch()), QColor(0, 255, 0));

        // Moving back before release proves that the fields follow while the thumb is still held.
        QTest::mouseMove(green, thumb);
        QCOMPARE(window_.Text(Field::GreenHex), QStringLiteral("00"));
        QTest::mouseRelease(green, Qt::LeftButton, {}, thumb);
        QCOMPARE(green->value(), 0);
        QCOMPARE(Back(window_.Swatch()), QColor(0, 0, 0));
    }

    void redTo10WithGreenAt128()
    {
        window_.Bar(1)->setValue(128);
        // A value set in code runs the update too: 10 gives "0A", and green 128 gives "80".
        window_.Bar(0)->setValue(10);
        QCOMPARE(window_.Text(Field::RedDecimal), QStringLiteral("10"));
        QCOMPARE(window_.Text(Field::RedHex), QStringLiteral("0A"));
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("0A8000"));
        QCOMPARE(Back(window_.Swatch()), QColor(10, 128, 0));
    }

    // Every bar update paints the swatch, so black is reached and code and swatch agree.
    void backToZeroShowsBlack()
    {
        window_.Bar(0)->setFocus();
        QTest::keyClick(window_.Bar(0), Qt::Key_End);
        QCOMPARE(Back(window_.Swatch()), QColor(255, 0, 0));
        QTest::keyClick(window_.Bar(0), Qt::Key_Home);
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("000000"));
        QCOMPARE(Back(window_.Swatch()), QColor(Qt::black));
        const QImage shown = window_.Swatch()->grab().toImage();
        // A grabbed pixel checks that black is really painted, not just set in the palette.
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::black));
    }

    void typingRunsNoHandler()
    {
        // The keys are appended to the starting "00", giving "00zz". No update runs, so the code
        // keeps its spaced start form and the swatch stays white.
        QTest::keyClicks(window_.Control<QLineEdit>("greenHexField"), QStringLiteral("zz"));
        QCOMPARE(window_.Text(Field::GreenHex), QStringLiteral("00zz"));
        QCOMPARE(window_.Text(Field::Code), QStringLiteral("00 00 00"));
        QCOMPARE(Back(window_.Swatch()), QColor(Qt::white));
    }

    // Green's fields are overwritten after green is set to 10, and then red moves to 255. These
    // rows expect the code to copy green's hex text as typed. The swatch takes the decimal text:
    // 300 is clamped to 255, while letters or 99999 give the bar's 10.
    void typedTextMeetsTheRedUpdate_data()
    {
        QTest::addColumn<QString>("greenDecimal");
        QTest::addColumn<QString>("greenHex");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("swatch");
        QTest::newRow("a number in green's decimal field") << QStringLiteral("200") << QStringLiteral("0A") << QStringLiteral("FF0A00")
                                         << QColor(255, 200, 0);
        QTest::newRow("letters in green's decimal field")
            << QStringLiteral("abc") << QStringLiteral("0A") << QStringLiteral("FF0A00") << QColor(255, 10, 0);
        QTest::newRow("beyond 16 bits") << QStringLiteral("99999") << QStringLiteral("0A") << QStringLiteral("FF0A00")
                                        << QColor(255, 10, 0);
        QTest::newRow("beyond a channel")
            << QStringLiteral("300") << QStringLiteral("0A") << QStringLiteral("FF0A00") << QColor(255, 255, 0);
        QTest::newRow("zz in green's hex field") << QStringLiteral("10") << QStringLiteral("zz") << QStringLiteral("FFzz00")
                                     << QColor(255, 10, 0);
    }
    void typedTextMeetsTheRedUpdate()
    {
        QFETCH(QString, greenDecimal);
        QFETCH(QString, greenHex);
        QFETCH(QString, code);
        QFETCH(QColor, swatch);
        window_.Bar(1)->setValue(10);
        window_.Control<QLineEdit>("greenDecimalField")->setText(greenDecimal);
        window_.Control<QLineEdit>("greenHexField")->setText(greenHex);
        window_.Bar(0)->setValue(255);
        QCOMPARE(window_.Text(Field::Code), code);
        QCOMPARE(Back(window_.Swatch()), swatch);
        // The red update leaves green's typed fields as they are.
        QCOMPARE(window_.Text(Field::GreenDecimal), greenDecimal);
        QCOMPARE(window_.Text(Field::GreenHex), greenHex);
    }

    void accessibleNamesAndValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("value");
        auto row = [](const char* name, const char* accessibleName, const char* value) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(accessibleName)
                                << QString::fromUtf8(value);
        };
        // A bar's accessible value is its decimal and hex values, as "255, FF".
        row("redBar", "Röd", "255, FF");
        row("greenBar", "Grön", "128, 80");
        row("blueBar", "Blå", "0, 00");
        row("redDecimalField", "Röd, decimalt", "255");
        row("greenHexField", "Grön, hexadecimalt", "80");
        row("codeField", "Hexadecimal kod", "FF8000");
        row("quitButton", "Avsluta", "");
        row("aboutButton", "Om Kromalo", "");
    }
    void accessibleNamesAndValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, value);
        window_.Bar(0)->setValue(255);
        window_.Bar(1)->setValue(128);
        // Blue is moved to 1 and back, because setting 0 on a bar already at 0 would run no update
        // to write its texts.
        window_.Bar(2)->setValue(1);
        window_.Bar(2)->setValue(0);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(window_.Control<QWidget>(name));
        QCOMPARE(control->text(QAccessible::Name), accessibleName);
        QCOMPARE(control->text(QAccessible::Value), value);
    }

    void screenReaderMovesABar()
    {
        QAccessibleInterface* green = QAccessible::queryAccessibleInterface(window_.Bar(1));
        QCOMPARE(green->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface* value = green->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->maximumValue().toInt(), 255);
        // A value set through accessibility moves the bar, and the update follows: 16 gives hex
        // "10".
        value->setCurrentValue(16);
        QCOMPARE(window_.Bar(1)->value(), 16);
        QCOMPARE(window_.Text(Field::GreenHex), QStringLiteral("10"));
        QCOMPARE(green->text(QAccessible::Value), QStringLiteral("16, 10"));
    }

    void swatchDescribesItsColour()
    {
        QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(window_.Swatch());
        QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Färgprov"));
        // White as it starts, the swatch describes the colour that the code field and every copy give.
        QVERIFY(swatch->text(QAccessible::Description).startsWith(QStringLiteral("Färgkod 000000.")));
        window_.Bar(0)->setValue(255);
        window_.Bar(1)->setValue(128);
        QVERIFY(swatch->text(QAccessible::Description).startsWith(QStringLiteral("Färgkod FF8000.")));
    }

    // Whatever a screen reader can reach by the keyboard says in Swedish what it is.
    void everyFocusableControlIsNamed()
    {
        for (QWidget* control : window_.Window()->centralWidget()->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisible())
                continue;
            const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            // The name must not be empty and must not be all capitals. The button shows "AVSLUTA",
            // so it relies on its accessible name "Avsluta".
            QVERIFY2(!name.isEmpty() && name != name.toUpper(), qPrintable(control->objectName()));
        }
    }

    void copyTheCodeWithAHash()
    {
        window_.Bar(0)->setValue(255);
        window_.Bar(1)->setValue(128);
        // The command is found by its object name anywhere in the window and triggered directly.
        window_.Window()->findChild<QAction*>(QStringLiteral("KopieraMedHash"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#FF8000"));
    }

    // The bars start at 10, 20, 30, so a refused paste leaves code "0A141E".
    void pasteACode_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<int>>("bars");
        QTest::addColumn<QString>("code");
        QTest::newRow("FF8000") << QStringLiteral("FF8000") << QList<int>{255, 128, 0} << QStringLiteral("FF8000");
        QTest::newRow("#ff8000") << QStringLiteral("#ff8000") << QList<int>{255, 128, 0} << QStringLiteral("FF8000");
        // Three-digit shorthand doubles each digit, and blanks are trimmed: f80 becomes FF, 88,
        // 00, that is 255, 136, 0.
        QTest::newRow("#f80 with blanks")
            << QStringLiteral(" #f80\n") << QList<int>{255, 136, 0} << QStringLiteral("FF8800");
        QTest::newRow("as the code field shows it at start")
            << QStringLiteral("FF 80 00") << QList<int>{255, 128, 0} << QStringLiteral("FF8000");
        QTest::newRow("refused: five digits")
            << QStringLiteral("FF800") << QList<int>{10, 20, 30} << QStringLiteral("0A141E");
        QTest::newRow("a named colour") << QStringLiteral("orange") << QList<int>{255, 165, 0}
                                        << QStringLiteral("FFA500");
        QTest::newRow("a declaration") << QStringLiteral("  color: rgb(255 128 0);\n")
                                       << QList<int>{255, 128, 0} << QStringLiteral("FF8000");
        QTest::newRow("refused: words") << QStringLiteral("orange juice") << QList<int>{10, 20, 30}
                                        << QStringLiteral("0A141E");
    }
    void pasteACode()
    {
        QFETCH(QString, clipboard);
        QFETCH(QList<int>, bars);
        QFETCH(QString, code);
        window_.Bar(0)->setValue(10);
        window_.Bar(1)->setValue(20);
        window_.Bar(2)->setValue(30);
        QGuiApplication::clipboard()->setText(clipboard);

        window_.Control<QLineEdit>("codeField")->findChild<QAction*>(QStringLiteral("KlistraInFärgkod"))->trigger();

        QCOMPARE((QList<int>{window_.Bar(0)->value(), window_.Bar(1)->value(), window_.Bar(2)->value()}), bars);
        QCOMPARE(window_.Text(Field::Code), code);
        QCOMPARE(Back(window_.Swatch()), QColor(bars[0], bars[1], bars[2]));
        QCOMPARE(window_.Text(Field::GreenDecimal), QString::number(bars[1]));
        // A refusal is told apart by the bars being unchanged, so no accepted row may give 10, 20,
        // 30.
        const bool refused = bars == QList<int>{10, 20, 30};
        QTest::qWait(50);  // the note comes once the command is done
        QCOMPARE(ShownNote() != nullptr, refused);
        if (refused)
            QVERIFY(ShownNote()->text().contains(QStringLiteral("färgkod")));
    }

    void codeFieldMenuOffersBoth()
    {
        auto* field = window_.Control<QLineEdit>("codeField");
        QStringList offered;
        // The timer fires once the popup's event loop runs. It then records the menu's entries and
        // closes the menu, so the test does not block.
        QTimer::singleShot(0, [&offered] {
            QWidget* menu = QApplication::activePopupWidget();
            for (const QAction* action : menu->actions())
                offered << action->text();
            menu->close();
        });
        // The signal is emitted directly, as a right click at 5, 5 would emit it.
        Q_EMIT field->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(!offered.isEmpty());
        QVERIFY(offered.contains(QStringLiteral("Kopiera koden med #")));
        QVERIFY(offered.contains(QStringLiteral("Klistra in färgkod")));
        QVERIFY(offered.size() > 2);  // the field's own commands stay
    }

    // Shift+F10 opens the menu of the control with the focus, as the Menu key does (which the
    // X11 platform turns into the menu's event; the offscreen one does not).
    void contextMenuByKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("menu");
        QTest::newRow("swatch") << QStringLiteral("swatch") << QStringLiteral("FärgprovetsMeny");
        QTest::newRow("code field") << QStringLiteral("codeField") << QStringLiteral("KodfältetsMeny");
        QTest::newRow("red field: its own menu") << QStringLiteral("redDecimalField") << QString();
    }
    void contextMenuByKeys()
    {
        QFETCH(QString, control);
        QFETCH(QString, menu);
        QWidget* focused = window_.Control<QWidget>(control);
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        // Shift+F10 is sent to the focused control.
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // An empty menu name means the field's own menu: the test only checks that some popup
        // opens.
        if (!menu.isEmpty())
            QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        QApplication::activePopupWidget()->close();
    }

    // The menu shows the keys that copy the code with a "#" from anywhere in the window.
    void copyWithAHashShowsItsKeys()
    {
        const auto* copy = window_.Window()->findChild<QAction*>(QStringLiteral("KopieraMedHash"));
        // The shortcut is Ctrl+Shift+C.
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    }

    // Ctrl+P from the about window too; where the screen cannot be read, it says why.
    void pickFromTheAboutWindow()
    {
        QTest::mouseClick(window_.Control<QPushButton>("aboutButton"), Qt::LeftButton);
        QTRY_COMPARE(AboutWindows().size(), 1);
        AboutWindow* about = AboutWindows().first();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Ctrl+P is pressed with the about window active, not the main one.
        QTest::keyClick(about, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(ShownNote());
        // The note names the screen, saying why picking is not possible here.
        QVERIFY(ShownNote()->text().contains(QStringLiteral("Skärmen")));
        about->close();
    }

    void quitCommands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Avsluta") << QStringLiteral("Avsluta");
        QTest::newRow("space on the focused quit button") << QStringLiteral("space");
        QTest::newRow("quitCommand") << QStringLiteral("quitCommand");
        QTest::newRow("Alt+A, A") << QStringLiteral("keys");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void quitCommands()
    {
        QFETCH(QString, how);
        if (how == u"Avsluta")
            QTest::mouseClick(window_.Control<QPushButton>("quitButton"), Qt::LeftButton);
        else if (how == u"space")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else if (how == u"quitCommand")
            Command("quitCommand")->trigger();
        else if (how == u"keys") {
            // Alt+A opens Arkiv, and A then chooses &Avsluta in the open menu.
            QTest::keyClick(window_.Window(), Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
        } else
            QVERIFY(window_.Close());
        // Every quitting path must leave no Form visible.
        QVERIFY(!AnyWindowVisible());
    }

    void aboutCommandsLeaveOneWindow_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("Om twice") << QStringList{QStringLiteral("Om"), QStringLiteral("Om")};
        QTest::newRow("Om, then Hjälp") << QStringList{QStringLiteral("Om"), QStringLiteral("Hjälp")};
        QTest::newRow("Hjälp twice") << QStringList{QStringLiteral("Hjälp"), QStringLiteral("Hjälp")};
        QTest::newRow("Alt+H") << QStringList{QStringLiteral("Alt+H")};
    }
    void aboutCommandsLeaveOneWindow()
    {
        QFETCH(QStringList, commands);
        for (const QString& command : commands) {
            if (command == u"Om")
                QTest::mouseClick(window_.Control<QPushButton>("aboutButton"), Qt::LeftButton);
            else if (command == u"Hjälp")
                Command("helpCommand")->trigger();
            else
                QTest::keyClick(window_.Window(), Qt::Key_H, Qt::AltModifier);
        }
        // Whatever the order of commands, exactly one about window stays open.
        QTRY_COMPARE(AboutWindows().size(), 1);
        AboutWindow* about = AboutWindows().first();
        // The fixture's reference points at that same window.
        QCOMPARE(about, window_.About().Loaded());
        QCOMPARE(about->windowTitle(), QStringLiteral("Om.."));
        const QWidget* client = about->centralWidget();
        QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), QRect(309, 376, 452, 156));
        // The about window is not modal, and the main window stays shown beside it.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window_.Window()->isVisible());
    }

    void closedAboutWindowLoadsAfresh()
    {
        Command("helpCommand")->trigger();
        QPointer<AboutWindow> first = window_.About().Loaded();
        first->close();
        // Closing the window deletes it, which the QPointer shows by turning null.
        QTRY_VERIFY(first.isNull());
        QVERIFY(AboutWindows().isEmpty());
        Command("helpCommand")->trigger();
        // The window is loaded again right away, so no waiting is needed.
        QCOMPARE(AboutWindows().size(), 1);
    }

    void quittingLeavesTheAboutWindowUntilItCloses()
    {
        QTest::mouseClick(window_.Control<QPushButton>("aboutButton"), Qt::LeftButton);
        QTest::mouseClick(window_.Control<QPushButton>("quitButton"), Qt::LeftButton);
        // Closing the main window leaves the open about window shown.
        QVERIFY(window_.Close());
        QCOMPARE(AboutWindows().size(), 1);
        QVERIFY(AnyWindowVisible());

        window_.About().Loaded()->close();
        // Once the about window closes too, no window is left visible.
        QVERIFY(!AnyWindowVisible());
    }
};

// Makes the application object and runs each private slot as a test, with init and cleanup around
// each one.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
