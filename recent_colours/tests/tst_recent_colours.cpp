// SPDX-License-Identifier: MIT
// The recent colours' file: kept between runs, read leniently, written whole, and shared
// by copies of the program running at once.
#include "recent_colours/recent_colours_store.h"

#include "colour/colour_forms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList Codes(const std::vector<colour::ColourValue>& colours)
{
    QStringList codes;
    for (const colour::ColourValue colour : colours)
        codes << QString::fromStdString(colour::FormText(colour::ColourForm::Code, colour));
    return codes;
}

QStringList List(std::initializer_list<const char*> codes)
{
    QStringList list;
    for (const char* code : codes)
        list << QString::fromLatin1(code);
    return list;
}

colour::ColourValue Colour(const char* code)
{
    return colour::ColourOf(*colour::ChannelsFromCode(code));
}

}  // namespace

class TestRecentColours : public QObject
{
    Q_OBJECT

    QTemporaryDir home_;
    RecentColoursStore store_;

    QString File() const { return home_.filePath(QStringLiteral("Kromalo/senaste-färger")); }

    void Write(const QByteArray& contents)
    {
        QDir(home_.path()).mkpath(QStringLiteral("Kromalo"));
        QFile file(File());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Kromalo"));
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
        QCOMPARE(RecentColoursStore::File(), File());
    }

    void init() { QFile::remove(File()); }

    void missingFileIsAnEmptyList() { QVERIFY(store_.Colours().empty()); }

    void keptNewestFirst()
    {
        for (const char* code : {"FF8000", "123456", "0000FF", "FF8000"})
            store_.Add(Colour(code));
        QCOMPARE(Codes(store_.Colours()), (List({"FF8000", "0000FF", "123456"})));
        QVERIFY(QFile::exists(File()));
        QCOMPARE(Codes(RecentColoursStore().Colours()), Codes(store_.Colours()));  // as a new run reads it

        store_.Clear();
        QVERIFY(store_.Colours().empty());
    }

    void damagedFilesGiveTheirValidCodes_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("edited by hand") << QByteArray("FF8000\norange\n #00ff00\r\n12\n\nFF8000\n")
                                        << List({"FF8000", "00FF00"});
        QTest::newRow("cut off in a code") << QByteArray("FF8000\n00F8") << List({"FF8000"});
        QTest::newRow("cut off in the first code") << QByteArray("FF80") << QStringList();
        QTest::newRow("empty") << QByteArray() << QStringList();
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += QByteArray::number(0x100000 + i, 16).toUpper() + '\n';
        QTest::newRow("10 000 entries") << many
                                        << List({"100000", "100001", "100002", "100003", "100004", "100005", "100006",
                                                 "100007", "100008", "100009", "10000A", "10000B"});
        QByteArray junk(1 << 20, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>((static_cast<qint64>(i) * 7919) % 251);
        QTest::newRow("1 MB of junk") << junk << QStringList();
    }
    void damagedFilesGiveTheirValidCodes()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, codes);
        Write(contents);
        QCOMPARE(Codes(store_.Colours()), codes);

        store_.Add(Colour("ABCDEF"));  // and the file is whole again
        QCOMPARE(Codes(store_.Colours()), (List({"ABCDEF"}) + codes).mid(0, 12));
    }

    // Where the configuration cannot be written, nothing is kept and nothing goes wrong.
    void unwritableConfiguration()
    {
        QTemporaryDir elsewhere;
        QFile blocker(elsewhere.filePath(QStringLiteral("Kromalo")));  // a file where the folder would be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", elsewhere.path().toLocal8Bit());
        store_.Add(Colour("FF8000"));
        QVERIFY(store_.Colours().empty());
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
    }

    void twoCopiesAddingAtOnceLoseNothing()
    {
        const QStringList first = List({"000001", "000002", "000003", "000004", "000005", "000006"});
        const QStringList second = List({"0A0000", "0B0000", "0C0000", "0D0000", "0E0000", "0F0000"});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
        // Both start adding at the same moment, once both have started.
        const QString moment = QString::number(QDateTime::currentMSecsSinceEpoch() + 500);
        QProcess copies[2];
        for (int i = 0; i < 2; ++i) {
            copies[i].setProcessEnvironment(environment);
            copies[i].start(QStringLiteral(RECENT_COLOURS_ADDER), QStringList{moment} + (i == 0 ? first : second));
        }
        for (QProcess& copy : copies)
            QVERIFY(copy.waitForFinished(10000) && copy.exitCode() == 0);

        QStringList kept = Codes(store_.Colours());
        QCOMPARE(kept.size(), 12);
        kept.sort();
        QCOMPARE(kept, first + second);
    }
};

QTEST_GUILESS_MAIN(TestRecentColours)
#include "tst_recent_colours.moc"
