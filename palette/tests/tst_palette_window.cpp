// SPDX-License-Identifier: MIT
// The palette window through the real main window and its keys: opened by Ctrl+L, colours
// added from the picker (its button and Ctrl+D) without doubles, sent back, renamed, moved,
// removed and undone, kept for the next run; a style sheet's colours added and its pairs
// judged in the contrast window; the contrast grid.
#include "main_window_fixture.h"
#include "shown_windows.h"

#include "palette/palette_window.h"

#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>

class TestPaletteWindow : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;

    static palette::PaletteWindow* Palette() { return static_cast<palette::PaletteWindow*>(ShownWindow(u"Palett")); }
    static QTreeWidget* List() { return Control<QTreeWidget>(Palette(), "Palettlista"); }

    // Each row as "code name", the current one marked with "*".
    static QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < List()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = List()->topLevelItem(row);
            rows << (item->text(0) + u' ' + item->text(1)).trimmed()
                    + QString(item == List()->currentItem() ? QStringLiteral("*") : QString());
        }
        return rows;
    }

    bool OpenByKey()
    {
        window_.Window()->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.Window()))
            return false;
        QTest::keyClick(window_.Window(), Qt::Key_L, Qt::ControlModifier);
        return QTest::qWaitFor([] { return Palette() != nullptr; }) && QTest::qWaitForWindowActive(Palette());
    }

    void AddFromPicker(int red, int green, int blue)
    {
        window_.SetBars(red, green, blue);
        Control<QPushButton>(Palette(), "LäggTill")->click();
    }

    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(List(), Qt::Key(key), modifiers);
    }

