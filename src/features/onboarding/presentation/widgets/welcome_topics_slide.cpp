/*
 * Builds two tour slides and the drifting topic rows of the first. The showcase deals topics
 * alternately to two marquees that run in opposite directions. Each marquee measures its pills
 * once shown, starts a repeating controller unless animations are off, and on each tick redraws a
 * cached image of the whole set at its shifted place. _measure() and _oneSet() must add up widths
 * and gaps alike, or the loop shows a seam.
 */
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"

#include "data/default_topics.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "features/topics/presentation/widgets/explainers/topics_connection_section.h"
#include "features/topics/presentation/widgets/explainers/topics_history_section.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kTopicsSlideMaxWidth = 460;
constexpr int kShowcaseTopicCount = 30;

QFont topicPillFont() { return kitFont(14, 700); }

// "500+ topics": the count in the primary colour, the word in the text colour.
class TopicScaleHeading final : public QWidget {
public:
    TopicScaleHeading() { setFixedHeight(int(std::ceil(QFontMetricsF(kitFont(30, 800)).height()))); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFont font = kitFont(30, 800);
        painter.setFont(font);
        const QString count = QStringLiteral("500+");
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, count);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(kitTextAdvance(count, font), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral(" topics"));
    }
};

// Gives a child side margins through a holder that becomes its parent. The pill rows go without
// one and run the full width.
QWidget *insetSides(QWidget *child, int inset)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(inset, 0, inset, 0);
    layout->addWidget(child);
    return holder;
}

} // namespace

_TopicPill::_TopicPill(Topic topic) : _topic(std::move(topic)) {}

QColor _TopicPill::colourOf(const QString &colourText)
{
    QString text = colourText;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.replace(hash, 1, QStringLiteral("0xFF"));
    bool ok = false;
    // Base 0 reads the base from the prefix, so "#4A90D9" becomes 0xFF4A90D9 with the top byte as
    // alpha. Six digits are needed for FF to land there; eight overflow the uint, which clears ok,
    // as empty text does.
    const uint value = text.toUInt(&ok, 0);
    return ok ? QColor::fromRgba(value) : AppColors::primary();
}

QSizeF _TopicPill::size() const
{
    // Rounded up, so with the whole-number gap the loop distance is whole too and both copies land
    // on whole pixels. A name 61.3 wide gives 93.3, held as 94.
    return {std::ceil(16 + kitTextAdvance(_topic.name, topicPillFont()) + 16),
            std::ceil(8 + QFontMetricsF(topicPillFont()).height() + 8)};
}

void _TopicPill::paint(QPainter &painter, QPointF topLeft) const
{
    const QColor c = colourOf(_topic.color);
    const QRectF box(topLeft, size());
    // Half the 1.4 pen width, so the outline stays inside the pill's box.
    const QRectF edge = box.adjusted(0.7, 0.7, -0.7, -0.7);
    QPainterPath pill;
    pill.addRoundedRect(edge, edge.height() / 2, edge.height() / 2);
    painter.fillPath(pill, withAlpha(c, 0.16));
    painter.setPen(QPen(withAlpha(c, 0.85), 1.4));
    painter.drawPath(pill);
    painter.setFont(topicPillFont());
    painter.setPen(AppColors::text());
    painter.drawText(box, Qt::AlignCenter, _topic.name);
}

