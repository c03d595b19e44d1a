// SPDX-License-Identifier: MIT
// The desktop portal's picture file: read once and deleted where it is a plain file of the
// user's own written since the request; any other file the answer names is left as it is.
#include "eyedropper/portal_picture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using eyedropper::TakePortalPicture;

namespace {

QVariantMap Naming(const QString& path)
{
    return {{QStringLiteral("uri"), QUrl::fromLocalFile(path).toString()}};
}

}  // namespace

class TestPortalPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;
    QDateTime asked_;

    QString Written(const QString& name) const
    {
        const QString path = folder_.filePath(name);
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(QColor(0xFF, 0x80, 0x00));
        return picture.save(path) ? path : QString();
    }

private Q_SLOTS:
    void init() { asked_ = QDateTime::currentDateTime(); }

    void aFreshPictureIsReadAndDeleted()
    {
        const QString path = Written(QStringLiteral("fresh.png"));
        const std::optional<QImage> picture = TakePortalPicture(Naming(path), asked_);
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(4, 3));
        QCOMPARE(picture->pixelColor(0, 0), QColor(0xFF, 0x80, 0x00));
        QVERIFY(!QFile::exists(path));
    }

    void aFileOfNoPictureIsDeletedToo()
    {
        const QString path = folder_.filePath(QStringLiteral("junk.png"));
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("no picture") > 0);
        junk.close();
        QVERIFY(!TakePortalPicture(Naming(path), asked_));
        QVERIFY(!QFile::exists(path));
    }

    // What the answer names is another program's word: an old file of the user's, a link,
    // a pipe that would hold the read for good, or no local file at all, is never read nor
    // deleted.
    void otherFilesAreLeftAlone()
    {
        const QString old = Written(QStringLiteral("old.png"));
        QFile file(old);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(asked_.addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(!TakePortalPicture(Naming(old), asked_));
        QVERIFY(QFile::exists(old));

        const QString target = Written(QStringLiteral("target.png"));
        const QString link = folder_.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(!TakePortalPicture(Naming(link), asked_));
        QVERIFY(QFile::exists(link) && QFile::exists(target));

        const QString pipe = folder_.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!TakePortalPicture(Naming(pipe), asked_));
        QVERIFY(QFile::exists(pipe));

        QVERIFY(!TakePortalPicture({}, asked_));
        QVERIFY(!TakePortalPicture(Naming(folder_.filePath(QStringLiteral("none.png"))), asked_));
    }

    // A fresh picture in the program's working folder, named in ways that the portal never
    // uses: only a whole local path is taken.
    void onlyAWholeLocalPathIsTaken_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::newRow("relative file uri") << QStringLiteral("file:shot.png");
        QTest::newRow("relative file uri, dot") << QStringLiteral("file:./shot.png");
        QTest::newRow("bare name") << QStringLiteral("shot.png");
        QTest::newRow("another host's file")
            << QStringLiteral("file://elsewhere%1").arg(folder_.filePath(QStringLiteral("shot.png")));
        QTest::newRow("not a file") << QStringLiteral("https://example.org/shot.png");
    }
    void onlyAWholeLocalPathIsTaken()
    {
        QFETCH(QString, uri);
        const QString shot = Written(QStringLiteral("shot.png"));
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
        const bool taken = TakePortalPicture({{QStringLiteral("uri"), uri}}, asked_).has_value();
        QDir::setCurrent(working);
        QVERIFY(!taken);
        QVERIFY(QFile::exists(shot));
    }
};

QTEST_GUILESS_MAIN(TestPortalPicture)

#include "tst_portal_picture.moc"
