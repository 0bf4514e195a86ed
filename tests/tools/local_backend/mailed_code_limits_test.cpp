#include "mailed_code_client.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A six-digit code that is not `code`.
QString wrongCode(const QString &code, int n) { return QStringLiteral("%1").arg((code.toInt() + 1 + n) % 1000000, 6, 10, QLatin1Char('0')); }

// Where a mailed code is asked for and entered.
enum class Door { signUp, recovery, provider };

// Asks a new code for the address through the door; the status answered.
int ask(RawBackend &backend, Door door, const QString &email)
{
    switch (door) {
    case Door::signUp:
        return backend.send("POST", "/auth/v1/signup", {}, credentials(email, QStringLiteral("secret-pass"))).status;
    case Door::recovery:
        return backend.send("POST", "/auth/v1/recover", {}, credentials(email, {})).status;
    case Door::provider:
        return providerCodePost(backend, email).status;
    }
    return 0;
}

// Enters the code; whether it signed in.
bool enter(RawBackend &backend, Door door, const QString &email, const QString &code)
{
    switch (door) {
    case Door::signUp:
        return !verifiedToken(backend, email, QStringLiteral("signup"), code).isEmpty();
    case Door::recovery:
        return !verifiedToken(backend, email, QStringLiteral("recovery"), code).isEmpty();
    case Door::provider:
        return !userOfRedirect(backend, providerCodePost(backend, email, code)).isEmpty();
    }
    return false;
}

void addDoors()
{
    QTest::addColumn<int>("door");
    QTest::newRow("sign-up confirmation") << int(Door::signUp);
    QTest::newRow("recovery") << int(Door::recovery);
    QTest::newRow("provider form") << int(Door::provider);
}

RawBackend backendFor(Door door, local::CodeLimits limits = {})
{
    local::LocalBackendOptions options;
    options.requireEmailConfirmation = door == Door::signUp;
    options.codeLimits = limits;
    return RawBackend(options);
}

qint64 liveCodes(RawBackend &backend)
{
    return std::get<qint64>(backend.server().database().query(QStringLiteral("SELECT COUNT(*) FROM auth_otps"))[0][0]);
}

} // namespace

// Six digits are guessed in minutes: each code, each address and each client
// gets a few tries, and codes nobody can use are not kept.
class MailedCodeLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCodeIsSpentAfterFiveWrongTries_data() { addDoors(); }
    void aCodeIsSpentAfterFiveWrongTries()
    {
        QFETCH(int, door);
        RawBackend backend = backendFor(Door(door));
        const QString email = QStringLiteral("tries@example.org");
        if (Door(door) == Door::recovery)
            QVERIFY(!backend.signUp(email).userId.isEmpty());
        QCOMPARE(ask(backend, Door(door), email), 200);
        const QString code = lastMailedCode(backend, email);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!enter(backend, Door(door), email, wrongCode(code, i)));
        // Four wrong tries leave it good.
        QVERIFY(enter(backend, Door(door), email, code));

        const QString next = QStringLiteral("next-") + email;
        if (Door(door) == Door::recovery)
            QVERIFY(!backend.signUp(next).userId.isEmpty());
        QCOMPARE(ask(backend, Door(door), next), 200);
        const QString spent = lastMailedCode(backend, next);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!enter(backend, Door(door), next, wrongCode(spent, i)));
        QVERIFY(!enter(backend, Door(door), next, spent));
    }

    void asksAndGuessesAreLimitedPerAddressAndPerClient_data() { addDoors(); }
    void asksAndGuessesAreLimitedPerAddressAndPerClient()
    {
        QFETCH(int, door);
        local::CodeLimits limits;
        limits.asksPerAddress = 3;
        limits.asksPerClient = 6;
        limits.wrongGuessesPerAddress = 7;
        limits.wrongGuessesPerClient = 10;
        RawBackend backend = backendFor(Door(door), limits);
        const QStringList addresses{QStringLiteral("a@example.org"), QStringLiteral("b@example.org"),
                                    QStringLiteral("c@example.org")};
        if (Door(door) == Door::recovery)
            for (const QString &email : addresses)
                QVERIFY(!backend.signUp(email).userId.isEmpty());
        for (int i = 0; i < limits.asksPerAddress; ++i)
            QCOMPARE(ask(backend, Door(door), addresses[0]), 200);
        QCOMPARE(ask(backend, Door(door), addresses[0]), 429);
        // Another address still gets codes, until the client has asked its share.
        for (int i = 0; i < limits.asksPerClient - limits.asksPerAddress; ++i)
            QCOMPARE(ask(backend, Door(door), addresses[1 + i / limits.asksPerAddress]), 200);
        QCOMPARE(ask(backend, Door(door), addresses[2]), 429);

        // Wrong guesses: the address's limit first (each code spent after five), then the client's.
        const QString code = lastMailedCode(backend, addresses[0]);
        for (int i = 0; i < limits.wrongGuessesPerAddress; ++i)
            QVERIFY(!enter(backend, Door(door), addresses[0], wrongCode(code, i)));
        const QString liveCode = lastMailedCode(backend, addresses[1]);
        for (int i = limits.wrongGuessesPerAddress; i < limits.wrongGuessesPerClient; ++i)
            QVERIFY(!enter(backend, Door(door), addresses[1], wrongCode(liveCode, i)));
        // The client has used its wrong guesses: even the right code waits for the window to pass.
        QVERIFY(!enter(backend, Door(door), addresses[1], liveCode));
        backend.server().advanceClock(limits.windowSeconds);
        QVERIFY(enter(backend, Door(door), addresses[1], liveCode));
        QCOMPARE(ask(backend, Door(door), addresses[0]), 200);
    }

    void codesForMadeUpAddressesAreNotKept()
    {
        local::CodeLimits limits;
        limits.asksPerClient = 1000;
        limits.maxLiveCodes = 50;
        RawBackend backend = backendFor(Door::provider, limits);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(ask(backend, Door::provider, QStringLiteral("made-up-%1@example.org").arg(i)), 200);
        QVERIFY2(liveCodes(backend) <= limits.maxLiveCodes, qPrintable(QString::number(liveCodes(backend))));
        // The oldest codes went, in the database and in memory; the newest still signs in.
        QVERIFY(backend.server().mailedCodes(QStringLiteral("made-up-0@example.org")).isEmpty());
        QVERIFY(enter(backend, Door::provider, QStringLiteral("made-up-199@example.org"),
                      lastMailedCode(backend, QStringLiteral("made-up-199@example.org"))));
        // Expired codes are purged at the next ask.
        backend.server().advanceClock(2 * 3600);
        QCOMPARE(ask(backend, Door::provider, QStringLiteral("later@example.org")), 200);
        QCOMPARE(liveCodes(backend), 1);
    }

    void aFloodOfAsksStopsAtTheClientsShare()
    {
        RawBackend backend = backendFor(Door::provider);
        const local::CodeLimits limits;
        int refused = 0;
        for (int i = 0; i < limits.asksPerClient + 50; ++i)
            refused += ask(backend, Door::provider, QStringLiteral("flood-%1@example.org").arg(i)) == 429;
        QCOMPARE(refused, 50);
        QCOMPARE(liveCodes(backend), qint64(limits.asksPerClient));
    }
};

LECTORIO_TEST(MailedCodeLimitsTest)
#include "mailed_code_limits_test.moc"
