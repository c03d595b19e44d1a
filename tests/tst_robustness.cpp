// SPDX-License-Identifier: MIT
// What a user can type or paste, and how long the program can run: a million random and
// hostile texts through the conversion and the red bar's update, a million characters
// pasted into a field, and windows and bars used thousands of times without growth.
#include "about_window/about_window.h"
#include "colour/colour_bar_update.h"
#include "main_window/main_window.h"
#include "plain_main_fields.h"
#include "sanitizers.h"
#include "shown_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>

namespace {

using colour::Channel;

// Set KROMALO_SEED to replay a run.
std::uint64_t Seed()
{
    bool given = false;
    const auto seed = qEnvironmentVariable("KROMALO_SEED").toULongLong(&given);
    return given ? seed : 20261213;
}

// The conversion's rule, written out plainly: blanks around, an optional minus, digits.
std::optional<Channel> Expected(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (const char c : text)
        value = std::min(value * 10 + (c - '0'), 1000000LL);
    value = negative ? -value : value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<Channel>(value);
}

class HostileTexts
{
public:
    explicit HostileTexts(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::string Next()
    {
        switch (Pick(0, 9)) {
        case 0:
            return {};
        case 1:
            return Repeat(" \t\r\n", Pick(1, 6));
        case 2:
            return Repeat("+-", Pick(0, 2)) + Repeat("0123456789", Pick(1, 9));
        case 3:
            return "&H" + Repeat("0123456789ABCDEFabcdef", Pick(0, 6));
        case 4:
            return UnicodeDigits();
        case 5:
            return ControlCharacters();
        case 6:
            return Bytes(Pick(1, 24));
        case 7:
            return Repeat(" ", Pick(0, 2)) + std::to_string(Pick(-32768, 32767)) + Repeat("\t ", Pick(0, 2));
        case 8:
            return Repeat("x.,+- ", Pick(0, 2)) + std::to_string(Pick(-99999, 99999)) + Repeat("x.,e ", Pick(0, 2));
        default:
            // Now and then a text as long as a careless paste.
            return Pick(0, 2000) == 0 ? Repeat("0123456789 -x", 100000) : Repeat("0123456789", Pick(1, 3));
        }
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::string Repeat(std::string_view alphabet, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += alphabet[static_cast<std::size_t>(Pick(0, static_cast<int>(alphabet.size()) - 1))];
        return text;
    }

    // Arabic-Indic, Devanagari and full-width digits, in UTF-8.
    std::string UnicodeDigits()
    {
        static const std::string digits[] = {"\u0661", "\u0662", "\u0967", "\u096A", "\uFF11", "\uFF19", "\u00B2"};
        std::string text;
        for (int i = Pick(1, 4); i > 0; --i)
            text += digits[Pick(0, 6)];
        return text;
    }

    std::string ControlCharacters()
    {
        std::string text = std::to_string(Pick(0, 255));
        text.insert(static_cast<std::size_t>(Pick(0, static_cast<int>(text.size()))), 1,
                    static_cast<char>(Pick(0, 1) ? Pick(0, 31) : 127));
        return text;
    }

    std::string Bytes(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>(Pick(0, 255));
        return text;
    }

    std::mt19937_64 random_;
};

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The resident set, as the system counts the program's memory.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/statm");
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

class TestRobustness : public QObject
{
    Q_OBJECT

    frame::WindowReference<AboutWindow> aboutWindow_;

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform says at every window what it cannot do; thousands of windows
        // would bury the figures this test reports.
        static const QtMessageHandler next
            = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                  if (!message.startsWith(u"This plugin does not support"))
                      next(type, context, message);
              });
        qInfo("seed %llu (KROMALO_SEED replays it)", static_cast<unsigned long long>(Seed()));
    }

