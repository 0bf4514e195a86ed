/*
 * Builds the introduction and the card that leads on to a path or closes the set. The mode given
 * by the caller selects the icon, kicker, title, second line and bar; the card does not work it
 * out from the progress. All of it is laid out once in the constructor, so a new mode or new
 * progress needs a new card. Clicks run from the inner card through tap() to the caller's handler.
 */
#include "features/paths/presentation/widgets/paths_continue_card.h"

#include "features/paths/presentation/widgets/path_tile_parts.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The white round button with the forward arrow at the card's end.
class PathsContinueArrow final : public QWidget {
public:
    // Takes no parent: the row it is added to gives it one. The equal sides make the ellipse a
    // circle.
    explicit PathsContinueArrow(QColor ink) : _ink(std::move(ink)) { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(rect()));
        paintIcon(painter, QRectF(rect()), QStringLiteral("arrow_forward"), std::nullopt, _ink, 20);
    }

private:
    QColor _ink;
};

} // namespace

PathsIntro::PathsIntro(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PathsIntro"));
    auto *column = flushColumn(this, 6);
    column->addWidget(makePathsKicker(QStringLiteral("Quiz paths")));
    column->addWidget(new KitText(QStringLiteral("Walk the catechism, one path at a time."),
                                  {.font = kitFont(22, QFont::ExtraBold), .colour = &AppColors::text}));
    column->addWidget(new KitText(QStringLiteral("Short quizzes with the proof-text behind each answer. Finish a path "
                                                 "to open the next; it waits for you between days."),
                                  {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.35}));
}

// The last mode leaves the switch and shares the final return, so the function has a result on
// every way out. With no default case, compilers can warn when a new mode is not handled here.
QString PathsContinueCard::kicker(PathsContinueMode mode)
{
    switch (mode) {
    case PathsContinueMode::start:
        return QStringLiteral("Start");
    case PathsContinueMode::resume:
        return QStringLiteral("Continue");
    case PathsContinueMode::todayDone:
        return QStringLiteral("Today’s path done");
    case PathsContinueMode::setComplete:
        break;
    }
    return QStringLiteral("Set complete");
}

// The path, label and handler are moved into members, so the body must read _path, _setLabel and
// _onTap, not the emptied parameters. title(), _sub() and barFraction() can be called here because
// the members they read are already set.
PathsContinueCard::PathsContinueCard(StudyPath path, PathProgress progress, PathsContinueMode mode, QString setLabel,
                                     std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _path(std::move(path)), _progress(progress), _mode(mode), _setLabel(std::move(setLabel)),
      _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("PathsContinueCard"));
    const QColor tint = pathTint(_path.number);
    // The active border is used in every mode, also for a finished set.
    auto *face = new PathCardFace(tint, _path.number, true);
    auto *row = paddedRow(face, QMargins(16, 14, 14, 14), 12);
    const bool done = mode == PathsContinueMode::todayDone || mode == PathsContinueMode::setComplete;
    row->addWidget(new KitIcon(done ? QStringLiteral("check_circle_outline") : QStringLiteral("explore"), 26,
                               [] { return QColor(Qt::white); }),
                   0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    // One accent, derived from the tint, colours both the kicker and the bar.
    const QColor accent = pathAccentOnPanel(tint);
    column->addWidget(makePathsKicker(kicker(mode), accent));
    column->addWidget(new KitText(title(), {.font = kitFont(17, QFont::ExtraBold),
                                            .colour = [] { return QColor(Qt::white); },
                                            .maxLines = 2}));
    column->addWidget(new KitText(_sub(), {.font = kitFont(12.5), .colour = [] { return withAlpha(Qt::white, 0.78); }}));
    // Only the resume mode yields a fraction; in the others the column ends with the second line.
    if (const auto fraction = barFraction())
        column->addWidget(new TriviaProgressBar(*fraction, accent));
    row->addLayout(column, 1);
    // The same test as hasArrow(): without a handler there is no arrow to suggest a way on.
    if (_onTap)
        row->addWidget(new PathsContinueArrow(pathPanel(tint)), 0, Qt::AlignVCenter);
    // The lambda holds a bare this. That holds because the card is placed in this widget's own
    // layout and is destroyed with it.
    auto *card = new InteractiveCard(
            face, [this] { tap(); }, CornerRadii::all(PathCardFace::kRadius));
    auto *layout = flushColumn(this);
    layout->addWidget(card);
    setAccessibleName(kicker(mode) + QStringLiteral(", ") + title() + QStringLiteral(", ") + _sub());
}

QString PathsContinueCard::title() const
{
    // For a finished set the path serves only for its number, which picks the tint and glass; the
    // heading is the set's label.
    return _mode == PathsContinueMode::setComplete ? _setLabel : _path.title;
}

QString PathsContinueCard::_sub() const
{
    switch (_mode) {
    case PathsContinueMode::start:
        return _path.rangeLabel;
    case PathsContinueMode::resume:
        // Before a total is known, "Question 1 of 0" would make no sense, so the range is shown.
        if (_progress.total == 0)
            return _path.rangeLabel;
        // The stored index counts from 0, so index 2 with a total of 8 reads "Question 3 of 8".
        return QStringLiteral("Question %1 of %2").arg(_progress.question + 1).arg(_progress.total);
    case PathsContinueMode::todayDone:
        // In this mode the path passed in is the one to do next, not the one finished today.
        return QStringLiteral("Next up · ") + _path.rangeLabel + QStringLiteral(" · whenever you like");
    case PathsContinueMode::setComplete:
        break;
    }
    return QStringLiteral("Every path walked. Replay any path, or pick another catechism in Customize.");
}

std::optional<double> PathsContinueCard::barFraction() const
{
    if (_mode != PathsContinueMode::resume)
        return std::nullopt;
    // The bar counts the questions already behind the user: index 2 of 8 fills 0.25 while the text
    // says question 3. The cast avoids integer division, which would give 0 until the end, and a
    // total of 0 gives an empty bar instead of a division by zero.
    return _progress.total == 0 ? 0.0 : double(_progress.question) / _progress.total;
}

void PathsContinueCard::tap()
{
    // The inner card is wired here even without a handler, and calling an empty std::function
    // would throw.
    if (_onTap)
        _onTap();
}

} // namespace lectorio
