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
    HttpResponse confirmationSignUp(const QString &email, const QString &password, const QString &client);
    HttpResponse verify(const HttpRequest &request, const Json &body);
    HttpResponse resend(const HttpRequest &request, const Json &body);
    HttpResponse recover(const HttpRequest &request, const Json &body);
    HttpResponse updateUser(const HttpRequest &request, const Json &body);
    HttpResponse providerForm(const HttpRequest &request);
    // The stand-in provider proves the address with a mailed code before any
    // account, new or existing, signs in through it.
    HttpResponse providerSignIn(const HttpRequest &request, const QUrl &redirect, const QString &challenge,
                                const Json &form);
    // Counts a request for a code to the address; the refusal when the
    // address or the client asked too often.
    [[nodiscard]] std::optional<HttpResponse> refusedAsk(const QString &email, const QString &client);
    // Mails a new code of `type` to the address; it voids the one before.
    void mailCode(const QString &email, const QString &type);
    void dropStaleCodes();
    enum class CodeCheck { spent, wrong, limited };
    // Whether `code` is the live code of `type` for the address: a right code
    // is spent, and so is one guessed wrong too often.
    [[nodiscard]] CodeCheck spendMailedCode(const QString &email, const QString &type, const QString &code,
                                            const QString &client);
    // A mailed code came back: the account's address is its holder's. The
    // first proof ends the sessions made before it, and voids the password
    // unless the proof is of the sign-up that set it.
    enum class ProvedPassword { keep, voidIfFirstProof };
    void markAddressProved(const QString &userId, ProvedPassword password);
    // Ends the account's sessions and refresh tokens, all but `keptSessionId`'s.
    void endSessions(const QString &userId, const QString &keptSessionId = {});
    [[nodiscard]] QString createUser(const QString &email, const QString &passwordHash, const QString &provider,
                                     bool confirmed);
    [[nodiscard]] bool isConfirmed(const QString &userId);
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
