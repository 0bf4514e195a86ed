/*
 * Checks the permissions of the SQLite database and its two journal files while a server has them
 * open. The test loosens the umask, optionally leaves readable files behind, then starts a backend
 * on that path, signs up a user and reads each file's mode.
 */
#include "raw_backend_fixture.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace lectorio;
using lectorio::test::RawBackend;

namespace {

// Gives the permission bits in octal, so a regular file of mode 0100600 reads as "600". A failed
// stat gives "missing", which matches no expected mode.
QString modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    return QString::number(info.st_mode & 0777, 8);
}

// The process's umask for one scope.
class Umask {
public:
    // umask() sets the new mask and returns the old one, which the destructor puts back. The mask
    // belongs to the whole process, not to a thread.
    explicit Umask(mode_t mask) : _before(::umask(mask)) {}
    ~Umask() { ::umask(_before); }

private:
    mode_t _before;
};

} // namespace

// The server's database holds the token secret, the sessions and every
// user's rows: no other local user reads it.
class ServerFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDatabaseAndItsJournalsAreTheUsersAlone_data()
    {
        QTest::addColumn<bool>("leftReadable");
        QTest::newRow("a new database") << false;
        QTest::newRow("files an earlier server left readable") << true;
    }
    void theDatabaseAndItsJournalsAreTheUsersAlone()
    {
        QFETCH(bool, leftReadable);
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("backend.sqlite"));
        const QStringList files{database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
        // Under 022 a file created with 0666 ends up 0644, so the 600 expected below cannot come
        // from the umask.
        const Umask everyoneReads(022);
        if (leftReadable) {
            for (const QString &file : files) {
                QFile made(file);
                QVERIFY(made.open(QIODevice::WriteOnly));
            }
            // Confirms that the leftover database really starts out readable; otherwise this row
            // would show nothing new.
            if (QFile earlier(database); earlier.open(QIODevice::ReadWrite))
                QCOMPARE(modeOf(database), QStringLiteral("644"));
        }
        local::LocalBackendOptions options;
        options.databasePath = database;
        RawBackend backend(options);
        // The sign-up makes the server write. The modes are read while the backend still lives,
        // because SQLite normally removes -wal and -shm when the last connection closes.
        QVERIFY(!backend.signUp(QStringLiteral("private@example.org")).accessToken.isEmpty());
        // The file name is part of both sides, so a failure names its file, as in
        // "backend.sqlite-wal 644".
        for (const QString &file : files)
            QCOMPARE(file.section(u'/', -1) + u' ' + modeOf(file), file.section(u'/', -1) + QStringLiteral(" 600"));
    }
};

LECTORIO_TEST(ServerFilesTest)
#include "server_files_test.moc"
