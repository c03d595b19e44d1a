// SPDX-License-Identifier: MIT
// Colours typed in: Enter in each kind of field, the forms that the paste command takes,
// and the notes that say why a text was refused, seen when the command came through the
// real menu or a key.
#include "main_window_fixture.h"
#include "shown_windows.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// Each test opens a fresh window through the fixture with the bars at 10, 20, 30. That start is
// the "before" state that refused rows compare against.
class TestColourIn : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;

    void Type(QLineEdit* field, const QString& text)
    {
        // Focus comes first so the key clicks reach this field. Clearing it means the typed text
        // replaces whatever the bars' updates wrote there.
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
    }

    void cleanup()
    {
        // A note left by a refused entry is closed here, so the next test's checks on ShownNote
        // cannot see it.
        if (QLabel* note = ShownNote())
            note->close();
        QVERIFY(window_.Close());
    }

    void enterInAField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("bars");
        QTest::addColumn<QString>("shown");  // the field's text afterwards
        QTest::addColumn<bool>("noted");
        const QList<int> before{10, 20, 30};
        const auto row
            = [](const char* name, const char* field, const char* typed, QList<int> bars, const char* shown) {
                  // The noted column comes from the row's name: only rows named "refused…" expect
                  // a note.
                  QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(typed) << bars
                                      << QString::fromLatin1(shown) << (QByteArray(name).startsWith("refused"));
              };
        row("decimal, blanks around", "redDecimalField", " 200 ", {200, 20, 30}, "200");
        row("decimal 0", "greenDecimalField", "0", {10, 0, 30}, "0");
        row("decimal 255", "blueDecimalField", "255", {10, 20, 255}, "255");
        // " 010" reads as 10, where the red bar already stands. The bars stay as before, the field
        // shows "10", and no note appears, since the name does not start with "refused".
        row("decimal where the bar stands", "redDecimalField", " 010", before, "10");
        row("refused: 256", "redDecimalField", "256", before, "256");
        row("refused: negative", "blueDecimalField", "-1", before, "-1");
        row("refused: a fraction", "greenDecimalField", "1.5", before, "1.5");
        row("refused: empty", "greenDecimalField", "", before, "");
        // One hex digit is the whole channel: "f" gives 15, shown back as two capital digits,
        // "0F".
        row("hex, one digit", "redHexField", "f", {15, 20, 30}, "0F");
        row("hex, two digits", "greenHexField", "0F", {10, 15, 30}, "0F");
        row("hex, small letters", "blueHexField", "ff", {10, 20, 255}, "FF");
        row("refused: three hex digits", "redHexField", "100", before, "100");
        row("refused: not hex", "greenHexField", "g", before, "g");
        row("code", "codeField", "FF8000", {255, 128, 0}, "FF8000");
        // Each digit of the short form is doubled: f→FF 255, 8→88 136, 0→00 0, shown as FF8800.
        row("code with #, short", "codeField", "#f80", {255, 136, 0}, "FF8800");
        row("code as shown at start", "codeField", " FF 80 00 ", {255, 128, 0}, "FF8000");
        row("a named colour", "codeField", "Orange", {255, 165, 0}, "FFA500");
        row("rgb() with blanks", "codeField", "rgb(255 128 0)", {255, 128, 0}, "FF8000");
        // A whole custom-property declaration, with its name and trailing semicolon, is taken, and
        // its oklch() value sets the bars to 255, 0, 0.
        row("a declaration", "codeField", "--brand: oklch(62.8% 0.2577 29.23);", {255, 0, 0}, "FF0000");
        row("refused: a word", "codeField", "orangey", before, "orangey");
        row("refused: a function it does not know", "codeField", "cmyk(0 50 100 0)", before, "cmyk(0 50 100 0)");
        row("refused: five digits", "codeField", "FF800", before, "FF800");
    }
    void enterInAField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QList<int>, bars);
        QFETCH(QString, shown);
        QFETCH(bool, noted);
        auto* control = window_.Control<QLineEdit>(field);
        Type(control, typed);
        QTest::keyClick(control, Qt::Key_Return);
        // The bars are compared straight after Enter, with no wait.
        QCOMPARE(window_.Bars(), bars);
        QCOMPARE(control->text(), shown);
        if (noted) {
            // A note is waited for with QTRY. Its absence is checked after a fixed 50 ms, which
            // only shows that none came within that time.
            QTRY_VERIFY(ShownNote());
            QVERIFY(!ShownNote()->text().isEmpty());
        } else {
            QTest::qWait(50);
            QVERIFY(!ShownNote());
        }
    }

    // A colour taken with something left out says what; one taken whole says nothing.
    void remarksOnWhatWasLeftOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("remark");
        // Eight digits: the last pair is the opacity. It is dropped with a remark, and the field
        // shows the first six.
        QTest::newRow("half transparent") << QStringLiteral("#FF800080") << QStringLiteral("FF8000")
                                          << QStringLiteral("Genomskinligheten");
        QTest::newRow("alpha after a slash") << QStringLiteral("hsl(30 100% 50% / 0.5)") << QStringLiteral("FF8000")
                                             << QStringLiteral("Genomskinligheten");
        // An alpha of 1 is opaque, so nothing is left out and no remark appears.
        QTest::newRow("opaque alpha") << QStringLiteral("rgba(255, 128, 0, 1)") << QStringLiteral("FF8000")
                                      << QString();
        // No code is given, so the field's text is not compared. Only the bars' moving and the
        // sRGB remark are checked.
        QTest::newRow("outside sRGB") << QStringLiteral("color(display-p3 0 1 0)") << QString()
                                      << QStringLiteral("utanför sRGB");
    }
    void remarksOnWhatWasLeftOut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, remark);
        auto* field = window_.Field(colour::Field::Code);
        Type(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // A row only needs the bars to have left their start, whatever colour they reached.
        QVERIFY(window_.Bars() != (QList<int>{10, 20, 30}));
        if (!code.isEmpty())  // where it was mapped in, the colour is the mapping's, tested with it
            QCOMPARE(field->text(), code);
        if (remark.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(!ShownNote());
        } else {
            QTRY_VERIFY(ShownNote());
            QVERIFY2(ShownNote()->text().contains(remark), qPrintable(ShownNote()->text()));
        }
    }

    void keypadEnterToo()
    {
        auto* field = window_.Control<QLineEdit>(QStringLiteral("greenHexField"));
        Type(field, QStringLiteral("80"));
        // The keypad's Enter arrives as Key_Enter with KeypadModifier and must work like Return:
        // "80" hex gives 128.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(window_.Bars(), (QList<int>{10, 128, 30}));
    }

    // Without Enter, typed text only waits to be read by the red bar's update.
    void typingWithoutEnterSetsNothing()
    {
        // Without Enter the green field's 200 moves nothing.
        Type(window_.Control<QLineEdit>(QStringLiteral("greenDecimalField")), QStringLiteral("200"));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        // Moving red makes the red bar's update read the other fields. The green field keeps
        // "200", and the swatch mixes it in as 11, 200, 30.
        window_.Bar(0)->setValue(11);
        QCOMPARE(window_.Control<QLineEdit>(QStringLiteral("greenDecimalField"))->text(), QStringLiteral("200"));
        const auto* swatch = window_.Control<QLabel>(QStringLiteral("swatch"));
        QCOMPARE(swatch->palette().color(swatch->backgroundRole()), QColor(11, 200, 30));
    }

    // The refusal is seen 0.15 to 1.5 s after the command, by mouse or by keyboard through the
    // real menu, and goes at the next key.
    void refusedPasteIsSeenThroughTheMenu_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("by mouse") << false;
        QTest::newRow("by keyboard") << true;
    }
    void refusedPasteIsSeenThroughTheMenu()
    {
        QFETCH(bool, byKeyboard);
        // "hello" holds no colour, so the paste must be refused.
        QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
        auto* field = window_.Control<QLineEdit>(QStringLiteral("codeField"));
        // The right click goes to the window's handle at a point inside the code field, so the
        // context menu comes through the real event path rather than a signal.
        QTest::mouseClick(window_.Window()->windowHandle(), Qt::RightButton, {},
                          field->mapTo(window_.Window(), QPoint(10, 5)));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = nullptr;
        for (QAction* command : menu->actions())
            if (command->text() == u"Klistra in färgkod")
                paste = command;
        QVERIFY(paste);
        if (byKeyboard) {
            // By keyboard, Up moves the active command until it is the paste command, and Return
            // triggers it.
            while (menu->activeAction() != paste)
                QTest::keyClick(menu, Qt::Key_Up);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        }
        // The note is checked only after the menu has closed, so a note hidden along with the menu
        // would fail here.
        QTRY_VERIFY(!menu->isVisible());

        // 150 ms and then 1350 ms more: the note must be there from 0.15 s after the command and
        // still be there at 1.5 s.
        QTest::qWait(150);
        QVERIFY(ShownNote());
        QVERIFY(ShownNote()->text().startsWith(QStringLiteral("Urklippet har ingen färgkod")));
        QTest::qWait(1350);
        QVERIFY(ShownNote());
        // The note is exposed to assistive technology as an alert whose name is its own text.
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(ShownNote());
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), ShownNote()->text());

        // A lone Shift press is enough to dismiss the note, and the refused paste has left the
        // bars where they were.
        QTest::keyClick(window_.Window(), Qt::Key_Shift);
        QTRY_VERIFY(!ShownNote());
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
    }

    void noteGoesAfterAboutThreeSeconds()
    {
        auto* field = window_.Control<QLineEdit>(QStringLiteral("redDecimalField"));
        Type(field, QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(ShownNote());
        // Still shown at 2.5 s, then gone within a further 1.5 s. The refused "x" stays in the
        // field throughout.
        QTest::qWait(2500);
        QVERIFY(ShownNote());
        QTRY_VERIFY_WITH_TIMEOUT(!ShownNote(), 1500);
        QCOMPARE(field->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(TestColourIn)
#include "tst_colour_in.moc"
