/*
 * Reads and writes the stored text of the Leitner states and keeps them in a stable order.
 * Decoding feeds parser events to a reader that tracks its nesting depth, collects one entry at a
 * time and puts each readable one into the result. Encoding walks the ids in store order, so the
 * order survives a round trip. The container keeps a list for order and a hash for lookup, and
 * both must hold the same ids.
 */
#include "features/review/application/review_states.h"

#include <string>

namespace lectorio {
namespace {

// Streams the stored object: the top level must be an object; each member
// whose value is an object becomes one candidate entry of its primitive
// members, read by LeitnerState::fromJson. A nested value under "box", "g"
// or "due" stands in as an object, so that the entry fails alone.
class ReviewStatesReader final {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DecodedReviewStates result;
    // Stays false for a top-level array or plain value; the decoder then discards whatever was
    // gathered.
    bool topIsObject = false;

    bool null() { return value(Json()); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t &) { return value(Json(v)); }
    bool string(string_t &v) { return value(Json(std::move(v))); }
    // JSON text has no binary values, but the parser's event interface requires this handler.
    bool binary(binary_t &) { return value(Json()); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // Depth 1 is inside the top object, where keys are card ids; depth 2 is inside an entry, where
    // they are field names. Deeper keys are ignored so that they can't replace the current field
    // name.
    bool key(string_t &k)
    {
        if (_depth == 1)
            _id = std::move(k);
        else if (_depth == 2)
            _field = std::move(k);
        return true;
    }

    // Returning false ends the parse, and sax_parse then reports failure.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

private:
    // For {"a":{"box":2},"b":5}, the 2 arrives at depth 2 and is stored in the entry, while the 5
    // arrives at depth 1 and counts as skipped.
    bool value(Json v)
    {
        if (_depth == 0)
            return true; // a top level that is not an object
        if (_depth == 1)
            ++result.skipped;
        else if (_depth == 2 && _inEntry)
            _entry[_field] = std::move(v);
        return true;
    }

    bool open(bool object)
    {
        if (_depth == 0)
            topIsObject = object;
        else if (_depth == 1 && !object)
            ++result.skipped;
        else if (_depth == 1)
            _inEntry = true;
        else if (_depth == 2 && _inEntry && (_field == "box" || _field == "g" || _field == "due"))
            _entry[_field] = Json::object();
        // Counted for arrays and ignored objects too, so that every close event finds its matching
        // level.
        ++_depth;
        return true;
    }

    bool close()
    {
        --_depth;
        // Depth is 1 again only when a direct member of the top level ends; the flag tells an
        // entry from an array, which was already counted as skipped on opening.
        if (_depth == 1 && _inEntry) {
            if (const auto state = LeitnerState::fromJson(_entry))
                result.states.put(QString::fromStdString(_id), *state);
            else
                ++result.skipped;
            // Reset so that fields of this entry can't leak into the next one.
            _entry = Json::object();
            _inEntry = false;
        }
        return true;
    }

    int _depth = 0;
    std::string _id;
    std::string _field;
    // Inside a member whose value is an object.
    bool _inEntry = false;
    Json _entry = Json::object();
};

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8 (lone surrogates become U+FFFD, as toUtf8 writes them).
void appendJsonText(QByteArray &out, const QString &text)
{
    static const char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (const char c : utf8) {
        // Bytes of multi-byte UTF-8 characters are negative where char is signed and would pass
        // the control character test below; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::optional<LeitnerState> ReviewStates::find(const QString &id) const
{
    const auto it = _byId.constFind(id);
    return it == _byId.cend() ? std::nullopt : std::optional(*it);
}

QList<LeitnerState> ReviewStates::values() const
{
    QList<LeitnerState> out;
    out.reserve(_order.size());
    for (const QString &id : _order)
        out.append(_byId.value(id));
    return out;
}

void ReviewStates::put(const QString &id, const LeitnerState &state)
{
    // Replacing in place leaves the order list alone, which is how a repeated id keeps its first
    // position.
    auto it = _byId.find(id);
    if (it != _byId.end()) {
        *it = state;
        return;
    }
    _byId.insert(id, state);
    _order.append(id);
}

QStringList ReviewStates::removeAll(const QStringList &ids)
{
    QStringList removed;
    // The hash reports success only on the first removal, so an id given twice is returned once.
    for (const QString &id : ids)
        if (_byId.remove(id))
            removed.append(id);
    // The order list is swept once after all removals, using the hash to tell which ids remain.
    if (!removed.isEmpty())
        _order.removeIf([this](const QString &id) { return !_byId.contains(id); });
    return removed;
}

DecodedReviewStates decodeReviewStates(const QString &text)
{
    // Empty text means no states yet and is not reported as unreadable.
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    ReviewStatesReader reader;
    const bool parsed = Json::sax_parse(utf8.cbegin(), utf8.cend(), &reader);
    if (!parsed || !reader.topIsObject) {
        // A fresh result is returned because the reader may hold entries from before the error,
        // and partial states must not pass for the whole.
        DecodedReviewStates unreadable;
        unreadable.unreadable = true;
        return unreadable;
    }
    return std::move(reader.result);
}

QString encodeReviewStates(const ReviewStates &states)
{
    QByteArray out;
    out.reserve(states.size() * 56 + 2);
    out += '{';
    bool first = true;
    for (const QString &id : states.ids()) {
        // Dereferenced without a check because each id in the order list also has a state in the
        // hash.
        const LeitnerState state = *states.find(id);
        if (!first)
            out += ',';
        first = false;
        appendJsonText(out, id);
        out += ":{\"box\":";
        out += QByteArray::number(state.box);
        out += ",\"due\":";
        appendJsonText(out, state.due);
        // The g member is left out unless it is positive: box 2 with g 0 is written with only box
        // and due.
        if (state.g > 0) {
            out += ",\"g\":";
            out += QByteArray::number(state.g);
        }
        out += '}';
    }
    out += '}';
    return QString::fromUtf8(out);
}

} // namespace lectorio
