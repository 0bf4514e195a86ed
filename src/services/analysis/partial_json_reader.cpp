/*
 * Parses a JSON object byte by byte and keeps a readable tree at each point of the stream.
 * append() feeds take(), which routes each byte by state: ahead of the root, after it, inside a
 * key or string, inside a number or literal, or between tokens. Values are written straight into
 * _root through pointers held in _open, _string and _scalar; these stay good because only the
 * innermost open container grows. object() may take unfinished values out of _root, and reattach()
 * has to restore them before the next byte. After a failure parsing stops and one reading by
 * parsePartialJsonMap is kept.
 */
#include "services/analysis/partial_json_reader.h"

#include "services/analysis/partial_json.h"
#include "utils/plain_json_reader.h"
#include "utils/uri_encoding.h"

namespace lectorio {
namespace {

bool isJsonSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters a number or a literal is made of; anything else ends one.
bool isJsonScalarByte(char c)
{
    // All letters are let in, so a misspelt literal such as "nulx" is gathered whole and then
    // refused by scalarValue().
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+'
           || c == '.';
}

bool startsJsonScalar(char c) { return c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n'; }

bool isJsonDigitAt(std::string_view text, std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

std::size_t skipJsonDigits(std::string_view text, std::size_t at)
{
    while (isJsonDigitAt(text, at))
        ++at;
    return at;
}

// The number grammar of JSON: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text)
{
    std::size_t at = text.starts_with('-') ? 1 : 0;
    if (!isJsonDigitAt(text, at))
        return false;
    // A leading zero takes just one digit: "01" stops at index 1 and fails the length check at the
    // end.
    at = text[at] == '0' ? at + 1 : skipJsonDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        if (!isJsonDigitAt(text, at + 1))
            return false;
        at = skipJsonDigits(text, at + 1);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        // "1e" and "1e+" are refused, so a number cut in its exponent does not count as a value
        // yet.
        if (!isJsonDigitAt(text, at))
            return false;
        at = skipJsonDigits(text, at);
    }
    return at == text.size();
}

} // namespace

void PartialJsonReader::append(const QString &piece)
{
    // Added before parsing, and after a failure too: text() stays whole, and fail() reads the full
    // piece rather than the part up to the bad byte.
    _text += piece;
    if (_failed)
        return;
    // take() writes through the pointers that detaching cleared, so they are restored first.
    if (_scalarDetached || _innermostDetached)
        reattach();
    const QByteArray utf8 = piece.toUtf8();
    for (const char c : utf8) {
        take(c);
        if (_failed)
            return;
    }
}

void PartialJsonReader::take(char c)
{
    if (!_started) {
        if (c == '{') {
            _started = true;
            _root = Json::object();
            _open.append(Frame{&_root, true, {}});
        }
        return;
    }
    // After the root closes only whitespace may follow; anything else freezes the reading.
    if (_complete) {
        if (!isJsonSpaceByte(c))
            fail();
        return;
    }
    if (_token == Token::Key || _token == Token::String) {
        takeStringByte(c);
        return;
    }
    if (_token == Token::Scalar) {
        if (isJsonScalarByte(c)) {
            _tokenText += c;
            return;
        }
        // A number or literal has no closing mark, so the byte that ends it still has its own work
        // to do: in "12," the comma ends 12 and then goes on to takeStructural() as the separator.
        endScalar();
        if (_failed)
            return;
    }
    takeStructural(c);
}

void PartialJsonReader::takeStructural(char c)
{
    if (isJsonSpaceByte(c))
        return;
    switch (_expect) {
    case Expect::FirstKeyOrEnd:
    case Expect::Key:
        // An end is taken only before the first key. After a comma the state is Key, so {"a":1,}
        // fails.
        if (c == '}' && _expect == Expect::FirstKeyOrEnd) {
            close(c);
        } else if (c == '"') {
            _token = Token::Key;
            _tokenText.clear();
        } else {
            fail();
        }
        return;
    case Expect::Colon:
        if (c == ':')
            _expect = Expect::Value;
        else
            fail();
        return;
    case Expect::FirstValueOrEnd:
        if (c == ']')
            close(c);
        else
            beginValue(c);
        return;
    case Expect::Value:
        beginValue(c);
        return;
    case Expect::CommaOrEnd:
        // After a comma in an array the state is Value, not FirstValueOrEnd, so the "]" of [1,]
        // reaches beginValue() and fails.
        if (c == ',')
            _expect = _open.last().object ? Expect::Key : Expect::Value;
        else if (c == '}' || c == ']')
            close(c);
        else
            fail();
        return;
    }
}

void PartialJsonReader::takeStringByte(char c)
{
    // Checked before the quote, or an escaped quote would end the string.
    if (_escape != Escape::None) {
        takeEscapeByte(c);
        return;
    }
    if (_highSurrogate != 0) {
        // A high surrogate is only ever followed by the escape of a low one.
        if (c == '\\')
            _escape = Escape::Backslash;
        else
            fail();
        return;
    }
    if (c == '"') {
        if (_token == Token::Key) {
            // The key waits in the frame; the tree gets its member only when newSlot() is called
            // for the value.
            _open.last().key = _tokenText;
            _expect = Expect::Colon;
        } else {
            _string = nullptr;
            _expect = Expect::CommaOrEnd;
        }
        _token = Token::None;
        return;
    }
    if (c == '\\') {
        _escape = Escape::Backslash;
        return;
    }
    // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
    // negative there and look like control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
        fail();
        return;
    }
    // Taken before the byte is appended, so the mark excludes it: "ab,cd" gives 2. Escaped
    // characters do not pass here and set no mark.
    if (_token == Token::String && (c == ',' || c == '{' || c == '['))
        _stringCut = _string->size();
    stringTarget() += c;
}

void PartialJsonReader::takeEscapeByte(char c)
{
    if (_escape == Escape::Backslash) {
        if (c == 'u') {
            _escape = Escape::Unicode;
            _unicode = 0;
            _unicodeDigits = 0;
            return;
        }
        if (_highSurrogate != 0) {
            fail();
            return;
        }
        char plain = 0;
        switch (c) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        default: fail(); return;
        }
        stringTarget() += plain;
        _escape = Escape::None;
        return;
    }
    const int digit = hexDigitValue(QLatin1Char(c));
    if (digit < 0) {
        fail();
        return;
    }
    // Four digits build the code from the left: 00e9 goes 0, 0, 14, 14 * 16 + 9 = 233.
    _unicode = _unicode * 16 + char32_t(digit);
    if (++_unicodeDigits < 4)
        return;
    _escape = Escape::None;
    const bool low = _unicode >= 0xDC00 && _unicode <= 0xDFFF;
    if (_highSurrogate != 0) {
        if (!low) {
            fail();
            return;
        }
        // For d83d then de00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        appendCodePoint(0x10000 + ((_highSurrogate - 0xD800) << 10) + (_unicode - 0xDC00));
        _highSurrogate = 0;
    } else if (_unicode >= 0xD800 && _unicode <= 0xDBFF) {
        // Nothing is written until the low half arrives; meanwhile object() treats the string as
        // cut.
        _highSurrogate = _unicode;
    } else if (low) {
        fail();
    } else {
        appendCodePoint(_unicode);
    }
}

