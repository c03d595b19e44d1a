// SPDX-License-Identifier: MIT
#include "entry.h"

#include "appearance.h"
#include "events.h"
#include "version_block.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace frame {

namespace {

// Without any display the toolkit would abort with a message about plugins; say what is
// wrong instead, and how to run the program anyway.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

bool LoadQtTranslation(QTranslator& translator)
{
    return translator.load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&translator);
}

int Run(char* program, const std::function<void()>& startUp)
{
    if (!HasDisplay()) {
        std::fputs("kromalo: ingen skärm hittades (varken DISPLAY eller WAYLAND_DISPLAY är satt).\n"
                   "Starta programmet i en grafisk session, eller utan skärm med:\n"
                   "  xvfb-run build/kromalo\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // Shared-memory images make every flush wait for a completion event from the X server:
    // two more wake-ups at each tick of the clock, for windows too small to gain from them.
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    // Only the program's name reaches the toolkit, so options such as -style or -reverse
    // change nothing.
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kVersionBlock.ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(kVersionBlock.ProductVersion));
    QApplication::setWindowIcon(IconOf(u":/icons/kromalo"));
    QApplication::setDesktopFileName(QStringLiteral(KROMALO_APP_ID));
    QTranslator qtTexts;
    LoadQtTranslation(qtTexts);
    Raise(startUp);
    return QApplication::exec();
}

}  // namespace frame
