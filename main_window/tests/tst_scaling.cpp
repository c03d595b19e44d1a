// SPDX-License-Identifier: MIT
// The main window under a scale factor (QT_SCALE_FACTOR, set by CTest): every control where
// the factor puts it, and icons drawn from the icon's larger images, not blown up.
#include "about_window/about_window.h"
#include "main_window/main_window.h"

#include <QIcon>
#include <QImageReader>
#include <QPointer>
#include <QTest>

namespace {

qreal Factor()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

QImage IconImage(int index)
{
    QImageReader reader(QStringLiteral(RESOURCES_DIR "/kromalo.ico"));
    reader.jumpToImage(index);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestScaling : public QObject
{
    Q_OBJECT

    frame::WindowReference<AboutWindow> aboutWindow_;
    QPointer<MainWindow> form_;

private Q_SLOTS:
    void initTestCase()
    {
        form_ = new MainWindow(aboutWindow_);
        form_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        QTRY_VERIFY(!form_->windowIcon().isNull());
    }

    void cleanupTestCase() { delete form_; }

    void factorApplies() { QCOMPARE(form_->devicePixelRatio(), Factor()); }

    // A point inside each control, clear of its text and frame, shows the control's colour
    // where the factor puts it.
    void controlsKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("swatchHeading") << QStringLiteral("swatchHeading") << QColor(0, 0, 128);
        QTest::newRow("swatch") << QStringLiteral("swatch") << QColor(Qt::white);
        QTest::newRow("redLetter") << QStringLiteral("redLetter") << QColor(255, 0, 0);
        QTest::newRow("greenLetter") << QStringLiteral("greenLetter") << QColor(0, 192, 0);
        QTest::newRow("decimalHeading") << QStringLiteral("decimalHeading") << QColor(0, 0, 192);
        QTest::newRow("codeHeading") << QStringLiteral("codeHeading") << QColor(0, 0, 128);
    }
    void controlsKeepTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QWidget* client = form_->centralWidget();
        const QImage shown = client->grab().toImage();
        QCOMPARE(shown.size(), (QSizeF(570, 170) * Factor()).toSize());
        const QRect place = client->findChild<QWidget*>(name)->geometry();
        const QPointF inside = QPointF(place.left() + 4, place.bottom() - 3) * Factor();
        QCOMPARE(shown.pixelColor(inside.toPoint()), colour);
    }

    void iconsComeFromTheLargerImages_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("image");
        // The 256-colour images are the second, fourth and sixth of the icon.
        if (Factor() == 2) {
            QTest::newRow("16 at 2x is the 32-pixel image") << 16 << 3;
            QTest::newRow("24 at 2x is the 48-pixel image") << 24 << 5;
        } else {
            QTest::newRow("32 at 1.5x is the 48-pixel image") << 32 << 5;
        }
    }
    void iconsComeFromTheLargerImages()
    {
        QFETCH(int, size);
        QFETCH(int, image);
        QImage drawn = form_->windowIcon().pixmap(QSize(size, size), Factor()).toImage();
        drawn.setDevicePixelRatio(1);  // compared pixel for pixel
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), IconImage(image));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
