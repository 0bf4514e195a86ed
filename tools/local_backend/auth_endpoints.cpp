/*
 * Serves sign-up, sign-in, token refresh and sign-out over a SQLite database. The constructor sets
 * up the tables; handle then checks the key and the body of each request and passes it to the
 * method for its route. Methods that take a password hash or check it in a thread pool and finish
 * in a continuation, which does the database work. A password sign-in ends either in issueSession,
 * which stores a session and a refresh token, or, from the browser form, in redirectWithCode,
 * whose one-time code the token route trades for a session.
 */
#include "auth_endpoints.h"
#include "auth_helpers.h"

#include "json_body.h"
#include "password_hash.h"
#include "redirect_allow_list.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace lectorio::local {
namespace {

// The last second still counts: a code issued at 1000 expires at 1300, is accepted at 1300 and
// refused at 1301.
constexpr int kAuthCodeLifetimeSeconds = 300;
constexpr int kMinPasswordLength = 6;
// This and the e-mail limit count UTF-16 units, so a character outside the basic plane counts
// twice. The messages below repeat both numbers.
constexpr qsizetype kMaxPasswordLength = 1024;
constexpr qsizetype kMaxEmailLength = 320;
constexpr qsizetype kMaxAuthBody = 64 * 1024;

// Refused grants use the OAuth fields "error" and "error_description", unlike the "error_code" and
// "msg" of the other answers here.
HttpResponse invalidGrant(const char *description)
{
    return HttpResponse::json(400, Json{{"error", "invalid_grant"}, {"error_description", description}});
}


// Long enough for any real account; beyond it hashing is only a way to hold the server.
std::optional<HttpResponse> credentialsTooLong(const QString &email, const QString &password)
{
    // Both limits are inclusive: a password of 1024 units passes and one of 1025 is refused.
    if (email.size() > kMaxEmailLength)
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"},
                                            {"msg", "Email address longer than 320 characters"}});
    if (password.size() > kMaxPasswordLength)
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"},
                                            {"msg", "Password longer than 1024 characters"}});
    return std::nullopt;
}

// Codes as digests: the one live code per address of recovery and of the
// provider form, and one per sign-up, with the password it sets.
void createMailedCodes(SqliteDb &db)
{
    // There is no unique key on address and type, because several sign-ups with different
    // passwords may wait for one address. An existing table is left as it is, whatever its
    // columns, which is why the migration has to run first.
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS auth_otps (email TEXT NOT NULL, type TEXT NOT NULL, "
                       "code_hash TEXT NOT NULL, expires_at INTEGER NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0, "
                       "password_hash TEXT NOT NULL DEFAULT '')"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS auth_otps_address ON auth_otps (email, type)"));
}

// A database of an earlier server kept one code per address and kind, and a
// waiting sign-up's password on the account. The codes are short-lived and
// go; the password waits with its sign-up, which a resend mails a new code.
void migrateMailedCodes(SqliteDb &db)
{
    // True only when the table exists without its password_hash column. A new database fails the
    // first test and a migrated one the second, so later starts change nothing.
    const bool earlier =
        !db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'auth_otps'")).isEmpty() &&
        db.query(QStringLiteral("SELECT 1 FROM pragma_table_info('auth_otps') WHERE name = 'password_hash'")).isEmpty();
    if (!earlier)
        return;
    // All in one transaction: the waiting passwords move from one table to another, and a failure
    // half way must not lose them.
    db.transaction([&] {
        // Dropped first, as CREATE TABLE IF NOT EXISTS would otherwise keep the old columns.
        db.exec(QStringLiteral("DROP TABLE auth_otps"));
        createMailedCodes(db);
        const QString waiting = QStringLiteral("SELECT user_id FROM auth_user_details WHERE confirmed = 0");
        // An expiry of 0 is long past, so these rows hold the password but no usable code until
        // one is mailed again.
        db.exec(
            QStringLiteral("INSERT INTO auth_otps (email, type, code_hash, expires_at, password_hash) SELECT email, "
                           "'signup', '', 0, password_hash FROM auth_users WHERE password_hash != '' AND id IN (") +
            waiting + QLatin1Char(')'));
        // Cleared only after the copy above, which reads the same column.
        db.exec(QStringLiteral("UPDATE auth_users SET password_hash = '' WHERE id IN (") + waiting + QLatin1Char(')'));
    });
}

} // namespace

