#pragma once

// The analyze tour's synthesis slide: a fixed sample analysis of Exodus 3:14
// and three "I am" sayings, drawn with the analyses' own result views under a
// hub whose spokes pulse toward the three references. No service is called;
// nothing on it answers input.

#include "models/analysis/reference_weight.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <array>

class QPainter;

namespace lectorio {

class AnimationController;
class TourSlideScroll;

struct AnalyzeRef final {
    QString reference;
    QString typeLabel;
    QString text;
    QList<ReferenceHighlight> highlights;
};

struct AnalyzeSample final {
    QString title;
    QString reference;
    QString text;
    QList<ReferenceHighlight> highlights;
    QList<AnalyzeRef> references;
    QList<ReferenceWeightDimension> dimensions;
    QString summary;
};

// The synthesis of Exodus 3:14 with John 8:58, 8:12 and 14:6.
[[nodiscard]] const AnalyzeSample &analyzeSample();

// Spokes from the hub node to each satellite, with a dot travelling out.
class _SpokePainter final {
public:
    _SpokePainter(QPointF origin, QList<QPointF> anchors, QColor colour, double pulse);

    void paint(QPainter &painter) const;
    // The arrow at the satellite end, tip first; none when the points coincide.
    [[nodiscard]] static std::optional<std::array<QPointF, 3>> arrowHead(QPointF origin, QPointF anchor);

private:
    QPointF _origin;
    QList<QPointF> _anchors;
    QColor _colour;
    double _pulse;
};

class AnalyzeHub final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1700;

    AnalyzeHub(QString centre, QStringList satellites, QWidget *parent = nullptr);

    // clamp(44 × n, 120, 220).
    [[nodiscard]] static int heightFor(qsizetype satellites);
    [[nodiscard]] static QPointF spokeOrigin(int height);
    // The satellites' anchors, spaced height / (n + 1) apart from the top.
    [[nodiscard]] static QList<QPointF> satelliteAnchors(qsizetype satellites, double width, int height);
    [[nodiscard]] AnimationController &pulse() const { return *_pulse; }
    [[nodiscard]] const QStringList &satellites() const { return _satellites; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _centre;
    QStringList _satellites;
    AnimationController *_pulse;
};

// The analysis card laid out at 460 and drawn smaller as a whole in a
// narrower space, never larger.
class AnalyzeCardScale final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLayoutWidth = 460;

    explicit AnalyzeCardScale(QWidget *card, QWidget *parent = nullptr);

    [[nodiscard]] double scale() const;
    [[nodiscard]] QWidget *card() const { return _card; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int cardHeight() const;
    void place();

    QWidget *_card;
    AnalyzeHub *_hub = nullptr;
    QPixmap _picture;
};

class WelcomeAnalyzeSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeAnalyzeSlide(QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeHub *hub() const { return _hub; }
    [[nodiscard]] AnalyzeCardScale *cardScale() const { return _cardScale; }
    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    AnalyzeHub *_hub;
    AnalyzeCardScale *_cardScale;
    QWidget *_header;
    TourSlideScroll *_scroll;
};

} // namespace lectorio
