#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace lectorio {

namespace {

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(const QStringList &arguments, UnknownOptions unknown)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("lectorio") : QFileInfo(arguments.constFirst()).fileName();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Read, mark and study the Bible with lexicons, commentaries and notes."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A lectorio:// link, or a link to the website's open page, to open."),
                                 QStringLiteral("[link]"));
    // The program by its name, as a terminal user types it (before the application exists the
    // parser knows none).
    QString usage = parser.helpText();
    if (const qsizetype options = usage.indexOf(QStringLiteral(" [options]")); options > 0)
        usage = QStringLiteral("Usage: ") + program + usage.mid(options);
    if (!parser.parse(arguments)) {
        if (unknown == UnknownOptions::deferred)
            return std::nullopt;
        print(stderr, QStringLiteral("%1: %2\n\n%3").arg(program, parser.errorText(), usage));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, usage);
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(LECTORIO_VERSION)));
        return 0;
    }
    return std::nullopt;
}

} // namespace lectorio
