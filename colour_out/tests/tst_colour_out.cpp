// SPDX-License-Identifier: MIT
// Colours leaving the main window and coming back: the copy commands and their forms, the
// shortcut, the swatch's description of its contrast, and the recent colours' menu.
#include "main_window_fixture.h"
#include "shown_windows.h"
#include "recent_colours/recent_colours_store.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each test deletes the recent colours' file, then opens a fresh window, so every test starts with
// an empty list and unmoved bars.
class TestColourOut : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;

    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Opens the control's context menu as a right click does, and runs the check on it.
    void WithContextMenu(QWidget* control, const std::function<void(QMenu*)>& check)
    {
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            check(menu);
            menu->close();
            checked = true;
        });
        // The signal is emitted directly instead of a real right click, which relies on the
        // control using a custom context menu.
        Q_EMIT control->customContextMenuRequested(QPoint(5, 5));
        // QTRY_VERIFY spins the event loop, which is what lets the queued check run.
        QTRY_VERIFY(checked);
    }

    // Submenus are found by object name, not by title, so a change of wording does not break the
    // lookup.
    static QMenu* Submenu(QMenu* menu, const char* name) { return menu->findChild<QMenu*>(QString::fromUtf8(name)); }

private Q_SLOTS:
    void init()
    {
        // Removing the store's file makes the recent colours' list start empty.
        QFile::remove(RecentColoursStore::File());
        QVERIFY(window_.Open());
    }

    void cleanup() { QVERIFY(window_.Close()); }

    // Each form as few decimals as give the colour back; the name where CSS has one.
    void copyAsFromBothMenus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("bars");
        QTest::addColumn<QStringList>("forms");
        // Orange has a CSS name, so its list has seven forms and ends with "orange". The unnamed
        // colour has only six.
        const QStringList orange{QStringLiteral("FFA500"),          QStringLiteral("#FFA500"),
                                 QStringLiteral("rgb(255, 165, 0)"), QStringLiteral("hsl(38.8, 100%, 50%)"),
                                 QStringLiteral("hwb(38.8 0% 0%)"),  QStringLiteral("oklch(79.27% 0.171 70.7)"),
                                 QStringLiteral("orange")};
        const QStringList unnamed{QStringLiteral("FF8000"),          QStringLiteral("#FF8000"),
                                  QStringLiteral("rgb(255, 128, 0)"), QStringLiteral("hsl(30, 100%, 50%)"),
                                  QStringLiteral("hwb(30 0% 0%)"),    QStringLiteral("oklch(73.2% 0.1858 53)")};
        QTest::newRow("swatch, orange") << QStringLiteral("swatch") << QList<int>{255, 165, 0} << orange;
        QTest::newRow("code field, orange") << QStringLiteral("codeField") << QList<int>{255, 165, 0} << orange;
        QTest::newRow("swatch, a colour without a name") << QStringLiteral("swatch") << QList<int>{255, 128, 0}
                                                         << unnamed;
    }
    void copyAsFromBothMenus()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, bars);
        QFETCH(QStringList, forms);
        window_.SetBars(bars[0], bars[1], bars[2]);
        WithContextMenu(window_.Control<QWidget>(control), [&](QMenu* menu) {
            QMenu* copyAs = Submenu(menu, "KopieraSom");
            QVERIFY(copyAs);
            QCOMPARE(copyAs->title(), QStringLiteral("Kopiera som"));
            QStringList copied;
            for (QAction* command : copyAs->actions()) {
                // Each command copies exactly its own text. The menu's order must match the listed
                // forms.
                command->trigger();
                QCOMPARE(Clipboard(), command->text());
                copied << Clipboard();
            }
            QCOMPARE(copied, forms);
        });
    }

    // What is copied is the colour the swatch shows, whatever the fields hold: typing
    // happens with the bars at FE8000, then, where the row says so, red moves to FF.
    void copiesTheShownColour_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("thenRed");
        QTest::addColumn<QString>("copied");
        QTest::newRow("before any move, as the code field says")
            << QString() << QString() << false << QStringLiteral("#000000");
        QTest::newRow("a code typed into the code field")
            << QStringLiteral("codeField") << QStringLiteral("#f80") << false << QStringLiteral("#FE8000");
        QTest::newRow("a digit typed into a hex field, then red")
            << QStringLiteral("blueHexField") << QStringLiteral("8") << true << QStringLiteral("#FF8000");
        QTest::newRow("200 typed into the green field, then red mixes it in")
            << QStringLiteral("greenDecimalField") << QStringLiteral("200") << true << QStringLiteral("#FFC800");
    }
    void copiesTheShownColour()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, thenRed);
        QFETCH(QString, copied);
        if (!field.isEmpty()) {
            window_.SetBars(254, 128, 0);
            window_.Control<QLineEdit>(field)->setText(typed);
            if (thenRed)
                window_.Bar(0)->setValue(255);
            const QColor shown = window_.Swatch()->palette().color(window_.Swatch()->backgroundRole());
            // The swatch's colour is compared first, so the copy is shown to match what is on
            // screen.
            QCOMPARE(shown.name().toUpper(), copied);
        }
        window_.Window()->findChild<QAction*>(QStringLiteral("KopieraMedHash"))->trigger();
        QCOMPARE(Clipboard(), copied);
    }

    void controlShiftCCopiesTheCodeAnywhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on a bar") << QStringLiteral("greenBar");
        QTest::newRow("in a field") << QStringLiteral("redDecimalField");
        QTest::newRow("on a button") << QStringLiteral("aboutButton");
    }
    void controlShiftCCopiesTheCodeAnywhere()
    {
        QFETCH(QString, focus);
        window_.SetBars(18, 52, 86);
        auto* control = window_.Control<QWidget>(focus);
        control->setFocus();
        // Clearing the clipboard first means a value left from an earlier test cannot pass.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The bars 18, 52, 86 are 12, 34, 56 in hex.
        QCOMPARE(Clipboard(), QStringLiteral("#123456"));
    }

    void controlCInAFieldCopiesItsSelection()
    {
        window_.SetBars(255, 128, 0);
        auto* field = window_.Control<QLineEdit>("redDecimalField");
        field->setFocus();
        field->selectAll();
        // Without Shift, Ctrl+C in a field copies its selection, not the colour.
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("255"));
    }

    void swatchTellsTheContrastOfText_data()
    {
        QTest::addColumn<QList<int>>("bars");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("description");
        QTest::newRow("FF8000")
            << QList<int>{255, 128, 0}
            << QStringLiteral("Färgkod FF8000 · svart text 8,33:1 (AAA) · vit text 2,51:1 (för låg)")
            << QStringLiteral("Färgkod FF8000. Svart text 8,33 till 1, AAA. Vit text 2,51 till 1, för låg.");
        QTest::newRow("777777") << QList<int>{119, 119, 119}
                                << QStringLiteral("Färgkod 777777 · svart text 4,68:1 (AA) · vit text 4,47:1 (för låg)")
                                << QStringLiteral(
                                       "Färgkod 777777. Svart text 4,68 till 1, AA. Vit text 4,47 till 1, för låg.");
        // Just below a threshold, the figure is cut, never rounded up onto it.
        QTest::newRow("126640, white 6.9993") << QList<int>{0x12, 0x66, 0x40}
                                              << QStringLiteral("Färgkod 126640 · svart text 3,00:1 (för låg) · "
                                                                "vit text 6,99:1 (AA)")
                                              << QStringLiteral("Färgkod 126640. Svart text 3,00 till 1, för låg. "
                                                                "Vit text 6,99 till 1, AA.");
        // Black on 148700 is 4.4953, shown as 4,49 and too low, rather than 4,50.
        QTest::newRow("148700, black 4.4953") << QList<int>{0x14, 0x87, 0x00}
                                              << QStringLiteral("Färgkod 148700 · svart text 4,49:1 (för låg) · "
                                                                "vit text 4,67:1 (AA)")
                                              << QStringLiteral("Färgkod 148700. Svart text 4,49 till 1, för låg. "
                                                                "Vit text 4,67 till 1, AA.");
        QTest::newRow("0078D7, white 4.4989") << QList<int>{0x00, 0x78, 0xD7}
                                              << QStringLiteral("Färgkod 0078D7 · svart text 4,66:1 (AA) · "
                                                                "vit text 4,49:1 (för låg)")
                                              << QStringLiteral("Färgkod 0078D7. Svart text 4,66 till 1, AA. "
                                                                "Vit text 4,49 till 1, för låg.");
    }
    void swatchTellsTheContrastOfText()
    {
        QFETCH(QList<int>, bars);
        QFETCH(QString, toolTip);
        QFETCH(QString, description);
        // Before any move, the colour that the code field and every copy give.
        QCOMPARE(window_.Swatch()->toolTip(),
                 QStringLiteral("Färgkod 000000 · svart text 1,00:1 (för låg) · vit text 21,00:1 (AAA)"));
        window_.SetBars(bars[0], bars[1], bars[2]);
        QCOMPARE(window_.Swatch()->toolTip(), toolTip);
        // The description is read through the accessibility interface, as a screen reader would
        // get it.
        QCOMPARE(QAccessible::queryAccessibleInterface(window_.Swatch())->text(QAccessible::Description), description);
    }

    void recentColoursComeBackFromTheMenu()
    {
        const QList<QList<int>> colours{{255, 128, 0}, {18, 52, 86}, {0, 0, 255}};
        for (const QList<int>& colour : colours) {
            window_.SetBars(colour[0], colour[1], colour[2]);
            // Each Ctrl+Shift+C copies the shown colour and so remembers it.
            QTest::keyClick(window_.Bar(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("#abc"));
        // The pasted "#abc" is remembered in its long form, AABBCC.
        window_.Control<QLineEdit>("codeField")->findChild<QAction*>(QStringLiteral("KlistraInFärgkod"))->trigger();
        window_.SetBars(1, 2, 3);  // a bar's steps are not remembered, nor a channel typed in
        // The green channel entered three times must add nothing to the list.
        for (const char* green : {"50", "100", "150"}) {
            window_.Field(colour::Field::GreenDecimal)->setText(QString::fromLatin1(green));
            QTest::keyClick(window_.Field(colour::Field::GreenDecimal), Qt::Key_Return);
        }
        // A code entered whole is remembered: navy as 000080.
        window_.Field(colour::Field::Code)->setText(QStringLiteral("navy"));  // a colour typed whole is
        QTest::keyClick(window_.Field(colour::Field::Code), Qt::Key_Return);

        WithContextMenu(window_.Swatch(), [&](QMenu* menu) {
            QMenu* recent = Submenu(menu, "SenasteFärger");
            QVERIFY(recent);
            QStringList listed;
            for (const QAction* command : recent->actions())
                if (!command->isSeparator())
                    listed << command->text();
            // The newest colour comes first. After the separator comes the command that empties
            // the list.
            QCOMPARE(listed, (QStringList{QStringLiteral("000080"), QStringLiteral("AABBCC"), QStringLiteral("0000FF"),
                                          QStringLiteral("123456"), QStringLiteral("FF8000"),
                                          QStringLiteral("Töm listan")}));
            QVERIFY(!recent->actions().constFirst()->icon().isNull());
            // Index 3 of the actions is 123456, because the separator comes only after the
            // colours. Choosing it moves the bars back to 18, 52, 86.
            recent->actions().at(3)->trigger();
        });
        QCOMPARE(window_.Bars(), (QList<int>{18, 52, 86}));
        QCOMPARE(window_.Control<QLineEdit>("codeField")->text(), QStringLiteral("123456"));

        WithContextMenu(window_.Swatch(), [](QMenu* menu) {
            Submenu(menu, "SenasteFärger")->findChild<QAction*>(QStringLiteral("TömListan"))->trigger();
        });
        WithContextMenu(window_.Swatch(), [](QMenu* menu) {
            const auto commands = Submenu(menu, "SenasteFärger")->actions();
            // An emptied list shows a disabled placeholder, the separator and a disabled emptying
            // command.
            QCOMPARE(commands.size(), 3);  // what the empty list says, the separator and its command
            QCOMPARE(commands.constFirst()->text(), QStringLiteral("(inga färger än)"));
            QVERIFY(!commands.constFirst()->isEnabled());
            QVERIFY(!commands.constLast()->isEnabled());
        });
    }

    // A configuration folder that cannot be made: a file stands where it would be.
    void unkeptColoursAreNoted()
    {
        // The temporary folder and its file are removed when the test returns.
        QTemporaryDir blocked;
        QFile file(blocked.filePath(QStringLiteral("a file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray configuration = qgetenv("XDG_CONFIG_HOME");
        // With XDG_CONFIG_HOME pointing at a file, the configuration folder cannot be made. The
        // scope guard restores the old value even when a check returns early.
        qputenv("XDG_CONFIG_HOME", file.fileName().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", configuration); });

        window_.SetBars(255, 128, 0);
        QTest::keyClick(window_.Bar(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(ShownNote());
        QVERIFY2(ShownNote()->text().contains(QStringLiteral("kan inte sparas i %1").arg(file.fileName())),
                 qPrintable(ShownNote()->text()));
        ShownNote()->close();
        // The failure to save does not stop the copy: the clipboard still holds the colour.
        QCOMPARE(Clipboard(), QStringLiteral("#FF8000"));  // the copy itself is made

        QTest::keyClick(window_.Bar(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(100);
        // A second failed save in the same run shows no note.
        QVERIFY2(!ShownNote(), "said once a run");

        // Emptying it says so each time. (Here nothing could be read, so the menu's command
        // is greyed; a list that can be read but not written reaches the same call.)
        RecentColoursStore(window_.Swatch()).Clear();
        QTRY_VERIFY(ShownNote());
        QVERIFY(ShownNote()->text().contains(QStringLiteral("kan inte sparas")));
        ShownNote()->close();
    }
};

QTEST_MAIN(TestColourOut)
#include "tst_colour_out.moc"