void PartialJsonReader::appendCodePoint(char32_t code) { json::appendUtf8(stringTarget(), code); }

// A key gathers in _tokenText, while a string value grows in place inside _root and so shows
// without a copy.
std::string &PartialJsonReader::stringTarget() { return _token == Token::Key ? _tokenText : *_string; }

void PartialJsonReader::endScalar()
{
    const std::optional<Json> value = scalarValue();
    if (!value) {
        fail();
        return;
    }
    *_scalar = *value;
    _scalar = nullptr;
    _token = Token::None;
    _expect = Expect::CommaOrEnd;
}

// Changes no state, so object() can try a number that is still arriving: "12" reads as 12 and may
// yet become 123, while "tru" or "-" gives none.
std::optional<Json> PartialJsonReader::scalarValue() const
{
    if (_tokenText == "true")
        return Json(true);
    if (_tokenText == "false")
        return Json(false);
    if (_tokenText == "null")
        return Json(nullptr);
    if (!isJsonNumber(_tokenText))
        return std::nullopt;
    return json::parseOrNone(QByteArray::fromStdString(_tokenText));
}

void PartialJsonReader::beginValue(char c)
{
    if (c == '{' || c == '[') {
        open(newSlot(), c == '{');
        return;
    }
    if (c == '"') {
        Json &slot = newSlot();
        // The slot must hold a string before get_ref can hand out a reference to it.
        slot = std::string();
        _string = &slot.get_ref<std::string &>();
        _stringCut.reset();
        _token = Token::String;
        return;
    }
    if (!startsJsonScalar(c)) {
        fail();
        return;
    }
    _scalar = &newSlot();
    _tokenText.assign(1, c);
    _token = Token::Scalar;
}

void PartialJsonReader::open(Json &slot, bool object)
{
    slot = object ? Json::object() : Json::array();
    _open.append(Frame{&slot, object, {}});
    _expect = object ? Expect::FirstKeyOrEnd : Expect::FirstValueOrEnd;
    // The root counts as a level, since its frame is in _open as well.
    if (_open.size() > json::kMaxDepth)
        fail();
}

