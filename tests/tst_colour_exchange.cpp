// SPDX-License-Identifier: MIT
// Colours leaving the main window and coming back: the copy commands and their forms, the
// shortcut, the swatch's description of its contrast, and the recent colours' menu.
#include "about_window/form4.h"
#include "colour_controls.h"
#include "main_window/form1.h"
#include "main_window/recent_colours_store.h"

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

class TestColourExchange : public QObject
{
    Q_OBJECT

    QTemporaryDir configuration_;
    // One reference lives as long as the test object and is handed to each Form1 that init
    // creates.
    frame::WindowReference<Form4> form4_;
    // Becomes null once the Form1 is destroyed, which is what cleanup waits for.
    QPointer<Form1> form_;

    template <class T>
    T* Control(const char* name) const
    {
        // Searches all descendants by object name and returns null when none matches; callers use
        // the result directly, so names here must match the form's.
        return form_->findChild<T*>(QString::fromUtf8(name));
    }
    QLabel* Swatch() const { return Control<QLabel>("Kromalo"); }
    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Opens the control's context menu as a right click does, and runs the check on it.
    void WithContextMenu(QWidget* control, const std::function<void(QMenu*)>& check)
    {
        bool checked = false;
        // The timer is queued before the signal is emitted, so it runs from the event loop once
        // the menu is up, and the active popup is that menu.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            check(menu);
            menu->close();
            checked = true;
        });
        // Emitting the signal stands in for a right click; the point is in the control's own
        // coordinates.
        Q_EMIT control->customContextMenuRequested(QPoint(5, 5));
        // Spins the event loop until the queued check has run, which keeps the reference-captured
        // flag alive until then.
        QTRY_VERIFY(checked);
    }

    static QMenu* Submenu(QMenu* menu, const char* name) { return menu->findChild<QMenu*>(QString::fromUtf8(name)); }

