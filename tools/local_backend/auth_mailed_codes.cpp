// Mailed codes: how they are asked for, kept, mailed and spent. A sign-up's
// code carries the password hash of that sign-up, so it confirms that one alone.

#include "auth_endpoints.h"
#include "auth_helpers.h"

#include <QRandomGenerator>

namespace lectorio::local {
namespace {

// A code mailed at second 1000 is taken up to and including second 4600, as the lookups ask for
// expires_at >= now.
constexpr int kMailedCodeLifetimeSeconds = 3600;
constexpr int kMailedCodeDigits = 6;
constexpr qsizetype kOutboxCodesPerAddress = 8;

// Draws 0 to 999999 from the system's secure generator and pads with zeros, so 42 becomes
// "000042". A code must stay text throughout: read as a number it would lose its zeros and its
// digest would no longer match.
QString sixDigitCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1'000'000), kMailedCodeDigits, 10,
                                    QLatin1Char('0'));
}

} // namespace

// Answers nothing when the codes may be mailed, and has then already counted them, so callers ask
// once for each mailing and before it. The exemption for proved addresses lifts the client's limit
// alone: the address's own limit still holds, and an exempted ask is counted against both.
std::optional<HttpResponse> AuthEndpoints::refusedAsk(const QString &email, const QString &peer, int codes)
{
    const qint64 now = _context.nowSeconds();
    const QString client = limitedClient(peer);
    // Every local process is one client: past its share it still gets codes
    // for addresses their holders proved, while they push no live code out.
    const bool clientOver = _asksByClient.reached(client, now, codes) && !(isProvedAddress(email) && codesHaveRoom(codes));
    // Both are checked before either counts, so a refused ask costs the address nothing.
    if (clientOver || _asksByAddress.reached(email, now, codes))
        return HttpResponse::json(429, Json{{"error_code", "over_email_send_rate_limit"},
                                            {"msg", "Email rate limit exceeded; try again later"}});
    _asksByClient.count(client, now, codes);
    _asksByAddress.count(email, now, codes);
    return std::nullopt;
}

// Shares the address counter and the exact answer of refusedAsk, so a refusal reads the same
// whether or not the address has an account.
std::optional<HttpResponse> AuthEndpoints::refusedAddressAsk(const QString &email)
{
    const qint64 now = _context.nowSeconds();
    if (_asksByAddress.reached(email, now))
        return HttpResponse::json(429, Json{{"error_code", "over_email_send_rate_limit"},
                                            {"msg", "Email rate limit exceeded; try again later"}});
    _asksByAddress.count(email, now);
    return std::nullopt;
}

// False both for an address with no account and for an account whose address was never proved. The
// address is compared as given, so it must already be normalised.
bool AuthEndpoints::isProvedAddress(const QString &email)
{
    return !_context.db
                .query(QStringLiteral("SELECT 1 FROM auth_users u JOIN auth_proved_addresses p ON p.user_id = u.id "
                                      "WHERE u.email = ?"),
                       {email})
                .isEmpty();
}

bool AuthEndpoints::codesHaveRoom(int codes)
{
    // Expired sign-ups still hold rows but are not counted, since dropStaleCodes pushes out the
    // earliest expiry first. With a limit of 100 and 98 live codes, two more fit and three do not.
    const qint64 live = std::get<qint64>(_context.db.query(QStringLiteral("SELECT COUNT(*) FROM auth_otps WHERE "
                                                                          "expires_at >= ?"),
                                                           {_context.nowSeconds()})[0][0]);
    return live + codes <= _limits.maxLiveCodes;
}

