/*
 * Builds the answers the local backend sends and reads the query strings it receives. parseQuery
 * turns the raw bytes into ordered pairs, and the two lookups of HttpRequest scan such a list from
 * the front. The static makers fill an HttpResponse: error goes through json, while later leaves
 * the visible fields at their defaults and stores the work together with the function that will
 * produce the real answer.
 */
#include "http_message.h"

namespace lectorio::local {

// With a repeated key the first value wins: "a=1&a=2" gives "1" for a. An absent key and a key
// without a value both read as an empty string; hasQuery tells them apart.
QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query)
        if (k == key)
            return v;
    return {};
}

bool HttpRequest::hasQuery(const QString &key) const
{
    for (const auto &item : query)
        if (item.first == key)
            return true;
    return false;
}

HttpResponse HttpResponse::json(int status, const Json &body)
{
    HttpResponse response;
    response.status = status;
    response.addHeader("Content-Type", "application/json; charset=utf-8");
    response.body = QByteArray::fromStdString(body.dump());
    return response;
}

HttpResponse HttpResponse::empty(int status)
{
    HttpResponse response;
    response.status = status;
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &code, const QString &message)
{
    return json(status, Json{{"code", code.toStdString()}, {"message", message.toStdString()}});
}

HttpResponse HttpResponse::later(QFuture<void> work, std::function<HttpResponse()> finish)
{
    HttpResponse response;
    response.deferred = std::make_shared<DeferredAnswer>(DeferredAnswer{std::move(work), std::move(finish), {}});
    return response;
}

QList<QPair<QString, QString>> parseQuery(const QByteArray &rawQuery)
{
    QList<QPair<QString, QString>> out;
    for (const QByteArray &item : rawQuery.split('&')) {
        if (item.isEmpty())
            continue;
        // Splitting comes before decoding, so an encoded %26 or %3D stays inside its key or value.
        // Only the first "=" divides: "a=b=c" gives a and "b=c", and a bare "flag" gets an empty
        // value.
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        out.append(qMakePair(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                            QString::fromUtf8(QByteArray::fromPercentEncoding(value))));
    }
    return out;
}

const char *reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace lectorio::local