Json &PartialJsonReader::newSlot()
{
    Frame &top = _open.last();
    // A repeated key finds the member already there, so the later value replaces the earlier one.
    if (top.object)
        return (*top.value)[top.key];
    top.value->push_back(nullptr);
    return top.value->back();
}

void PartialJsonReader::close(char c)
{
    if (c != (_open.last().object ? '}' : ']')) {
        fail();
        return;
    }
    _open.removeLast();
    // Once the last frame is gone take() must not reach takeStructural(), which reads
    // _open.last(); _complete stops it.
    _complete = _open.isEmpty();
    _expect = Expect::CommaOrEnd;
}

void PartialJsonReader::fail()
{
    // Rare (broken or hostile text): read the whole text once, then no more.
    _failed = true;
    _frozen = parsePartialJsonMap(_text);
}

const Json *PartialJsonReader::object()
{
    if (_failed)
        return _frozen ? &*_frozen : nullptr;
    if (!_started)
        return nullptr;
    if (_complete)
        return &_root;
    // A second call without new text starts from the restored tree too; innermostEmpty() would
    // otherwise follow a null pointer.
    if (_scalarDetached || _innermostDetached)
        reattach();
    switch (_token) {
    case Token::Scalar:
        if (const std::optional<Json> value = scalarValue()) {
            *_scalar = *value;
            return &_root;
        }
        // What cannot be a value yet is left out, as the text cut before it.
        removeLatest(*_open.last().value, _open.last());
        _scalar = nullptr;
        _scalarDetached = true;
        return innermostEmpty() ? withoutInnermost() : &_root;
    case Token::Key:
        return innermostEmpty() ? withoutInnermost() : &_root;
    case Token::String:
        return _escape == Escape::Unicode || _highSurrogate != 0 ? cutString() : &_root;
    case Token::None:
        // {"a":{ shows "a" as an empty object, {"a":{"b" leaves "a" out, and the colon after "b"
        // brings it back.
        return _expect == Expect::Colon && innermostEmpty() ? withoutInnermost() : &_root;
    }
    return &_root;
}

bool PartialJsonReader::innermostEmpty() const { return _open.last().value->empty(); }

// An open object or array with nothing readable in it reads as the text cut
// before it: gone from its parent, and nothing at all when it is the root.
const Json *PartialJsonReader::withoutInnermost()
{
    if (_open.size() == 1)
        return nullptr;
    const Frame &parent = _open.at(_open.size() - 2);
    removeLatest(*parent.value, parent);
    // The frame's node no longer exists; reattach() makes a new one and points the frame at it.
    _open.last().value = nullptr;
    _innermostDetached = true;
    return &_root;
}

void PartialJsonReader::removeLatest(Json &container, const Frame &frame)
{
    if (frame.object)
        container.erase(frame.key);
    else
        container.erase(container.size() - 1);
}

void PartialJsonReader::reattach()
{
    // The container comes first, because newSlot() below writes into it. A fresh empty one loses
    // nothing, since only an empty container is ever detached.
    if (_innermostDetached) {
        Frame &top = _open.last();
        Frame &parent = _open[_open.size() - 2];
        Json &slot = parent.object ? (*parent.value)[parent.key] : (parent.value->push_back(nullptr), parent.value->back());
        slot = top.object ? Json::object() : Json::array();
        top.value = &slot;
        _innermostDetached = false;
    }
    if (_scalarDetached) {
        _scalar = &newSlot();
        _scalarDetached = false;
    }
}

// A string whose escape is cut reads as the text cut at the string's latest
// "," "{" or "[", or before the string when it has none.
const Json *PartialJsonReader::cutString()
{
    // Works on a copy because _string must go on pointing into the untouched _root.
    _cut = _root;
    QList<Json *> path{&*_cut};
    // The frames point into _root, so the same path is walked again in the copy, by each object's
    // latest key or each array's last element.
    for (qsizetype level = 1; level < _open.size(); ++level) {
        const Frame &frame = _open.at(level - 1);
        Json &inner = *path.last();
        path.append(frame.object ? &inner[frame.key] : &inner.back());
    }
    Json &inner = *path.last();
    const Frame &top = _open.last();
    if (_stringCut) {
        Json &string = top.object ? inner[top.key] : inner.back();
        string.get_ref<std::string &>().resize(*_stringCut);
        return &*_cut;
    }
    removeLatest(inner, top);
    if (!inner.empty())
        return &*_cut;
    if (path.size() == 1)
        return nullptr;
    // The string was its container's sole content, so the container leaves its parent as well.
    removeLatest(*path.at(path.size() - 2), _open.at(_open.size() - 2));
    return &*_cut;
}

} // namespace lectorio