_TopicMarquee::_TopicMarquee(QList<_TopicPill> pills, int direction, QWidget *parent)
    : QWidget(parent), _pills(std::move(pills)), _direction(direction < 0 ? -1 : 1)
{
    setObjectName(QStringLiteral("TopicMarquee"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::chrono::milliseconds _TopicMarquee::loopDurationFor(double loopDistance)
{
    // The speed is 24 pixels a second within the limits: 480 pixels take 20 s, 120 would take 5 s
    // and get 9, 1200 would take 50 s and get 45.
    return std::chrono::milliseconds(std::clamp<long>(std::lround(loopDistance / 24 * 1000), 9000, 45000));
}

double _TopicMarquee::shiftAt(double t, double loopDistance, int direction)
{
    // Both directions stay between -D and 0, so copies at the shift and at shift + D cover 0 to D.
    // With D = 1000 and t = 0.25 they stand at -250 and 750 leftwards, at -750 and 250 rightwards.
    // t = 0 and t = 1 look the same, which hides the repeat.
    return direction < 0 ? -t * loopDistance : t * loopDistance - loopDistance;
}

double _TopicMarquee::shift() const { return _controller ? shiftAt(_controller->value(), _loopDistance, _direction) : 0; }

void _TopicMarquee::showEvent(QShowEvent *)
{
    // After the first frame, as the set is laid out.
    if (_loopDistance == 0)
        QTimer::singleShot(0, this, [this] { _measure(); });
}

void _TopicMarquee::_measure()
{
    // A row hidden before the timer fires keeps distance 0, so its next show tries again; one
    // already measured never gets a second controller.
    if (_loopDistance > 0 || !isVisible())
        return;
    for (const _TopicPill &pill : std::as_const(_pills))
        _loopDistance += pill.size().width() + kPillGap;
    if (_loopDistance <= 0 || MotionPreference::instance().animationsDisabled())
        return;
    _controller = new AnimationController(loopDurationFor(_loopDistance), this);
    connect(_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    _controller->repeat();
    update();
}

void _TopicMarquee::_oneSet()
{
    double width = 0;
    for (const _TopicPill &pill : std::as_const(_pills))
        width += pill.size().width() + kPillGap;
    const double dpr = devicePixelRatioF();
    // Sized in device pixels, with the ratio set before painting so the pills still draw in
    // logical units: at ratio 2 a set 1000 wide takes 2000 by 80.
    _set = QImage(QSize(int(std::ceil(std::max(1.0, width) * dpr)), int(std::ceil(kHeight * dpr))),
                  QImage::Format_ARGB32_Premultiplied);
    _set.setDevicePixelRatio(dpr);
    _set.fill(Qt::transparent);
    SmoothPainter painter(&_set);
    double x = 0;
    for (const _TopicPill &pill : std::as_const(_pills)) {
        pill.paint(painter, QPointF(x, (kHeight - pill.size().height()) / 2));
        x += pill.size().width() + kPillGap;
    }
}

void _TopicMarquee::paintEvent(QPaintEvent *)
{
    if (_pills.isEmpty())
        return;
    // Drawn on the first paint, and again when the widget's pixel ratio changes.
    if (_set.isNull() || !qFuzzyCompare(_set.devicePixelRatio(), devicePixelRatioF()))
        _oneSet();
    QPainter painter(this);
    painter.setClipRect(rect());
    const double x = std::round(shift());
    painter.drawImage(QPointF(x, 0), _set);
    // Without a controller a single copy stands at 0. At t = 0 either direction has a copy there
    // too, so the row does not jump when it starts to move.
    if (_controller)
        painter.drawImage(QPointF(x + _loopDistance, 0), _set);
}

TopicsScaleShowcase::TopicsScaleShowcase(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsScaleShowcase"));
    const QList<Topic> &topics = defaultTopics();
    QList<_TopicPill> even;
    QList<_TopicPill> odd;
    // Even places go to the first row, odd ones to the second: 30 topics give 15 each, 7 would
    // give 4 and 3.
    for (int i = 0; i < std::min<int>(kShowcaseTopicCount, int(topics.size())); ++i)
        (i % 2 == 0 ? even : odd).append(_TopicPill(topics[i]));
    _first = new _TopicMarquee(even, -1);
    _second = new _TopicMarquee(odd, 1);
    auto *column = flushColumn(this, 0);
    column->addWidget(insetSides(new TopicScaleHeading, 20));
    column->addSpacing(6);
    column->addWidget(insetSides(
        new KitText(QStringLiteral("From the Bible to the letters to the hymnal \u2014 every major theme, already mapped "
                                   "and ready to explore."),
                    {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = 1.35}),
        20));
    column->addSpacing(16);
    column->addWidget(_first);
    column->addSpacing(10);
    column->addWidget(_second);
}

WelcomeTopicsSlide::WelcomeTopicsSlide(QWidget *parent) : QWidget(parent), _showcase(new TopicsScaleShowcase)
{
    setObjectName(QStringLiteral("WelcomeTopicsSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(_showcase);
    column->addSpacing(22);
    column->addWidget(new TopicsConnectionSection);
    column->addSpacing(8);
    // The side margins are 0 because the showcase insets its own texts by 20 and lets the rows
    // reach the edges.
    TourSlideScroll::filling(this, content, kTopicsSlideMaxWidth, QMargins(0, 12, 0, 20));
}

FeatureTourTopicsHistorySlide::FeatureTourTopicsHistorySlide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FeatureTourTopicsHistorySlide"));
    // The same width cap as the first slide keeps both columns equally wide.
    TourSlideScroll::filling(this, new TopicsHistorySection, kTopicsSlideMaxWidth, QMargins(0, 20, 0, 20));
}

} // namespace lectorio