private Q_SLOTS:
    // Set before any form exists, so that settings the forms read and write follow XDG_CONFIG_HOME
    // into the temporary directory, which is removed with the test object.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", configuration_.path().toLocal8Bit()); }

    void init()
    {
        // Each test starts with an empty recent list; recentColoursComeBackFromTheMenu counts
        // exactly four entries.
        QFile::remove(RecentColoursStore::File());
        form_ = new Form1(form4_);
        form_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }

    void cleanup()
    {
        form_->close();
        // Requires the form to be destroyed after close, so that the next init builds a fresh one.
        QTRY_VERIFY(form_.isNull());
    }

    void copyAsFromBothMenus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("swatch") << QStringLiteral("Kromalo");
        QTest::newRow("code field") << QStringLiteral("Text7");
    }
    void copyAsFromBothMenus()
    {
        QFETCH(QString, control);
        // 255, 128, 0 gives hue 60 × 128/255 ≈ 30, saturation 100% and lightness (255 + 0)/2/255 =
        // 50%, hence the fourth form.
        SetBars(form_, 255, 128, 0);
        const QStringList forms{QStringLiteral("FF8000"), QStringLiteral("#FF8000"), QStringLiteral("rgb(255, 128, 0)"),
                                QStringLiteral("hsl(30, 100%, 50%)")};
        WithContextMenu(Control<QWidget>(control.toUtf8()), [&](QMenu* menu) {
            QMenu* copyAs = Submenu(menu, "KopieraSom");
            QVERIFY(copyAs);
            QCOMPARE(copyAs->title(), QStringLiteral("Kopiera som"));
            QStringList copied;
            for (QAction* command : copyAs->actions()) {
                command->trigger();
                // Each command's label must be exactly the text it copies.
                QCOMPARE(Clipboard(), command->text());
                copied << Clipboard();
            }
            // The commands must also appear in this order.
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
        // With no field the block below is skipped, so only the copied code is checked, with no
        // bar ever moved.
        QTest::newRow("before any move, as the code field says")
            << QString() << QString() << false << QStringLiteral("#000000");
        // The expected FE8000 is the bars' colour and not the typed code, since typing leaves the
        // shown colour as it was.
        QTest::newRow("a code typed into the code field")
            << QStringLiteral("Text7") << QStringLiteral("#f80") << false << QStringLiteral("#FE8000");
        QTest::newRow("a digit typed into a hex field, then red")
            << QStringLiteral("Text6") << QStringLiteral("8") << true << QStringLiteral("#FF8000");
        // 200 is C8 in hex, so once red moves, green joins the swatch as FFC800.
        QTest::newRow("200 typed into the green field, then red mixes it in")
            << QStringLiteral("Text2") << QStringLiteral("200") << true << QStringLiteral("#FFC800");
    }
    void copiesTheShownColour()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, thenRed);
        QFETCH(QString, copied);
        if (!field.isEmpty()) {
            SetBars(form_, 254, 128, 0);
            Control<QLineEdit>(field.toUtf8())->setText(typed);
            if (thenRed)
                BarOf(form_, 0)->setValue(255);
            // Reads the swatch's background from its palette, the colour it actually paints.
            const QColor shown = Swatch()->palette().color(Swatch()->backgroundRole());
            QCOMPARE(shown.name().toUpper(), copied);
        }
        Control<QLineEdit>("Text7")->findChild<QAction*>(QStringLiteral("KopieraMedHash"))->trigger();
        QCOMPARE(Clipboard(), copied);
    }

    void controlShiftCCopiesTheCodeAnywhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on a bar") << QStringLiteral("HScroll2");
        QTest::newRow("in a field") << QStringLiteral("Text1");
        QTest::newRow("on a button") << QStringLiteral("Om");
    }
    void controlShiftCCopiesTheCodeAnywhere()
    {
        QFETCH(QString, focus);
        // 18, 52 and 86 are 12, 34 and 56 in hex.
        SetBars(form_, 18, 52, 86);
        auto* control = Control<QWidget>(focus.toUtf8());
        control->setFocus();
        // Cleared first, so that text left by an earlier row cannot pass the comparison.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Clipboard(), QStringLiteral("#123456"));
    }

    void controlCInAFieldCopiesItsSelection()
    {
        SetBars(form_, 255, 128, 0);
        auto* field = Control<QLineEdit>("Text1");
        field->setFocus();
        field->selectAll();
        // Without Shift the field's own copy takes the selection, here "255", and not the colour
        // code.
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
            << QStringLiteral("Färgkod FF8000 · svart text 8,34:1 (AAA) · vit text 2,52:1 (för låg)")
            << QStringLiteral("Färgkod FF8000. Svart text 8,34 till 1, AAA. Vit text 2,52 till 1, för låg.");
        // Against the 4.5:1 threshold for AA, black at 4.69 passes and white at 4.48 falls short;
        // FF8000's 8.34 clears the 7:1 threshold for AAA.
        QTest::newRow("777777") << QList<int>{119, 119, 119}
                                << QStringLiteral("Färgkod 777777 · svart text 4,69:1 (AA) · vit text 4,48:1 (för låg)")
                                << QStringLiteral(
                                       "Färgkod 777777. Svart text 4,69 till 1, AA. Vit text 4,48 till 1, för låg.");
    }
    void swatchTellsTheContrastOfText()
    {
        QFETCH(QList<int>, bars);
        QFETCH(QString, toolTip);
        QFETCH(QString, description);
        // A new form shows white, and black on white gives the largest possible ratio, 21:1.
        QVERIFY(Swatch()->toolTip().startsWith(QStringLiteral("Färgkod FFFFFF · svart text 21,00:1 (AAA)")));
        SetBars(form_, bars[0], bars[1], bars[2]);
        QCOMPARE(Swatch()->toolTip(), toolTip);
        // The spoken description writes the ratio as "till" in place of the colon.
        QCOMPARE(QAccessible::queryAccessibleInterface(Swatch())->text(QAccessible::Description), description);
    }

    void recentColoursComeBackFromTheMenu()
    {
        const QList<QList<int>> colours{{255, 128, 0}, {18, 52, 86}, {0, 0, 255}};
        for (const QList<int>& colour : colours) {
            SetBars(form_, colour[0], colour[1], colour[2]);
            // Each Ctrl+Shift+C adds the shown colour to the recent list.
            QTest::keyClick(BarOf(form_, 0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("#abc"));
        // Pasting the short code #abc adds AABBCC to the list as well.
        Control<QLineEdit>("Text7")->findChild<QAction*>(QStringLiteral("KlistraInFärgkod"))->trigger();
        SetBars(form_, 1, 2, 3);  // a bar's steps are not remembered

        WithContextMenu(Swatch(), [&](QMenu* menu) {
            QMenu* recent = Submenu(menu, "SenasteFärger");
            QVERIFY(recent);
            QStringList listed;
            for (const QAction* command : recent->actions())
                if (!command->isSeparator())
                    listed << command->text();
            // Newest first, and duplicates absent; separators are filtered out, so the clearing
            // command follows the colours here.
            QCOMPARE(listed,
                     (QStringList{QStringLiteral("AABBCC"), QStringLiteral("0000FF"), QStringLiteral("123456"),
                                  QStringLiteral("FF8000"), QStringLiteral("Töm listan")}));
            QVERIFY(!recent->actions().constFirst()->icon().isNull());
            // Index 2 counts the unfiltered actions, so it picks 123456 only while the separator
            // comes after the third colour.
            recent->actions().at(2)->trigger();
        });
        QCOMPARE(BarsOf(form_), (QList<int>{18, 52, 86}));
        // The code field takes the chosen colour without a hash.
        QCOMPARE(Control<QLineEdit>("Text7")->text(), QStringLiteral("123456"));

        WithContextMenu(Swatch(), [](QMenu* menu) {
            // Found by object name rather than label.
            Submenu(menu, "SenasteFärger")->findChild<QAction*>(QStringLiteral("TömListan"))->trigger();
        });
        WithContextMenu(Swatch(), [](QMenu* menu) {
            const auto commands = Submenu(menu, "SenasteFärger")->actions();
            QCOMPARE(commands.size(), 2);  // the separator and the empty list's command
            // After clearing, the list holds only the separator and the clearing command, which is
            // disabled.
            QVERIFY(!commands.constLast()->isEnabled());
        });
    }
};

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestColourExchange)
#include "tst_colour_exchange.moc"
