#pragma once

// The typing-out of a reply that is still arriving: a count of revealed
// user-perceived characters (grapheme clusters) that each frame raises by
// at least 45 a second, faster the further it lags, and lowers when the text
// shrinks. Boundaries are found once per text.

#include <QList>
#include <QString>

#include <chrono>

namespace lectorio {

class GraphemeReveal final {
public:
    // A text shorter than what is revealed brings the count down to its end.
    void setText(const QString &text);
    // A frame at `elapsed` since the ticker started; true when the count changed.
    bool tick(std::chrono::microseconds elapsed);

    [[nodiscard]] int total() const { return int(_ends.size()); }
    [[nodiscard]] int revealed() const { return _revealed; }
    [[nodiscard]] bool caughtUp() const { return _revealed >= total(); }
    // The first `revealed` clusters of the text.
    [[nodiscard]] QString shown() const;
    [[nodiscard]] const QString &text() const { return _text; }

    // The characters one step reveals: seconds × (45 + 6 × lag), rounded up.
    [[nodiscard]] static int step(double seconds, int lag);

private:
    QString _text;
    // The UTF-16 end of each cluster.
    QList<qsizetype> _ends;
    int _revealed = 0;
    std::chrono::microseconds _previous{0};
};

} // namespace lectorio
