// The account side of /auth/v1: confirmation codes, recovery, changes to the
// user and account deletion.

#include "auth_endpoints.h"
#include "auth_helpers.h"
#include "password_hash.h"
#include "redirect_allow_list.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lectorio::local {
namespace {

// Counted in UTF-16 units, as QString::size does. The message in updateUser spells the number out,
// so change both together.
constexpr int kMinNewPasswordLength = 6;

// The UTC spec makes the text end in Z, so a client does not take it for local time.
QString isoFromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// One answer for a wrong code, an expired one and an address without an account, so verify does
// not say which it was.
HttpResponse invalidMailedCode()
{
    return HttpResponse::json(403, Json{{"error_code", "otp_expired"}, {"msg", "Token has expired or is invalid"}});
}

HttpResponse tooManyGuesses()
{
    return HttpResponse::json(429, Json{{"error_code", "over_request_rate_limit"},
                                        {"msg", "Too many wrong codes; try again later"}});
}

QString normalisedEmail(const Json &body) { return normalisedAddress(bodyText(body, "email")); }

} // namespace

// Writes the account and its details row in one transaction, so neither is left without the other.
// An address already in auth_users breaks the UNIQUE rule and comes out as an SqlError, which
// signUp relies on. The hash may be empty, for an account still waiting for its confirmation.
QString AuthEndpoints::createUser(const QString &email, const QString &passwordHash, const QString &provider,
                                  bool confirmed)
{
    const QString id = newUuid();
    _context.db.transaction([&] {
        _context.db.exec(QStringLiteral("INSERT INTO auth_users (id, email, password_hash, created_at) VALUES (?, ?, ?, ?)"),
                         {id, email, passwordHash, _context.nowSeconds()});
        _context.db.exec(QStringLiteral("INSERT INTO auth_user_details (user_id, confirmed, provider) VALUES (?, ?, ?)"),
                         {id, qint64(confirmed ? 1 : 0), provider});
    });
    // Called after the transaction, so the hook finds the account stored, and is not called when
    // the insert failed.
    if (_hooks.created)
        _hooks.created(id);
    return id;
}

// No details row counts as confirmed. An id without an account therefore answers true as well, so
// callers make sure that the account exists first.
bool AuthEndpoints::isConfirmed(const QString &userId)
{
    const auto rows = _context.db.query(QStringLiteral("SELECT confirmed FROM auth_user_details WHERE user_id = ?"), {userId});
    return rows.isEmpty() || std::get<qint64>(rows[0][0]) != 0;
}

// Answers the hashes a password may match. A confirmed account has the one in auth_users. An
// unconfirmed one has those of its waiting sign-ups, as its own row holds none until verify copies
// one over. Two sign-ups with different passwords give two hashes, and with none waiting the list
// is empty, which withCheckedPassword fills with a decoy.
QStringList AuthEndpoints::passwordHashesOf(const QString &userId, const QString &email)
{
    const auto rows =
        isConfirmed(userId)
            ? _context.db.query(QStringLiteral("SELECT password_hash FROM auth_users WHERE id = ?"), {userId})
            : _context.db.query(QStringLiteral("SELECT password_hash FROM auth_otps WHERE email = ? AND "
                                               "type = 'signup'"),
                                {email});
    QStringList hashes;
    for (const SqlRow &row : rows)
        hashes.append(std::get<QString>(row[0]));
    return hashes;
}

// Builds the user object that clients see, read afresh from the database, so call it after any
// change that the answer should show.
Json AuthEndpoints::userRecord(const QString &userId)
{
    // The LEFT JOIN keeps accounts that have no details row, and COALESCE gives them the schema's
    // defaults. Only last_sign_in_at can still come out as NULL.
    const auto rows = _context.db.query(
        QStringLiteral("SELECT u.email, u.created_at, COALESCE(d.provider, 'email'), d.last_sign_in_at, "
                       "COALESCE(d.user_metadata, '{}'), COALESCE(d.confirmed, 1) FROM auth_users u "
                       "LEFT JOIN auth_user_details d ON d.user_id = u.id WHERE u.id = ?"),
        {userId});
    // The account may have gone while a password was being hashed; the answer is then the id
    // alone.
    if (rows.isEmpty())
        return Json{{"id", userId.toStdString()}};
    const SqlRow &row = rows[0];
    const std::string provider = std::get<QString>(row[2]).toStdString();
    // Assigned only once parsing has succeeded, so unreadable stored text leaves the empty object
    // in place.
    Json metadata = Json::object();
    try {
        metadata = Json::parse(std::get<QString>(row[4]).toStdString());
    } catch (const Json::exception &) {
    }
    Json user{{"id", userId.toStdString()},
              {"aud", "authenticated"},
              {"role", "authenticated"},
              {"email", std::get<QString>(row[0]).toStdString()},
              {"is_anonymous", false},
              {"created_at", isoFromSeconds(std::get<qint64>(row[1])).toStdString()},
              {"app_metadata", Json{{"provider", provider}, {"providers", Json::array({provider})}}},
              {"user_metadata", metadata},
              {"identities", Json::array({Json{{"provider", provider}, {"user_id", userId.toStdString()}}})}};
    // A NULL column does not hold a qint64, so the key is left out for a user who has not signed
    // in yet.
    if (const auto *lastSignIn = std::get_if<qint64>(&row[3]))
        user["last_sign_in_at"] = isoFromSeconds(*lastSignIn).toStdString();
    // An explicit null marks the unconfirmed account; for a confirmed one the key is left out.
    if (std::get<qint64>(row[5]) == 0)
        user["email_confirmed_at"] = nullptr;
    return user;
}

