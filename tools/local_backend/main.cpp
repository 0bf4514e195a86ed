// Runs the local backend by hand:
//   lectorio_local_backend [--port N] [--db FILE] [--fixtures DIR] [--key KEY]
//                          [--service-key KEY] [--redirect-allow PREFIX]... [--max-rows N]
//                          [--confirm-email] [--assets DIR] [--content DIR] [--admin-email ADDRESS]
//                          [--print-schema]

#include "admin_billing_function.h"
#include "content_folder.h"
#include "hand_run_setup.h"
#include "local_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>

#include <cstdio>

using namespace lectorio::local;

namespace {

// Why the database file cannot be opened there, in words; empty when it can (or is in memory).
QString databasePathProblem(const QString &path)
{
    // ":memory:" is SQLite's own name for a database held in memory, so there is no path to check.
    if (path == QLatin1String(":memory:"))
        return {};
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("it is a folder, not a database file");
    // absolutePath() is the folder that holds the file, even for a relative name: dev.db is looked
    // for in the working directory. That folder must already exist.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder %1 does not exist").arg(folder.absoluteFilePath());
    // An existing file has to be writable itself. A missing one still has to be created, so then
    // its folder is asked instead.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return file.exists() ? QStringLiteral("the file is read-only")
                             : QStringLiteral("its folder %1 is read-only").arg(folder.absoluteFilePath());
    return {};
}

} // namespace

