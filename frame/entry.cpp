// SPDX-License-Identifier: MIT
#include "entry.h"

#include "appearance.h"
#include "events.h"
#include "text_field.h"
#include "version_block.h"

#include "desktop/accessibility_guard.h"
#include "desktop/after_first_paint.h"
#include "desktop/lazy_icon_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace frame {

namespace {

constexpr const char* kDisplaySettings[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Without any display the toolkit would abort with a message about plugins; say what is
// wrong instead, and how to run the program anyway.
bool HasDisplay()
{
    return std::ranges::any_of(kDisplaySettings, [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

QtMessageHandler toolkitMessages = nullptr;
int failureStatus = EXIT_FAILURE;
QList<std::pair<QtMsgType, QString>> heldMessages;

// A display that is named but cannot be opened makes the toolkit abort after warnings
// about plugins, suggesting that a reinstall might help. Its messages are held while it
// starts: if it fails, the program says which display it was and fails as any start does.
void FailWhenNoDisplayOpens(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, qFormatLogMessage(type, context, message)});
        return;
    }
    QString named;
    for (const char* name : kDisplaySettings)
        if (!qEnvironmentVariableIsEmpty(name))
            named += QStringLiteral(" %1=%2").arg(QLatin1StringView(name), qEnvironmentVariable(name));
    std::fprintf(stderr, "kromalo: skärmen kan inte öppnas (%s).\n", qUtf8Printable(named.trimmed()));
    std::_Exit(failureStatus);
}

}  // namespace

bool LoadQtTranslation(QTranslator& translator)
{
    return translator.load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&translator);
}

int Run(char* program, const std::function<void()>& startUp, int failure)
{
    failureStatus = failure;
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "kromalo: ingen skärm hittades (varken DISPLAY eller WAYLAND_DISPLAY är satt).\n"
                     "Starta programmet i en grafisk session, eller utan skärm med:\n"
                     "  xvfb-run %s\n",
                     program);
        return failure;
    }
    // Shared-memory images make every flush wait for a completion event from the X server:
    // two more wake-ups at each tick of the clock, for windows too small to gain from them.
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    // Only the program's name reaches the toolkit, so options such as -style or -reverse
    // change nothing.
    int argc = 1;
    char* argv[] = {program, nullptr};
    toolkitMessages = qInstallMessageHandler(FailWhenNoDisplayOpens);
    QApplication application(argc, argv);
    qInstallMessageHandler(toolkitMessages);
    for (const auto& [type, message] : std::exchange(heldMessages, {}))
        toolkitMessages(type, QMessageLogContext(), message);
    QApplication::setApplicationName(QString::fromUtf8(kVersionBlock.ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(kVersionBlock.ProductVersion));
    desktop::GuardAccessibilityBus(TextField::kMostCharacters);
    QApplication::setStyle(new desktop::LazyIconStyle);
    desktop::AfterFirstPaint(nullptr, [] { QApplication::setWindowIcon(IconOf(u":/icons/kromalo")); });
    QApplication::setDesktopFileName(QStringLiteral(KROMALO_APP_ID));
    QTranslator qtTexts;
    LoadQtTranslation(qtTexts);
    RunHandler(startUp);
    return QApplication::exec();
}

}  // namespace frame
