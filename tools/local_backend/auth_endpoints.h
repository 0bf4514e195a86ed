#pragma once

// /auth/v1: sign-up, password and refresh-token grants, the PKCE code flow,
// the stand-in provider form, mailed codes (verify, resend, recover), the
// user and sign-out; the account deletion behind "delete-account".

#include "backend_context.h"
#include "code_limits.h"

#include <QHash>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <optional>

namespace lectorio::local {

// What the rest of the backend does when an account comes or goes.
struct AccountHooks {
    std::function<void(const QString &userId)> created;
    std::function<void(const QString &userId)> deleted;
};

class AuthEndpoints final {
public:
    AuthEndpoints(BackendContext &context, CodeLimits limits);

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &route);
    // The function "delete-account": removes the caller's account.
    [[nodiscard]] HttpResponse deleteAccount(const HttpRequest &request);

    void setAccountHooks(AccountHooks hooks) { _hooks = std::move(hooks); }
    // Sign-up answers no session until the mailed code is verified.
    void setRequireEmailConfirmation(bool required) { _requireConfirmation = required; }
    // Every code mailed to the address, oldest first.
    [[nodiscard]] QStringList mailedCodes(const QString &email) const;
    // Told of every mailed code (the hand-run server prints it).
    void setMailObserver(std::function<void(const QString &email, const QString &code)> observer)
    {
        _mailObserver = std::move(observer);
    }

private:
    HttpResponse signUp(const HttpRequest &request, const Json &body);
    HttpResponse confirmationSignUp(const QString &email, const QString &password, const QString &peer);
    HttpResponse verify(const HttpRequest &request, const Json &body);
    HttpResponse resend(const HttpRequest &request, const Json &body);
    HttpResponse recover(const HttpRequest &request, const Json &body);
    HttpResponse updateUser(const HttpRequest &request, const Json &body);
    HttpResponse providerForm(const HttpRequest &request);
    // The stand-in provider proves the address with a mailed code before any
    // account, new or existing, signs in through it.
    HttpResponse providerSignIn(const HttpRequest &request, const QUrl &redirect, const QString &challenge,
                                const Json &form);
    // Counts a request for `codes` codes to the address; the refusal when the
    // address or the peer's client asked too often.
    [[nodiscard]] std::optional<HttpResponse> refusedAsk(const QString &email, const QString &peer, int codes = 1);
    // The same for an ask that mails nothing, for an address with no account:
    // it spends no client's share.
    [[nodiscard]] std::optional<HttpResponse> refusedAddressAsk(const QString &email);
    [[nodiscard]] bool isProvedAddress(const QString &email);
    // Whether `codes` more live codes fit without pushing one out.
    [[nodiscard]] bool codesHaveRoom(int codes);
    // Mails a new code of `type` to the address; it voids the one before.
    void mailCode(const QString &email, const QString &type);
    // Mails a code for a new sign-up: only it makes `passwordHash` the account's.
    void mailSignUpCode(const QString &email, const QString &passwordHash);
    // Mails each of the address's sign-ups a new code in place of its last.
    void remailSignUpCodes(const QString &email);
    // Mails the waiting sign-up `row` a new code; false when it waits no more.
    bool remailSignUpCode(const QString &email, qint64 row);
    // The address's waiting sign-ups, oldest first: row and password hash.
    [[nodiscard]] QList<std::pair<qint64, QString>> waitingSignUps(const QString &email);
    [[nodiscard]] qint64 pendingSignUps(const QString &email);
    void mailNewCode(const QString &email, const QString &type, const QString &passwordHash);
    void deliver(const QString &email, const QString &code);
    void dropStaleCodes();
    enum class CodeCheck { spent, wrong, limited };
    struct SpentCode {
        CodeCheck check;
        // The password of the sign-up whose code was spent.
        QString passwordHash;
    };
    // Whether `code` is a live code of `type` for the address: a right code
    // is spent, and so is one guessed wrong too often.
    [[nodiscard]] SpentCode spendMailedCode(const QString &email, const QString &type, const QString &code,
                                            const QString &peer);
    // A mailed code came back: the account's address is its holder's, and
    // its sign-ups waiting for codes are void. The first proof ends the
    // sessions made before it, and voids the password unless the proof is of
    // the sign-up that set it.
    enum class ProvedPassword { keep, voidIfFirstProof };
    void markAddressProved(const QString &userId, ProvedPassword password);
    // Ends the account's sessions and refresh tokens, all but `keptSessionId`'s.
    void endSessions(const QString &userId, const QString &keptSessionId = {});
    [[nodiscard]] QString createUser(const QString &email, const QString &passwordHash, const QString &provider,
                                     bool confirmed);
    [[nodiscard]] bool isConfirmed(const QString &userId);
    // The passwords an account's sign-in is checked against: its own, or
    // while unconfirmed those of its sign-ups waiting for codes.
    [[nodiscard]] QStringList passwordHashesOf(const QString &userId, const QString &email);
    [[nodiscard]] Json userRecord(const QString &userId);
    HttpResponse token(const HttpRequest &request, const Json &body);
    HttpResponse authorize(const HttpRequest &request);
    HttpResponse user(const HttpRequest &request);
    HttpResponse logout(const HttpRequest &request);
    HttpResponse redirectWithCode(const QUrl &redirect, const QString &challenge, const QString &userId);

    // A new session for the user: tokens and the session answer.
    HttpResponse issueSession(const QString &userId, const QString &email);
    HttpResponse sessionAnswer(const QString &userId, const QString &email, const QString &sessionId,
                               const QString &refresh);
    // Checks the password off the serving thread, then answers with `then`
    // for the user (id, email), or with the invalid-credentials answer.
    using SignedIn = std::function<HttpResponse(const QString &userId, const QString &email)>;
    HttpResponse withCheckedPassword(const QString &email, const QString &password, SignedIn then);

    BackendContext &_context;
    AccountHooks _hooks;
    bool _requireConfirmation = false;
    CodeLimits _limits;
    WindowCounter _asksByAddress;
    WindowCounter _asksByClient;
    WindowCounter _wrongByAddress;
    WindowCounter _wrongByClient;
    // The latest codes mailed, for tests and the hand-run server's reader;
    // bounded like the live codes.
    QHash<QString, QStringList> _outbox;
    QStringList _outboxOrder;
    std::function<void(const QString &, const QString &)> _mailObserver;
    // Password hashing runs here, never on the serving thread.
    QThreadPool _hashing;
};

} // namespace lectorio::local
