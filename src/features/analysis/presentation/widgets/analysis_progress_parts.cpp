/*
 * Draws a running analysis's progress line and the card of evidence under it. The ticker's timer
 * calls advance(), which keeps the outgoing caption, moves the index and restarts the fade; each
 * fade value triggers a repaint, and paintEvent blends the two captions. The timer runs only while
 * animations are allowed and there are at least two stages to alternate. The evidence panel builds
 * its whole layout once in its constructor and afterwards only paints the card behind its child
 * widgets.
 */
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"

#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

// The 14-wide spinner plus a gap of 10. sizeHint and paintEvent both start the caption here, so
// the measured and the drawn text stay in step.
constexpr int kTickerTextLeft = 14 + 10;

// A 28 circle in the primary colour at 0.1 holding the kind's icon.
class EvidenceKindBadge final : public QWidget {
public:
    EvidenceKindBadge(const QString &icon, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(28, 28);
        auto *layout = flushRow(this);
        layout->addWidget(new KitIcon(icon, 15, &AppColors::primary, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.1));
        painter.drawEllipse(QRectF(rect()));
    }
};

class EvidenceDivider final : public QWidget {
public:
    explicit EvidenceDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 0.6));
        painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    }
};

// Builds one row: the badge at the top left, then the label in capitals above its detail widgets.
// The details arrive as raw pointers and must not be null; reparenting hands them to the row,
// which deletes them with itself.
QWidget *evidenceRowView(const AnalysisEvidenceRow &row, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *line = paddedRow(view, QMargins(0, 10, 0, 10), 12);
    line->addWidget(new EvidenceKindBadge(row.icon, view), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new KitText(row.label.toUpper(), {.font = kitFont(10.5, 800, 0.8), .colour = &AppColors::textMuted}, view));
    for (QWidget *detail : row.details) {
        detail->setParent(view);
        column->addWidget(detail);
    }
    line->addLayout(column, 1);
    return view;
}

} // namespace

AnalysisStageTicker::AnalysisStageTicker(QStringList stages, QWidget *parent)
    : QWidget(parent), _stages(std::move(stages)), _timer(new QTimer(this)), _fade(new AnimationController(350ms, this)),
      _spinner(new LoadingRing(this, 14, 2))
{
    _spinner->setGeometry(0, 0, 14, 14);
    // Starting at 1 paints the first caption at full strength, since there is no earlier one to
    // fade from.
    _fade->setValue(1);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    _timer->setInterval(kStepMs);
    connect(_timer, &QTimer::timeout, this, &AnalysisStageTicker::advance);
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            &AnalysisStageTicker::followMotion);
    followMotion();
    setFixedHeight(18);
}

QString AnalysisStageTicker::caption() const
{
    return _stages.isEmpty() ? QString() : _stages[_index % _stages.size()];
}

bool AnalysisStageTicker::isStepping() const
{
    return _timer->isActive();
}

// Runs at construction and whenever the motion preference changes. A stopped ticker keeps its
// current caption. The isActive check matters because start() on a running timer would begin its
// interval again and delay the next step.
void AnalysisStageTicker::followMotion()
{
    if (MotionPreference::instance().animationsDisabled() || _stages.size() < 2)
        _timer->stop();
    else if (!_timer->isActive())
        _timer->start();
}

void AnalysisStageTicker::advance()
{
    if (_stages.isEmpty())
        return;
    // Must be read before the index moves, as caption() depends on it. With three stages, index 2
    // wraps to 0, so the last caption fades into the first.
    _previous = caption();
    _index = (_index + 1) % int(_stages.size());
    _fade->setValue(0);
    _fade->animateTo(1, motionDuration(350ms));
    // The new pair of captions may need a different width, so the layout has to ask for the size
    // hint again.
    updateGeometry();
    update();
}

QSize AnalysisStageTicker::sizeHint() const
{
    if (_stages.isEmpty())
        return {14, 18};
    const QFontMetricsF metrics(kitFont(13));
    // Takes the wider of the two captions, because both are on screen during the fade and the
    // outgoing one would otherwise be cut off.
    return {kTickerTextLeft + int(std::ceil(std::max(metrics.horizontalAdvance(caption()),
                                                     metrics.horizontalAdvance(_previous)))) + 2,
            18};
}

void AnalysisStageTicker::paintEvent(QPaintEvent *)
{
    _spinner->move(0, (height() - 14) / 2);
    if (_stages.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(kitFont(13));
    const QRectF box(kTickerTextLeft, 0, width() - kTickerTextLeft, height());
    const double t = _fade->value();
    // A cross-fade in one box: at t = 0.25 the old caption has opacity 0.75 and the new one 0.25.
    // At t = 1 only the current caption is drawn.
    if (t < 1 && !_previous.isEmpty()) {
        painter.setOpacity(1 - t);
        painter.setPen(AppColors::textMuted());
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, _previous);
    }
    painter.setOpacity(t);
    painter.setPen(AppColors::textMuted());
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, caption());
}

AnalysisEvidencePanel::AnalysisEvidencePanel(QList<AnalysisEvidenceRow> rows, const QString &title, QWidget *parent)
    : QWidget(parent), _rows(int(rows.size()))
{
    auto *column = new QVBoxLayout(this);
    if (rows.isEmpty()) {
        column->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(0);
        for (const AnalysisEvidenceRow &row : rows)
            qDeleteAll(row.details);
        return;
    }
    column->setContentsMargins(16, 14, 16, 6);
    column->setSpacing(0);
    column->addWidget(new KitText(title.toUpper(), {.font = kitFont(10.5, 800, 0.8), .colour = &AppColors::textMuted}, this));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Dividers go between rows, not before the first, so three rows give two dividers.
        if (i > 0) {
            column->addWidget(new EvidenceDivider(this));
            ++_dividers;
        }
        column->addWidget(evidenceRowView(rows[i], this));
    }
}

void AnalysisEvidencePanel::paintEvent(QPaintEvent *)
{
    if (_rows == 0)
        return;
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(plainCardColor());
    // Insetting by half a pixel keeps the whole 1-wide outline inside the widget, where it isn't
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace lectorio