// Decides in authorize whether the form goes to providerSignIn or is checked as an address and
// password.
bool isStandInProvider(const QString &provider)
{
    return provider == QLatin1String("google") || provider == QLatin1String("apple");
}

// A missing key and a value of another type both give an empty string: {"email": 5} reads like no
// e-mail at all. Callers test for emptiness and need no type checks of their own.
QString bodyText(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The form in which addresses are stored and looked up. Lookups compare text exactly, so an
// address that skips this step can miss its account. Only ASCII letters change: 'Q' (81) plus 32
// is 'q' (113), while 'É' stays as it is.
QString normalisedAddress(const QString &email)
{
    QString address = email.trimmed();
    for (QChar &c : address)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return address;
}

// The 32 bytes of the digest give 43 characters, as the one trailing '=' is left off. This is the
// form of a PKCE S256 challenge, so token can compare the two directly; the same digest stands in
// for tokens and codes in the database.
QString sha256Base64Url(const QString &value)
{
    return QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Requests for mail and wrong guesses are each counted twice, by address and by client, in windows
// of the same length.
AuthEndpoints::AuthEndpoints(BackendContext &context, CodeLimits limits)
    : _context(context), _limits(limits), _asksByAddress(limits.asksPerAddress, limits.windowSeconds, limits.maxCountedKeys),
      _asksByClient(limits.asksPerClient, limits.windowSeconds, limits.maxCountedKeys),
      _wrongByAddress(limits.wrongGuessesPerAddress, limits.windowSeconds, limits.maxCountedKeys),
      _wrongByClient(limits.wrongGuessesPerClient, limits.windowSeconds, limits.maxCountedKeys)
{
    // Hashing is slow on purpose, so it gets a pool of its own with one thread per core; further
    // jobs wait in its queue. The lower bound keeps at least one thread.
    _hashing.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    SqliteDb &db = _context.db;
    // The UNIQUE address is what decides between two sign-ups racing for it; signUp turns the
    // loser's error into "already registered".
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_users (id TEXT PRIMARY KEY, email TEXT UNIQUE NOT NULL, "
                           "password_hash TEXT NOT NULL, created_at INTEGER NOT NULL)"));
    // Facts beyond the credentials; a user without a row is a confirmed e-mail account.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_user_details (user_id TEXT PRIMARY KEY, "
                           "confirmed INTEGER NOT NULL DEFAULT 1, provider TEXT NOT NULL DEFAULT 'email', "
                           "last_sign_in_at INTEGER, user_metadata TEXT NOT NULL DEFAULT '{}')"));
    // Accounts whose address a mailed code has proved; an unconfirmed server's
    // sign-up alone proves nothing.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_proved_addresses (user_id TEXT PRIMARY KEY)"));
    // Comes after the two user tables, which it reads, and before createMailedCodes, which would
    // accept an old table unchanged.
    migrateMailedCodes(db);
    createMailedCodes(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_sessions (id TEXT PRIMARY KEY, user_id TEXT NOT NULL)"));
    // Only digests of refresh tokens and codes are kept.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_refresh_tokens (token_hash TEXT PRIMARY KEY, "
                           "session_id TEXT NOT NULL, revoked INTEGER NOT NULL DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_codes (code_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
                           "challenge TEXT NOT NULL, expires_at INTEGER NOT NULL)"));
}