// Ends the user's sessions except the kept one, with the sign-in codes not yet exchanged.
void AuthEndpoints::endSessions(const QString &userId, const QString &keptSessionId)
{
    SqliteDb &db = _context.db;
    db.transaction([&] {
        // The tokens go first because they are found through auth_sessions; with the sessions
        // deleted first, the subquery would find none and the tokens would stay behind.
        db.exec(QStringLiteral("DELETE FROM auth_refresh_tokens WHERE session_id IN "
                               "(SELECT id FROM auth_sessions WHERE user_id = ? AND id != ?)"),
                {userId, keptSessionId});
        db.exec(QStringLiteral("DELETE FROM auth_sessions WHERE user_id = ? AND id != ?"), {userId, keptSessionId});
        // A code still open could be traded for a new session, so all of the user's go, even when
        // one session is kept.
        db.exec(QStringLiteral("DELETE FROM auth_codes WHERE user_id = ?"), {userId});
    });
}

// Records that a mailed code has reached the holder of the address. The first proof also ends the
// sessions opened before it, so a caller must issue the new session afterwards, as verify does.
void AuthEndpoints::markAddressProved(const QString &userId, ProvedPassword password)
{
    SqliteDb &db = _context.db;
    // Read before the insert further down, which would make each proof look like a repeated one.
    const bool firstProof =
        db.query(QStringLiteral("SELECT 1 FROM auth_proved_addresses WHERE user_id = ?"), {userId}).isEmpty();
    if (firstProof) {
        // Whoever used the address before it was proved may not be its holder.
        endSessions(userId);
        // A recovery code brings no password along, so one chosen before the address was proved is
        // dropped. A sign-up has just written the password of its own code and passes keep.
        if (password == ProvedPassword::voidIfFirstProof)
            db.exec(QStringLiteral("UPDATE auth_users SET password_hash = '' WHERE id = ?"), {userId});
    }
    db.transaction([&] {
        // An account may lack a details row, and the UPDATE below would then change nothing.
        db.exec(QStringLiteral("INSERT OR IGNORE INTO auth_user_details (user_id) VALUES (?)"), {userId});
        db.exec(QStringLiteral("UPDATE auth_user_details SET confirmed = 1 WHERE user_id = ?"), {userId});
        db.exec(QStringLiteral("INSERT OR IGNORE INTO auth_proved_addresses (user_id) VALUES (?)"), {userId});
        // The remaining sign-ups of the address go with their passwords. If three were waiting and
        // one code was used, the other two can no longer confirm anything.
        db.exec(QStringLiteral("DELETE FROM auth_otps WHERE type = 'signup' AND email = "
                               "(SELECT email FROM auth_users WHERE id = ?)"),
                {userId});
    });
}