void AuthEndpoints::dropStaleCodes()
{
    SqliteDb &db = _context.db;
    // A sign-up outlives its code: a resend mails it a new one.
    db.exec(QStringLiteral("DELETE FROM auth_otps WHERE type != 'signup' AND expires_at < ?"), {_context.nowSeconds()});
    // The cap spans every address and type. Rows that expire last are kept, the newer row winning
    // a tie; LIMIT -1 means no limit in SQLite, so everything past the offset goes.
    db.exec(
        QStringLiteral("DELETE FROM auth_otps WHERE rowid IN (SELECT rowid FROM auth_otps ORDER BY expires_at DESC, "
                       "rowid DESC LIMIT -1 OFFSET ?)"),
        {qint64(_limits.maxLiveCodes)});
}

void AuthEndpoints::deliver(const QString &email, const QString &code)
{
    QStringList &codes = _outbox[email];
    // An address enters the order only when its list is new, so it stands there once and the two
    // containers stay in step. Later codes do not move it back: the address first seen is the
    // first dropped.
    if (codes.isEmpty())
        _outboxOrder.append(email);
    codes.append(code);
    if (codes.size() > kOutboxCodesPerAddress)
        codes.removeFirst();
    // This may remove the entry `codes` refers to, so the reference must not be used after the
    // loop.
    while (_outboxOrder.size() > _limits.maxLiveCodes)
        _outbox.remove(_outboxOrder.takeFirst());
    if (_mailObserver)
        _mailObserver(email, code);
}