HttpResponse AuthEndpoints::handle(const HttpRequest &request, const QString &route)
{
    // The browser opens the provider form without the key.
    const bool browserRoute = route == QLatin1String("authorize");
    // Only the check of the header is waived here: a POST to authorize tests the key itself, from
    // the header or the form.
    if (!browserRoute && request.header("apikey") != _context.publishableKey.toUtf8())
        return HttpResponse::json(401, Json{{"message", "Invalid API key"}});
    // Tested before parsing, so a large body costs no JSON work.
    if (request.body.size() > kMaxAuthBody)
        return HttpResponse::json(413, Json{{"error_code", "request_too_large"}, {"msg", "Request body larger than 64 KB"}});
    Json body = Json::object();
    // A body of another type is not an error: it leaves the empty object, and authorize reads its
    // form from the raw request. A JSON route called without this content type sees its fields as
    // missing.
    if (!request.body.isEmpty() && request.header("content-type").startsWith("application/json")) {
        try {
            body = parseJsonBody(request.body);
        } catch (const Json::exception &) {
            return HttpResponse::json(400, Json{{"error", "bad_json"}, {"msg", "Could not parse request body as JSON"}});
        }
        if (!body.is_object())
            return HttpResponse::json(400, Json{{"error", "bad_json"}, {"msg", "The body must be an object"}});
    }
    if (route == QLatin1String("signup") && request.method == "POST")
        return signUp(request, body);
    if (route == QLatin1String("token") && request.method == "POST")
        return token(request, body);
    if (route == QLatin1String("authorize") && request.method == "POST")
        return authorize(request);
    if (route == QLatin1String("authorize") && request.method == "GET")
        return providerForm(request);
    if (route == QLatin1String("verify") && request.method == "POST")
        return verify(request, body);
    if (route == QLatin1String("resend") && request.method == "POST")
        return resend(request, body);
    if (route == QLatin1String("recover") && request.method == "POST")
        return recover(request, body);
    if (route == QLatin1String("user") && request.method == "GET")
        return user(request);
    if (route == QLatin1String("user") && request.method == "PUT")
        return updateUser(request, body);
    if (route == QLatin1String("logout") && request.method == "POST")
        return logout(request);
    // A known route with the wrong method ends here too, as 404.
    return HttpResponse::json(404, Json{{"error", "not_found"}, {"msg", "Unknown auth route"}});
}

// Creates an account and, unless confirmation is required, signs it in at once. Format and lengths
// are checked before anything is hashed.
HttpResponse AuthEndpoints::signUp(const HttpRequest &request, const Json &body)
{
    const QString email = normalisedAddress(bodyText(body, "email"));
    const QString password = bodyText(body, "password");
    if (!email.contains(QLatin1Char('@')))
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Unable to validate email address: invalid format"}});
    if (auto tooLong = credentialsTooLong(email, password))
        return *tooLong;
    if (password.size() < kMinPasswordLength)
        return HttpResponse::json(422, Json{{"error_code", "weak_password"}, {"msg", "Password should be at least 6 characters."}});
    auto alreadyRegistered = [] {
        return HttpResponse::json(422, Json{{"error_code", "user_already_exists"}, {"msg", "User already registered"}});
    };
    if (_requireConfirmation)
        return confirmationSignUp(email, password, request.peer);
    // Spares the hashing for an address already taken. It does not settle the matter, as another
    // sign-up can finish before this one's continuation runs.
    if (!_context.db.query(QStringLiteral("SELECT 1 FROM auth_users WHERE email = ?"), {email}).isEmpty())
        return alreadyRegistered();
    auto hash = std::make_shared<QString>();
    // The pool thread writes the hash into a shared slot, and the continuation reads it once the
    // future is done.
    QFuture<void> work = QtConcurrent::run(&_hashing, [hash, password] { *hash = hashPassword(password); });
    return HttpResponse::later(std::move(work), [this, hash, email, alreadyRegistered] {
        QString id;
        try {
            // Confirmed but not entered in auth_proved_addresses, so the first code mailed to this
            // address later still counts as its first proof.
            id = createUser(email, *hash, QStringLiteral("email"), true);
        } catch (const SqlError &error) {
            // The same address signed up while this password was hashed.
            if (error.isConstraint())
                return alreadyRegistered();
            throw;
        }
        return issueSession(id, email);
    });
}

