/*
 * Cuts the text of one JSON object into its top-level members in a single forward pass, without
 * building a document. The helpers share one cursor, _at, and each moves it past what it accepted;
 * a failure anywhere makes the whole split return none. Values come back as views into the
 * caller's text, so that text must outlive the returned members.
 */
#include "utils/json_object_split.h"

#include "utils/json.h"

#include <QByteArray>

namespace lectorio {
namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

class ObjectReader final {
public:
    explicit ObjectReader(std::string_view text) : _text(text) {}

    std::optional<std::vector<JsonMember>> members()
    {
        std::vector<JsonMember> read;
        skipSpace();
        if (!take('{'))
            return std::nullopt;
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                // A key must follow each comma, so {"a":1,} fails here. A repeated key is not
                // merged: both members are returned.
                std::optional<std::string> key = string();
                skipSpace();
                if (!key || !take(':'))
                    return std::nullopt;
                skipSpace();
                const std::optional<std::string_view> value = this->value();
                if (!value)
                    return std::nullopt;
                read.push_back({std::move(*key), *value});
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return std::nullopt;
        }
        skipSpace();
        // Only white space may follow the closing brace.
        if (_at != _text.size())
            return std::nullopt;
        return read;
    }

private:
    void skipSpace()
    {
        while (_at < _text.size() && isJsonSpace(_text[_at]))
            ++_at;
    }

    bool take(char c)
    {
        if (_at >= _text.size() || _text[_at] != c)
            return false;
        ++_at;
        return true;
    }

    // Moves past a string that starts here; false when it never ends.
    bool skipString(bool &escaped)
    {
        if (!take('"'))
            return false;
        while (_at < _text.size()) {
            const char c = _text[_at++];
            if (c == '\\') {
                escaped = true;
                // Steps over the escaped character, so that the quote in \" does not end the
                // string. A backslash at the very end moves _at past the text, which ends the loop
                // and counts as unterminated.
                ++_at;
            } else if (c == '"') {
                return true;
            }
        }
        return false;
    }

    std::optional<std::string> string()
    {
        const std::size_t start = _at;
        bool escaped = false;
        if (!skipString(escaped))
            return std::nullopt;
        const std::string_view quoted = _text.substr(start, _at - start);
        // Without a backslash the key is simply what stands between the quotes; only escaped keys
        // pay for the parser below.
        if (!escaped)
            return std::string(quoted.substr(1, quoted.size() - 2));
        // The slice keeps its quotes, which makes it a complete JSON document, and is wrapped
        // without a copy because it is only needed during this call.
        const std::optional<nlohmann::json> key =
            json::parseUnorderedOrNone(QByteArray::fromRawData(quoted.data(), qsizetype(quoted.size())));
        if (!key || !key->is_string())
            return std::nullopt;
        return key->get<std::string>();
    }

    std::optional<std::string_view> value()
    {
        const std::size_t start = _at;
        if (_at >= _text.size())
            return std::nullopt;
        const char first = _text[_at];
        bool escaped = false;
        if (first == '"') {
            if (!skipString(escaped))
                return std::nullopt;
        } else if (first == '{' || first == '[') {
            if (!skipNested())
                return std::nullopt;
        } else {
            // A number or literal runs up to the next delimiter and is not checked, so tru passes
            // as a value here. An empty run, as in {"a":,"b":1}, fails.
            while (_at < _text.size() && !isJsonSpace(_text[_at]) && _text[_at] != ',' && _text[_at] != '}' &&
                   _text[_at] != ']' && _text[_at] != '{' && _text[_at] != '[' && _text[_at] != '"' && _text[_at] != ':')
                ++_at;
            if (_at == start)
                return std::nullopt;
        }
        return _text.substr(start, _at - start);
    }

    // Moves past an object or array that starts here, its brackets matched.
    bool skipNested()
    {
        // The closing brackets still owed, innermost last: after {"a":[ it holds }] and only ] may
        // close next.
        std::string closers;
        bool escaped = false;
        while (_at < _text.size()) {
            const char c = _text[_at];
            // Strings are skipped whole, so that brackets inside them are not counted.
            if (c == '"') {
                if (!skipString(escaped))
                    return false;
                continue;
            }
            ++_at;
            if (c == '{')
                closers.push_back('}');
            else if (c == '[')
                closers.push_back(']');
            else if (c == '}' || c == ']') {
                if (closers.empty() || closers.back() != c)
                    return false;
                closers.pop_back();
                if (closers.empty())
                    return true;
            }
        }
        return false;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

} // namespace

std::optional<std::vector<JsonMember>> splitJsonObject(std::string_view utf8) { return ObjectReader(utf8).members(); }

} // namespace lectorio