// Sign-up when the address must be confirmed by mail. It opens no session: the answer is a user
// record, and the password waits beside its mailed code until verify. Hashing runs in the pool,
// and the account is created and the mail sent in the continuation.
HttpResponse AuthEndpoints::confirmationSignUp(const QString &email, const QString &password, const QString &peer)
{
    // As the hosted server: a made-up user without identities, so nobody
    // learns from the answer that the address is taken.
    auto taken = [this, email] {
        return HttpResponse::json(200, Json{{"id", newUuid().toStdString()},
                                            {"email", email.toStdString()},
                                            {"created_at", isoFromSeconds(_context.nowSeconds()).toStdString()},
                                            {"identities", Json::array()}});
    };
    auto accountOf = [this, email] {
        const auto rows = _context.db.query(QStringLiteral("SELECT id FROM auth_users WHERE email = ?"), {email});
        return rows.isEmpty() ? QString() : std::get<QString>(rows[0][0]);
    };
    if (const QString id = accountOf(); !id.isEmpty() && isConfirmed(id))
        return taken();
    if (auto refused = refusedAsk(email, peer))
        return *refused;
    // Carries the results from the pool thread to the continuation; it is shared because this
    // method has returned by then.
    struct Hashed {
        QString hash;
        // The waiting sign-up this one repeats, by the same password: it is mailed again.
        std::optional<qint64> repeated;
    };
    auto hashed = std::make_shared<Hashed>();
    // The waiting sign-ups are read while the capture is built, before the task starts, so the
    // pool thread works on copies and does not touch the database.
    QFuture<void> work = QtConcurrent::run(&_hashing, [hashed, password, waiting = waitingSignUps(email)] {
        for (const auto &[row, stored] : waiting)
            if (verifyPassword(password, stored)) {
                hashed->repeated = row;
                break;
            }
        // Hashed even when a waiting sign-up matched: that row may be gone by the time the
        // continuation runs, and a new sign-up then needs this hash.
        hashed->hash = hashPassword(password);
    });
    return HttpResponse::later(std::move(work), [this, hashed, email, taken, accountOf] {
        // Looked up again: the address may have been proved while the password was hashed.
        QString id = accountOf();
        if (!id.isEmpty() && isConfirmed(id))
            return taken();
        // The account waits without a password: each sign-up's stays with its code.
        if (id.isEmpty())
            id = createUser(email, QString(), QStringLiteral("email"), false);
        // The same password sent twice leaves one waiting sign-up, mailed again. A different
        // password adds a second one, which verify then treats as contested. When the matched row
        // can no longer be mailed, this falls back to a new sign-up.
        if (!hashed->repeated || !remailSignUpCode(email, *hashed->repeated))
            mailSignUpCode(email, hashed->hash);
        return HttpResponse::json(200, userRecord(id));
    });
}

// Trades a mailed code for a session. The order matters: count the waiting sign-ups, spend the
// code, set the password, mark the address as proved, and only then open the session.
HttpResponse AuthEndpoints::verify(const HttpRequest &request, const Json &body)
{
    const QString email = normalisedEmail(body);
    const QString type = bodyText(body, "type");
    const QString code = bodyText(body, "token").trimmed();
    // Codes of other kinds, such as that of the provider form, cannot be spent through this route.
    if (type != QLatin1String("signup") && type != QLatin1String("recovery"))
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Verify requires a valid type"}});
    // Counted before the code is spent, while its own sign-up is still among those waiting. With
    // two waiting, the count is 2 and the account is left with an empty hash; with one, it gets
    // that sign-up's hash.
    const bool contested = type == QLatin1String("signup") && pendingSignUps(email) > 1;
    // Tried before the account is looked up, so an address without an account takes the same path.
    const SpentCode spent = spendMailedCode(email, type, code, request.peer);
    if (spent.check == CodeCheck::limited)
        return tooManyGuesses();
    const auto users = _context.db.query(QStringLiteral("SELECT id FROM auth_users WHERE email = ?"), {email});
    if (users.isEmpty() || spent.check != CodeCheck::spent)
        return invalidMailedCode();
    const QString id = std::get<QString>(users[0][0]);
    const bool recovery = type == QLatin1String("recovery");
    // The password set by the sign-up that asked for this code, and no other.
    // When sign-ups with other passwords wait too, the code cannot tell whose
    // it is: the address is proved and its prover signed in, with no password
    // until she sets one.
    if (!recovery)
        _context.db.exec(QStringLiteral("UPDATE auth_users SET password_hash = ? WHERE id = ?"),
                         {contested ? QString() : spent.passwordHash, id});
    // Must follow the UPDATE above: a recovery may clear the stored hash here, while a sign-up
    // keeps the one just written.
    markAddressProved(id, recovery ? ProvedPassword::voidIfFirstProof : ProvedPassword::keep);
    // Whoever else holds a session of the account may be why it is recovered.
    if (recovery)
        endSessions(id);
    // Last of all, since the endSessions calls above would delete this new session too.
    return issueSession(id, email);
}

HttpResponse AuthEndpoints::resend(const HttpRequest &request, const Json &body)
{
    const QString email = normalisedEmail(body);
    if (bodyText(body, "type") != QLatin1String("signup"))
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Resend requires type signup"}});
    // Counted for every address, so the answer tells nothing; each code mailed is one ask.
    // With none waiting nothing is mailed: no client's share is spent.
    const qint64 signUps = pendingSignUps(email);
    // The number of waiting sign-ups is the price of the request: with three waiting, three codes
    // are mailed and three asks are charged at once.
    if (auto refused = signUps > 0 ? refusedAsk(email, request.peer, int(signUps)) : refusedAddressAsk(email))
        return *refused;
    remailSignUpCodes(email);
    // The same empty object whether or not something was mailed.
    return HttpResponse::json(200, Json::object());
}

