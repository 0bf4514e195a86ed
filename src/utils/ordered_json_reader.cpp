/*
 * Builds an ordered JSON document from the parser's events. Scalars and containers alike go
 * through place(), which puts them under the innermost open container and leaves their address in
 * _placed; starting a container then pushes that address on _open. An object's members wait in its
 * _open entry and move into the document when it closes. Malformed text leaves by exception, so no
 * partial document is returned.
 */
#include "utils/ordered_json_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lectorio::json {
namespace {

// Below this many keys a scan finds a repeated key faster than a hash.
constexpr std::size_t kScannedKeys = 16;

class OrderedDocumentBuilder final {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return place(Json(value)); }
    bool number_float(number_float_t value, const string_t &) { return place(Json(value)); }
    bool string(string_t &value) { return place(Json(std::move(value))); }
    bool binary(binary_t &value) { return place(Json::binary(std::move(value))); }

    bool start_object(std::size_t)
    {
        // Placing comes first: it uses up _key for this object before the keys inside it overwrite
        // _key, and it sets the address pushed next.
        place(Json::object());
        _open.push_back({_placed, {}, nullptr});
        return true;
    }
    bool key(string_t &key)
    {
        _key = std::move(key);
        return true;
    }
    bool end_object()
    {
        // The members move into place once, when all are read: the object's own
        // container has constant keys, so growing it would copy every member.
        Open &closed = _open.back();
        auto &entries = static_cast<Json::object_t::Container &>(closed.value->get_ref<Json::object_t &>());
        // One reservation for the final count, so that the appends below do not reallocate.
        entries.reserve(closed.members.size());
        for (auto &[name, value] : closed.members)
            entries.emplace_back(std::move(name), std::move(value));
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        place(Json::array());
        _open.push_back({_placed, {}, nullptr});
        return true;
    }
    bool end_array()
    {
        _open.pop_back();
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &error)
    {
        // Being a template keeps the exception's own type, so callers can catch the library's
        // specific class and not just its base.
        throw error;
    }

    Json take() { return std::move(_root); }

private:
    using Member = std::pair<std::string, Json>;
    struct Open {
        // Points into the parent's storage. It stays valid because a parent receives nothing new
        // while a child is open, so its vector cannot reallocate under the child.
        Json *value;
        std::vector<Member> members; // an object's, until it closes
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> keys; // once the object is large
    };

    bool place(Json &&value)
    {
        if (_open.empty()) {
            _root = std::move(value);
            _placed = &_root;
        } else if (Open &parent = _open.back(); parent.value->is_array()) {
            parent.value->get_ref<Json::array_t &>().push_back(std::move(value));
            _placed = &parent.value->get_ref<Json::array_t &>().back();
        } else {
            _placed = &placeInObject(parent, std::move(value));
        }
        return true;
    }

    Json &placeInObject(Open &parent, Json &&value)
    {
        std::vector<Member> &members = parent.members;
        if (const std::optional<std::size_t> repeated = indexOfKey(parent)) {
            // A repeated key overwrites the value in its first place: {"a":1,"b":2,"a":3} ends as
            // a 3, b 2.
            members[*repeated].second = std::move(value);
            return members[*repeated].second;
        }
        // The index must be recorded before the next statement, which moves _key away and changes
        // the size.
        if (parent.keys)
            parent.keys->emplace(_key, members.size());
        members.emplace_back(std::move(_key), std::move(value));
        return members.back().second;
    }

    std::optional<std::size_t> indexOfKey(Open &parent)
    {
        const std::vector<Member> &members = parent.members;
        // The first 16 members are found by scanning. With 16 already stored, the next key builds
        // the hash from all of them, and from then on placeInObject keeps it in step.
        if (!parent.keys && members.size() < kScannedKeys) {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == _key)
                    return i;
            return std::nullopt;
        }
        if (!parent.keys) {
            parent.keys = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            parent.keys->reserve(members.size() * 2);
            for (std::size_t i = 0; i < members.size(); ++i)
                parent.keys->emplace(members[i].first, i);
        }
        const auto found = parent.keys->find(_key);
        return found == parent.keys->end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

    Json _root;
    Json *_placed = nullptr;
    std::vector<Open> _open;
    string_t _key;
};

} // namespace

Json readOrdered(const char *first, const char *last)
{
    OrderedDocumentBuilder builder;
    // The returned flag can be ignored: every handler returns true, and an error throws.
    Json::sax_parse(first, last, &builder);
    return builder.take();
}

} // namespace lectorio::json