// Reads the options, refuses bad values, then builds the backend, fills it, listens and stays in
// the event loop. The exit status tells the cases apart: 2 for an option value refused here, 1
// when the backend throws or cannot listen, 0 after --print-schema, otherwise what the event loop
// returns.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LECTORIO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the hosted backend, on 127.0.0.1 only."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port({"p", "port"}, QStringLiteral("Port (0: any free port)."), QStringLiteral("port"),
                                  QStringLiteral("54321"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to bind; only loopback is accepted."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("SQLite file (default: in memory)."),
                                QStringLiteral("file"), QStringLiteral(":memory:"));
    const QCommandLineOption fixtures(QStringLiteral("fixtures"), QStringLiteral("Folder of edge-function fixtures."),
                                      QStringLiteral("dir"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Publishable key clients must send."),
                                 QStringLiteral("key"), QStringLiteral("local-publishable-key"));
    const QCommandLineOption serviceKey(QStringLiteral("service-key"),
                                        QStringLiteral("Bearer that may write the public buckets (default: none)."),
                                        QStringLiteral("key"));
    const QCommandLineOption redirectAllow(
        QStringLiteral("redirect-allow"),
        QStringLiteral("Address prefix sign-in codes may be sent to; repeat for more (default: lectorio:// and loopback)."),
        QStringLiteral("prefix"));
    const QCommandLineOption maxRows(QStringLiteral("max-rows"),
                                     QStringLiteral("Most rows one table read answers (default 0: no maximum)."),
                                     QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption confirmEmail(QStringLiteral("confirm-email"),
                                          QStringLiteral("Sign-up waits for the mailed code before it signs in."));
    const QCommandLineOption content(QStringLiteral("content"),
                                     QStringLiteral("Content folder made by the build (build/<preset>/content) to offer "
                                                    "in the catalogues."),
                                     QStringLiteral("dir"));
    // The environment variable is read as the option's default, so parser.value(assets) gives it
    // when --assets is absent, and an empty string when neither is set.
    const QCommandLineOption assets(QStringLiteral("assets"),
                                    QStringLiteral("Built assets whose KJV the topic scan searches (default: $LECTORIO_ASSETS)."),
                                    QStringLiteral("dir"), qEnvironmentVariable("LECTORIO_ASSETS"));
    const QCommandLineOption adminEmail(QStringLiteral("admin-email"),
                                        QStringLiteral("Put the account of this address on the admin allowlist once a mailed code proves it."),
                                        QStringLiteral("address"));
    const QCommandLineOption printSchema(
        QStringLiteral("print-schema"),
        QStringLiteral("Print the tables, buckets and database functions the server serves, as JSON, and exit."));
    parser.addOptions({port, host, db, fixtures, key, serviceKey, redirectAllow, maxRows, confirmEmail, content, assets,
                       adminEmail, printSchema});
    // process() itself ends the program for --help, --version and unknown options.
    parser.process(app);
    // Comes before the checks below, so the schema is printed whatever port or database is named.
    // This backend has default options: its database is in memory, and it is never started.
    if (parser.isSet(printSchema)) {
        LocalBackend backend;
        registerDefaultSchema(backend);
        std::printf("%s\n", backend.schemaDescription().dump(1).c_str());
        return 0;
    }

    const QString hostText = parser.value(host);
    // QHostAddress parses numeric addresses and looks up no names, so localhost needs a comparison
    // of its own. The value is only checked here: start() takes a port and no address.
    if (hostText != QLatin1String("localhost") && !QHostAddress(hostText).isEqual(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "Refusing to bind %s: the local backend listens on 127.0.0.1 only.\n", qPrintable(hostText));
        return 2;
    }
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // toUInt() fails on text, a negative number and an empty value. The upper bound guards the
    // cast to quint16 further down: 65536 would wrap to 0, which start() takes as any free port.
    if (!portOk || portNumber > 65535) {
        std::fprintf(stderr, "Invalid port %s\n", qPrintable(parser.value(port)));
        return 2;
    }

    bool maxRowsOk = false;
    const int maxRowsValue = parser.value(maxRows).toInt(&maxRowsOk);
    // -1 parses as an int, so the sign is tested apart from the parse; 0 passes and means no
    // maximum.
    if (!maxRowsOk || maxRowsValue < 0) {
        std::fprintf(stderr, "Invalid row maximum %s\n", qPrintable(parser.value(maxRows)));
        return 2;
    }

    // A folder named on the command line is there, or the run stops and says which one is not.
    for (const QCommandLineOption &folder : {fixtures, content}) {
        // An option left out has an empty value, which is no folder, so without this skip a run
        // with neither option would be refused.
        if (!parser.isSet(folder))
            continue;
        if (const QString path = parser.value(folder); !QFileInfo(path).isDir()) {
            std::fprintf(stderr, "No %s folder at %s\n", qPrintable(folder.names().constFirst()), qPrintable(path));
            return 2;
        }
    }
    // Asked before the backend is built, so a bad path ends with a plain reason and status 2, not
    // through the catch below.
    if (const QString why = databasePathProblem(parser.value(db)); !why.isEmpty()) {
        std::fprintf(stderr, "Cannot use the database %s: %s\n", qPrintable(parser.value(db)), qPrintable(why));
        return 2;
    }

    LocalBackendOptions options;
    options.maxRows = maxRowsValue;
    options.requireEmailConfirmation = parser.isSet(confirmEmail);
    options.databasePath = parser.value(db);
    options.publishableKey = parser.value(key);
    options.fixturesDir = parser.value(fixtures);
    options.serviceRoleKey = parser.value(serviceKey);
    if (parser.isSet(redirectAllow))
        options.redirectAllowList = parser.values(redirectAllow);
    try {
        LocalBackend backend(options);
        // The outbox of a hand-run server, for testing by hand.
        backend.setMailObserver([](const QString &email, const QString &code) {
            std::printf("[mail] %s %s\n", qPrintable(email), qPrintable(code));
            // Output to a pipe or file is usually buffered in blocks, so without the flush a code
            // could show up long after it was mailed.
            std::fflush(stdout);
        });
        prepareHandRunServer(backend, parser.value(assets));
        if (parser.isSet(adminEmail))
            allowAdminEmail(backend, parser.value(adminEmail));
        if (!backend.start(quint16(portNumber))) {
            std::fprintf(stderr, "Cannot listen on 127.0.0.1:%u\n", portNumber);
            return 1;
        }
        // With --port 0 the real port is known only once start() has succeeded, so what needs
        // url() has to come after it.
        publishThisBuild(backend);
        // Spoken recordings are kept beside the database, or for this run only.
        QTemporaryDir runSpeech;
        // With --db /tmp/dev/app.db this is /tmp/dev/spoken-audio. For a database in memory it is
        // the temporary folder, which is deleted when runSpeech goes out of scope, after
        // app.exec() returns.
        const QString speech = parser.value(db) == QLatin1String(":memory:")
                                   ? runSpeech.path()
                                   : QFileInfo(parser.value(db)).absoluteDir().filePath(QStringLiteral("spoken-audio"));
        if (parser.isSet(content))
            for (const QString &line : publishContentFolder(backend, parser.value(content), {parser.value(assets), speech}))
                std::printf("Offered %s\n", qPrintable(line));
        // Prints the port really in use, and flushes before exec() blocks, so a script reading the
        // output learns the address at once.
        std::printf("Local backend listening on %s\n", qPrintable(backend.url().toString()));
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Local backend failed (database %s): %s\n", qPrintable(parser.value(db)), error.what());
        return 1;
    }
}
