#include "mailed_code_client.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The n-th six-digit code that no code mailed to the address is.
QString wrongCode(RawBackend &backend, const QString &email, int n)
{
    const QStringList mailed = backend.server().mailedCodes(email);
    for (int candidate = 0;; ++candidate) {
        const QString code = QStringLiteral("%1").arg(candidate, 6, 10, QLatin1Char('0'));
        if (!mailed.contains(code) && n-- == 0)
            return code;
    }
}

// Where a mailed code is asked for and entered.
enum class Door { signUp, recovery, provider };

// How a local process spends the loopback client's asks.
enum class Flood { recover, resend, providerCodes };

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

// Enters the code; the answer: a session, a redirect with a code, or the refusal.
local::RawAnswer enterAnswer(RawBackend &backend, Door door, const QString &email, const QString &code)
{
    switch (door) {
    case Door::signUp:
        return verifyCode(backend, email, QStringLiteral("signup"), code);
    case Door::recovery:
        return verifyCode(backend, email, QStringLiteral("recovery"), code);
    case Door::provider:
        return providerCodePost(backend, email, code);
    }
    return {};
}

// Enters the code; whether it signed in.
bool enter(RawBackend &backend, Door door, const QString &email, const QString &code)
{
    const local::RawAnswer answer = enterAnswer(backend, door, email, code);
    return door == Door::provider ? !userOfRedirect(backend, answer).isEmpty() : answer.status == 200;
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
            QVERIFY(!enter(backend, Door(door), email, wrongCode(backend, email, i)));
        // Four wrong tries leave it good.
        QVERIFY(enter(backend, Door(door), email, code));

        const QString next = QStringLiteral("next-") + email;
        if (Door(door) == Door::recovery)
            QVERIFY(!backend.signUp(next).userId.isEmpty());
        QCOMPARE(ask(backend, Door(door), next), 200);
        const QString spent = lastMailedCode(backend, next);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!enter(backend, Door(door), next, wrongCode(backend, next, i)));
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
        for (int i = 0; i < limits.wrongGuessesPerAddress; ++i)
            QVERIFY(!enter(backend, Door(door), addresses[0], wrongCode(backend, addresses[0], i)));
        const QString liveCode = lastMailedCode(backend, addresses[1]);
        for (int i = limits.wrongGuessesPerAddress; i < limits.wrongGuessesPerClient; ++i)
            QVERIFY(!enter(backend, Door(door), addresses[1], wrongCode(backend, addresses[1], i)));
        // The client has used its wrong guesses: its next is refused, yet the right code is checked first.
        QCOMPARE(enterAnswer(backend, Door(door), addresses[1], wrongCode(backend, addresses[1], 0)).status, 429);
        QVERIFY(enter(backend, Door(door), addresses[1], liveCode));
        backend.server().advanceClock(limits.windowSeconds);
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

    // Every local process is one client, from whichever loopback address it
    // sends: one over its share of wrong codes is refused its own guesses,
    // while every address's right code still signs in.
    void aClientOverItsLimitLosesOnlyItsOwnGuesses_data() { addDoors(); }
    void aClientOverItsLimitLosesOnlyItsOwnGuesses()
    {
        QFETCH(int, door);
        RawBackend backend = backendFor(Door(door));
        const local::CodeLimits limits;
        const QStringList owners{QStringLiteral("owner@example.org"), QStringLiteral("other@example.org")};
        for (const QString &email : owners) {
            if (Door(door) == Door::recovery)
                QVERIFY(!backend.signUp(email).userId.isEmpty());
            QCOMPARE(ask(backend, Door(door), email), 200);
        }
        const QString guess = QStringLiteral("000000");
        for (int i = 0; i < limits.wrongGuessesPerClient; ++i)
            QCOMPARE(enterAnswer(backend, Door(door), QStringLiteral("made-up-%1@example.org").arg(i), guess).status,
                     403);
        QVERIFY(enter(backend, Door(door), owners[0], lastMailedCode(backend, owners[0])));
        backend.sendFrom(QStringLiteral("127.0.0.2"));
        QCOMPARE(enterAnswer(backend, Door(door), QStringLiteral("made-up@example.org"), guess).status, 429);
        QVERIFY(enter(backend, Door(door), owners[1], lastMailedCode(backend, owners[1])));
    }

    // A code lives an hour: one client's share of asks over that hour stays
    // under the codes kept, however many loopback addresses it asks from.
    void aFloodOfAsksNeverPushesOutALiveCode_data()
    {
        QTest::addColumn<int>("door");
        QTest::addColumn<int>("asksPerClient");
        QTest::addColumn<int>("maxLiveCodes");
        const local::CodeLimits kept;
        // Each sign-up hashes its password: the same bounds, a tenth of the size.
        QTest::newRow("sign-up confirmation") << int(Door::signUp) << kept.asksPerClient / 10 << kept.maxLiveCodes / 10;
        QTest::newRow("provider form") << int(Door::provider) << kept.asksPerClient << kept.maxLiveCodes;
    }
    void aFloodOfAsksNeverPushesOutALiveCode()
    {
        QFETCH(int, door);
        local::CodeLimits limits;
        QFETCH(int, asksPerClient);
        QFETCH(int, maxLiveCodes);
        limits.asksPerClient = asksPerClient;
        limits.maxLiveCodes = maxLiveCodes;
        RawBackend backend = backendFor(Door(door), limits);
        const QString owner = QStringLiteral("owner@example.org");
        QCOMPARE(ask(backend, Door(door), owner), 200);
        const QString code = lastMailedCode(backend, owner);
        constexpr int kSenders = 10;
        int flood = 0;
        int refusedAtFirst = 0;
        // Ten times the client's share in the first window, from ten addresses; its share in each after.
        for (int window = 0; window < 3600 / limits.windowSeconds; ++window) {
            if (window > 0)
                backend.server().advanceClock(limits.windowSeconds);
            const int asks = window == 0 ? kSenders * limits.asksPerClient : limits.asksPerClient;
            for (int i = 0; i < asks; ++i) {
                backend.sendFrom(QStringLiteral("127.0.0.%1").arg(2 + i % kSenders));
                const int status = ask(backend, Door(door), QStringLiteral("flood-%1@example.org").arg(flood++));
                refusedAtFirst += window == 0 && status == 429;
            }
        }
        QVERIFY(enter(backend, Door(door), owner, code));
        QCOMPARE(refusedAtFirst, kSenders * limits.asksPerClient - (limits.asksPerClient - 1));
    }

    // A counter with no room for a newcomer forgets the least counted: it
    // refuses no newcomer, and frees no address that used its asks.
    void fullCountersRefuseNoNewcomer_data() { addDoors(); }
    void fullCountersRefuseNoNewcomer()
    {
        QFETCH(int, door);
        local::CodeLimits limits;
        limits.maxCountedKeys = 40;
        RawBackend backend = backendFor(Door(door), limits);
        const QString attacked = QStringLiteral("attacked@example.org");
        const QString owner = QStringLiteral("owner@example.org");
        if (Door(door) == Door::recovery)
            for (const QString &email : {attacked, owner})
                QVERIFY(!backend.signUp(email).userId.isEmpty());
        for (int i = 0; i < limits.asksPerAddress; ++i)
            QCOMPARE(ask(backend, Door(door), attacked), 200);
        // Asks and wrong codes for as many made-up addresses as the counters keep.
        for (int i = 0; i < limits.maxCountedKeys; ++i) {
            const QString madeUp = QStringLiteral("made-up-%1@example.org").arg(i);
            (void)ask(backend, Door(door), madeUp);
            (void)enterAnswer(backend, Door(door), madeUp, wrongCode(backend, madeUp, 0));
        }
        QCOMPARE(ask(backend, Door(door), attacked), 429);
        QCOMPARE(ask(backend, Door(door), owner), 200);
        QVERIFY(enter(backend, Door(door), owner, lastMailedCode(backend, owner)));
    }

    void anAddressKeepsOnlyItsLatestSignUps()
    {
        local::CodeLimits limits;
        limits.asksPerAddress = limits.signUpsPerAddress + 2;
        RawBackend backend = backendFor(Door::signUp, limits);
        const QString email = QStringLiteral("often@example.org");
        // Each with a password of its own: one repeated is the same sign-up.
        for (int i = 0; i <= limits.signUpsPerAddress; ++i)
            QCOMPARE(backend.send("POST", "/auth/v1/signup", {}, credentials(email, QStringLiteral("pass-%1").arg(i)))
                         .status,
                     200);
        QCOMPARE(liveCodes(backend), qint64(limits.signUpsPerAddress));
        // A resend mails each kept sign-up a code, and counts each as an ask.
        QCOMPARE(backend.send("POST", "/auth/v1/resend", {}, R"({"email":"often@example.org","type":"signup"})").status,
                 429);
        QVERIFY(!enter(backend, Door::signUp, email, backend.server().mailedCodes(email).constFirst()));
        QVERIFY(enter(backend, Door::signUp, email, lastMailedCode(backend, email)));
    }

    // Every local process is one client: asks for addresses with no account
    // store nothing and spend no share, and a client past its share still
    // gets codes for addresses already proved while codes have room.
    void askingForOthersLocksNobodyOut_data()
    {
        QTest::addColumn<int>("door");
        QTest::addColumn<int>("flood");
        QTest::newRow("recover for made-up addresses, then a sign-up") << int(Door::signUp) << int(Flood::recover);
        QTest::newRow("recover for made-up addresses, then a provider code") << int(Door::provider) << int(Flood::recover);
        QTest::newRow("recover for made-up addresses, then a recovery") << int(Door::recovery) << int(Flood::recover);
        QTest::newRow("resend for made-up addresses, then a sign-up") << int(Door::signUp) << int(Flood::resend);
        QTest::newRow("codes for made-up addresses, then a proved address's recovery")
            << int(Door::recovery) << int(Flood::providerCodes);
        QTest::newRow("codes for made-up addresses, then a proved address's provider code")
            << int(Door::provider) << int(Flood::providerCodes);
    }
    void askingForOthersLocksNobodyOut()
    {
        QFETCH(int, door);
        QFETCH(int, flood);
        local::CodeLimits limits;
        limits.asksPerClient = 10;
        RawBackend backend = backendFor(Door(door), limits);
        const QString owner = QStringLiteral("owner@example.org");
        const bool storesCodes = Flood(flood) == Flood::providerCodes;
        if (storesCodes) {
            // The owner proved her address before the flood.
            QCOMPARE(ask(backend, Door::provider, owner), 200);
            QVERIFY(enter(backend, Door::provider, owner, lastMailedCode(backend, owner)));
        } else if (Door(door) == Door::recovery) {
            QVERIFY(!backend.signUp(owner).userId.isEmpty());
        }
        for (int i = 0; i < 3 * limits.asksPerClient; ++i) {
            backend.sendFrom(QStringLiteral("127.0.0.%1").arg(2 + i % 5));
            const QString madeUp = QStringLiteral("made-up-%1@example.org").arg(i);
            if (Flood(flood) == Flood::recover)
                (void)ask(backend, Door::recovery, madeUp);
            else if (Flood(flood) == Flood::resend)
                (void)backend.send("POST", "/auth/v1/resend", {},
                                   QStringLiteral(R"({"email":"%1","type":"signup"})").arg(madeUp).toUtf8());
            else
                (void)ask(backend, Door::provider, madeUp);
        }
        backend.sendFrom(QStringLiteral("127.0.0.1"));
        QCOMPARE(ask(backend, Door(door), owner), 200);
        QVERIFY(enter(backend, Door(door), owner, lastMailedCode(backend, owner)));
        if (storesCodes)
            QCOMPARE(ask(backend, Door::provider, QStringLiteral("made-up-again@example.org")), 429);
    }

    // A guess refused for a limit is no try at the address's code: only
    // guesses counted and answered 403 spend a code.
    void aRefusedGuessVoidsNoCode_data()
    {
        QTest::addColumn<int>("door");
        QTest::addColumn<bool>("overTheClientsShare");
        for (const auto &[name, door] : {std::pair{"sign-up confirmation", Door::signUp},
                                         std::pair{"recovery", Door::recovery}, std::pair{"provider form", Door::provider}}) {
            QTest::addRow("%s, the stranger over his share", name) << int(door) << true;
            QTest::addRow("%s, the address over its share", name) << int(door) << false;
        }
    }
    void aRefusedGuessVoidsNoCode()
    {
        QFETCH(int, door);
        QFETCH(bool, overTheClientsShare);
        local::CodeLimits limits;
        limits.wrongGuessesPerClient = 6;
        limits.wrongGuessesPerAddress = 3;
        RawBackend backend = backendFor(Door(door), limits);
        const QString owner = QStringLiteral("owner@example.org");
        if (Door(door) == Door::recovery)
            QVERIFY(!backend.signUp(owner).userId.isEmpty());
        if (overTheClientsShare)
            for (int i = 0; i < limits.wrongGuessesPerClient; ++i)
                QCOMPARE(enterAnswer(backend, Door(door), QStringLiteral("made-up-%1@example.org").arg(i),
                                     QStringLiteral("000000"))
                             .status,
                         403);
        QCOMPARE(ask(backend, Door(door), owner), 200);
        const QString code = lastMailedCode(backend, owner);
        int refused = 0;
        for (int i = 0; i < 2 * limits.triesPerCode; ++i) {
            backend.sendFrom(QStringLiteral("127.0.0.%1").arg(2 + i));
            refused += enterAnswer(backend, Door(door), owner, wrongCode(backend, owner, i)).status == 429;
        }
        QCOMPARE(refused, overTheClientsShare ? 2 * limits.triesPerCode
                                              : 2 * limits.triesPerCode - limits.wrongGuessesPerAddress);
        QVERIFY(enter(backend, Door(door), owner, code));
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
