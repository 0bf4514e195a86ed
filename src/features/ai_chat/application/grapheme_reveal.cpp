#include "features/ai_chat/application/grapheme_reveal.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Cluster ends from `from` (a known boundary) to the end of the text.
void appendGraphemeEnds(const QString &text, qsizetype from, QList<qsizetype> &ends)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    while (finder.toNextBoundary() > 0)
        ends.push_back(finder.position());
}

} // namespace

void GraphemeReveal::setText(const QString &text)
{
    if (text == _text)
        return;
    // A reply that grows keeps the clusters it had but the last, which the
    // new text may extend (a combining mark, the rest of an emoji sequence).
    if (!_text.isEmpty() && text.startsWith(_text) && _ends.size() > 1) {
        _ends.removeLast();
        const qsizetype from = _ends.constLast();
        _text = text;
        appendGraphemeEnds(_text, from, _ends);
    } else {
        _text = text;
        _ends.clear();
        appendGraphemeEnds(_text, 0, _ends);
    }
    _revealed = std::min(_revealed, total());
}

int GraphemeReveal::step(double seconds, int lag)
{
    return int(std::ceil(seconds * (45.0 + 6.0 * lag)));
}

bool GraphemeReveal::tick(std::chrono::microseconds elapsed)
{
    if (_previous.count() == 0) {
        _previous = elapsed;
        return false;
    }
    const double seconds = double((elapsed - _previous).count()) / 1e6;
    _previous = elapsed;
    if (caughtUp())
        return false;
    const int next = std::clamp(_revealed + step(seconds, total() - _revealed), 0, total());
    if (next == _revealed)
        return false;
    _revealed = next;
    return true;
}

QString GraphemeReveal::shown() const
{
    if (_revealed <= 0)
        return {};
    return _text.left(_ends.at(_revealed - 1));
}

} // namespace lectorio
