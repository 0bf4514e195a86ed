/*
 * Turns a successful whole-object response into the partial one a Range header asks for.
 * applyByteRange passes the header and body size to parseSingleRange, whose result has three
 * meanings: no value leaves the full 200, first > last becomes 416, and anything else is an
 * inclusive slice sent as 206.
 */
#include "storage_ranges.h"

#include <optional>

namespace lectorio::local {

namespace {

struct ByteRange {
    qint64 first;
    qint64 last;
};

// "bytes=a-b", "bytes=a-" or "bytes=-n" against an object of `size` bytes.
// None for a header that is absent or not one such range; first > last when
// the range cannot be satisfied.
std::optional<ByteRange> parseSingleRange(const QByteArray &header, qint64 size)
{
    if (!header.startsWith("bytes="))
        return std::nullopt;
    const QByteArray spec = header.mid(6).trimmed();
    if (spec.contains(','))
        return std::nullopt;
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const QByteArray from = spec.left(dash).trimmed();
    const QByteArray to = spec.mid(dash + 1).trimmed();
    bool okFrom = true;
    bool okTo = true;
    if (from.isEmpty()) {
        // A bare "bytes=-" also ends here: the empty text is not a number, so the header is
        // ignored.
        const qint64 suffix = to.toLongLong(&okTo);
        if (!okTo || suffix < 0)
            return std::nullopt;
        // The pair 1, 0 marks a range that cannot be satisfied; an empty object has no last byte
        // to serve.
        if (suffix == 0 || size == 0)
            return ByteRange{1, 0};
        // For 1000 bytes, "-200" gives 800 to 999, and "-5000" is clamped to 0 to 999.
        return ByteRange{std::max<qint64>(size - suffix, 0), size - 1};
    }
    const qint64 first = from.toLongLong(&okFrom);
    const qint64 last = to.isEmpty() ? size - 1 : to.toLongLong(&okTo);
    if (!okFrom || !okTo || first < 0 || (!to.isEmpty() && last < first))
        return std::nullopt;
    if (first >= size)
        return ByteRange{1, 0};
    // An end past the object is cut: "990-2000" of 1000 bytes gives 990 to 999.
    return ByteRange{first, std::min(last, size - 1)};
}

} // namespace

bool isObjectRead(const HttpRequest &request) { return request.method == "GET" || request.method == "HEAD"; }

HttpResponse applyByteRange(const HttpRequest &request, HttpResponse response)
{
    if (response.status != 200)
        return response;
    response.addHeader("Accept-Ranges", "bytes");
    const qint64 size = response.body.size();
    const auto range = parseSingleRange(request.header("range"), size);
    if (!range)
        return response;
    if (range->first > range->last) {
        HttpResponse unsatisfiable = HttpResponse::empty(416);
        unsatisfiable.addHeader("Content-Range", "bytes */" + QByteArray::number(size));
        return unsatisfiable;
    }
    response.status = 206;
    response.addHeader("Content-Range", "bytes " + QByteArray::number(range->first) + '-' +
                                            QByteArray::number(range->last) + '/' + QByteArray::number(size));
    // Both ends are inclusive, hence the + 1: 990 to 999 is 10 bytes. The total in Content-Range
    // was taken before this cut.
    response.body = response.body.mid(range->first, range->last - range->first + 1);
    return response;
}

} // namespace lectorio::local
