// SPDX-License-Identifier: MIT
#include "about_window/about_window.h"
#include "controls.h"
#include "dark_palette.h"
#include "frame/window_reference.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// The colour the widget's palette holds for the widget's own background role; the tests compare
// this against the colours in the spec.
QColor Back(const QWidget* widget)
{
    return widget->palette().color(widget->backgroundRole());
}

QColor Fore(const QWidget* widget)
{
    return widget->palette().color(widget->foregroundRole());
}

}  // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

    frame::WindowReference<AboutWindow> aboutWindow_;

    // Shows the window, or brings back the one already open, then waits until it is active and
    // carries an icon. Both waits are polled, and failing either stops the whole run.
    AboutWindow* Shown()
    {
        aboutWindow_.Show();
        AboutWindow* window = aboutWindow_.Loaded();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the about window did not become active");
        if (!QTest::qWaitFor([window] { return !window->windowIcon().isNull(); }))
            qFatal("the about window got no icon");
        return window;
    }

    template <class T, class Name>
    T* Control(const Name& name)
    {
        // Looks the control up by name in whichever window is loaded now, so it is called after
        // Shown.
        return ::Control<T>(aboutWindow_.Loaded(), name);
    }

private Q_SLOTS:
    // Runs after every test function. The QPointer goes null only once the window object is
    // deleted, so this proves closing destroys it and that the next test starts from a fresh
    // window.
    void cleanup()
    {
        QPointer<AboutWindow> window = aboutWindow_.Loaded();
        if (window)
            window->close();
        QTRY_VERIFY(window.isNull());
    }

    void window()
    {
        const AboutWindow* about = Shown();
        QCOMPARE(about->windowTitle(), QStringLiteral("Om.."));
        const QWidget* client = about->centralWidget();
        // The client area {4635, 5640, 6780, 2340} divided by 15 gives 309, 376, 452 by 156,
        // measured in global screen coordinates.
        QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), QRect(309, 376, 452, 156));
        QCOMPARE(Back(client), QColor(255, 255, 192));
        QVERIFY(!about->menuWidget());
        const QList<QSize> iconSizes = about->windowIcon().availableSizes();
        // Only the globe file's 32 and 16 pixel images are offered, not a 48.
        QVERIFY(iconSizes.contains(QSize(32, 32)) && iconSizes.contains(QSize(16, 16)));
        QVERIFY(!iconSizes.contains(QSize(48, 48)));
    }

    // The window shows the globe icon's own images: at 16 pixels with transparent corners,
    // at 32 filling the square with black corners.
    void iconIsTheGlobesOwnImages_data()
    {
        // Image 0 of the icon file is the 32 pixel one, and image 1 is the 16.
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cornerAlpha");
        QTest::newRow("32 pixels") << 0 << 32 << 255;
        QTest::newRow("16 pixels") << 1 << 16 << 0;
    }
    void iconIsTheGlobesOwnImages()
    {
        QFETCH(int, image);
        QFETCH(int, size);
        QFETCH(int, cornerAlpha);
        QImageReader reader(QStringLiteral(RESOURCES_DIR "/globe.ico"));
        QVERIFY(reader.jumpToImage(image));
        const QImage own = reader.read().convertToFormat(QImage::Format_ARGB32);

        // Requested at exactly the image's own size, so the pixmap must equal the file's image
        // pixel for pixel; a scaled or re-rendered image would not.
        const QImage shown = Shown()->windowIcon().pixmap(QSize(size, size)).toImage();

        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), own);
        QCOMPARE(qAlpha(own.pixel(0, 0)), cornerAlpha);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("fore");
        const QColor paleCyan(192, 255, 255);
        const QColor yellow(255, 255, 0);
        const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
        // Each place is its spec rectangle divided by 15; for example, howToText's {240, 600,
        // 6375, 375} gives 16, 40, 425 by 25.
        QTest::newRow("purposeText") << QStringLiteral("purposeText") << QRect(16, 8, 425, 33) << paleCyan << QColor(Qt::black);
        QTest::newRow("howToText") << QStringLiteral("howToText") << QRect(16, 40, 425, 25) << paleCyan << QColor(Qt::black);
        // The portrait gives no colours, so it shows the palette's button colour.
        QTest::newRow("portrait") << QStringLiteral("portrait") << QRect(16, 96, 49, 57)
                                  << QApplication::palette().color(QPalette::Button) << buttonText;
        QTest::newRow("homePageField") << QStringLiteral("homePageField") << QRect(144, 104, 161, 19) << yellow << QColor(0, 0, 255);
        QTest::newRow("emailField") << QStringLiteral("emailField") << QRect(176, 128, 105, 19) << yellow << QColor(0, 0, 192);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QColor, back);
        QFETCH(QColor, fore);
        Shown();
        const auto* control = Control<QWidget>(name);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(Back(control), back);
        // The picture has no text, so only its background is compared.
        if (name != u"portrait")
            QCOMPARE(Fore(control), fore);
        const QFontInfo font(control->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pointSizeF(), 8.25);
    }

    // Text on the fixed pale cyan stays black, whatever the desktop's text colour.
    void textStaysDarkUnderADarkPalette()
    {
        const QPalette light = QApplication::palette();
        // The palette is swapped before Shown so the window is built under the dark one, and
        // restored afterwards so later tests see the light one.
        QApplication::setPalette(DarkPalette(light));
        Shown();
        for (const char* name : {"purposeText", "howToText"})
            QCOMPARE(Fore(Control<QLabel>(name)), QColor(Qt::black));
        QApplication::setPalette(light);
    }

    void escapeClosesIt_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on the picture") << QStringLiteral("portrait");
        QTest::newRow("in a field") << QStringLiteral("emailField");
    }
    void escapeClosesIt()
    {
        QFETCH(QString, focus);
        QPointer<AboutWindow> window = Shown();
        auto* control = Control<QWidget>(focus);
        // Focus is set first so the key goes to a child and not to the window itself.
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        // The window is deleted, not just hidden, once Esc reaches it.
        QTRY_VERIFY(window.isNull());
    }

    void texts()
    {
        Shown();
        QCOMPARE(Control<QLabel>("howToText")->text(),
                 QStringLiteral("Det är bara att kopiera den hexadecimala koden för vald färg och klistra in den i "
                                "HTML-dokumentet."));
        QVERIFY(Control<QLabel>("purposeText")->text().contains(QStringLiteral("hexadecimala koden")));
        for (const char* field : {"emailField", "homePageField"}) {
            QVERIFY(!Control<QLineEdit>(field)->text().isEmpty());
            QVERIFY(!Control<QLineEdit>(field)->isReadOnly());
        }
    }

    // Both labels need their second line: the description fills about two, the how-to spills.
    void labelsWrapOntoASecondLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("purposeText") << QStringLiteral("purposeText");
        QTest::newRow("howToText") << QStringLiteral("howToText");
    }
    void labelsWrapOntoASecondLine()
    {
        QFETCH(QString, name);
        Shown();
        const auto* label = Control<QLabel>(name);
        QVERIFY(label->wordWrap());
        // Height for the label's inner width divided by one line's spacing, rounded down: a height
        // of 2.5 lines still counts as 2, and a single line counts as 1.
        const int lines = label->heightForWidth(label->contentsRect().width()) / label->fontMetrics().lineSpacing();
        QCOMPARE(lines, 2);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("portrait") << QStringLiteral("portrait") << QStringLiteral("Porträtt av Tessmar");
        QTest::newRow("emailField") << QStringLiteral("emailField") << QStringLiteral("E-postadress");
        QTest::newRow("homePageField") << QStringLiteral("homePageField") << QStringLiteral("Hemsida");
    }
    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        Shown();
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Control<QWidget>(name));
        QCOMPARE(control->text(QAccessible::Name), accessibleName);
    }

    void focusGoesToThePictureThenTheFields()
    {
        Shown();
        QStringList visited;
        // Records the focused widget and then presses Tab, four times. Starting on the portrait,
        // tab indexes 2, 4 and 5 are visited and the third press wraps back; the labels take no
        // focus.
        for (int i = 0; i < 4; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QStringList{QStringLiteral("portrait"), QStringLiteral("emailField"), QStringLiteral("homePageField"),
                              QStringLiteral("portrait")}));
    }

    void typedTextStaysWhileOpenAndIsGoneAfterClosing()
    {
        AboutWindow* first = Shown();
        const QString address = Control<QLineEdit>("emailField")->text();
        Control<QLineEdit>("emailField")->setText(QStringLiteral("skrivet"));

        // While the window is open, Shown hands back the same object, so the typed text is still
        // there.
        QCOMPARE(Shown(), first);
        QCOMPARE(Control<QLineEdit>("emailField")->text(), QStringLiteral("skrivet"));

        QPointer<AboutWindow> closed = first;
        first->close();
        // Closing deletes the window, so the next Shown builds a new one from the spec and the
        // typed text is lost.
        QTRY_VERIFY(closed.isNull());
        Shown();
        QCOMPARE(Control<QLineEdit>("emailField")->text(), address);
    }

    // One image pixel to one screen pixel from the inner area's top-left, clipped there.
    void pictureIsDrawnUnscaled()
    {
        Shown();
        auto* box = Control<QFrame>("portrait");
        const QImage portrait(QStringLiteral(":/portrait.jpg"));
        // The picture is 42 by 55 pixels. The box's inner area is 45 by 53, left inside its 49 by
        // 57 after a 2 pixel frame on each side.
        QCOMPARE(portrait.size(), QSize(42, 55));
        const QRect inner = box->contentsRect();
        QCOMPARE(inner, QRect(2, 2, 45, 53));
        const QImage shown = box->grab().toImage();
        // Rows run over the inner height of 53, which cuts off the picture's last 2 rows. Columns
        // run over the picture's 42, and each pixel is compared at its own offset.
        for (int y = 0; y < inner.height(); ++y)
            for (int x = 0; x < portrait.width(); ++x)
                QCOMPARE(shown.pixelColor(inner.topLeft() + QPoint(x, y)), portrait.pixelColor(x, y));
        const QColor background = QApplication::palette().color(QPalette::Button);
        // The column just past the picture, at x = 2 + 42, shows the button colour, so the image
        // was not stretched across the 45 pixel width.
        QCOMPARE(shown.pixelColor(inner.left() + portrait.width(), inner.top()), background);
    }

    void resizingMovesNothing()
    {
        AboutWindow* about = Shown();
        const QRect place = Control<QWidget>("emailField")->geometry();
        // The controls have fixed places: shrinking the window below their extent leaves
        // emailField's geometry unchanged.
        about->resize(200, 80);
        QTRY_COMPARE(about->width(), 200);
        QCOMPARE(Control<QWidget>("emailField")->geometry(), place);
    }
};

// Creates the QApplication and runs each private slot as a test, calling cleanup after each one.
// The moc include is needed because the QObject is declared in this .cpp file.
QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
