// SPDX-License-Identifier: MIT
// The recent colours' file: kept between runs, read leniently, written whole, and shared
// by copies of the program running at once.
#include "recent_colours/recent_colours_store.h"

#include "colour/colour_forms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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

    QString File() const { return home_.filePath(QStringLiteral("Kromalo/senaste-färger")); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
        return environment;
    }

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

    void missingFileIsAnEmptyList() { QVERIFY(RecentColoursStore().Colours().empty()); }

    void keptNewestFirst()
    {
        RecentColoursStore store;
        for (const char* code : {"FF8000", "123456", "0000FF", "FF8000"})
            store.Add(Colour(code));
        QCOMPARE(Codes(store.Colours()), (List({"FF8000", "0000FF", "123456"})));
        QVERIFY(QFile::exists(File()));
        QCOMPARE(Codes(RecentColoursStore().Colours()), Codes(store.Colours()));  // as a new run reads it

        store.Clear();
        QVERIFY(store.Colours().empty());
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
        RecentColoursStore store;
        QCOMPARE(Codes(store.Colours()), codes);

        store.Add(Colour("ABCDEF"));  // and the file is whole again
        QCOMPARE(Codes(store.Colours()), (List({"ABCDEF"}) + codes).mid(0, 12));
    }

    // Where the configuration cannot be written, the list is kept for the run alone.
    void unwritableConfiguration()
    {
        QTemporaryDir elsewhere;
        QFile blocker(elsewhere.filePath(QStringLiteral("Kromalo")));  // a file where the folder would be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", elsewhere.path().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit()); });
        RecentColoursStore store;
        store.Add(Colour("FF8000"));
        QCOMPARE(Codes(store.Colours()), List({"FF8000"}));
        QVERIFY(RecentColoursStore().Colours().empty());
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    // A base folder that is not absolute is ignored, as the XDG base-directory rules say.
    void relativeConfigurationFolderIsIgnored()
    {
        qputenv("XDG_CONFIG_HOME", "relative/folder");
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit()); });
        QCOMPARE(RecentColoursStore::File(), QDir::homePath() + QStringLiteral("/.config/Kromalo/senaste-färger"));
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

        QStringList kept = Codes(RecentColoursStore().Colours());
        QCOMPARE(kept.size(), 12);
        kept.sort();
        QCOMPARE(kept, first + second);
    }

    // Anything but a file in the list's place is left as it is, and the list is kept for
    // the run; so is a file that cannot be read. Each is added to by another copy of the
    // program, which must end at once.
    void whatStandsInItsPlaceIsLeftAlone_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("a link to another file") << QStringLiteral("link");
        QTest::newRow("a link to nothing") << QStringLiteral("dangling");
        QTest::newRow("a pipe") << QStringLiteral("fifo");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }
    void whatStandsInItsPlaceIsLeftAlone()
    {
        QFETCH(QString, place);
        QDir(home_.path()).mkpath(QStringLiteral("Kromalo"));
        const QString target = home_.filePath(QStringLiteral("target"));
        QFile::remove(target);
        if (place == u"link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("123456\n");
            file.close();
            QVERIFY(QFile::link(target, File()));
        } else if (place == u"dangling") {
            QVERIFY(QFile::link(target, File()));
        } else if (place == u"fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(File()).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(File()));
        }
        const auto removePlace = qScopeGuard([&] {
            QDir(File()).removeRecursively();
            QFile::remove(File());
        });

        QProcess copy;
        copy.setProcessEnvironment(Environment());
        copy.start(QStringLiteral(RECENT_COLOURS_ADDER), {QStringLiteral("0"), QStringLiteral("FF8000")});
        QVERIFY2(copy.waitForFinished(5000), "the copy of the program waits");
        QCOMPARE(copy.exitCode(), 0);

        const QFileInfo after(File());
        if (place == u"link" || place == u"dangling")
            QVERIFY(after.isSymLink());
        if (place == u"link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("123456\n"));
        }
        if (place == u"dangling")
            QVERIFY(!QFile::exists(target));
        if (place == u"fifo")
            QVERIFY(!after.isFile() && after.exists());
        if (place == u"folder")
            QVERIFY(after.isDir());

        RecentColoursStore store;  // and a run keeps its colours in memory
        store.Add(Colour("0000FF"));
        QCOMPARE(Codes(store.Colours()), List({"0000FF"}));
    }

    // A disk too full for the new list leaves the old one as it was.
    void aFullDiskLeavesTheList()
    {
        Write("FF8000\n123456\n");
        QProcess copy;
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("KROMALO_FILE_SIZE_LIMIT"), QStringLiteral("8"));
        copy.setProcessEnvironment(environment);
        copy.start(QStringLiteral(RECENT_COLOURS_ADDER), {QStringLiteral("0"), QStringLiteral("0000FF")});
        QVERIFY(copy.waitForFinished(5000));
        QCOMPARE(copy.exitCode(), 0);
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"FF8000", "123456"}));
        QCOMPARE(QDir(home_.filePath(QStringLiteral("Kromalo"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("senaste-färger")});  // nothing left over
    }

    // A file longer than the reading limit is read up to its last whole line there.
    void aLongFileIsCutAtALinesEnd()
    {
        QByteArray contents = "FF8000\n";
        contents += QByteArray(64 * 1024 - contents.size() - 5, ' ');
        contents += "\n#00FF00\n";  // "#00F" at the limit would read as a colour
        Write(contents);
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"FF8000"}));
    }

    // While another copy holds the lock, a colour added waits for it without freezing the
    // window, is listed meanwhile, and is written once the lock is free.
    void aHeldLockIsWaitedForFromTheEventLoop()
    {
        Write("123456\n");
        QDir(home_.path()).mkpath(QStringLiteral("Kromalo"));
        QLockFile held(File() + QStringLiteral(".lås"));
        QVERIFY(held.tryLock(0));
        RecentColoursStore store;
        QElapsedTimer adding;
        adding.start();
        store.Add(Colour("FF8000"));
        QVERIFY2(adding.elapsed() < 100, "an add waits for the lock");
        QVERIFY(store.Waiting());
        QCOMPARE(Codes(store.Colours()), List({"FF8000", "123456"}));
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"123456"}));
        held.unlock();
        QTRY_VERIFY(!store.Waiting());
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"FF8000", "123456"}));
    }

    // A lock that cannot be one is set aside and the colour written at once; another host's
    // lock is waited for, and what still waits as the run ends is kept beside the list and
    // made to it by the next run that writes it, never lost.
    void hostileLocks_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("another host's") << QStringLiteral("host");
    }
    void hostileLocks()
    {
        QFETCH(QString, lock);
        Write("123456\n");
        const QString lockPath = File() + QStringLiteral(".lås");
        const QString pending = File() + QStringLiteral(".väntande");
        const auto clean = qScopeGuard([this] {
            const QDir folder(home_.filePath(QStringLiteral("Kromalo")));
            for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (entry.fileName() != u"senaste-färger")
                    entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        });
        if (lock == u"folder") {
            QVERIFY(QDir().mkpath(lockPath + QStringLiteral("/inside")));
        } else {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lock == u"garbage" ? QByteArray("\x01\x02 ingen\nlåsfil")
                                          : QByteArray("4242\nKromalo\nen-annan-dator\n"));
            file.close();
            // As old as a lock left behind; QLockFile would wait 30 s for a lock of no form.
            const QDateTime old = QDateTime::currentDateTime().addSecs(-10);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        if (lock != u"host") {
            RecentColoursStore store;
            QElapsedTimer adding;
            adding.start();
            store.Add(Colour("FF8000"));
            QVERIFY(!store.Waiting());
            QVERIFY2(adding.elapsed() < 1000, "the broken lock was waited for");
            QCOMPARE(Codes(RecentColoursStore().Colours()), List({"FF8000", "123456"}));
            if (lock == u"folder")  // moved beside, with what it held
                QCOMPARE(QDir(home_.filePath(QStringLiteral("Kromalo")))
                             .entryList({QStringLiteral("senaste-färger.lås.undanlagt-*")}, QDir::Dirs)
                             .size(),
                         1);
            return;
        }
        {
            RecentColoursStore store;
            store.Add(Colour("FF8000"));
            store.Add(Colour("0000FF"));
            QVERIFY(store.Waiting());
        }  // the run ends while the other host holds the lock
        QVERIFY(QFile::exists(pending));
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"0000FF", "FF8000", "123456"}));
        QFile::remove(lockPath);  // the other host lets go
        RecentColoursStore next;
        next.Add(Colour("ABCDEF"));
        QVERIFY(!next.Waiting());
        QFile file(File());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("ABCDEF\n0000FF\nFF8000\n123456\n"));
        QFile kept(pending);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray());  // made to the list, and only once
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"ABCDEF", "0000FF", "FF8000", "123456"}));
    }

    // Anything but a file where the changes for the next run are kept (a pipe, a folder, a
    // link) is set aside and the changes kept: by a run that writes the list, and by one that
    // ends while another host holds the lock, which waits on no pipe.
    void somethingElseWhereChangesWait_data()
    {
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("lockHeld");
        for (const char* there : {"pipe", "folder", "link"})
            QTest::addRow("%s", there) << QString::fromLatin1(there) << false;
        QTest::newRow("pipe, as the run ends") << QStringLiteral("pipe") << true;
    }
    void somethingElseWhereChangesWait()
    {
        QFETCH(QString, there);
        QFETCH(bool, lockHeld);
        Write("123456\n");
        const QDir folder(home_.filePath(QStringLiteral("Kromalo")));
        const auto clean = qScopeGuard([&folder] {
            for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                if (entry.fileName() != u"senaste-färger")
                    entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                        : QFile::remove(entry.filePath());
        });
        const QByteArray pending = QFile::encodeName(File() + QStringLiteral(".väntande"));
        if (there == u"pipe")
            QCOMPARE(mkfifo(pending.constData(), 0600), 0);
        else if (there == u"folder")
            QCOMPARE(mkdir(pending.constData(), 0700), 0);
        else
            QCOMPARE(symlink("/dev/null", pending.constData()), 0);
        if (lockHeld) {
            QFile lock(File() + QStringLiteral(".lås"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write("4242\nKromalo\nen-annan-dator\n");
        }
        QElapsedTimer run;
        run.start();
        {
            RecentColoursStore store;
            store.Add(Colour("FF8000"));
            QCOMPARE(store.Waiting(), lockHeld);
        }
        QVERIFY2(run.elapsed() < 4000, "the run's end waited");  // two seconds for the lock, at most
        QCOMPARE(Codes(RecentColoursStore().Colours()), List({"FF8000", "123456"}));
        QCOMPARE(
            folder.entryList({QStringLiteral("senaste-färger.väntande.undanlagt-*")}, QDir::AllEntries | QDir::System)
                .size(),
            1);
    }

    // A list the user made read-only, or stored in another form, is read where it can be and
    // never replaced by a shorter one.
    void listsKeptAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<bool>("replaced");
        const QString text = QStringLiteral("FF8000\n123456\n");
        QByteArray utf16le("\xFF\xFE");
        utf16le += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("read-only") << QByteArray("FF8000\n123456\n") << true << List({"FF8000", "123456"}) << false;
        QTest::newRow("CR line ends") << QByteArray("FF8000\r123456\r") << false << List({"FF8000", "123456"}) << true;
        QTest::newRow("CR LF line ends") << QByteArray("FF8000\r\n123456\r\n") << false << List({"FF8000", "123456"})
                                         << true;
        QTest::newRow("UTF-16 with its mark") << utf16le << false << List({"FF8000", "123456"}) << true;
        QTest::newRow("UTF-16 without a mark") << utf16le.mid(2) << false << QStringList() << false;
    }
    void listsKeptAsTheyAre()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, readOnly);
        QFETCH(QStringList, read);
        QFETCH(bool, replaced);
        Write(contents);
        if (readOnly)
            QVERIFY(QFile::setPermissions(File(),
                                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const auto writable
            = qScopeGuard([&] { QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner); });
        RecentColoursStore store;
        QCOMPARE(Codes(store.Colours()), read);
        store.Add(Colour("ABCDEF"));
        QCOMPARE(Codes(store.Colours()), List({"ABCDEF"}) + read);
        QFile file(File());
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (replaced)
            QCOMPARE(Codes(RecentColoursStore().Colours()), List({"ABCDEF"}) + read);
        else
            QCOMPARE(file.readAll(), contents);
    }

    // Many copies adding a colour each at the same moment, a round after another.
    void manyCopiesAddingAtOnceLoseNothing_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("12") << 12;
        QTest::newRow("20") << 20;
    }
    void manyCopiesAddingAtOnceLoseNothing()
    {
        QFETCH(int, copies);
        for (int round = 0; round < 3; ++round) {
            QFile::remove(File());
            const QString moment = QString::number(QDateTime::currentMSecsSinceEpoch() + 300 + 20 * copies);
            std::vector<std::unique_ptr<QProcess>> running;
            QStringList added;
            for (int i = 0; i < copies; ++i) {
                added << QStringLiteral("%1%2").arg(round, 2, 10, QLatin1Char('0')).arg(i + 1, 4, 10, QLatin1Char('0'));
                running.push_back(std::make_unique<QProcess>());
                running.back()->setProcessEnvironment(Environment());
                running.back()->start(QStringLiteral(RECENT_COLOURS_ADDER), {moment, added.last()});
            }
            for (auto& copy : running)
                QVERIFY(copy->waitForFinished(20000) && copy->exitCode() == 0);
            // Twelve are kept: the twelve added last, all of them from the copies.
            QStringList kept = Codes(RecentColoursStore().Colours());
            QCOMPARE(kept.size(), std::min(copies, 12));
            for (const QString& code : kept)
                QVERIFY2(added.contains(code), qPrintable(code));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecentColours)
#include "tst_recent_colours.moc"