    // The sanitizer build takes the first of them (KROMALO_HOSTILE_TEXTS), ten times slower
    // each; the other build takes all.
    void aMillionHostileTexts()
    {
        HostileTexts texts(Seed());
        colour::PlainMainFields form;
        const int runs = qEnvironmentVariableIntValue("KROMALO_HOSTILE_TEXTS") > 0
            ? qEnvironmentVariableIntValue("KROMALO_HOSTILE_TEXTS")
            : 1000000;
        for (int run = 0; run < runs; ++run) {
            const std::string green = texts.Next();
            const std::optional<Channel> converted = colour::ChannelFromText(green);
            if (converted != Expected(green))
                QFAIL(qPrintable(QStringLiteral("run %1: %2").arg(run).arg(QString::fromStdString(green).left(80))));

            form.bars = {static_cast<Channel>(texts.Pick(0, 255)), static_cast<Channel>(texts.Pick(0, 255)),
                         static_cast<Channel>(texts.Pick(0, 255))};
            form.fields = {"x", green, texts.Next(), "00", texts.Next(), "00", "00 00 00"};
            colour::UpdateBar(form, colour::Bar::Red);

            const Channel expectedGreen = std::clamp<Channel>(converted.value_or(form.bars[1]), 0, 255);
            if ((form.swatch & 0xFF000000) != 0 || ((form.swatch >> 8) & 0xFF) != static_cast<unsigned>(expectedGreen))
                QFAIL(qPrintable(QStringLiteral("run %1: swatch %2").arg(run).arg(form.swatch, 8, 16)));
            if (form[colour::Field::Code] != colour::CodeText(form.fields[3], form.fields[4], form.fields[5]))
                QFAIL(qPrintable(QStringLiteral("run %1: code").arg(run)));

            const auto value = static_cast<Channel>(texts.Pick(-32768, 32767));
            if (colour::ChannelFromText(colour::DecimalText(value)) != value)
                QFAIL(qPrintable(QStringLiteral("run %1: %2 does not convert back").arg(run).arg(value)));
        }
    }

    // A million characters pasted into a hex field, then every bar moved: the code carries
    // the pasted text, and every bar's update still takes little time.
    void aMillionCharactersPasted()
    {
        QPointer<MainWindow> form = new MainWindow(aboutWindow_);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QString pasted(1000000, QLatin1Char('7'));
        QGuiApplication::clipboard()->setText(pasted);
        auto* hex = form->findChild<QLineEdit*>(QStringLiteral("greenHexField"));
        hex->selectAll();
        hex->paste();
        QCOMPARE(hex->text().size(), pasted.size());

        const auto* code = form->findChild<QLineEdit*>(QStringLiteral("codeField"));
        auto* red = form->findChild<QScrollBar*>(QStringLiteral("redBar"));
        QElapsedTimer answered;
        answered.start();
        red->setValue(255);
        QApplication::processEvents();
        qInfo("red bar with the paste in the code: %lld ms", static_cast<long long>(answered.restart()));
        QCOMPARE(code->text(), QStringLiteral("FF") + pasted + QStringLiteral("00"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("swatch"))->palette().color(QPalette::Window),
                 QColor(255, 0, 0));

        form->findChild<QScrollBar*>(QStringLiteral("greenBar"))->setValue(128);
        form->findChild<QScrollBar*>(QStringLiteral("blueBar"))->setValue(1);
        QApplication::processEvents();
        qInfo("green and blue bars: %lld ms", static_cast<long long>(answered.elapsed()));
        QCOMPARE(code->text(), QStringLiteral("FF8001"));
        delete form;
    }

