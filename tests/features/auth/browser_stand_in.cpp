#include "browser_stand_in.h"

#include "services/session/supabase_edge_http.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>

#include <qcoro/qcoronetworkreply.h>

namespace lectorio::test {
namespace {

QCoro::Task<bool> visitProvider(QUrl authorize, QString email, std::shared_ptr<BrowserVisit> visit)
{
    visit->authorizeUrl = authorize;
    ++visit->opened;
    const FetchedPage form = co_await fetchPage(authorize);
    const QRegularExpressionMatch action = QRegularExpression(QStringLiteral("action=\"([^\"]+)\"")).match(QString::fromUtf8(form.body));
    if (form.status != 200 || !action.hasMatch())
        co_return false;
    // The attribute is HTML-escaped; the browser reads it back.
    const QString target = action.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const FetchedPage posted = co_await fetchPage(authorize.resolved(QUrl(target)),
                                                  "email=" + QUrl::toPercentEncoding(email));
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
    co_return FetchedPage{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->rawHeader("Content-Type"), reply->readAll(), reply->rawHeader("Location")};
}

AuthStore::UrlOpener providerBrowser(QString email, std::shared_ptr<BrowserVisit> visit)
{
    if (!visit)
        visit = std::make_shared<BrowserVisit>();
    return [email, visit](QUrl url) { return visitProvider(url, email, visit); };
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace lectorio::test
