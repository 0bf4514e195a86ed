/*
 * Draws the common frame of the insights cards and the small widgets used in it. The card stacks a
 * title row, one replaceable body and a footer that shows only while the caption or the hint has
 * text. The toggle is painted by hand: widths measured from its labels serve the size hint, the
 * painting and the hit test alike, while an animated index moves the highlight. It does not change
 * its own selection; a click reports the option's value, and the owner answers through setOptions.
 */
#include "features/insights/presentation/widgets/insights_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kInsightsCardRadius = 14;
constexpr int kInsightsScopeLabelWidth = 150;
constexpr std::chrono::milliseconds kInsightsToggleSlide{160};
constexpr int kInsightsToggleHeight = 30;
constexpr int kInsightsTogglePadding = 14;

// The style carries the colour function, not a fixed colour.
KitTextStyle insightsSmallMuted(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return {.font = kitFont(11.5), .colour = &AppColors::textMuted, .alignment = alignment};
}

} // namespace

InsightsCard::InsightsCard(QString title, std::optional<QString> scopeLabel, QWidget *body,
                           std::optional<QString> caption, std::optional<QString> hint, QWidget *parent)
    : DecoratedBox([] { return gradientCardDecoration(kInsightsCardRadius); }, parent),
      _title(new KitText(std::move(title), {.font = kitFont(16, 700), .maxLines = 1, .wrap = false})),
      _scopeLabel(new KitText(scopeLabel.value_or(QString()),
                              [] {
                                  KitTextStyle style = insightsSmallMuted(Qt::AlignRight | Qt::AlignVCenter);
                                  style.wrap = false;
                                  style.maxLines = 1;
                                  return style;
                              }())),
      _caption(new KitText(caption.value_or(QString()), insightsSmallMuted())),
      _hint(new KitText(hint.value_or(QString()),
                        {.font = kitFont(11.5, 600), .colour = &AppColors::primary, .wrap = false,
                         .alignment = Qt::AlignRight | Qt::AlignTop})),
      _footer(new QWidget), _column(new QVBoxLayout(this)), _body(body)
{
    setObjectName(QStringLiteral("InsightsCard"));
    _column->setContentsMargins(16, 14, 16, 14);
    _column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    _title->setObjectName(QStringLiteral("InsightsCardTitle"));
    _scopeLabel->setObjectName(QStringLiteral("InsightsCardScope"));
    // The cap keeps a long scope label from squeezing the title, which takes the rest of the row.
    _scopeLabel->setMaximumWidth(kInsightsScopeLabelWidth);
    _scopeLabel->setVisible(scopeLabel.has_value());
    head->addWidget(_title, 1, Qt::AlignBottom);
    head->addWidget(_scopeLabel, 0, Qt::AlignBottom);
    _column->addLayout(head);
    _column->addWidget(_body);
    auto *foot = flushRow(_footer, 8);
    foot->addWidget(_caption, 1);
    foot->addWidget(_hint, 0, Qt::AlignTop);
    _hint->setObjectName(QStringLiteral("InsightsCardHint"));
    _column->addWidget(_footer);
    // Both labels have their text by now, so a card without caption and hint starts without a
    // footer.
    _showFooter();
}

QString InsightsCard::title() const { return _title->text(); }
QString InsightsCard::scopeLabel() const { return _scopeLabel->text(); }
QString InsightsCard::caption() const { return _caption->text(); }
QString InsightsCard::hint() const { return _hint->text(); }

// No label hides the widget, while a label that is present but empty leaves it visible.
void InsightsCard::setScopeLabel(const std::optional<QString> &label)
{
    _scopeLabel->setText(label.value_or(QString()));
    _scopeLabel->setVisible(label.has_value());
}

void InsightsCard::setHint(const std::optional<QString> &hint)
{
    _hint->setText(hint.value_or(QString()));
    _showFooter();
}

// An absent caption and an empty one are treated alike; both hide the label.
void InsightsCard::setCaption(const std::optional<QString> &caption)
{
    _caption->setText(caption.value_or(QString()));
    _caption->setVisible(!_caption->text().isEmpty());
    _showFooter();
}

// The card takes over the new body and gets rid of the old one. Pass a new widget each time: the
// one in view would be scheduled for deletion.
void InsightsCard::setBody(QWidget *body)
{
    // replaceWidget hands back the old layout item, which the caller must delete; the widget in it
    // is not deleted with it.
    delete _column->replaceWidget(_body, body);
    // Deferred because the change may come from inside the old body, as when a retry there makes
    // the card show itself again.
    _body->deleteLater();
    _body->hide();
    _body = body;
    _body->show();
    // Sent after the swap, so a listener that asks isLoading gets the answer for the new body.
    Q_EMIT bodyChanged();
}

bool InsightsCard::isLoading() const { return qobject_cast<const InsightsCardLoading *>(_body) != nullptr; }

void InsightsCard::_showFooter()
{
    _hint->setVisible(!_hint->text().isEmpty());
    // Decided from the texts and not from isVisible, which is false for every child while the card
    // itself is hidden.
    _footer->setVisible(!_caption->text().isEmpty() || !_hint->text().isEmpty());
}

