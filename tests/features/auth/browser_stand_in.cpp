/*
 * Fetches pages and finds their forms with regular expressions, so that each step posts what the
 * page before it asked for. visitProvider chains the steps: the authorize page yields the e-mail
 * form, its answer yields the code form, and the answer to that must be a 303 whose Location is
 * fetched last. A step that does not give what the next one needs ends the visit with false.
 * providerBrowser wraps this as an opener, with the code supplied by a mailbox such as the one
 * from mailboxOf.
 */
#include "browser_stand_in.h"

#include "local_backend.h"
#include "services/session/supabase_edge_http.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>

#include <qcoro/qcoronetworkreply.h>

#include <optional>

namespace lectorio::test {
namespace {

// The form's target and hidden fields, as a browser would post them back.
struct PageForm {
    QUrl target;
    // Encoded name=value pairs, each ending in '&', so that one more field can be appended
    // directly.
    QByteArray hidden;
};

std::optional<PageForm> formOf(const QUrl &page, const FetchedPage &fetched)
{
    const QString html = QString::fromUtf8(fetched.body);
    const QRegularExpressionMatch action = QRegularExpression(QStringLiteral("action=\"([^\"]+)\"")).match(html);
    if (fetched.status != 200 || !action.hasMatch())
        return std::nullopt;
    // Attributes are HTML-escaped; the browser reads them back.
    auto unescaped = [](QString text) {
        // The ampersand goes last: "&amp;quot;" must come out as the text "&quot;" and not as a
        // quotation mark.
        return text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    };
    // Resolved against the page, since the action may be relative.
    PageForm form{page.resolved(QUrl(unescaped(action.captured(1)))), {}};
    static const QRegularExpression hidden(QStringLiteral("<input type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\">"));
    for (auto it = hidden.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch field = it.next();
        // Encoding keeps a value in one piece: "a=b&c" is sent as a%3Db%26c.
        form.hidden += field.captured(1).toUtf8() + '=' + QUrl::toPercentEncoding(unescaped(field.captured(2))) + '&';
    }
    return form;
}

// Parameters are taken by value because the coroutine may still be running after its caller's
// variables are gone.
QCoro::Task<bool> visitProvider(QUrl authorize, QString email, Mailbox mailbox, std::shared_ptr<BrowserVisit> visit)
{
    visit->authorizeUrl = authorize;
    // Counted before the first fetch, so that a visit that fails is counted too.
    ++visit->opened;
    const auto emailForm = formOf(authorize, co_await fetchPage(authorize));
    if (!emailForm)
        co_return false;
    const FetchedPage codePage =
        co_await fetchPage(emailForm->target, emailForm->hidden + "email=" + QUrl::toPercentEncoding(email));
    const auto codeForm = formOf(emailForm->target, codePage);
    if (!codeForm)
        co_return false;
    // The mailbox is read only now, because posting the e-mail address is what gets the code
    // mailed.
    const FetchedPage posted =
        co_await fetchPage(codeForm->target, codeForm->hidden + "code=" + QUrl::toPercentEncoding(mailbox(email)));
    if (posted.status != 303)
        co_return false;
    visit->loopbackAnswer = co_await fetchPage(QUrl(QString::fromUtf8(posted.location)));
    co_return true;
}

} // namespace

QCoro::Task<FetchedPage> fetchPage(QUrl url, QByteArray form)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply;
    if (form.isEmpty()) {
        reply.reset(SupabaseEdgeHttp::client().get(request));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply.reset(SupabaseEdgeHttp::client().post(request, form));
    }
    co_await qCoro(reply.get()).waitForFinished();
    // Without an HTTP answer the status attribute is unset and becomes 0, which the callers treat
    // as a failed step.
    co_return FetchedPage{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->rawHeader("Content-Type"), reply->readAll(), reply->rawHeader("Location")};
}

Mailbox mailboxOf(local::LocalBackend &server)
{
    // Holds a reference, so the server must outlive the mailbox. With no mail for the address it
    // returns an empty string.
    return [&server](const QString &email) {
        const QStringList codes = server.mailedCodes(email);
        return codes.isEmpty() ? QString() : codes.constLast();
    };
}

AuthStore::UrlOpener providerBrowser(QString email, Mailbox mailbox, std::shared_ptr<BrowserVisit> visit)
{
    if (!visit)
        visit = std::make_shared<BrowserVisit>();
    // Repeated openings share one visit record, so opened adds up while the addresses and answers
    // are overwritten.
    return [email, mailbox = std::move(mailbox), visit](QUrl url) { return visitProvider(url, email, mailbox, visit); };
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose. The probe closes on return, which frees the port for the
    // caller.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace lectorio::test