// The password check shared by the password grant and the browser form. The callback runs only for
// a known, confirmed account whose password matched, and it runs after this method has returned,
// so it must own what it uses.
HttpResponse AuthEndpoints::withCheckedPassword(const QString &emailIn, const QString &password, SignedIn then)
{
    const QString email = normalisedAddress(emailIn);
    if (auto tooLong = credentialsTooLong(email, password))
        return *tooLong;
    const auto rows = _context.db.query(QStringLiteral("SELECT id FROM auth_users WHERE email = ?"), {email});
    const bool known = !rows.isEmpty();
    const QString userId = known ? std::get<QString>(rows[0][0]) : QString();
    // More than one when sign-ups with different passwords wait for the same address.
    QStringList stored = known ? passwordHashesOf(userId, email) : QStringList();
    // An unknown address is checked against a decoy, so it answers no faster.
    if (stored.isEmpty())
        stored.append(decoyPasswordHash());
    auto matches = std::make_shared<bool>(false);
    QFuture<void> work = QtConcurrent::run(&_hashing, [matches, password, stored] {
        // The verification stands left of the ||, so it runs for every hash even after a match,
        // and the time taken does not show which one matched.
        for (const QString &hash : stored)
            *matches = verifyPassword(password, hash) || *matches;
    });
    return HttpResponse::later(std::move(work), [this, matches, known, userId, email, then = std::move(then)] {
        // The test of known stays beside the match, because an unknown address was checked against
        // the decoy and has no user id to go on with.
        if (!known || !*matches)
            return invalidGrant("Invalid login credentials");
        // Told only after the right password, so a wrong one does not reveal that the account is
        // waiting for confirmation.
        if (!isConfirmed(userId))
            return HttpResponse::json(400, Json{{"error_code", "email_not_confirmed"}, {"msg", "Email not confirmed"}});
        return then(userId, email);
    });
}

// Exchanges one of three proofs for tokens: a password, a refresh token or a code from
// redirectWithCode. Refreshing stays in its session, while the other two open a new one.
HttpResponse AuthEndpoints::token(const HttpRequest &request, const Json &body)
{
    const QString grant = request.queryValue(QStringLiteral("grant_type"));
    SqliteDb &db = _context.db;
    if (grant == QLatin1String("password")) {
        return withCheckedPassword(bodyText(body, "email"), bodyText(body, "password"),
                                   [this](const QString &userId, const QString &email) { return issueSession(userId, email); });
    }
    if (grant == QLatin1String("refresh_token")) {
        const QString hash = sha256Base64Url(bodyText(body, "refresh_token"));
        // Looking the token up, revoking it and storing its successor form one transaction, so a
        // token is not marked as used without its successor being stored.
        return db.transaction([&]() -> HttpResponse {
            const auto rows = db.query(
                QStringLiteral("SELECT t.session_id, t.revoked, s.user_id, u.email FROM auth_refresh_tokens t "
                               "JOIN auth_sessions s ON s.id = t.session_id JOIN auth_users u ON u.id = s.user_id "
                               "WHERE t.token_hash = ?"),
                {hash});
            // The joins need the session and the user as well, so a token whose session has ended
            // is answered like an unknown one.
            if (rows.isEmpty())
                return invalidGrant("Invalid Refresh Token: Refresh Token Not Found");
            const QString sessionId = std::get<QString>(rows[0][0]);
            if (std::get<qint64>(rows[0][1]) != 0) {
                // A rotated token used again: someone else may hold it, so the whole session ends.
                db.exec(QStringLiteral("DELETE FROM auth_refresh_tokens WHERE session_id = ?"), {sessionId});
                db.exec(QStringLiteral("DELETE FROM auth_sessions WHERE id = ?"), {sessionId});
                // A plain return and not an exception, so the deletions above are kept.
                return invalidGrant("Invalid Refresh Token: Already Used");
            }
            // Marked and not deleted, which is how a second use is told from an unknown token. If
            // A was exchanged for B and A comes again, the session ends and B stops working too.
            db.exec(QStringLiteral("UPDATE auth_refresh_tokens SET revoked = 1 WHERE token_hash = ?"), {hash});
            const QString refresh = randomToken();
            db.exec(QStringLiteral("INSERT INTO auth_refresh_tokens (token_hash, session_id) VALUES (?, ?)"),
                    {sha256Base64Url(refresh), sessionId});
            // The session id stays the same through a refresh; only the tokens change.
            return sessionAnswer(std::get<QString>(rows[0][2]), std::get<QString>(rows[0][3]), sessionId, refresh);
        });
    }
    if (grant == QLatin1String("pkce")) {
        const QString codeHash = sha256Base64Url(bodyText(body, "auth_code"));
        const QString verifier = bodyText(body, "code_verifier");
        // Read before the DELETE below, since the checks after it work from these copied values.
        const auto rows = db.query(
            QStringLiteral("SELECT c.user_id, c.challenge, c.expires_at, u.email FROM auth_codes c "
                           "JOIN auth_users u ON u.id = c.user_id WHERE c.code_hash = ?"),
            {codeHash});
        // A code is good for one attempt, right or wrong.
        db.exec(QStringLiteral("DELETE FROM auth_codes WHERE code_hash = ?"), {codeHash});
        // An unknown, a used and an expired code get the same answer.
        if (rows.isEmpty() || std::get<qint64>(rows[0][2]) < _context.nowSeconds())
            return HttpResponse::json(404, Json{{"error_code", "flow_state_not_found"}, {"msg", "invalid flow state, no valid flow state found"}});
        // authorize stored the challenge, and the verifier must hash to it. A client that caught
        // the code on its way but does not know the verifier gets nothing, and the code is spent.
        if (verifier.isEmpty() || sha256Base64Url(verifier) != std::get<QString>(rows[0][1]))
            return HttpResponse::json(400, Json{{"error_code", "bad_code_verifier"}, {"msg", "code challenge does not match previously saved code verifier"}});
        return issueSession(std::get<QString>(rows[0][0]), std::get<QString>(rows[0][3]));
    }
    return HttpResponse::json(400, Json{{"error", "unsupported_grant_type"}, {"msg", "Unsupported grant type"}});
}

