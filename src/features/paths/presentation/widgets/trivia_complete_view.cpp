/*
 * Builds the closing page of a round once, in the constructor, from the content it is given. The
 * presence of sceneCompletion chooses between two layouts, and both put the same header and
 * actions into a transparent scroll page. The foreground flag is separate: it chooses between the
 * scene's fixed colours and those of the app theme. While the actions are built, _labels and
 * _tappables fill up in display order, and action() later searches the second by accessible name.
 */
#include "features/paths/presentation/widgets/trivia_complete_view.h"

#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Used for the icon of a perfect round under either palette.
constexpr QRgb kTriviaPerfectGreen = 0xFF34C759;

// A wide rounded button: filled, or outlined on a surface or on nothing.
class TriviaCompleteButton final : public TapSurface {
public:
    TriviaCompleteButton(QString label, QColor fill, QColor ink, QColor border, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _fill(fill), _ink(ink), _border(border)
    {
        // TriviaCompleteView::action() finds the button by this name, so it has to equal the
        // visible label.
        setAccessibleName(_label);
        setMinimumHeight(50);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {260, 50}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter p(this);
        // Set before anything is drawn, so a press dims fill, outline and text together.
        p.setOpacity(isPressed() ? 0.85 : 1);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A fully transparent border means no outline at all, which is how the main button is
        // drawn.
        p.setPen(_border.alpha() ? QPen(_border, 1.2) : Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(box, 14, 14);
        p.setPen(_ink);
        p.setFont(kitFont(15, 700));
        p.drawText(rect(), Qt::AlignCenter, _label);
    }
    // The pressed look exists only in paintEvent(), so each change needs a repaint.
    void pressChanged(bool) override { update(); }

private:
    QString _label;
    QColor _fill, _ink, _border;
};

// A quiet link, haloed in the page colour where it stands on a dark landscape.
class TriviaQuietLink final : public TapSurface {
public:
    TriviaQuietLink(QString label, QColor ink, bool halo, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _ink(ink), _halo(halo)
    {
        setAccessibleName(_label);
    }
    QSize sizeHint() const override
    {
        // Same font as in paintEvent(). The extra 20 px leave 10 on each side of the text, room
        // for some of the glow.
        const QFontMetricsF metrics(kitFont(14, 600));
        return {int(metrics.horizontalAdvance(_label)) + 20, 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(kitFont(14, 600));
        if (_halo) {
            const qreal ratio = devicePixelRatioF();
            // The label is drawn in the page colour, blurred, and laid under the real text twice:
            // a tight glow and then a wide one.
            for (const double radius : {3.0, 10.0}) {
                // The image is sized in device pixels, so the glow stays sharp on dense screens:
                // an 80 × 40 link at ratio 2 needs 160 × 80. The blur is scaled by the same ratio
                // to keep its visible width.
                QImage glow(size() * ratio, QImage::Format_ARGB32_Premultiplied);
                glow.setDevicePixelRatio(ratio);
                glow.fill(Qt::transparent);
                QPainter g(&glow);
                g.setFont(p.font());
                g.setPen(AppColors::background());
                g.drawText(rect(), Qt::AlignCenter, _label);
                // The painter has to finish before the blur works on the image it was drawing
                // into.
                g.end();
                blurImage(glow, blurSigma(radius) * ratio);
                p.drawImage(QPointF(0, 0), glow);
            }
        }
        // Set after the glow is drawn, so a press fades the text and leaves the glow at full
        // strength.
        p.setOpacity(isPressed() ? 0.6 : 1);
        p.setPen(_ink);
        p.drawText(rect(), Qt::AlignCenter, _label);
    }
    void pressChanged(bool) override { update(); }

private:
    QString _label;
    QColor _ink;
    bool _halo;
};

// The text is created without a parent; adding it to a widget's layout gives it one.
KitText *triviaCompleteLine(const QString &text, QFont font, ColourRole colour)
{
    return new KitText(text, {.font = std::move(font), .colour = std::move(colour),
                              .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

} // namespace

// The content is stored before either layout is built, because all the builders read _content.
TriviaCompleteView::TriviaCompleteView(TriviaCompleteContent content, QWidget *parent)
    : QWidget(parent), _content(std::move(content))
{
    setObjectName(QStringLiteral("TriviaCompleteView"));
    if (_content.sceneCompletion)
        _sceneRound();
    else
        _plainRound();
}

QString TriviaCompleteView::verdict(int correct, int total, bool isChapter)
{
    if (isPerfect(correct, total))
        return QStringLiteral("Every answer right.");
    // Compares with three fifths in whole numbers, avoiding a division: 2 of 5 gives 10 < 15 and
    // advises another go, while 3 of 5 gives 15 < 15, which is false, and counts as well read.
    if (correct * 5 < total * 3)
        return isChapter ? QStringLiteral("Read the chapter again, then come back to it.")
                         : QStringLiteral("Worth another round.");
    return QStringLiteral("Well read. The verses behind the misses are one tap away.");
}

QString TriviaCompleteView::kicker() const
{
    return _content.isChapter ? QStringLiteral("Chapter finished") : QStringLiteral("Round finished");
}

QString TriviaCompleteView::scoreText() const
{
    return QStringLiteral("%1 of %2").arg(_content.correct).arg(_content.total);
}

QString TriviaCompleteView::iconName() const
{
    return isPerfect(_content.correct, _content.total) ? QStringLiteral("emoji_events")
                                                       : QStringLiteral("check_circle_outline");
}

QString TriviaCompleteView::primaryLabel() const
{
    // The same test as in _actions(). If the two differed, the main button could name one action
    // and run another.
    if (_content.onNext && _content.nextLabel)
        return QStringLiteral("Next: ") + *_content.nextLabel;
    return _content.isChapter ? QStringLiteral("Play it again") : QStringLiteral("Another round");
}

// Returns the first match in display order. The "·" separator is never found, since it is listed
// in _labels only.
QWidget *TriviaCompleteView::action(const QString &label) const
{
    for (QWidget *widget : _tappables)
        if (widget->accessibleName() == label)
            return widget;
    return nullptr;
}

// True when the links stand on a scene without its own palette while the app is dark. They then
// get a glow and the stronger text colour.
bool TriviaCompleteView::_onNightLand() const
{
    return _content.sceneCompletion && !_content.foreground && AppColors::brightness() == Brightness::dark;
}

QColor TriviaCompleteView::_primaryColour() const
{
    return _content.foreground ? QColor::fromRgba(SceneForeground::primary) : AppColors::primary();
}

QColor TriviaCompleteView::_linkColour() const
{
    // The scene's palette is tested first, so it wins over the theme whatever the brightness.
    if (_content.foreground)
        return QColor::fromRgba(SceneForeground::textSecondary);
    return _onNightLand() ? AppColors::text() : AppColors::textSecondary();
}

// The block is returned without a parent, and the layout that receives it takes it over.
QWidget *TriviaCompleteView::_header()
{
    const bool onScene = _content.foreground;
    auto *header = new QWidget;
    auto *column = flushColumn(header, 8);
    const bool perfect = isPerfect(_content.correct, _content.total);
    // Resolved once and captured by value, so the icon keeps this colour for the life of the view.
    const QColor iconColour = perfect ? QColor::fromRgba(kTriviaPerfectGreen) : _primaryColour();
    column->addWidget(new KitIcon(iconName(), 60, [iconColour] { return iconColour; }), 0, Qt::AlignHCenter);
    KitText *kick = makePathsKicker(kicker(), onScene ? std::optional<QColor>(QColor::fromRgba(SceneForeground::textMuted))
                                                      : std::nullopt);
    column->addWidget(kick, 0, Qt::AlignHCenter);
    // Passed on as a function rather than a finished colour; the theme variant reads AppColors
    // each time it is called.
    const ColourRole text = onScene ? ColourRole([] { return QColor::fromRgba(SceneForeground::text); })
                                    : ColourRole(&AppColors::text);
    const ColourRole secondary = onScene ? ColourRole([] { return QColor::fromRgba(SceneForeground::textSecondary); })
                                         : ColourRole(&AppColors::textSecondary);
    column->addWidget(triviaCompleteLine(_content.title, kitFont(17, 700), text));
    column->addWidget(triviaCompleteLine(scoreText(), kitFont(36, 800), text));
    column->addWidget(triviaCompleteLine(verdict(_content.correct, _content.total, _content.isChapter), kitFont(15),
                                         secondary));
    return header;
}

QWidget *TriviaCompleteView::_actions(bool opaque)
{
    auto *actions = new QWidget;
    auto *column = flushColumn(actions, 10);
    const QColor primary = _primaryColour();
    // The scene's palette brings its own ink for the main button; with the theme's primary colour
    // a legible one is worked out.
    const QColor onPrimary = _content.foreground ? QColor::fromRgba(SceneForeground::onPrimary) : legibleOn(primary);
    const bool next = _content.onNext && _content.nextLabel;
    auto *main = new TriviaCompleteButton(primaryLabel(), primary, onPrimary, Qt::transparent,
                                          next ? _content.onNext : _content.onAgain);
    column->addWidget(main);
    // Each append follows the order in which the widgets are added, which actionLabels() promises.
    _labels.append(primaryLabel());
    _tappables.append(main);
    // An empty callback leaves the button out altogether, along with its label.
    if (_content.onReviewMissed) {
        QColor surface = Qt::transparent;
        if (opaque)
            surface = _content.foreground ? QColor::fromRgba(SceneForeground::surface) : AppColors::surface();
        const QColor ink = _content.foreground ? QColor::fromRgba(SceneForeground::text) : AppColors::text();
        const QColor border = _content.foreground ? QColor::fromRgba(SceneForeground::border) : AppColors::border();
        auto *review = new TriviaCompleteButton(QStringLiteral("Review what I missed"), surface, ink, border,
                                                _content.onReviewMissed);
        column->addWidget(review);
        _labels.append(review->accessibleName());
        _tappables.append(review);
    }
    column->addWidget(_quiet(), 0, Qt::AlignHCenter);
    return actions;
}

QWidget *TriviaCompleteView::_quiet()
{
    auto *quiet = new QWidget;
    auto *row = flushRow(quiet, 2);
    const bool night = _onNightLand();
    const QColor link = _linkColour();
    // Keeps row, labels and tappables in step. The separator is added as not tappable, so it shows
    // up in actionLabels() but cannot be reached through action().
    auto add = [&](TriviaQuietLink *widget, bool tappable) {
        row->addWidget(widget);
        _labels.append(widget->accessibleName());
        if (tappable)
            _tappables.append(widget);
    };
    // Without a next chapter the main button is already the replay, so this row holds only "Done".
    if (_content.onNext) {
        add(new TriviaQuietLink(QStringLiteral("Play it again"), link, night, _content.onAgain), true);
        // On a dark landscape the dot takes the link colour, as the muted tone is kept for the
        // other cases.
        const QColor dot = night ? link
                                 : (_content.foreground ? QColor::fromRgba(SceneForeground::textMuted)
                                                        : AppColors::textMuted());
        add(new TriviaQuietLink(QStringLiteral("·"), dot, night, {}), false);
    }
    add(new TriviaQuietLink(QStringLiteral("Done"), link, night, _content.onDone), true);
    return quiet;
}

namespace {

// A transparent scrolling page over whatever lies behind the view.
QVBoxLayout *triviaCompleteScrollPage(QWidget *view)
{
    auto *outer = flushColumn(view);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the viewport's size. Without it the stretches added by the two layouts
    // would have no spare height to share out.
    scroll->setWidgetResizable(true);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    // This inner column is what callers fill; the outer one holds only the scroll area.
    auto *column = flushColumn(page);
    scroll->setWidget(page);
    page->setAutoFillBackground(false); // setWidget fills it; the scene shows through
    outer->addWidget(scroll);
    return column;
}

} // namespace

void TriviaCompleteView::_plainRound()
{
    QVBoxLayout *column = triviaCompleteScrollPage(this);
    // Equal stretches above and below centre the block. When the content is taller than the view
    // they shrink to nothing and the page scrolls.
    column->addStretch(1);
    column->addWidget(_header());
    column->addSpacing(24);
    column->addWidget(_actions(false));
    column->addStretch(1);
}

void TriviaCompleteView::_sceneRound()
{
    QVBoxLayout *column = triviaCompleteScrollPage(this);
    column->addSpacing(18);
    column->addWidget(_header());
    // The only stretch sits between header and actions, so all spare height opens there and the
    // scene stays visible.
    column->addStretch(1);
    // A wrapper of its own gives the actions their margins without insetting the header.
    auto *actions = new QWidget;
    auto *margin = new QVBoxLayout(actions);
    margin->setContentsMargins(12, 12, 12, 8);
    // Opaque here, because the review button lies directly over the scene.
    margin->addWidget(_actions(true));
    column->addWidget(actions);
}

} // namespace lectorio