InsightsCardNote::InsightsCardNote(QString text, QWidget *parent)
    : QWidget(parent), _text(new KitText(std::move(text), {.font = kitFont(13), .colour = &AppColors::textMuted,
                                                          .alignment = Qt::AlignHCenter | Qt::AlignTop}))
{
    setObjectName(QStringLiteral("InsightsCardNote"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 18, 8, 18);
    layout->addWidget(_text);
}

QString InsightsCardNote::text() const { return _text->text(); }

InsightsCardLoading::InsightsCardLoading(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InsightsCardLoading"));
    setFixedHeight(120);
    auto *layout = flushColumn(this);
    layout->addWidget(new LoadingRing(nullptr, 20, 2), 0, Qt::AlignCenter);
}

InsightsToggle::InsightsToggle(QList<Option> options, QString selected, std::function<void(const QString &)> onChanged,
                               QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _selected(std::move(selected)), _onChanged(std::move(onChanged)),
      _slide(new AnimationController(kInsightsToggleSlide, this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("InsightsToggle"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kInsightsToggleHeight);
    // The controller's value is an option index, not a share of the way: 1 means the second
    // option. That is why it is unbounded.
    _slide->setValue(_selectedIndex());
    connect(_slide, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void InsightsToggle::setOptions(QList<Option> options, const QString &selected)
{
    _options = std::move(options);
    const bool moved = selected != _selected;
    _selected = selected;
    // The highlight slides only when the selected value changes; new labels alone just repaint.
    if (moved)
        _slide->animateTo(_selectedIndex(), kInsightsToggleSlide);
    // Other labels mean other widths, so the parent layout has to ask for the size again.
    updateGeometry();
    update();
}

QStringList InsightsToggle::labels() const
{
    QStringList labels;
    for (const Option &option : _options)
        labels.push_back(option.second);
    return labels;
}

// Gives -1 when no option has the selected value, and paintEvent then draws no highlight.
int InsightsToggle::_selectedIndex() const
{
    for (int i = 0; i < _options.size(); ++i)
        if (_options[i].first == _selected)
            return i;
    return -1;
}

QList<int> InsightsToggle::_widths() const
{
    // Must be the font paintEvent draws with, or labels would not fit their rects.
    const QFontMetricsF metrics(kitFont(12.5, 600));
    QList<int> widths;
    // A label 40.2 pixels wide is rounded up to 41 and gets 14 on each side: 69.
    for (const Option &option : _options)
        widths.push_back(int(std::ceil(metrics.horizontalAdvance(option.second))) + 2 * kInsightsTogglePadding);
    return widths;
}

// Options lie side by side inside a 3 pixel margin. With widths 60 and 80, option 1 is at x 63, 80
// wide and 24 high. An index past the end gives a rect of no width after the last option.
QRect InsightsToggle::optionRect(int index) const
{
    const QList<int> widths = _widths();
    int x = 3;
    for (int i = 0; i < index && i < widths.size(); ++i)
        x += widths[i];
    return {x, 3, index < widths.size() ? widths[index] : 0, height() - 6};
}

QSize InsightsToggle::sizeHint() const
{
    // The 6 covers the margin at both ends: widths 60 and 80 make 146.
    int width = 6;
    for (int w : _widths())
        width += w;
    return {width, kInsightsToggleHeight};
}

void InsightsToggle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintTintedBox(painter, QRectF(rect()), height() / 2.0, AppColors::textMuted(), 0.12);
    // The surface slides between the options.
    const double position = _slide->value();
    if (position >= 0 && !_options.isEmpty()) {
        // The highlight is blended between the two options around the position. At 0.25, with
        // lefts 3 and 63 and widths 60 and 80, it starts at 18 and is 65 wide. At the last option
        // both indexes are equal and the blend changes nothing; the clamp also keeps a position
        // beyond a shortened list in range.
        const int low = std::clamp(int(std::floor(position)), 0, int(_options.size()) - 1);
        const int high = std::clamp(low + 1, 0, int(_options.size()) - 1);
        const double t = position - low;
        const QRectF a = optionRect(low);
        const QRectF b = optionRect(high);
        const QRectF pill(a.left() + (b.left() - a.left()) * t, a.top(), a.width() + (b.width() - a.width()) * t, a.height());
        painter.setBrush(AppColors::surface());
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    // Labels come after the highlight so that it lies beneath them. Their colour follows the
    // selection at once, without waiting for the slide.
    painter.setFont(kitFont(12.5, 600));
    for (int i = 0; i < _options.size(); ++i) {
        painter.setPen(_options[i].first == _selected ? AppColors::text() : AppColors::textSecondary());
        painter.drawText(optionRect(i), Qt::AlignCenter, _options[i].second);
    }
}

void InsightsToggle::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < _options.size(); ++i) {
        if (optionRect(i).contains(event->position().toPoint())) {
            // Copied because the callback may call setOptions, which replaces the list this value
            // came from. For the same reason the loop ends right after the call.
            const QString value = _options[i].first;
            if (_onChanged)
                _onChanged(value);
            return;
        }
    }
}

} // namespace lectorio