private Q_SLOTS:
    void init()
    {
        QFile::remove(palette::PaletteStore::File());
        QVERIFY(window_.Open());
    }

    void cleanup()
    {
        QVERIFY(window_.Close());
        QTRY_VERIFY(!Palette());
    }

    void byKeys()
    {
        QVERIFY(OpenByKey());
        QCOMPARE(Palette()->windowTitle(), QStringLiteral("Palett – Kromalo"));
        AddFromPicker(255, 128, 0);
        AddFromPicker(0, 0, 255);
        AddFromPicker(255, 128, 0);  // there already: chosen, not added
        QCOMPARE(Rows(), (QStringList{QStringLiteral("#ff8000*"), QStringLiteral("#0000ff")}));
        // Ctrl+D in the picker adds too, with the window open.
        window_.SetBars(18, 52, 86);
        window_.Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.Window()));
        QTest::keyClick(window_.Window(), Qt::Key_D, Qt::ControlModifier);
        Palette()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Palette()));
        QCOMPARE(Rows(),
                 (QStringList{QStringLiteral("#ff8000"), QStringLiteral("#0000ff"), QStringLiteral("#123456*")}));

        List()->setFocus();
        Key(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(Rows(),
                 (QStringList{QStringLiteral("#ff8000"), QStringLiteral("#123456*"), QStringLiteral("#0000ff")}));
        Key(Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, QStringLiteral("djup"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Rows().at(1), QStringLiteral("#123456 djup*"));
        Key(Qt::Key_Delete);
        QCOMPARE(Rows(), (QStringList{QStringLiteral("#ff8000"), QStringLiteral("#0000ff*")}));
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows(),
                 (QStringList{QStringLiteral("#ff8000"), QStringLiteral("#123456 djup*"), QStringLiteral("#0000ff")}));
        Key(Qt::Key_Z, Qt::ControlModifier);  // the name undone
        QCOMPARE(Rows().at(1), QStringLiteral("#123456*"));

        // Enter sends the colour to the picker's bars.
        Key(Qt::Key_Up);
        Key(Qt::Key_Return);
        QCOMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        QTest::keyClick(Palette(), Qt::Key_Escape);
        QTRY_VERIFY(!Palette());
    }

    // The next run finds what this one kept; Ctrl+D with no window says what it did.
    void keptBetweenRuns()
    {
        window_.SetBars(1, 2, 3);
        QTest::keyClick(window_.Window(), Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(ShownNote());
        QCOMPARE(ShownNote()->text(), QStringLiteral("#010203 finns nu i paletten."));
        QVERIFY(window_.Close());
        QVERIFY(window_.Open());
        QVERIFY(OpenByKey());
        QCOMPARE(Rows(), QStringList{QStringLiteral("#010203*")});  // the first row takes the focus
    }

    // A sheet's colours, named after their variables, added all at once; a failing pair
    // opened in the contrast window.
    void fromAStyleSheet()
    {
        QVERIFY(OpenByKey());
        const QString path = window_.Configuration() + QStringLiteral("/site.css");
        QFile sheet(path);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(":root { --muted: #777; }\n.note { color: var(--muted); background: #fff }\n"
                    "a { border: 1px solid #767676 }\n");
        sheet.close();
        Palette()->ReadSheet(path);
        QTRY_VERIFY(ShownWindow(u"Stilmall"));
        QWidget* read = ShownWindow(u"Stilmall");
        // Read away from the windows: its lists come once it is.
        QTRY_VERIFY(read->findChild<QTreeWidget*>(QStringLiteral("Stilmallsfärger")));
        auto* colours = Control<QTreeWidget>(read, "Stilmallsfärger");
        // One grey, two spellings, under the one used most.
        QCOMPARE(colours->topLevelItem(0)->text(0), QStringLiteral("#777777"));
        QCOMPARE(colours->topLevelItem(0)->child(0)->text(0), QStringLiteral("#767676"));
        Control<QPushButton>(read, "LäggTillAlla")->click();
        QCOMPARE(Rows(),
                 (QStringList{QStringLiteral("#777777 muted"), QStringLiteral("#ffffff"), QStringLiteral("#767676")}));
        auto* pairs = Control<QTreeWidget>(read, "Stilmallspar");
        QCOMPARE(pairs->topLevelItem(0)->text(1), QStringLiteral(".note"));
        QCOMPARE(pairs->topLevelItem(0)->text(0), QStringLiteral("✗"));
        pairs->setCurrentItem(pairs->topLevelItem(0));
        QTest::keyClick(pairs, Qt::Key_Return);
        QTRY_VERIFY(ShownWindow(u"Kontrast"));
        QCOMPARE(Control<QLineEdit>(ShownWindow(u"Kontrast"), "TextKod")->text(), QStringLiteral("777777"));
        ShownWindow(u"Kontrast")->close();  // else it stays, as it outlives the picker
    }

    // A palette file dropped on the window is opened into the palette (Ctrl+Z takes it
    // back); a style sheet dropped is read for its colours.
    void droppedFiles()
    {
        QVERIFY(OpenByKey());
        AddFromPicker(1, 2, 3);
        const QString gpl = window_.Configuration() + QStringLiteral("/webb.gpl");
        QFile palette(gpl);
        QVERIFY(palette.open(QIODevice::WriteOnly));
        palette.write("GIMP Palette\nName: Webb\n#\n255 0 0\tRöd\n0 0 255\tBlå\n");
        palette.close();
        const auto drop = [](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QWidget* target = List()->viewport();
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropped);
        };
        drop(gpl);
        QCOMPARE(Rows().mid(0, 2).replaceInStrings(QStringLiteral("*"), QString()),
                 (QStringList{QStringLiteral("#ff0000 Röd"), QStringLiteral("#0000ff Blå")}));
        List()->setFocus();
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows().replaceInStrings(QStringLiteral("*"), QString()), QStringList{QStringLiteral("#010203")});
        const QString css = window_.Configuration() + QStringLiteral("/a.css");
        QFile sheet(css);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("p { color: #123 }");
        sheet.close();
        drop(css);
        QTRY_VERIFY(ShownWindow(u"Stilmall"));
        QTRY_VERIFY(ShownWindow(u"Stilmall")->findChild<QTreeWidget*>(QStringLiteral("Stilmallsfärger")));
    }

    void contrastGrid()
    {
        QVERIFY(OpenByKey());
        AddFromPicker(0, 0, 0);
        AddFromPicker(255, 255, 255);
        AddFromPicker(119, 119, 119);
        Control<QPushButton>(Palette(), "Kontrastrutnät")->click();
        QTRY_VERIFY(ShownWindow(u"Kontrastrutnät"));
        auto* grid = Control<QTableWidget>(ShownWindow(u"Kontrastrutnät"), "Rutnät");
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("AAA"));  // black on white
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("AA stor"));  // 777777 on white: 4.48
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("AA"));  // on black: 4.69
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("–"));
    }
};

QTEST_MAIN(TestPaletteWindow)
#include "tst_palette_window.moc"
