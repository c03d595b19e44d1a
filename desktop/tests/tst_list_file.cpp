// SPDX-License-Identifier: MIT
// The mechanics of a list kept in a file, alone: its lines read from any file that may stand
// there, without waiting and within a bound, the file that runs add to kept whole whatever
// stands at its path, and the files a killed run left behind removed once no one holds them.
#include "desktop/list_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

Q_DECLARE_METATYPE(Lines)

namespace {

// Twelve codes take 84 bytes; the bound is far beyond them.
constexpr qsizetype kMost = 64 * 1024;

QByteArray Utf16(const char* text, QStringEncoder::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromLatin1(text));
}

}  // namespace

class TestListFile : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;

    QByteArray Path() const { return QFile::encodeName(folder_.filePath(QStringLiteral("lista"))); }

    void Write(const QByteArray& path, const QByteArray& contents) const
    {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(contents), contents.size());
    }

    QStringList SetAside() const
    {
        return QDir(folder_.path()).entryList({QStringLiteral("lista.undanlagt-*")}, QDir::AllEntries | QDir::System);
    }

private Q_SLOTS:
    void init()
    {
        const QDir folder(folder_.path());
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                : QFile::remove(entry.filePath());
    }

    // Whatever stands where a run adds to the file, the line it adds is kept and read back as
    // the newest, after every entry that was there in a form a reader can take, and at once:
    // nothing there can make it wait.
    void addedToWhateverStandsThere_data()
    {
        QTest::addColumn<QByteArray>("there");  // what the file holds, or "fifo", "folder", "link"
        QTest::addColumn<Lines>("kept");
        QTest::addColumn<bool>("setAside");
        const QByteArray longFile = QByteArray("FFFFFF\n").repeated(300'000) + "ABCDEF\n";  // 2 MB
        QTest::newRow("nothing") << QByteArray() << Lines{} << false;
        QTest::newRow("its own form") << QByteArray("ABCDEF\n-\n") << Lines{"ABCDEF", "-"} << false;
        QTest::newRow("no end to its last line") << QByteArray("ABCDEF") << Lines{"ABCDEF"} << false;
        QTest::newRow("CR line ends") << QByteArray("ABCDEF\r123456\r") << Lines{"ABCDEF", "123456"} << false;
        QTest::newRow("CR LF line ends") << QByteArray("ABCDEF\r\n123456\r\n") << Lines{"ABCDEF", "123456"} << false;
        QTest::newRow("UTF-8 with its mark") << QByteArray::fromHex("EFBBBF") + "ABCDEF\n" << Lines{"ABCDEF"} << false;
        QTest::newRow("UTF-16 LE") << Utf16("ABCDEF\n123456\n", QStringEncoder::Utf16LE) << Lines{"ABCDEF", "123456"}
                                   << false;
        QTest::newRow("UTF-16 BE") << Utf16("ABCDEF\n", QStringEncoder::Utf16BE) << Lines{"ABCDEF"} << false;
        QTest::newRow("a megabyte of NULs") << QByteArray(1 << 20, '\0') << Lines{} << false;
        QTest::newRow("far longer than is read") << longFile << Lines{"FFFFFF", "ABCDEF"} << false;
        QTest::newRow("a pipe") << QByteArray("fifo") << Lines{} << true;
        QTest::newRow("a folder") << QByteArray("folder") << Lines{} << true;
        QTest::newRow("a link") << QByteArray("link") << Lines{} << true;
    }
    void addedToWhateverStandsThere()
    {
        QFETCH(QByteArray, there);
        QFETCH(Lines, kept);
        QFETCH(bool, setAside);
        const QByteArray path = Path();
        const QByteArray elsewhere = QFile::encodeName(folder_.filePath(QStringLiteral("elsewhere")));
        if (there == "fifo")
            QCOMPARE(mkfifo(path.constData(), 0600), 0);
        else if (there == "folder")
            QCOMPARE(mkdir(path.constData(), 0700), 0);
        else if (there == "link") {
            Write(elsewhere, "123456\n");
            QCOMPARE(symlink(elsewhere.constData(), path.constData()), 0);
        } else if (!there.isEmpty())
            Write(path, there);

        QElapsedTimer adding;
        adding.start();
        QVERIFY(list_file::Appended::Add(path, {"102030"}, kMost));
        QVERIFY2(adding.elapsed() < 1000, "adding waited");

        list_file::Appended taken(path, kMost);
        Lines lines = taken.Lines();
        QVERIFY(!lines.empty());
        QCOMPARE(lines.back(), std::string("102030"));
        lines.pop_back();
        // What was there before the bound stays in full where it fits, its newest lines where not.
        if (there.size() > kMost)
            lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kept.size()));
        QCOMPARE(lines, kept);
        QVERIFY(QFileInfo(QFile::decodeName(path)).size() <= kMost + 8);
        QCOMPARE(SetAside().size(), setAside ? 1 : 0);
        if (there == "link")
            QCOMPARE(list_file::ReadLines(elsewhere, kMost, list_file::Keep::First), std::optional(Lines{"123456"}));

        taken.Empty();
        QCOMPARE(QFileInfo(QFile::decodeName(path)).size(), 0);
    }

    // Seeded random files of the bytes that matter (line ends, NULs, byte order marks, codes):
    // the line added is always read back as the newest, whatever stood before it
    // (KROMALO_SEED replays a run).
    void randomFilesNeverLoseTheLineAdded()
    {
        bool given = false;
        const auto seed = qEnvironmentVariable("KROMALO_SEED").toULongLong(&given);
        std::mt19937_64 random(given ? seed : 20261214);
        static constexpr char kBytes[] = "\n\r\0\xFF\xFE\xEF\xBB\xBF-ABCDEF0123456789 ";
        const QByteArray alphabet(kBytes, sizeof kBytes - 1);
        std::uniform_int_distribution<int> length(0, 200);
        std::uniform_int_distribution<qsizetype> byte(0, alphabet.size() - 1);
        for (int run = 0; run < 2000; ++run) {
            QByteArray contents(length(random), Qt::Uninitialized);
            for (char& c : contents)
                c = alphabet.at(byte(random));
            Write(Path(), contents);
            QVERIFY(list_file::Appended::Add(Path(), {"102030"}, kMost));
            const Lines lines = list_file::Appended(Path(), kMost).Lines();
            QVERIFY2(!lines.empty() && lines.back() == "102030", qPrintable(QString::fromLatin1(contents.toHex())));
        }
    }

    // A file longer than is read gives whole lines only: a list its first, the file that runs
    // add to its last, the newest of each.
    void longFilesGiveTheirNewestWholeLines()
    {
        Write(Path(), "ABCDEF\n" + QByteArray("123456\n").repeated(20'000) + "FEDCBA\n");
        const auto first = list_file::ReadLines(Path(), 1000, list_file::Keep::First);
        const auto last = list_file::ReadLines(Path(), 1000, list_file::Keep::Last);
        QVERIFY(first && last);
        QCOMPARE(first->front(), std::string("ABCDEF"));
        QCOMPARE(last->back(), std::string("FEDCBA"));
        for (const Lines& lines : {*first, *last})
            for (const std::string& line : lines)
                QCOMPARE(line.size(), std::size_t{6});
        // One line longer than is read has no whole line in what is read.
        Write(Path(), QByteArray(5000, 'A'));
        QCOMPARE(list_file::ReadLines(Path(), 1000, list_file::Keep::First), std::optional(Lines{}));
        QCOMPARE(list_file::ReadLines(Path(), 1000, list_file::Keep::Last), std::optional(Lines{}));
    }

    // The new file of a save that a run killed as it wrote is removed by a later run once it
    // is a few seconds old and no process holds it; one being written, a young one, and any
    // other file beside the list are left.
    void whatAKilledSaveLeftIsRemoved()
    {
        const QByteArray path = Path();
        Write(path, "ABCDEF\n");
        const auto made = [&](const char* suffix, qint64 age) {
            const QByteArray left = path + suffix;
            Write(left, "123456\n");
            QFile file(QFile::decodeName(left));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        };
        made(".a1B2c3", 60);
        made(".HELD00", 60);
        made(".young1", 0);
        made(".väntande", 60);
        made(".lås", 60);
        const int held = open((path + ".HELD00").constData(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(flock(held, LOCK_EX), 0);
        list_file::RemoveLeftBehind(path);
        close(held);
        const QStringList left = QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left,
                 (QStringList{QStringLiteral("lista"), QStringLiteral("lista.HELD00"), QStringLiteral("lista.lås"),
                              QStringLiteral("lista.väntande"), QStringLiteral("lista.young1")}));
    }

    // A file that another process keeps locked is given up on after a moment, never waited
    // for as a run ends.
    void aLockKeptElsewhereIsNotWaitedFor()
    {
        Write(Path(), "ABCDEF\n");
        const int held = open(Path().constData(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(flock(held, LOCK_EX), 0);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(list_file::Appended(Path(), kMost).Lines().empty());
        QVERIFY(!list_file::Appended::Add(Path(), {"102030"}, kMost));
        QVERIFY2(waited.elapsed() < 2000, "a kept lock was waited for");
        close(held);
        QVERIFY(list_file::Appended::Add(Path(), {"102030"}, kMost));
        QCOMPARE(list_file::Appended(Path(), kMost).Lines(), (Lines{"ABCDEF", "102030"}));
    }
};

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_list_file.moc"
