/*
 * Turns JSON text into a Json value by recursive descent: a read method that returns false makes
 * its callers return false too, up to document(), which then gives none. The methods share one
 * cursor, _at, and each leaves it just past what it consumed, so the next one starts there. Two
 * stacks, for members and for array values, serve every nesting level; a container takes off what
 * it put on before it returns true. A failure leaves cursor and stacks as they stood, so a reader
 * is good for one document.
 */
#include "utils/plain_json_reader.h"

#include "utils/uri_encoding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace lectorio::json {
namespace {

// Repeated keys are found by a scan; larger objects are left to the full
// reader, which hashes them.
constexpr std::size_t kMostPlainKeys = 16;

class PlainReader final {
public:
    explicit PlainReader(std::string_view text) : _text(text) {}

    std::optional<Json> document()
    {
        Json value;
        if (!readValue(value, 0))
            return std::nullopt;
        skipSpace();
        // Anything but white space after the value refuses the whole text: "1 2" reads the 1,
        // stops at the 2 and gives none.
        if (_at != _text.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        while (_at < _text.size()) {
            const char c = _text[_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++_at;
        }
    }

    bool take(char c)
    {
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }

    // The depth counts the containers open around this value, so the outermost container is level
    // 1. It is checked before a container reads its content, which bounds the recursion.
    bool readValue(Json &out, int depth)
    {
        skipSpace();
        if (_at >= _text.size())
            return false;
        // The first character alone decides the kind. A stray one, such as "]", ends in
        // readNumber(), which refuses it for want of a digit; that is also how [1,] fails.
        switch (_text[_at]) {
        case '{': return readObject(out, depth + 1);
        case '[': return readArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!readString(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't': return readLiteral("true", Json(true), out);
        case 'f': return readLiteral("false", Json(false), out);
        case 'n': return readLiteral("null", Json(nullptr), out);
        default: return readNumber(out);
        }
    }

    bool readLiteral(std::string_view word, Json value, Json &out)
    {
        // substr() shortens at the end of the text, so a cut-off "tru" compares unequal. "truex"
        // passes here and is refused by the caller, which finds the x.
        if (_text.substr(_at, word.size()) != word)
            return false;
        _at += word.size();
        out = std::move(value);
        return true;
    }

    // An object's members and an array's values are read onto stacks shared
    // by the whole document, then moved into a container of exactly their
    // number: one allocation each instead of one per doubling.
    bool readObject(Json &out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++_at;
        // Members from base up belong to this object, those below to the objects still open around
        // it. In {"a":1,"c":{"b":2}} the inner object has base 1, puts b at place 1 and cuts the
        // stack back to 1 before c itself is placed there.
        const std::size_t base = _members.size();
        skipSpace();
        if (!take('}')) {
            for (;;) {
                skipSpace();
                std::string key;
                if (!take('"') || !readStringBody(key))
                    return false;
                skipSpace();
                if (!take(':'))
                    return false;
                Json value;
                if (!readValue(value, depth))
                    return false;
                if (!place(base, std::move(key), std::move(value)))
                    return false;
                skipSpace();
                if (take('}'))
                    break;
                if (!take(','))
                    return false;
            }
        }
        out = Json::object();
        // The object type is a vector of pairs underneath; filling that directly skips its own
        // search for an equal key, which place() has already done.
        auto &entries = static_cast<Json::object_t::Container &>(out.get_ref<Json::object_t &>());
        entries.reserve(_members.size() - base);
        for (std::size_t i = base; i < _members.size(); ++i)
            entries.emplace_back(std::move(_members[i].first), std::move(_members[i].second));
        _members.resize(base);
        return true;
    }

    // A repeated key keeps its first place and takes the last value, as json::parse does.
    bool place(std::size_t base, std::string &&key, Json &&value)
    {
        // Starts at base, so an equal key in an enclosing object is no repeat.
        for (std::size_t i = base; i < _members.size(); ++i)
            if (_members[i].first == key) {
                _members[i].second = std::move(value);
                return true;
            }
        // Comes after the scan, so a repeat of one of 16 keys still goes through, while a
        // seventeenth different key gives the document up.
        if (_members.size() - base >= kMostPlainKeys)
            return false;
        _members.emplace_back(std::move(key), std::move(value));
        return true;
    }

    bool readArray(Json &out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++_at;
        // As with members: in [1,[2,3]] the inner array has base 1 and leaves only the 1 behind.
        const std::size_t base = _values.size();
        skipSpace();
        if (!take(']')) {
            for (;;) {
                // Nested values are read onto the stack and taken off before this one is put on.
                Json value;
                if (!readValue(value, depth))
                    return false;
                _values.push_back(std::move(value));
                skipSpace();
                if (take(']'))
                    break;
                if (!take(','))
                    return false;
            }
        }
        out = Json::array();
        auto &items = out.get_ref<Json::array_t &>();
        items.reserve(_values.size() - base);
        for (std::size_t i = base; i < _values.size(); ++i)
            items.push_back(std::move(_values[i]));
        _values.resize(base);
        return true;
    }

    bool readString(std::string &out)
    {
        ++_at;
        return readStringBody(out);
    }

    // From after the opening quote to after the closing one; runs without
    // escapes are copied at once, and a string with escapes has room made
    // for all of it first (an escape never decodes longer than it is written).
    bool readStringBody(std::string &out)
    {
        bool reserved = false;
        for (;;) {
            std::size_t end = plainRunEnd(_at);
            if (!reserved && end < _text.size() && _text[end] == '\\') {
                reserved = true;
                out.reserve(out.size() + (escapedStringEnd(end) - _at));
            }
            out.append(_text.data() + _at, end - _at);
            _at = end;
            // A raw control character is not allowed in a JSON string. The cast keeps UTF-8 bytes
            // from 0x80 up from counting as negative, and so as below 0x20, where char is signed.
            if (_at >= _text.size() || static_cast<unsigned char>(_text[_at]) < 0x20)
                return false;
            if (_text[_at++] == '"')
                return true;
            if (!readEscape(out))
                return false;
        }
    }

    // Where the run of characters from `at` without a quote, backslash or control character ends.
    std::size_t plainRunEnd(std::size_t at) const
    {
        while (at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[at]);
            if (c == '"' || c == '\\' || c < 0x20)
                break;
            ++at;
        }
        return at;
    }

    // Where the string holding the backslash at `at` ends (its closing quote, or the text's end).
    std::size_t escapedStringEnd(std::size_t at) const
    {
        while (at < _text.size()) {
            if (_text[at] == '"')
                return at;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. The step can overshoot a text cut off after a backslash; hence the size is
            // returned below, not the position.
            at += _text[at] == '\\' ? 2 : 1;
        }
        return _text.size();
    }

    bool readEscape(std::string &out)
    {
        if (_at >= _text.size())
            return false;
        const char c = _text[_at++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        char32_t code = 0;
        if (!readHex(code))
            return false;
        // A low surrogate is valid only as the second half of a pair, a high one only with a low
        // one right behind it.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            char32_t low = 0;
            if (!take('\\') || !take('u') || !readHex(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Builds on the value in code, which has to be 0 on entry. The length is checked once for all
    // four digits.
    bool readHex(char32_t &code)
    {
        if (_at + 4 > _text.size())
            return false;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(QLatin1Char(_text[_at++]));
            if (digit < 0)
                return false;
            code = code * 16 + char32_t(digit);
        }
        return true;
    }

    bool digitAt(std::size_t at) const { return at < _text.size() && _text[at] >= '0' && _text[at] <= '9'; }

    std::size_t skipDigits(std::size_t at) const
    {
        while (digitAt(at))
            ++at;
        return at;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the library types it:
    // unsigned when not negative, signed when negative, a double when it has a
    // fraction or an exponent or does not fit.
    bool readNumber(Json &out)
    {
        const std::size_t start = _at;
        std::size_t at = start;
        const bool negative = at < _text.size() && _text[at] == '-';
        if (negative)
            ++at;
        if (!digitAt(at))
            return false;
        // A leading zero stands alone: "01" is read as 0, and the 1 left over makes the caller
        // refuse the text.
        at = _text[at] == '0' ? at + 1 : skipDigits(at);
        bool whole = true;
        if (at < _text.size() && _text[at] == '.') {
            if (!digitAt(at + 1))
                return false;
            at = skipDigits(at + 1);
            whole = false;
        }
        if (at < _text.size() && (_text[at] == 'e' || _text[at] == 'E')) {
            ++at;
            if (at < _text.size() && (_text[at] == '+' || _text[at] == '-'))
                ++at;
            if (!digitAt(at))
                return false;
            at = skipDigits(at);
            whole = false;
        }
        const char *first = _text.data() + start;
        const char *last = _text.data() + at;
        _at = at;
        // A whole number that its integer type cannot hold falls through to the double below:
        // 18446744073709551616 becomes about 1.8e19.
        if (whole) {
            if (negative) {
                Json::number_integer_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last) {
                    out = value;
                    return true;
                }
            } else {
                Json::number_unsigned_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last) {
                    out = value;
                    return true;
                }
            }
        }
        // strtod() needs a terminating zero, which a view into the text does not promise.
        const std::string token(first, last);
        const double value = std::strtod(token.c_str(), nullptr);
        // "1e999" overflows to infinity, which JSON cannot express.
        if (!std::isfinite(value))
            return false;
        out = Json::number_float_t(value);
        return true;
    }

    std::string_view _text;
    std::size_t _at = 0;
    // Finished members of the objects still open, innermost last; a member is put on only once its
    // value is complete.
    std::vector<std::pair<std::string, Json>> _members;
    std::vector<Json> _values;
};

} // namespace

std::optional<Json> readPlain(std::string_view utf8) { return PlainReader(utf8).document(); }

// The size of the code picks one to four bytes: a lead byte, then six bits in each following one.
// U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). The code must be no surrogate and at most
// 0x10FFFF; readEscape() sees to both.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace lectorio::json