HttpResponse AuthEndpoints::recover(const HttpRequest &request, const Json &body)
{
    const QString email = normalisedEmail(body);
    if (!email.contains(QLatin1Char('@')))
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Unable to validate email address: invalid format"}});
    const bool known = !_context.db.query(QStringLiteral("SELECT 1 FROM auth_users WHERE email = ?"), {email}).isEmpty();
    // An unknown address is held to the limit per address only, as no mail goes out that could be
    // charged to the client.
    if (auto refused = known ? refusedAsk(email, request.peer) : refusedAddressAsk(email))
        return *refused;
    if (known)
        mailCode(email, QStringLiteral("recovery"));
    // Known and unknown addresses get the same answer, so it does not tell whether an account
    // exists.
    return HttpResponse::json(200, Json::object());
}

// Takes "data" and "password", each optional. Without a password the answer is immediate; with one
// it comes once the hash is ready.
HttpResponse AuthEndpoints::updateUser(const HttpRequest &request, const Json &body)
{
    auto result = _context.requireUser(request);
    if (auto *error = std::get_if<HttpResponse>(&result))
        return *error;
    const QString userId = std::get<Caller>(result).userId;
    const QString sessionId = std::get<Caller>(result).sessionId;
    if (const auto data = body.find("data"); data != body.end() && data->is_object()) {
        Json metadata = userRecord(userId)["user_metadata"];
        // A merge patch changes only the keys it names, and null removes one: {"a":1,"b":2}
        // patched with {"b":null,"c":3} becomes {"a":1,"c":3}.
        metadata.merge_patch(*data);
        _context.db.exec(QStringLiteral("INSERT OR IGNORE INTO auth_user_details (user_id) VALUES (?)"), {userId});
        _context.db.exec(QStringLiteral("UPDATE auth_user_details SET user_metadata = ? WHERE user_id = ?"),
                         {QString::fromStdString(metadata.dump()), userId});
    }
    // Tests for the key and not its value: a password that is not a string is read as empty and
    // refused below as too short.
    if (!body.contains("password"))
        return HttpResponse::json(200, userRecord(userId));
    const QString password = bodyText(body, "password");
    if (password.size() < kMinNewPasswordLength)
        return HttpResponse::json(422, Json{{"error_code", "weak_password"}, {"msg", "Password should be at least 6 characters."}});
    if (password.size() > 1024)
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Password longer than 1024 characters"}});
    auto hash = std::make_shared<QString>();
    QFuture<void> work = QtConcurrent::run(&_hashing, [hash, password] { *hash = hashPassword(password); });
    // Ids are captured by value, as the request is over by then. If the account was deleted
    // meanwhile, the UPDATE matches no row and userRecord answers with the id alone.
    return HttpResponse::later(std::move(work), [this, hash, userId, sessionId] {
        _context.db.exec(QStringLiteral("UPDATE auth_users SET password_hash = ? WHERE id = ?"), {*hash, userId});
        // A new password ends every other session: one who knew the old one is out.
        endSessions(userId, sessionId);
        return HttpResponse::json(200, userRecord(userId));
    });
}

HttpResponse AuthEndpoints::deleteAccount(const HttpRequest &request)
{
    auto result = _context.requireUser(request);
    if (auto *error = std::get_if<HttpResponse>(&result))
        return *error;
    const Caller caller = std::get<Caller>(result);
    SqliteDb &db = _context.db;
    // One transaction, so a failure part way does not leave an account without its credentials or
    // sessions without an account.
    db.transaction([&] {
        db.exec(QStringLiteral("DELETE FROM auth_refresh_tokens WHERE session_id IN "
                               "(SELECT id FROM auth_sessions WHERE user_id = ?)"),
                {caller.userId});
        db.exec(QStringLiteral("DELETE FROM auth_sessions WHERE user_id = ?"), {caller.userId});
        db.exec(QStringLiteral("DELETE FROM auth_codes WHERE user_id = ?"), {caller.userId});
        // Mailed codes are filed by address and not by user id, so the caller's address is needed
        // here.
        db.exec(QStringLiteral("DELETE FROM auth_otps WHERE email = ?"), {caller.email});
        db.exec(QStringLiteral("DELETE FROM auth_user_details WHERE user_id = ?"), {caller.userId});
        db.exec(QStringLiteral("DELETE FROM auth_proved_addresses WHERE user_id = ?"), {caller.userId});
        db.exec(QStringLiteral("DELETE FROM auth_users WHERE id = ?"), {caller.userId});
    });
    // Runs after the auth rows are gone: the hook gets the id and can no longer look the account
    // up in these tables.
    if (_hooks.deleted)
        _hooks.deleted(caller.userId);
    return HttpResponse::json(200, Json{{"deleted", true}});
}

} // namespace lectorio::local