    // A field holds a mebibyte of characters: a paste beyond is cut, with a note, at once;
    // one within is kept whole.
    void pastesBeyondWhatAFieldHolds_data()
    {
        QTest::addColumn<qsizetype>("pasted");
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("200 000") << qsizetype{200000} << qsizetype{200000};
        QTest::newRow("2 000 000") << qsizetype{2000000} << qsizetype{1 << 20};
        // The sanitizers make each of a hundred million characters slow to make and to check.
        QTest::newRow("a clipboard far too large") << qsizetype{kSanitized ? 3000000 : 100000000} << qsizetype{1 << 20};
    }
    void pastesBeyondWhatAFieldHolds()
    {
        QFETCH(qsizetype, pasted);
        QFETCH(qsizetype, kept);
        QPointer<MainWindow> form = new MainWindow(aboutWindow_);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('7')));
        auto* field = form->findChild<QLineEdit*>(QStringLiteral("redDecimalField"));
        field->setFocus();
        field->selectAll();
        QElapsedTimer pasting;
        pasting.start();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        qInfo("%lld characters pasted in %lld ms", static_cast<long long>(pasted),
              static_cast<long long>(pasting.elapsed()));
        QCOMPARE(field->text().size(), kept);
        if (kept < pasted) {
            QTRY_VERIFY(ShownNote());
            QVERIFY(ShownNote()->text().contains(QStringLiteral("rymmer")));
            ShownNote()->close();
        }
        QGuiApplication::clipboard()->clear();
        delete form;
    }

    // Pasted into every field and cleared again, a mebibyte each gives its memory back.
    void memoryComesBackAfterBigPastes()
    {
        QPointer<MainWindow> form = new MainWindow(aboutWindow_);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        const auto fields = form->findChildren<QLineEdit*>();
        const auto pasteInto = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            for (QLineEdit* field : fields) {
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                QApplication::processEvents();
            }
        };
        pasteInto(QStringLiteral("1"));
        QGuiApplication::clipboard()->clear();
        const qint64 before = ResidentBytes();
        // Under the sanitizers, which keep what is freed, a smaller paste shows no fault as well.
        pasteInto(QString(kSanitized ? 1 << 17 : 1 << 20, QLatin1Char('7')));
        const qint64 full = ResidentBytes();
        pasteInto(QStringLiteral("1"));
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
        const qint64 after = ResidentBytes();
        qInfo("resident: %lld MB, with the pastes %lld MB, cleared %lld MB", before >> 20, full >> 20, after >> 20);
        if (!kSanitized)  // the sanitizer keeps freed memory in quarantine
            QVERIFY2(after < before + before / 10, "more than a tenth stays after clearing");
        delete form;
    }

    // Opening and closing the about window, and moving the bars, leave nothing behind.
    void usedOverAndOverWithoutGrowth()
    {
        QPointer<MainWindow> form = new MainWindow(aboutWindow_);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* om = form->findChild<QPushButton*>(QStringLiteral("aboutButton"));
        const auto openAndClose = [&](int times) {
            for (int i = 0; i < times; ++i) {
                QTest::mouseClick(om, Qt::LeftButton);
                aboutWindow_.Loaded()->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents();
            }
        };
        const std::array bars{form->findChild<QScrollBar*>(QStringLiteral("redBar")),
                              form->findChild<QScrollBar*>(QStringLiteral("greenBar")),
                              form->findChild<QScrollBar*>(QStringLiteral("blueBar"))};
        const auto moveBars = [&](int times) {
            for (int i = 0; i < times; ++i)
                bars[static_cast<std::size_t>(i % 3)]->setValue(i % 256);
            QApplication::processEvents();
        };
        openAndClose(20);  // lets the toolkit fill its caches first
        moveBars(1000);

        const qsizetype widgets = QApplication::allWidgets().size();
        const std::size_t heap = HeapInUse();
        openAndClose(1000);
        moveBars(100000);
        const qsizetype widgetsAfter = QApplication::allWidgets().size();
        const std::size_t heapAfter = HeapInUse();
        qInfo("widgets %lld -> %lld, heap in use %zu -> %zu bytes", static_cast<long long>(widgets),
              static_cast<long long>(widgetsAfter), heap, heapAfter);
        QCOMPARE(widgetsAfter, widgets);
        if (!kSanitized)  // the sanitizer keeps its own heap; it reports leaks itself
            QVERIFY2(heapAfter < heap + 64 * 1024, "the heap grew by more than 64 KiB");
        delete form;
    }
};

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
