// SPDX-License-Identifier: MIT
// The contrast window through the real menus and keys: made only when first asked for,
// one at a time, its slots kept for the run, its results and suggestions, and its ways to
// and from the colour picker.
#include "main_window_fixture.h"
#include "shown_windows.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestContrastWindow : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;

    QWidget* Contrast() const { return ShownWindow(u"Kontrast"); }
    template <class T>
    T* InContrast(const char* name) const
    {
        return Control<T>(Contrast(), name);
    }
    QPushButton* Button(const QString& text) const
    {
        for (QPushButton* button : Contrast()->findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible())
                return button;
        qFatal("no button %s", qPrintable(text));
    }
    QString Results() const
    {
        return QAccessible::queryAccessibleInterface(InContrast<QWidget>("Resultat"))->text(QAccessible::Description);
    }
    void Enter(const char* field, const QString& text)
    {
        auto* code = InContrast<QLineEdit>(field);
        code->setText(text);
        QTest::keyClick(code, Qt::Key_Return);
    }

    // Ctrl+P's neighbour, pressed in the main window; the contrast window comes up active.
    bool OpenByKey()
    {
        window_.Window()->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.Window()))
            return false;
        QTest::keyClick(window_.Window(), Qt::Key_K, Qt::ControlModifier);
        return QTest::qWaitFor([this] { return Contrast() != nullptr; }) && QTest::qWaitForWindowActive(Contrast());
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(0x77, 0x77, 0x77);
    }

    void cleanup()
    {
        if (QWidget* contrast = Contrast())
            contrast->close();
        QTRY_VERIFY(!Contrast());
        QVERIFY(window_.Close());
    }

    // Ctrl+K, as often as wanted: one window, made only then, the picker's colour on white;
    // closed and opened again, the picker's colour then.
    void controlKOpensOneWindow()
    {
        QVERIFY(!Contrast());
        QVERIFY(OpenByKey());
        QVERIFY(OpenByKey());
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget->objectName() == u"Kontrast" && widget->isVisible();
        QCOMPARE(shown, 1);
        QCOMPARE(Contrast()->windowTitle(), QStringLiteral("Kontrast – Kromalo"));
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("777777"));
        QCOMPARE(InContrast<QLineEdit>("BakgrundKod")->text(), QStringLiteral("FFFFFF"));
        QVERIFY(Contrast()->frameGeometry().left() > window_.Window()->frameGeometry().right());
        Enter("BakgrundKod", QStringLiteral("000000"));
        QTest::keyClick(Contrast(), Qt::Key_Escape);
        QTRY_VERIFY(!Contrast());
        window_.SetBars(0x00, 0xAA, 0x00);
        QVERIFY(OpenByKey());
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("00AA00"));
        QCOMPARE(InContrast<QLineEdit>("BakgrundKod")->text(), QStringLiteral("FFFFFF"));
        QVERIFY(Results().contains(QStringLiteral("Kontrast 3,11:1")));
    }

    // White text on white would say nothing: where the picker holds white, the text is black.
    void firstViewOfAWhitePicker()
    {
        window_.SetBars(255, 255, 255);
        QVERIFY(OpenByKey());
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("000000"));
        QCOMPARE(InContrast<QLineEdit>("BakgrundKod")->text(), QStringLiteral("FFFFFF"));
        QVERIFY(Results().contains(QStringLiteral("Kontrast 21,00:1")));
    }

    // Whole on the screen at its natural size, its code fields wide enough for a code: beside
    // the main window where there is room, over it where there is none (run also on a screen
    // of 800x600, and of 1600x1000 at scale 2).
    void placedWholeAtItsNaturalSize()
    {
        QVERIFY(OpenByKey());
        Enter("TextKod", QStringLiteral("rgba(128, 128, 128, 0.5)"));  // every row of suggestions
        Enter("BakgrundKod", QStringLiteral("#8080ff80"));
        QWidget* contrast = Contrast();
        QTRY_COMPARE(contrast->size(), contrast->sizeHint().expandedTo(contrast->minimumSizeHint()));
        const QRect area = contrast->screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(contrast->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                                .arg(contrast->frameGeometry().width())
                                .arg(contrast->frameGeometry().height())
                                .arg(contrast->frameGeometry().x())
                                .arg(contrast->frameGeometry().y())
                                .arg(area.width())
                                .arg(area.height())));
        auto* code = InContrast<QLineEdit>("TextKod");
        QVERIFY(code->width() > code->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        if (area.width() >= 1600)
            QVERIFY(contrast->frameGeometry().left() > window_.Window()->frameGeometry().right());
    }

    // The main window unloaded, the contrast window left open keeps working on its own pair;
    // its ways to and from the picker are greyed and say why.
    void pickerClosedKeepsTheWindow()
    {
        QVERIFY(OpenByKey());
        QPointer<QWidget> contrast = Contrast();
        QTest::mouseClick(window_.Control<QPushButton>("quitButton"), Qt::LeftButton);
        QTRY_VERIFY(!window_.Window());
        QVERIFY(contrast && contrast->isVisible());
        for (const QString& text : {QStringLiteral("&Från färgväljaren"), QStringLiteral("T&ill färgväljaren")}) {
            QPushButton* button = Button(text);
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->toolTip(), QStringLiteral("Färgväljarens fönster är stängt."));
        }
        Enter("TextKod", QStringLiteral("#777"));
        QVERIFY(Results().contains(QStringLiteral("Kontrast 4,47:1")));
        QTest::mouseClick(InContrast<QPushButton>("Byt"), Qt::LeftButton);
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("FFFFFF"));
        // Ctrl+P, the picker's until now, takes a colour into the slot in focus: here, offscreen,
        // it says by that slot why it cannot.
        auto* background = InContrast<QLineEdit>("BakgrundKod");
        background->setFocus();
        QTest::keyClick(background, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(ShownNote());
        QCOMPARE(ShownNote()->parentWidget(), Button(QStringLiteral("Hä&mta från skärmen")));
    }

    // In Arkiv, above the eyedropper, chosen through the menu.
    void arkivHasTheCommand()
    {
        QMenu* arkiv = window_.Window()->menuBar()->findChild<QMenu*>(QStringLiteral("fileMenu"));
        const QList<QAction*> commands = arkiv->actions();
        QCOMPARE(commands.value(0)->text(), QStringLiteral("&Kontrast för text och bakgrund…"));
        QCOMPARE(commands.value(1)->objectName(), QStringLiteral("HämtaFärg"));
        QCOMPARE(commands.value(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        commands.value(0)->trigger();
        QTRY_VERIFY(Contrast());
    }

    // The swatch's menu sets either slot to its colour.
    void swatchMenuSetsASlot()
    {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->findChild<QAction*>(QStringLiteral("AnvändSomText"))->trigger();
            menu->close();
            chosen = true;
        });
        Q_EMIT window_.Swatch()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(chosen);
        QTRY_VERIFY(Contrast());
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("777777"));
        Contrast()->close();
        QTRY_VERIFY(!Contrast());
        QVERIFY(OpenByKey());
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("777777"));  // the picker's, as each time
    }

    // Levels in words and marks, the suggestion that passes, chosen.
    void failingPairAndItsSuggestion()
    {
        QVERIFY(OpenByKey());
        Enter("TextKod", QStringLiteral("#777"));
        Enter("BakgrundKod", QStringLiteral("white"));
        QVERIFY2(Results().contains(QStringLiteral("Kontrast 4,47:1")), qPrintable(Results()));
        QVERIFY(Results().contains(QStringLiteral("✗ underkänd – normal text, AA")));
        QVERIFY(Results().contains(QStringLiteral("✓ godkänd – stor text, AA")));
        QVERIFY(Results().contains(QStringLiteral("APCA Lc 71,1")));
        // The suggestions of the pair shown now, once the window has shown them.
        const auto darkerShown = [this]() -> QPushButton* {
            for (auto* suggestion : Contrast()->findChildren<QPushButton*>(QStringLiteral("Förslag")))
                if (suggestion->isVisible() && suggestion->text().startsWith(QStringLiteral("Mörkare")))
                    return suggestion;
            return nullptr;
        };
        QPushButton* darker = nullptr;
        QTRY_VERIFY((darker = darkerShown()));
        QVERIFY2(darker->text() == u"Mörkare 767676, 4,54:1", qPrintable(darker->text()));
        QTest::mouseClick(darker, Qt::LeftButton);
        QVERIFY(Results().contains(QStringLiteral("✓ godkänd – normal text, AA")));
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("767676"));
    }

    // Translucent text is judged as the page shows it, laid over its background, and the
    // sample shows it so; the opacity is kept, not dropped with a note.
    void translucentTextIsLaidOver()
    {
        QVERIFY(OpenByKey());
        Enter("BakgrundKod", QStringLiteral("white"));
        Enter("TextKod", QStringLiteral("rgba(0,0,0,.38)"));
        QVERIFY2(Results().contains(QStringLiteral("Texten lagd över bakgrunden: 9E9E9E")), qPrintable(Results()));
        QVERIFY(Results().contains(QStringLiteral("Kontrast 2,67:1")));
        QVERIFY(Results().contains(QStringLiteral("✗ underkänd – stor text, AA")));
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("00000061"));  // 0.38 of 255 is 97
        const auto* line = InContrast<QWidget>("Prov")->findChild<QLabel*>();
        QCOMPARE(line->palette().color(line->foregroundRole()), QColor(0x9E, 0x9E, 0x9E));
        QTest::qWait(100);
        QVERIFY(!ShownNote());
    }

    // Where no text colour either way reaches a ratio, its row says so.
    void noTextColourReaches()
    {
        QVERIFY(OpenByKey());
        Enter("TextKod", QStringLiteral("000"));
        Enter("BakgrundKod", QStringLiteral("777777"));
        const auto said = [this] {
            QStringList texts;
            for (const QLabel* label : InContrast<QWidget>("Förslag")->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
            return texts;
        };
        QTRY_COMPARE(said(),
                     (QStringList{QStringLiteral("För 7:1"), QStringLiteral("Ingen textfärg når 7:1 på denna bakgrund")}));
    }

    void refusedTextIsNoted()
    {
        QVERIFY(OpenByKey());
        Enter("TextKod", QStringLiteral("nej"));
        QTRY_VERIFY(ShownNote());
        QVERIFY(ShownNote()->text().startsWith(QStringLiteral("Skriv en färgkod")));
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("nej"));
        ShownNote()->close();
    }

    // Swapped; from the picker, and back to it by its ordinary updates.
    void swapAndThePicker()
    {
        QVERIFY(OpenByKey());
        QTest::mouseClick(InContrast<QPushButton>("Byt"), Qt::LeftButton);
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("FFFFFF"));
        QCOMPARE(InContrast<QLineEdit>("BakgrundKod")->text(), QStringLiteral("777777"));
        Enter("BakgrundKod", QStringLiteral("rgb(255 128 0)"));
        QTest::mouseClick(Button(QStringLiteral("Till fär&gväljaren")), Qt::LeftButton);
        QCOMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        QCOMPARE(window_.Text(colour::Field::Code), QStringLiteral("FF8000"));
        window_.SetBars(1, 2, 3);
        QTest::mouseClick(Button(QStringLiteral("&Från färgväljaren")), Qt::LeftButton);
        QCOMPARE(InContrast<QLineEdit>("TextKod")->text(), QStringLiteral("010203"));
    }
};

QTEST_MAIN(TestContrastWindow)
#include "tst_contrast_window.moc"
