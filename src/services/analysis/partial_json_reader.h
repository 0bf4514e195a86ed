#pragma once

// Reads the fields of a JSON object while its text streams in, each
// character once, so that a long answer of many small pieces costs no more
// than the answer itself.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace lectorio {

class PartialJsonReader final {
public:
    void append(const QString &piece);
    // What parsePartialJsonMap reads of all the text so far; null when
    // nothing can be read yet. Valid until the next append. Text that no
    // JSON can continue (or nesting past json::kMaxDepth) keeps the reading
    // made when it arrived.
    [[nodiscard]] const Json *object();
    [[nodiscard]] const QString &text() const { return _text; }

private:
    enum class Expect { FirstKeyOrEnd, Key, Colon, Value, FirstValueOrEnd, CommaOrEnd };
    enum class Token { None, Key, String, Scalar };
    enum class Escape { None, Backslash, Unicode };

    // An open object or array.
    struct Frame {
        Json *value = nullptr;
        bool object = false;
        // The key of the object's latest member.
        std::string key;
    };

    void take(char c);
    void takeStructural(char c);
    void takeStringByte(char c);
    void takeEscapeByte(char c);
    void endScalar();
    void beginValue(char c);
    void open(Json &slot, bool object);
    Json &newSlot();
    void close(char c);
    void fail();
    void appendCodePoint(char32_t code);
    [[nodiscard]] std::string &stringTarget();
    [[nodiscard]] std::optional<Json> scalarValue() const;
    [[nodiscard]] bool innermostEmpty() const;
    [[nodiscard]] const Json *withoutInnermost();
    void removeLatest(Json &container, const Frame &frame);
    void reattach();
    [[nodiscard]] const Json *cutString();

    QString _text;
    Json _root;
    QList<Frame> _open;
    bool _started = false;
    bool _complete = false;
    bool _failed = false;
    std::optional<Json> _frozen;
    std::optional<Json> _cut;

    Expect _expect = Expect::FirstKeyOrEnd;
    Token _token = Token::None;
    Escape _escape = Escape::None;
    // A key, number or literal being read.
    std::string _tokenText;
    // The string value being read, inside _root.
    std::string *_string = nullptr;
    // The string's length before its latest "," "{" or "[", where a reading
    // cut back inside the string stops; none when it has none.
    std::optional<std::size_t> _stringCut;
    // The placeholder of the number or literal being read, inside _root.
    Json *_scalar = nullptr;
    char32_t _unicode = 0;
    int _unicodeDigits = 0;
    char32_t _highSurrogate = 0;
    // What object() took out of _root to show, put back before more text.
    bool _scalarDetached = false;
    bool _innermostDetached = false;
};

} // namespace lectorio
