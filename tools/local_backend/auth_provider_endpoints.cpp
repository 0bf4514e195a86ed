// The stand-in for Google's and Apple's sign-in pages: the browser gives an
// address, the server mails it a code, and only the code's holder goes on.

#include "auth_endpoints.h"
#include "auth_helpers.h"
#include "redirect_allow_list.h"

namespace lectorio::local {
namespace {

constexpr qsizetype kMaxProviderEmailLength = 320;

// Puts `body` into the page as it stands, so callers must escape whatever came from the request.
HttpResponse providerPage(int status, const QString &body)
{
    HttpResponse response;
    response.status = status;
    response.addHeader("Content-Type", "text/html; charset=utf-8");
    response.body = (QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head><body>") +
                     body + QStringLiteral("</body></html>"))
                        .toUtf8();
    return response;
}

// Only the value is escaped, quotes included, so it cannot end its attribute. The name must be a
// literal.
QString hiddenField(const QString &name, const QString &value)
{
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">").arg(name, value.toHtmlEscaped());
}

// Posts back to the same query, so the provider and the other parameters survive both steps
// without the server keeping any state between them.
QString formAction(const HttpRequest &request)
{
    return (QStringLiteral("/auth/v1/authorize?") + QString::fromLatin1(request.rawQuery)).toHtmlEscaped();
}

} // namespace

HttpResponse AuthEndpoints::providerForm(const HttpRequest &request)
{
    const QString provider = request.queryValue(QStringLiteral("provider"));
    if (!isStandInProvider(provider))
        return providerPage(400, QStringLiteral("<p>Unknown provider.</p>"));
    // Checked before the form is shown, so no address is asked for when the sign-in could not
    // return anywhere.
    if (!isAllowedRedirect(QUrl(request.queryValue(QStringLiteral("redirect_to"))), _context.redirectAllowList))
        return providerPage(400, QStringLiteral("<p>redirect_to is not allowed.</p>"));
    // All values go into one arg() call, which does not expand markers inside them. The key
    // travels as a hidden field because a plain HTML form cannot set an apikey header.
    return providerPage(200, QStringLiteral("<h1>Sign in with %1</h1><form method=\"post\" action=\"%2\">%3<label>Email "
                                            "<input name=\"email\" type=\"email\" autofocus></label>"
                                            "<button type=\"submit\">Continue</button></form>")
                                 .arg(provider.toHtmlEscaped(), formAction(request),
                                      hiddenField(QStringLiteral("apikey"), _context.publishableKey)));
}

// Serves both posts of the form: without a code it mails one and shows the code page, with a code
// it spends it and redirects. `redirect` and `challenge` are used as passed, and only after the
// code was right.
HttpResponse AuthEndpoints::providerSignIn(const HttpRequest &request, const QUrl &redirect, const QString &challenge,
                                           const Json &form)
{
    const QString email = normalisedAddress(bodyText(form, "email"));
    if (!email.contains(QLatin1Char('@')) || email.size() > kMaxProviderEmailLength)
        return HttpResponse::json(400, Json{{"error_code", "validation_failed"}, {"msg", "Unable to validate email address: invalid format"}});
    const QString code = bodyText(form, "code").trimmed();
    // The code is trimmed first, so one of spaces alone counts as missing and asks for a new code.
    if (code.isEmpty()) {
        // Must come before mailCode, which deletes the previous code: a refused ask leaves that
        // one usable.
        if (refusedAsk(email, request.peer))
            return providerPage(429, QStringLiteral("<p>Too many codes were asked for. Try again later.</p>"));
        mailCode(email, QStringLiteral("provider"));
        // The account is looked up only after the code is spent, so this page reads the same for
        // new and existing addresses.
        return providerPage(200, QStringLiteral("<p>A six-digit code went to %1.</p><form method=\"post\" action=\"%2\">%3%4"
                                                "<label>Code <input name=\"code\" inputmode=\"numeric\" autofocus></label>"
                                                "<button type=\"submit\">Sign in</button></form>")
                                     .arg(email.toHtmlEscaped(), formAction(request),
                                          hiddenField(QStringLiteral("apikey"), _context.publishableKey),
                                          hiddenField(QStringLiteral("email"), email)));
    }
    // Only the check is read, as provider codes are stored without a password hash. Every outcome
    // but `spent` returns here, so the lines below run for a proved address alone.
    switch (spendMailedCode(email, QStringLiteral("provider"), code, request.peer).check) {
    case CodeCheck::limited:
        return providerPage(429, QStringLiteral("<p>Too many wrong codes. Try again later.</p>"));
    case CodeCheck::wrong:
        return providerPage(403, QStringLiteral("<p>That code is wrong or has expired. Go back and ask for a new one.</p>"));
    case CodeCheck::spent:
        break;
    }
    const auto rows = _context.db.query(QStringLiteral("SELECT id FROM auth_users WHERE email = ?"), {email});
    // An empty hash matches no password: the account signs in only here.
    const QString provider = request.queryValue(QStringLiteral("provider"));
    // A new account starts confirmed because the code has just proved its address. An existing one
    // is used as it is, whichever provider was named.
    const QString id = rows.isEmpty() ? createUser(email, QString(), provider, true) : std::get<QString>(rows[0][0]);
    // Whoever set an existing account's password may never have proved the address, so a first
    // proof voids it. This comes before the redirect code is made, so it ends only what preceded
    // this sign-in.
    markAddressProved(id, ProvedPassword::voidIfFirstProof);
    return redirectWithCode(redirect, challenge, id);
}

} // namespace lectorio::local
