#pragma once

// An HTTP/1.1 request without a body, read in the caller's thread: the answer
// is taken off the network only while fewer than `readAhead` of its bytes wait
// for the reader, however fast the server sends. Qt's own replies learn such a
// bound on their network thread after the request has started there, and on a
// kept-alive connection the answer can be read, unbounded, before it (see
// backend_http.cpp). Connections the server keeps open are kept for the next
// request to the same origin (idle_connections.h); a gzip answer is unpacked,
// within the same bound.

#include <QByteArray>

class QNetworkReply;
class QNetworkRequest;
class QObject;

namespace lectorio {

// A reply as Qt's: its head as attributes and raw headers, its body through
// read(), finished() at the end, error() for a failure, abort() and the
// request's transfer timeout as Qt's (OperationCanceledError). Manual
// redirects: a 3xx answer is the reply. A kept connection the server closed as
// the request went out is tried once more on a new one. `parent` owns it.
[[nodiscard]] QNetworkReply *startBoundedHttpExchange(const QByteArray &method, const QNetworkRequest &request,
                                                      qint64 readAhead, QObject *parent);

} // namespace lectorio
