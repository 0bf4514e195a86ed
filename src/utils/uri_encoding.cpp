/*
 * Encodes and decodes text for URLs, and parses decimal integers. Encoding works on the UTF-8
 * bytes; the variants differ in which marks stay as they are and in whether a space becomes "+" or
 * "%20". Decoding a query cuts the pairs apart first and only then unescapes them, so an encoded
 * "&" or "=" stays inside its key or value.
 */
#include "utils/uri_encoding.h"

#include <QUrl>

#include <limits>

namespace lectorio {

namespace {

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isComponentMark(char c)
{
    switch (c) {
    case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
        return true;
    default:
        return false;
    }
}

// Leaves out "!", "'", "(" and ")", which encodeUriComponent() keeps as they are and a query
// escapes.
bool isQueryMark(char c) { return c == '-' || c == '_' || c == '.' || c == '~' || c == '*'; }

// The keep test names the marks that stay besides letters and digits; "é" is C3 A9 in UTF-8 and
// comes out as "%C3%A9".
template <typename Keep> QString encodeBytes(const QString &value, Keep keep, bool spaceAsPlus)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = value.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (isAlnum(byte) || keep(byte)) {
            out.append(QLatin1Char(byte));
        } else if (spaceAsPlus && byte == ' ') {
            out.append(QLatin1Char('+'));
        } else {
            // The shift needs an unsigned value: a negative char would give an index outside kHex.
            const auto u = static_cast<unsigned char>(byte);
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(kHex[u >> 4]));
            out.append(QLatin1Char(kHex[u & 0xF]));
        }
    }
    return out;
}

} // namespace

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QString encodeUriComponent(const QString &value)
{
    return encodeBytes(value, isComponentMark, false);
}

QString encodeUnreserved(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString encodeQueryComponent(const QString &value)
{
    return encodeBytes(value, isQueryMark, true);
}

QString encodeQuery(const QueryItems &items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const auto &[key, value] : items)
        parts.append(encodeQueryComponent(key) + QLatin1Char('=') + encodeQueryComponent(value));
    return parts.join(QLatin1Char('&'));
}

QString decodePercent(QStringView text)
{
    if (!text.contains(QLatin1Char('%')))
        return text.toString();
    // Decoded bytes gather until a plain character, so multi-byte UTF-8 stays whole.
    QString out;
    QByteArray pending;
    auto flush = [&] {
        if (!pending.isEmpty()) {
            out.append(QString::fromUtf8(pending));
            pending.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is plain text, so "100%" stays as it is.
        if (text[i] == QLatin1Char('%') && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0
            && hexDigitValue(text[i + 2]) >= 0) {
            pending.append(static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2])));
            i += 2;
            continue;
        }
        flush();
        out.append(text[i]);
    }
    flush();
    return out;
}

QString decodeQueryComponent(QStringView text)
{
    QString plain = text.toString();
    // Has to come before the percent step: "a%2Bb+c" gives "a+b c", where the other order would
    // turn the decoded plus into a space too.
    plain.replace(QLatin1Char('+'), QLatin1Char(' '));
    return decodePercent(plain);
}

QueryItems decodeQuery(QStringView query)
{
    QueryItems items;
    for (const QStringView part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" splits: "a=b=c" gives the value "b=c", and a part without one gets an
        // empty value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            items.append({decodeQueryComponent(part), QString()});
        else
            items.append({decodeQueryComponent(part.left(eq)), decodeQueryComponent(part.mid(eq + 1))});
    }
    return items;
}

std::optional<int> parseInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        value = value * 10 + (u - '0');
        // Checked at each digit, so the value cannot overflow however long the text is. The one
        // extra lets -2147483648 through, since the sign is applied later; a positive 2147483648
        // fails the range check below.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<QString> lastQueryValue(const QueryItems &query, const QString &key)
{
    // Goes from the back, so of "a=1&a=2" the 2 counts.
    for (auto it = query.crbegin(); it != query.crend(); ++it)
        if (it->first == key)
            return it->second;
    return std::nullopt;
}

} // namespace lectorio
