#include "services/word_study/usfm_display_text.h"

#include <string_view>

namespace lectorio {
namespace {

bool isCovered(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    if (first < text.size() && text.at(first) == QLatin1Char('['))
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        // U+180E is a blank to the patterns though not a space to Unicode.
        if (c.unicode() < 0x20 || c.isSpace() || c.unicode() == 0x180E || c.isSurrogate())
            return false;
    }
    return true;
}

// Each pass below rewrites the text in place, front to back: none writes
// more than it has read, so a pass never overwrites what it has yet to read.
class Passes final {
public:
    explicit Passes(QStringView text) : _text(text.toString()), _size(text.size()), _p(_text.data()) {}

    // "\f " up to the first "\f*" after it, each as one space.
    void dropFootnotes()
    {
        qsizetype w = 0;
        for (qsizetype r = 0; r < _size;) {
            if (_p[r] != QLatin1Char('\\') || !isAt(r, u"\\f ")) {
                _p[w++] = _p[r++];
                continue;
            }
            const std::optional<qsizetype> close = find(r + 3, u"\\f*");
            if (!close) {
                // No later footnote closes either.
                while (r < _size)
                    _p[w++] = _p[r++];
                break;
            }
            _p[w++] = QLatin1Char(' ');
            r = *close + 3;
        }
        _size = w;
    }

    // Each word marker as its word, trimmed.
    void keepMarkedWords()
    {
        qsizetype w = 0;
        for (qsizetype r = 0; r < _size;) {
            const std::optional<WordMarkerSpan> marker =
                _p[r] == QLatin1Char('\\') ? wordMarkerAt(r) : std::nullopt;
            if (!marker) {
                _p[w++] = _p[r++];
                continue;
            }
            qsizetype from = marker->wordStart;
            qsizetype to = marker->wordEnd;
            while (from < to && _p[from] == QLatin1Char(' '))
                ++from;
            while (to > from && _p[to - 1] == QLatin1Char(' '))
                --to;
            while (from < to)
                _p[w++] = _p[from++];
            r = marker->end;
        }
        _size = w;
    }

    // An "\add*" loses its "\add" here and its asterisk in collapseSpaces.
    void dropAddMarkers()
    {
        qsizetype w = 0;
        for (qsizetype r = 0; r < _size;) {
            if (_p[r] == QLatin1Char('\\') && isAt(r, u"\\add")) {
                _p[w++] = QLatin1Char(' ');
                r += 4;
            } else {
                _p[w++] = _p[r++];
            }
        }
        _size = w;
    }

    // Every other marker ("\name", "\name*") as one space.
    void dropMarkers()
    {
        qsizetype w = 0;
        for (qsizetype r = 0; r < _size;) {
            qsizetype end = r + 1;
            if (_p[r] == QLatin1Char('\\'))
                while (end < _size && isMarkerNameChar(_p[end]))
                    ++end;
            if (end == r + 1) {
                _p[w++] = _p[r++];
                continue;
            }
            if (end < _size && _p[end] == QLatin1Char('*'))
                ++end;
            _p[w++] = QLatin1Char(' ');
            r = end;
        }
        _size = w;
    }

    // Asterisks as spaces, runs of spaces as one, none at either end.
    void collapseSpaces()
    {
        qsizetype w = 0;
        bool pending = false;
        for (qsizetype r = 0; r < _size; ++r) {
            const QChar c = _p[r];
            if (c == QLatin1Char(' ') || c == QLatin1Char('*')) {
                pending = true;
                continue;
            }
            if (pending && w > 0)
                _p[w++] = QLatin1Char(' ');
            pending = false;
            _p[w++] = c;
        }
        _size = w;
    }

    [[nodiscard]] QString take()
    {
        _text.truncate(_size);
        return std::move(_text);
    }

private:
    struct WordMarkerSpan {
        qsizetype wordStart = 0;
        qsizetype wordEnd = 0;
        qsizetype end = 0;
    };

    [[nodiscard]] bool is(qsizetype i, char16_t c) const { return i < _size && _p[i] == QChar(c); }

    [[nodiscard]] bool isAt(qsizetype i, std::u16string_view what) const
    {
        if (i + qsizetype(what.size()) > _size)
            return false;
        for (std::size_t k = 0; k < what.size(); ++k)
            if (_p[i + qsizetype(k)] != QChar(what[k]))
                return false;
        return true;
    }

    [[nodiscard]] std::optional<qsizetype> find(qsizetype from, std::u16string_view what) const
    {
        for (qsizetype i = from; i < _size; ++i)
            if (_p[i] == QChar(what.front()) && isAt(i, what))
                return i;
        return std::nullopt;
    }

    // "\w word|attributes\w*" (or "\+w"), starting at the backslash: a blank
    // after the "w", at least one more character before the first "|" or
    // "\", which must be the "|", and the closing marker at the next backslash.
    [[nodiscard]] std::optional<WordMarkerSpan> wordMarkerAt(qsizetype at) const
    {
        qsizetype i = at + 1;
        if (is(i, u'+'))
            ++i;
        if (!is(i, u'w'))
            return std::nullopt;
        const qsizetype blank = i + 1;
        if (!is(blank, u' '))
            return std::nullopt;
        qsizetype bar = blank + 1;
        while (bar < _size && _p[bar] != QLatin1Char('|') && _p[bar] != QLatin1Char('\\'))
            ++bar;
        if (bar - blank < 2 || !is(bar, u'|'))
            return std::nullopt;
        qsizetype close = bar + 1;
        while (close < _size && _p[close] != QLatin1Char('\\'))
            ++close;
        qsizetype end = close + 1;
        if (is(end, u'+'))
            ++end;
        if (close >= _size || !is(end, u'w') || !is(end + 1, u'*'))
            return std::nullopt;
        return WordMarkerSpan{.wordStart = blank, .wordEnd = bar, .end = end + 2};
    }

    static bool isMarkerNameChar(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-';
    }

    QString _text;
    qsizetype _size = 0;
    QChar *_p = nullptr;
};

} // namespace

std::optional<QString> cleanPlainUsfmText(QStringView text)
{
    if (!isCovered(text))
        return std::nullopt;
    Passes passes(text);
    passes.dropFootnotes();
    passes.keepMarkedWords();
    passes.dropAddMarkers();
    passes.dropMarkers();
    passes.collapseSpaces();
    return passes.take();
}

} // namespace lectorio