// Checks the challenge, the redirect target and the key, in that order, before it looks at
// credentials. A failure is answered as JSON and not by a redirect, so an address that is not
// allowed is not followed.
HttpResponse AuthEndpoints::authorize(const HttpRequest &request)
{
    // The sign-in form of this backend's own provider posts here.
    const QUrl redirect(request.queryValue(QStringLiteral("redirect_to")));
    const QString challenge = request.queryValue(QStringLiteral("code_challenge"));
    if (request.queryValue(QStringLiteral("code_challenge_method")).toLower() != QLatin1String("s256") ||
        challenge.isEmpty())
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "PKCE with S256 is required"}});
    if (!isAllowedRedirect(redirect, _context.redirectAllowList))
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "redirect_to is not allowed"}});
    Json form = Json::object();
    // Copied into a Json object so that bodyText can read form fields like JSON ones; a repeated
    // field keeps its last value.
    for (const auto &[key, value] : parseQuery(request.body))
        form[key.toStdString()] = value.toStdString();
    const QString provider = request.queryValue(QStringLiteral("provider"));
    // The stand-in provider's own form carries the key; a browser sends no header.
    const QByteArray key = request.header("apikey").isEmpty() ? bodyText(form, "apikey").toUtf8() : request.header("apikey");
    if (key != _context.publishableKey.toUtf8())
        return HttpResponse::json(401, Json{{"message", "Invalid API key"}});
    if (isStandInProvider(provider))
        return providerSignIn(request, redirect, challenge, form);
    // The target and the challenge are captured by value, as the callback runs once the password
    // has been checked.
    return withCheckedPassword(bodyText(form, "email"), bodyText(form, "password"),
                               [this, redirect, challenge](const QString &userId, const QString &) {
                                   return redirectWithCode(redirect, challenge, userId);
                               });
}

