// SPDX-License-Identifier: MIT
// Prints how long `kromalo --audit` takes over a style sheet shaped like a front-end
// framework's (custom properties, colours built from parts, utilities, buttons, media
// queries, comments), of 240 KB and of 10 MB, beside what the machine takes anyway to read
// the same file and count its lines with a plain loop; and the largest resident size of the
// audit of the 10 MB sheet beside the file's size.
// Usage: bench_audit KROMALO
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kRounds = 9;

const char* const kThemes[] = {"primary", "secondary", "success", "info", "warning", "danger", "light", "dark"};
const char* const kHexes[] = {"#0d6efd", "#6c757d", "#198754", "#0dcaf0", "#ffc107", "#dc3545", "#f8f9fa", "#212529"};
const char* const kParts[] = {"13, 110, 253", "108, 117, 125", "25, 135, 84",   "13, 202, 240",
                              "255, 193, 7",  "220, 53, 69",   "248, 249, 250", "33, 37, 41"};

// A framework's sheet: its root variables, then blocks of rules repeated until the size.
std::string Sheet(std::size_t size)
{
    std::string sheet = "/*! A framework of our own, for measuring */\n:root {\n";
    for (int theme = 0; theme < 8; ++theme)
        sheet += std::string("  --fw-") + kThemes[theme] + ": " + kHexes[theme] + ";\n  --fw-" + kThemes[theme]
            + "-rgb: " + kParts[theme] + ";\n";
    sheet += "  --fw-body-color: #212529;\n  --fw-body-bg: #fff;\n  --fw-border-color: #dee2e6;\n}\n";
    for (int block = 0; sheet.size() < size; ++block) {
        for (int theme = 0; theme < 8; ++theme) {
            const std::string name = std::string(kThemes[theme]) + '-' + std::to_string(block);
            sheet += ".text-" + name + " {\n  --fw-text-opacity: 1;\n  color: rgba(var(--fw-" + kThemes[theme]
                + "-rgb), var(--fw-text-opacity)) !important;\n}\n";
            sheet += ".btn-" + name + " {\n  color: #fff;\n  background-color: var(--fw-" + kThemes[theme]
                + ");\n  border: 1px solid " + kHexes[theme] + ";\n  box-shadow: 0 0 0 .25rem rgba(" + kParts[theme]
                + ", .5);\n}\n";
            sheet += ".btn-" + name + ":hover { color: #fff; background: linear-gradient(180deg, " + kHexes[theme]
                + ", hsl(210 10% 23%)); }\n";
        }
        sheet += "@media (prefers-color-scheme: dark) {\n  .card-" + std::to_string(block)
            + " { color: var(--fw-body-color); background-color: var(--fw-body-bg); border-color: "
              "var(--fw-border-color); }\n}\n/* block "
            + std::to_string(block) + ": url(#fff) is no colour */\n";
    }
    return sheet;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Read whole and its lines counted, as any program reading it would.
double PlainReadMs(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto lines = std::count(contents.begin(), contents.end(), '\n');
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return lines > 0 ? ms : -1;
}

double AuditMs(const QString& program, const QString& path)
{
    QProcess audit;
    QElapsedTimer timer;
    timer.start();
    audit.start(program, {QStringLiteral("--audit"), path, QStringLiteral("--json")});
    if (!audit.waitForFinished(60000) || audit.exitStatus() != QProcess::NormalExit || audit.exitCode() > 1)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: bench_audit KROMALO\n", stderr);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir folder;
    std::printf("\nkromalo --audit --json over a framework-shaped sheet, median of %d runs:\n", kRounds);
    std::printf("  %-10s %12s %18s %7s  %s\n", "sheet", "audit ms", "read + lines ms", "ratio", "target");
    for (const std::size_t size : {std::size_t(240) * 1024, std::size_t(10) * 1024 * 1024}) {
        const QString path = folder.filePath(QStringLiteral("framework-%1.css").arg(size));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(Sheet(size))) < 0)
            return 1;
        file.close();
        std::vector<double> audits;
        std::vector<double> reads;
        for (int round = 0; round < kRounds; ++round) {
            audits.push_back(AuditMs(program, path));
            reads.push_back(PlainReadMs(path));
        }
        if (*std::min_element(audits.begin(), audits.end()) < 0)
            return 1;
        const bool small = size < 1024 * 1024;
        std::printf("  %-10s %12.1f %18.2f %7.1f  %s\n", small ? "240 KB" : "10 MB", Median(audits), Median(reads),
                    Median(audits) / Median(reads), small ? "100 ms; ratio 3" : "2000 ms");
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("  largest resident size of an audit: %ld KiB, %.1f times the 10 MB sheet (target 5)\n",
                children.ru_maxrss, double(children.ru_maxrss) / (10 * 1024));
    return 0;
}
