// SPDX-License-Identifier: MIT
// The palette's file: each change made to the file as it stands, so that two copies of the
// program lose nothing of each other's; undone exactly; and a file that is broken or cannot
// be read never lost.
#include "palette/palette_store.h"

#include "colour/colour_forms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace palette;

namespace {

PaletteColour Colour(colour::ColourValue value, const char* name = "", double alpha = 1)
{
    colour::ReadColour read;
    read.colour = value;
    read.alpha = alpha;
    return {read, QString::fromUtf8(name)};
}

PaletteChange Insert(const PaletteColour& colour, int at)
{
    return {PaletteChange::Kind::Insert, colour, at, {}, {}};
}

QStringList Listed(const Palette& palette)
{
    QStringList listed;
    for (const PaletteColour& each : palette)
        listed << (ColourText(each.colour) + u' ' + each.name).trimmed();
    return listed;
}

QByteArray FileBytes()
{
    QFile file(PaletteStore::File());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(PaletteStore::File()).path());
    QFile file(PaletteStore::File());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

}  // namespace

class TestPaletteStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> configuration_;

private Q_SLOTS:
    void init()
    {
        configuration_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", configuration_->path().toLocal8Bit());
    }

    // Each change and its undoing, from the same palette: back to it exactly.
    void changesUndone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("insert") << int(PaletteChange::Kind::Insert)
                                << QStringList{QStringLiteral("#ff0000 red"), QStringLiteral("#000000"),
                                               QStringLiteral("#ffffff80 white"), QStringLiteral("#0000ff")};
        QTest::newRow("remove") << int(PaletteChange::Kind::Remove)
                                << QStringList{QStringLiteral("#ff0000 red"), QStringLiteral("#0000ff")};
        QTest::newRow("rename") << int(PaletteChange::Kind::Rename)
                                << QStringList{QStringLiteral("#ff0000 red"), QStringLiteral("#ffffff80 vit"),
                                               QStringLiteral("#0000ff")};
        QTest::newRow("move") << int(PaletteChange::Kind::Move)
                              << QStringList{QStringLiteral("#ffffff80 white"), QStringLiteral("#ff0000 red"),
                                             QStringLiteral("#0000ff")};
        QTest::newRow("replace") << int(PaletteChange::Kind::Replace) << QStringList{QStringLiteral("#000000")};
    }

    void changesUndone()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, changed);
        const Palette before{Colour(0x0000FF, "red"), Colour(0xFFFFFF, "white", 128.0 / 255), Colour(0xFF0000)};
        PaletteChange change{PaletteChange::Kind(kind), Colour(0xFFFFFF, "white", 128.0 / 255), 0, {}, {}};
        if (change.kind == PaletteChange::Kind::Insert)
            change = Insert(Colour(0x000000), 1);
        change.at = change.kind == PaletteChange::Kind::Move ? 0 : change.at;
        change.name = QStringLiteral("vit");
        change.whole = {Colour(0x000000)};
        const Palette after = Changed(before, change);
        QCOMPARE(Listed(after), changed);
        QCOMPARE(Changed(after, Undoing(before, change)), before);
    }

    // Inserted where it is not yet, at the palette's ends however far beyond; a colour that
    // is not there is not removed, renamed or moved.
    void changesHeldToThePalette()
    {
        const Palette two{Colour(0x0000FF), Colour(0x00FF00)};
        QCOMPARE(Listed(Changed(two, Insert(Colour(0x0000FF, "again"), 0))), Listed(two));
        QCOMPARE(Listed(Changed(two, Insert(Colour(0x000000), 99))).last(), QStringLiteral("#000000"));
        QCOMPARE(Listed(Changed(two, Insert(Colour(0x000000), -5))).first(), QStringLiteral("#000000"));
        for (const auto kind : {PaletteChange::Kind::Remove, PaletteChange::Kind::Rename, PaletteChange::Kind::Move})
            QCOMPARE(Changed(two, {kind, Colour(0x123456), 0, QStringLiteral("x"), {}}), two);
    }

    // Two copies, each with its own store, each adding: both colours stay, in the order made.
    void twoCopiesLoseNothing()
    {
        PaletteStore first(nullptr);
        PaletteStore second(nullptr);
        QCOMPARE(first.Colours(), Palette{});
        first.Make(Insert(Colour(0x0000FF, "red"), 0));
        second.Make(Insert(Colour(0x00FF00, "green"), 99));
        first.Make({PaletteChange::Kind::Rename, Colour(0x00FF00), 0, QStringLiteral("grön"), {}});
        QCOMPARE(Listed(second.Colours()),
                 (QStringList{QStringLiteral("#ff0000 red"), QStringLiteral("#00ff00 grön")}));
        QCOMPARE(FileBytes(), QByteArray("#ff0000\tred\n#00ff00\tgrön\n"));
    }

    // Lines that are no colours: the file is set aside for the user, its colours kept.
    void brokenFileSetAside()
    {
        WriteFile("#ff0000\tred\nthis is no colour\n#00ff00\n");
        PaletteStore store(nullptr);
        QCOMPARE(Listed(store.Colours()), (QStringList{QStringLiteral("#ff0000 red"), QStringLiteral("#00ff00")}));
        store.Make(Insert(Colour(0xFF0000), 2));
        QCOMPARE(FileBytes(), QByteArray("#ff0000\tred\n#00ff00\t\n#0000ff\t\n"));
        const QStringList aside = QDir(QFileInfo(PaletteStore::File()).path())
                                      .entryList({QStringLiteral("palett.undanlagt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
    }

    // A file that cannot be read is left as it is; the palette lives in memory for the run.
    void unreadableFileKept()
    {
        const QByteArray binary("#ff0000\0\1\2", 10);
        WriteFile(binary);
        PaletteStore store(nullptr);
        store.Make(Insert(Colour(0x00FF00), 0));
        store.Make(Insert(Colour(0x0000FF), 1));
        QCOMPARE(Listed(store.Colours()), (QStringList{QStringLiteral("#00ff00"), QStringLiteral("#ff0000")}));
        QCOMPARE(FileBytes(), binary);
    }
};

QTEST_GUILESS_MAIN(TestPaletteStore)
#include "tst_palette_store.moc"