HttpResponse AuthEndpoints::redirectWithCode(const QUrl &redirect, const QString &challenge, const QString &userId)
{
    const QString code = randomToken();
    // The database keeps the digest with the challenge; the code itself goes out only in the
    // Location header.
    _context.db.exec(QStringLiteral("INSERT INTO auth_codes (code_hash, user_id, challenge, expires_at) VALUES (?, ?, ?, ?)"),
                     {sha256Base64Url(code), userId, challenge, _context.nowSeconds() + kAuthCodeLifetimeSeconds});
    QUrl target = redirect;
    // Read and set again in encoded form, so escapes already in the target are not decoded on the
    // way. A query of a=1 becomes a=1&code=..., and an empty one becomes code=... alone.
    const QString existing = target.query(QUrl::FullyEncoded);
    target.setQuery((existing.isEmpty() ? QString() : existing + QLatin1Char('&')) + QStringLiteral("code=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(code)),
                    QUrl::StrictMode);
    // 303 has the browser fetch the target with GET instead of posting the form, and its password,
    // again.
    HttpResponse response = HttpResponse::empty(303);
    response.addHeader("Location", target.toString(QUrl::FullyEncoded).toUtf8());
    return response;
}

HttpResponse AuthEndpoints::user(const HttpRequest &request)
{
    auto result = _context.requireUser(request);
    if (auto *error = std::get_if<HttpResponse>(&result))
        return *error;
    const Caller &caller = std::get<Caller>(result);
    return HttpResponse::json(200, userRecord(caller.userId));
}

HttpResponse AuthEndpoints::logout(const HttpRequest &request)
{
    auto result = _context.requireUser(request);
    if (auto *error = std::get_if<HttpResponse>(&result))
        return *error;
    const Caller &caller = std::get<Caller>(result);
    // Ends just the session that made the request; the user's other sessions go on.
    _context.db.transaction([&] {
        _context.db.exec(QStringLiteral("DELETE FROM auth_refresh_tokens WHERE session_id = ?"), {caller.sessionId});
        _context.db.exec(QStringLiteral("DELETE FROM auth_sessions WHERE id = ?"), {caller.sessionId});
    });
    return HttpResponse::empty(204);
}

// Opens a new session for a user who has already been checked; it tests nothing itself, so callers
// must have done so.
HttpResponse AuthEndpoints::issueSession(const QString &userId, const QString &email)
{
    const QString sessionId = newUuid();
    const QString refresh = randomToken();
    // The session, its first refresh token and the time of sign-in are stored together, so no
    // session is left without a token to renew it.
    _context.db.transaction([&] {
        // A user may have no details row yet, and the UPDATE below would then record nothing.
        _context.db.exec(QStringLiteral("INSERT OR IGNORE INTO auth_user_details (user_id) VALUES (?)"), {userId});
        _context.db.exec(QStringLiteral("UPDATE auth_user_details SET last_sign_in_at = ? WHERE user_id = ?"),
                         {_context.nowSeconds(), userId});
        _context.db.exec(QStringLiteral("INSERT INTO auth_sessions (id, user_id) VALUES (?, ?)"), {sessionId, userId});
        _context.db.exec(QStringLiteral("INSERT INTO auth_refresh_tokens (token_hash, session_id) VALUES (?, ?)"),
                         {sha256Base64Url(refresh), sessionId});
    });
    // The refresh token leaves here in clear for the client; as only its digest is stored, it
    // cannot be read back later.
    return sessionAnswer(userId, email, sessionId, refresh);
}

// Builds the answer for new sessions and refreshed ones alike. It stores nothing: the session and
// the digest of the refresh token must be written by the caller.
HttpResponse AuthEndpoints::sessionAnswer(const QString &userId, const QString &email, const QString &sessionId,
                                          const QString &refresh)
{
    // With a lifetime of 3600 seconds at time 1000, expires_at is 4600 and expires_in is 3600. The
    // signed "exp" is the same 4600, so the client and the token agree.
    const qint64 expiresAt = _context.nowSeconds() + _context.accessTokenLifetimeSeconds;
    const QByteArray access = _context.signer.sign(Json{{"kind", "access"}, {"sub", userId.toStdString()},
                                                        {"email", email.toStdString()}, {"role", "authenticated"},
                                                        {"session_id", sessionId.toStdString()},
                                                        {"iat", _context.nowSeconds()}, {"exp", expiresAt}});
    return HttpResponse::json(200, Json{{"access_token", access.toStdString()}, {"token_type", "bearer"},
                                        {"expires_in", _context.accessTokenLifetimeSeconds}, {"expires_at", expiresAt},
                                        {"refresh_token", refresh.toStdString()}, {"user", userRecord(userId)}});
}

} // namespace lectorio::local