// Stores only the digest; the readable code goes on to deliver alone. The insert comes before the
// trimming, so the new row counts towards the cap.
void AuthEndpoints::mailNewCode(const QString &email, const QString &type, const QString &passwordHash)
{
    const QString code = sixDigitCode();
    _context.db.exec(
        QStringLiteral("INSERT INTO auth_otps (email, type, code_hash, expires_at, password_hash) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {email, type, sha256Base64Url(code), _context.nowSeconds() + kMailedCodeLifetimeSeconds, passwordHash});
    dropStaleCodes();
    deliver(email, code);
}

// Leaves at most one code per address and type. Other types are untouched, so a provider code does
// not void a waiting sign-up.
void AuthEndpoints::mailCode(const QString &email, const QString &type)
{
    _context.db.exec(QStringLiteral("DELETE FROM auth_otps WHERE email = ? AND type = ?"), {email, type});
    mailNewCode(email, type, QString());
}

// Unlike mailCode this deletes no earlier row first, because each waiting sign-up has its own
// password hash. Only the newest signUpsPerAddress rows stay: with a limit of 3, a fourth sign-up
// drops the oldest.
void AuthEndpoints::mailSignUpCode(const QString &email, const QString &passwordHash)
{
    mailNewCode(email, QStringLiteral("signup"), passwordHash);
    _context.db.exec(QStringLiteral("DELETE FROM auth_otps WHERE rowid IN (SELECT rowid FROM auth_otps WHERE email = ? "
                                    "AND type = 'signup' ORDER BY rowid DESC LIMIT -1 OFFSET ?)"),
                     {email, qint64(_limits.signUpsPerAddress)});
}

// Counts expired sign-ups too, which makes it the number of codes remailSignUpCodes would mail.
qint64 AuthEndpoints::pendingSignUps(const QString &email)
{
    return std::get<qint64>(_context.db.query(QStringLiteral("SELECT COUNT(*) FROM auth_otps WHERE email = ? AND "
                                                             "type = 'signup'"),
                                              {email})[0][0]);
}

// Expired sign-ups are included, since a new code can revive them. The rows are copied into a
// list, so a caller may change the table while walking it.
QList<std::pair<qint64, QString>> AuthEndpoints::waitingSignUps(const QString &email)
{
    QList<std::pair<qint64, QString>> waiting;
    const auto rows = _context.db.query(
        QStringLiteral("SELECT rowid, password_hash FROM auth_otps WHERE email = ? AND type = 'signup' ORDER BY rowid"),
        {email});
    for (const SqlRow &row : rows)
        waiting.append({std::get<qint64>(row[0]), std::get<QString>(row[1])});
    return waiting;
}

bool AuthEndpoints::remailSignUpCode(const QString &email, qint64 row)
{
    const QString code = sixDigitCode();
    // Updating in place keeps the row's password hash and its place in the order, while the new
    // code starts with a full lifetime and no wrong tries.
    _context.db.exec(QStringLiteral("UPDATE auth_otps SET code_hash = ?, expires_at = ?, wrong_tries = 0 WHERE rowid = ? "
                                    "AND email = ? AND type = 'signup'"),
                     {sha256Base64Url(code), _context.nowSeconds() + kMailedCodeLifetimeSeconds, row, email});
    // The update says nothing when it matches no row, so this looks whether the sign-up still
    // waits. Without it a code could be mailed that no row would accept.
    if (_context.db.query(QStringLiteral("SELECT 1 FROM auth_otps WHERE rowid = ? AND email = ? AND type = 'signup'"),
                          {row, email})
            .isEmpty())
        return false;
    deliver(email, code);
    return true;
}

void AuthEndpoints::remailSignUpCodes(const QString &email)
{
    // Each sign-up gets a code of its own, so three waiting sign-ups mean three mails. One that
    // has gone meanwhile is skipped.
    for (const auto &[row, hash] : waitingSignUps(email))
        remailSignUpCode(email, row);
}

AuthEndpoints::SpentCode AuthEndpoints::spendMailedCode(const QString &email, const QString &type, const QString &code,
                                                        const QString &peer)
{
    const qint64 now = _context.nowSeconds();
    SqliteDb &db = _context.db;
    // The right code is taken before any limit is asked: a client over its
    // limit is refused its own wrong guesses, never another's right code.
    const QString digest = code.isEmpty() ? QString() : sha256Base64Url(code);
    // Several rows can match for sign-ups, and the code alone tells which one is meant. An expired
    // code is not found and so counts as a wrong guess, as does an empty one.
    const auto codes = db.query(QStringLiteral("SELECT rowid, code_hash, password_hash FROM auth_otps WHERE email = ? "
                                               "AND type = ? AND expires_at >= ?"),
                                {email, type, now});
    for (const SqlRow &row : codes) {
        if (!digest.isEmpty() && std::get<QString>(row[1]) == digest) {
            // Deleting the row makes the code good for one use. Only this row goes; the address's
            // other sign-ups are left to markAddressProved.
            db.exec(QStringLiteral("DELETE FROM auth_otps WHERE rowid = ?"), {row[0]});
            return {CodeCheck::spent, std::get<QString>(row[2])};
        }
    }
    const QString client = limitedClient(peer);
    // A refused guess is no try: otherwise a stranger past his limit would still spend the owner's codes.
    if (_wrongByClient.reached(client, now) || _wrongByAddress.reached(email, now))
        return {CodeCheck::limited, QString()};
    _wrongByClient.count(client, now);
    _wrongByAddress.count(email, now);
    // A wrong code is a try at each of the address's live codes; a code tried too often is spent.
    db.exec(QStringLiteral("UPDATE auth_otps SET wrong_tries = wrong_tries + 1 WHERE email = ? AND type = ? AND "
                           "expires_at >= ?"),
            {email, type, now});
    // Expiring the row instead of deleting it keeps a sign-up and its password hash for a resend;
    // other types go at the next dropStaleCodes. With triesPerCode at 5, the fifth wrong guess
    // ends the code.
    db.exec(QStringLiteral("UPDATE auth_otps SET expires_at = 0 WHERE email = ? AND type = ? AND wrong_tries >= ?"),
            {email, type, qint64(_limits.triesPerCode)});
    return {CodeCheck::wrong, QString()};
}

QStringList AuthEndpoints::mailedCodes(const QString &email) const
{
    // Holds at most the last eight codes, and is empty for an address never mailed or already
    // dropped from the outbox.
    return _outbox.value(normalisedAddress(email));
}

} // namespace lectorio::local
