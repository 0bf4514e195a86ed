/*
 * Reads an object of arrays from JSON text into a map or hash of lists, one parser event at a
 * time. The event class tracks the nesting depth and reports list starts, elements or pairs, and
 * unusable values through callbacks. The two functions at the end set those callbacks to fill
 * their own container. beginList must run before any element or pair, since it sets the list they
 * append to.
 */
#include "services/lexicon/index/finder_table_reader.h"

#include "services/lexicon/index/finder_json_events.h"

#include <optional>

namespace lectorio {
namespace {

// An object of arrays, each array's elements read as scalars or, for the
// English table, as pairs: the levels are the table, a key's array, and a pair.
class TableEvents final : public FinderJsonEvents {
public:
    using Element = std::function<void(const FinderScalar &)>;

    // `pairs` decides what an inner array means: a pair to read, or an element of the wrong kind
    // that reads as empty. The callbacks used in the chosen mode must be set before parsing, as
    // calling an empty std::function throws.
    explicit TableEvents(bool pairs) : _pairs(pairs) {}

    std::function<void(const QString &key)> beginList; // a key's array starts
    std::function<void(const QString &key)> dropKey;   // a key's value is no array
    Element element;                                  // a scalar of a key's array
    std::function<void(const FinderScalar &first, const FinderScalar &second)> pair;

    bool key(string_t &key) override
    {
        if (_skipping == 0 && _depth == 1)
            _key = QString::fromStdString(key);
        return true;
    }

    bool start_object(std::size_t) override
    {
        // The table's own object is the one object that is entered. Any other is reported as an
        // empty scalar while _skipping is still 0, then skipped; under a key that drops the key.
        if (_skipping > 0 || _depth != 0) {
            if (_skipping == 0)
                scalar({}); // a container where a scalar belongs reads as empty
            ++_skipping;
            return true;
        }
        _depth = 1;
        return true;
    }

    bool start_array(std::size_t) override
    {
        if (_skipping == 0 && _depth == 1) {
            _depth = 2;
            beginList(_key);
            return true;
        }
        // Starting a pair resets the position, so values left in _first and _second by the
        // previous pair cannot complete a shorter one.
        if (_skipping == 0 && _depth == 2 && _pairs) {
            _depth = 3;
            _read = 0;
            return true;
        }
        // An array at the outermost level also lands here: scalar() does nothing at depth 0, and
        // the table stays empty.
        if (_skipping == 0)
            scalar({});
        ++_skipping;
        return true;
    }

    bool end_object() override { return leaveContainer(); }
    bool end_array() override
    {
        // The pair is reported at its closing bracket, once its length is known. ["G25", 3, 9]
        // gives G25 and 3, while ["G25"] gives nothing.
        if (_skipping == 0 && _depth == 3 && _read >= 2)
            pair(_first, _second);
        return leaveContainer();
    }

protected:
    bool scalar(const FinderScalar &value) override
    {
        if (_skipping > 0)
            return true;
        if (_depth == 1) {
            // Also removes a list read earlier under the same key, so the last value of a repeated
            // key decides.
            dropKey(_key);
        } else if (_depth == 2 && !_pairs) {
            element(value);
        } else if (_depth == 3) {
            if (_read == 0)
                _first = value;
            else if (_read == 1)
                _second = value;
            ++_read;
        }
        return true;
    }

private:
    bool _pairs;
    QString _key;
    int _read = 0;
    FinderScalar _first;
    FinderScalar _second;
};

} // namespace

bool readFinderKeys(std::string_view json, QMap<QString, QStringList> &keys, const FinderNumberString &number)
{
    TableEvents events(false);
    QStringList *list = nullptr;
    events.beginList = [&](const QString &key) {
        // The pointer is good until the container next changes. That happens at the next beginList
        // or dropKey, and elements arrive between a beginList and whatever follows it. Clearing
        // makes a repeated key start afresh.
        list = &keys[key];
        list->clear();
    };
    events.dropKey = [&](const QString &key) { keys.remove(key); };
    events.element = [&](const FinderScalar &value) { list->push_back(number(value.text)); };
    return nlohmann::json::sax_parse(json.begin(), json.end(), &events);
}

bool readFinderEnglish(std::string_view json, QHash<QString, QList<EnglishRendering>> &words,
                       const FinderNumberString &number)
{
    TableEvents events(true);
    QList<EnglishRendering> *list = nullptr;
    events.beginList = [&](const QString &word) {
        // Inserting into a QHash may move its values, so the pointer is taken anew for each word
        // and not kept across words.
        list = &words[word];
        list->clear();
    };
    events.dropKey = [&](const QString &word) { words.remove(word); };
    events.pair = [&](const FinderScalar &strong, const FinderScalar &count) {
        list->push_back({number(strong.text), count.integer.value_or(0)});
    };
    return nlohmann::json::sax_parse(json.begin(), json.end(), &events);
}

} // namespace lectorio
