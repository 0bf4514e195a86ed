/*
 * Reads the command line with Qt's parser and either prints an answer and returns an exit code, or
 * returns nothing so that the start goes on. The usage text is built before parsing, since a parse
 * error prints it as well as the help. In the mode for use before the application exists, Qt's own
 * options are first taken out of a copy of the list by way of one table, and --help-all prints
 * that same table, so what is passed over and what is described stay alike. Nothing here quits the
 * process.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>
#include <cstdio>

namespace lectorio {

namespace {

// The toolkit's own options: the application takes them off the command line itself.
struct ToolkitOption {
    const char *name;
    const char *value; // none for a flag
    const char *description;
    bool takesEquals = false; // "-style=fusion" as well as "-style fusion"
};
// Names are compared whole, so "platform" does not catch "platformtheme", and the order matters
// only to the help text. The value field steers the parse: with nullptr the next argument is kept,
// with a text it is dropped along with the option.
constexpr std::array kToolkitOptions{
    ToolkitOption{"platform", "name[:options]", "The window system plugin to use (xcb, wayland, offscreen)."},
    ToolkitOption{"platformpluginpath", "path", "Where to look for window system plugins."},
    ToolkitOption{"platformtheme", "theme", "The platform theme to use."},
    ToolkitOption{"plugin", "plugin", "An additional plugin to load, such as an input device's."},
    ToolkitOption{"qwindowgeometry", "geometry", "The first window's geometry, as WxH+X+Y."},
    ToolkitOption{"geometry", "geometry", "The same, on X11."},
    ToolkitOption{"qwindowicon", "icon", "The windows' default icon."},
    ToolkitOption{"qwindowtitle", "title", "The first window's title."},
    ToolkitOption{"display", "display", "The X display to use, as hostname:screen_number."},
    ToolkitOption{"session", "session", "The session to restore, given by a session manager."},
    ToolkitOption{"reverse", nullptr, "Lay the windows out from right to left."},
    ToolkitOption{"style", "style", "The widget style to use.", true},
    ToolkitOption{"stylesheet", "file", "A style sheet to apply.", true},
    ToolkitOption{"widgetcount", nullptr, "Print how many widgets were left undestroyed at the end."},
};

// Goes through QLatin1String, so it has to stay plain ASCII or Latin-1. It follows the usage on an
// error as well as in the help.
constexpr const char *kEnvironmentHelp =
    "\nEnvironment:\n"
    "  SUPABASE_URL              The account server's address, for sign-in, sync\n"
    "                            and the assistant; without it (and without one\n"
    "                            built in) this copy works offline.\n"
    "  SUPABASE_PUBLISHABLE_KEY  The account server's publishable key, set with\n"
    "                            SUPABASE_URL.\n"
    "  LECTORIO_DATA_DIR         The folder of the program's data instead of\n"
    "                            ~/.local/share/Lectorio.\n"
    "  LECTORIO_DOCUMENTS_DIR    Where installed libraries and audio go instead of\n"
    "                            the documents folder.\n"
    "  LECTORIO_ASSETS           Another copy of the built-in assets to read instead\n"
    "                            of /usr/share/lectorio/assets.\n";

// The table entry an argument names, or null for an ordinary argument. "-style=fusion" is found by
// the part before the sign; "-platform=xcb" is not, since that entry does not take the form, and
// so it reaches the parser as an unknown option.
const ToolkitOption *toolkitOption(const QString &argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("--"))
        return nullptr;
    // Qt takes its options with one dash or two, and their value as the next argument (the
    // style's also after "=").
    const QString written = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    // -1 without the sign and 0 for "-=x"; neither leaves a name in front of it to compare.
    const qsizetype equals = written.indexOf(QLatin1Char('='));
    for (const ToolkitOption &option : kToolkitOptions)
        if (written == QLatin1String(option.name) ||
            (option.takesEquals && equals > 0 && written.left(equals) == QLatin1String(option.name)))
            return &option;
    return nullptr;
}

// The arguments without the toolkit's options and their values.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    // Left in, "-platform" would be read by the parser as the one-letter options p, l, a and so
    // on, and refused.
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first argument is the program itself and is kept unlooked at: the parser expects it
        // there and skips it.
        const ToolkitOption *option = i > 0 ? toolkitOption(arguments.at(i)) : nullptr;
        if (!option) {
            left.append(arguments.at(i));
            continue;
        }
        // Steps over the value too: of "-platform xcb link" only the link is left, while
        // "-style=fusion" carries its value with it and nothing more is dropped. When the option
        // is the last argument, the step merely ends the loop.
        if (option->value && !arguments.at(i).contains(QLatin1Char('=')))
            ++i;
    }
    return left;
}

QString toolkitOptionsHelp()
{
    QString text = QStringLiteral("\nQt's own options:\n");
    for (const ToolkitOption &option : kToolkitOptions) {
        QString left = QStringLiteral("  -") + QLatin1String(option.name);
        if (option.value)
            left += QStringLiteral(" <%1>").arg(QLatin1String(option.value));
        // Padding never cuts, so the extra space keeps a long option apart from its description.
        text += left.leftJustified(32) + QLatin1Char(' ') + QLatin1String(option.description) + QLatin1Char('\n');
    }
    return text;
}

void print(std::FILE *stream, const QString &text)
{
    // In the locale's encoding, which is what a terminal expects.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

// Unknown options are judged before any answer is given, so --help beside a misspelt option still
// ends with 2. Of several answers asked for at once only the first in the order below is printed:
// --help-all, --help, --version.
std::optional<int> answerCommandLine(const QStringList &arguments, UnknownOptions unknown)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("lectorio") : QFileInfo(arguments.constFirst()).fileName();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Read, mark and study the Bible with lexicons, commentaries and notes."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // This only describes the link for the help. The parser checks neither the number nor the form
    // of such arguments, so a link of any shape gets through to the empty result at the end.
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A lectorio:// link, or a link to the website's open page, to open."),
                                 QStringLiteral("[link]"));
    // The program by its name, as a terminal user types it (before the application exists the
    // parser knows none).
    QString usage = parser.helpText();
    if (const qsizetype options = usage.indexOf(QStringLiteral(" [options]")); options > 0)
        usage = QStringLiteral("Usage: ") + program + usage.mid(options);
    usage += QLatin1String(kEnvironmentHelp);
    // Before the application exists the toolkit's options are still there; whatever else is
    // unknown is refused now, before a display is looked for.
    const QStringList ours = unknown == UnknownOptions::besideToolkitOptions ? withoutToolkitOptions(arguments) : arguments;
    if (!parser.parse(ours)) {
        // One arg() call with all three texts: a "%3" typed by the user and quoted in the error
        // text is then not taken for a placeholder, as it would be with chained calls.
        print(stderr, QStringLiteral("%1: %2\n\n%3").arg(program, parser.errorText(), usage));
        return 2;
    }
    // Asked for by name, because addHelpOption() registers this option too but returns only the
    // plain help one.
    if (parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, usage + toolkitOptionsHelp());
        return 0;
    }
    if (parser.isSet(help)) {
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
