#pragma once

// The card that floats under the rail while it is scrubbed: the nearest
// dated passage, its date and era, and the year under the pointer.

#include <QWidget>

#include <optional>

namespace lectorio {

class ChronologyIndex;

class ChronologyPeek final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 232;
    static constexpr int kEdgeGap = 10;
    static constexpr int kGapBelowRail = 8;
    static constexpr int kRadius = 12;

    ChronologyPeek(const ChronologyIndex &index, QWidget *parent = nullptr);

    // Shows the card for a rail fraction under a strip given in the parent's coordinates, centred
    // where the strip draws it (the same fraction of its width, unless the strip is zoomed).
    void place(double fraction, double drawnFraction, const QRect &railRect);
    [[nodiscard]] double fraction() const { return _fraction; }

    // "year 1143 from creation", "1667 BC"; none where the rail holds neither.
    [[nodiscard]] static std::optional<QString> rulerText(const ChronologyIndex &index, double fraction);
    // The card's left edge: under the fraction, kept 10 px inside both screen edges
    // (at 10, or 0 on a screen too narrow for both).
    [[nodiscard]] static int leftFor(const QRect &railRect, double fraction, int screenWidth);
    [[nodiscard]] QStringList lines() const;
    // The small tag after the date line ("disputed"), empty for most passages; and where the
    // last paint drew it.
    [[nodiscard]] QString dateTag() const;
    [[nodiscard]] QRect tagRect() const { return _tagRect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        int maxLines = 1;
        QString tag;
    };
    [[nodiscard]] QList<Line> _lines() const;
    [[nodiscard]] int _contentHeight() const;

    const ChronologyIndex &_index;
    double _fraction = 0;
    QRect _tagRect;
};

} // namespace lectorio
