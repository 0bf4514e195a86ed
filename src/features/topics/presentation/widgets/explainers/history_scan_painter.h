#pragma once

// The drawing of a doctrine's idea against the word that names it, century
// by century: the two lanes, the council marker, the dots and the sweeping
// scan line, where each goes for a size and animation value, and the painting.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <chrono>
#include <optional>

class QPainter;

namespace lectorio {

inline constexpr double kHistoryScanHeight = 184;
inline constexpr double kHistoryScanInset = 16;
inline constexpr std::chrono::milliseconds kHistoryScanCycle{4800};
// How strongly the idea and the term are attested, 1st to 5th century.
inline constexpr std::array<double, 5> kHistoryDefinitionStrengths{1.0, 1.0, 1.0, 1.0, 1.0};
inline constexpr std::array<double, 5> kHistoryWordStrengths{0.0, 0.45, 0.9, 1.0, 1.0};

// Where the lane labels ("Definition", "Word") end; the first century's dots sit clear of it.
[[nodiscard]] double historyLaneLabelRight();

// The sweep takes the first 88 % of the cycle and rests on the fifth century after.
[[nodiscard]] double historyScanProgress(double t);

struct HistoryScanFrame {
    double laneStart = 0;        // x of the first century
    double laneEnd = 0;          // x where the tracks end
    double axisY = 0;
    double councilX = 0;         // the fourth century's column
    double scanX = 0;
    std::array<double, 5> centuryX{};
};

[[nodiscard]] HistoryScanFrame historyScanFrame(double t, const QSizeF &size);

struct HistoryScanDot {
    QPointF centre;
    double strength = 0;
    bool reached = false;
    bool word = false; // the term's lane, else the idea's
};

// The definition dot and the word dot of each century, in century order.
[[nodiscard]] QList<HistoryScanDot> historyScanDots(const HistoryScanFrame &frame);

struct HistoryDotLook {
    // An unattested term: only a faint ring of this radius and width.
    bool outline = false;
    double ringWidth = 0;
    double radius = 0; // the core's, or the ring's
    double alpha = 0;
    std::optional<double> glowRadius; // only once the scan has reached the dot
    double glowAlpha = 0;
};

[[nodiscard]] HistoryDotLook historyDotLook(double strength, bool reached);

class HistoryScanPainter final {
public:
    double t = 0;
    QColor definition;
    QColor word;
    QColor border;
    QColor text;
    QColor muted;
    QColor primary;

    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const HistoryScanPainter &old) const { return old.t != t; }

private:
    static void _dot(QPainter &painter, QPointF centre, const QColor &colour, bool reached, double strength);
    static void _text(QPainter &painter, const QString &text, QPointF topLeft, const QColor &colour, int weight,
                      double size, Qt::Alignment align = Qt::AlignLeft, std::optional<double> width = std::nullopt);
};

} // namespace lectorio
