/*
 * Shows the result of a quiz round and sends its two button taps back to the host's callbacks.
 * Figures live in _options; the constructor and setScore both end in _refresh, which derives the
 * icon, its colour and the two texts from them, so they can't disagree. Telemetry hangs on the
 * first show event and not on construction, so a summary that is built but not shown counts
 * nothing.
 */
#include "features/review/presentation/widgets/quiz_round_summary.h"

#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "features/telemetry/application/feature_screen_keys.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

const QColor kSummaryPerfectGreen = QColor::fromRgba(0xFF34C759);
const QString kPerfectIcon = QStringLiteral("check_circle");
const QString kRetryIcon = QStringLiteral("school_outlined");

} // namespace

// The icon and texts start empty because _refresh at the end fills them; it needs all three to
// exist already.
QuizRoundSummary::QuizRoundSummary(Options options, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _icon(new KitIcon(QString(), kIconSize, &AppColors::primary)),
      _score(new KitText(QString(), {.font = kitFont(kScoreFontSize, 700), .colour = &AppColors::text,
                                     .alignment = Qt::AlignHCenter | Qt::AlignTop})),
      _verdict(new KitText(QString(), {.font = kitFont(kVerdictFontSize), .colour = &AppColors::textSecondary,
                                       .lineHeight = 1.4, .alignment = Qt::AlignHCenter | Qt::AlignTop}))
{
    setObjectName(QStringLiteral("QuizRoundSummary"));
    setMinimumHeight(kMinimumHeight);
    auto *layout = paddedColumn(this, QMargins(24, 24, 24, 24), 0);
    // This stretch and the equal one after the buttons share the spare height, which keeps the
    // content centred vertically.
    layout->addStretch(1);
    layout->addWidget(_icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(_score);
    layout->addSpacing(8);
    layout->addWidget(_verdict);
    layout->addSpacing(28);
    // Calling an empty std::function throws, so a host that leaves a callback out gets a button
    // that does nothing.
    auto onAgain = [this] {
        if (_options.onAgain)
            _options.onAgain();
    };
    auto onDone = [this] {
        if (_options.onDone)
            _options.onDone();
    };
    layout->addWidget(new QuizSummaryButton(QStringLiteral("Another round"), QuizSummaryButton::Kind::filled, onAgain), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(new QuizSummaryButton(QStringLiteral("Done"), QuizSummaryButton::Kind::text, onDone), 0,
                      Qt::AlignHCenter);
    layout->addStretch(1);
    _refresh();
}

void QuizRoundSummary::setScore(int score, int total)
{
    _options.score = score;
    _options.total = total;
    _refresh();
}

// Perfect means score equals total, so 0 of 0 also gets the check icon and the perfect verdict.
QString QuizRoundSummary::iconName() const { return isPerfect() ? kPerfectIcon : kRetryIcon; }

QString QuizRoundSummary::scoreText() const
{
    return QString::number(_options.score) + QStringLiteral(" of ") + QString::number(_options.total)
            + QStringLiteral(" correct");
}

QString QuizRoundSummary::verdictText() const { return isPerfect() ? kPerfectVerdict : kRetryVerdict; }

void QuizRoundSummary::_refresh()
{
    _icon->setName(iconName());
    // Both branches set the colour, since setScore can turn a perfect result into an imperfect one
    // and the icon would otherwise stay green.
    if (isPerfect())
        _icon->setColour([] { return kSummaryPerfectGreen; });
    else
        _icon->setColour(&AppColors::primary);
    _score->setText(scoreText());
    _verdict->setText(verdictText());
}

// Qt sends a show event each time the widget becomes visible again, hence the flag. It is set
// before the key is looked up, so a feature without a "done" key is not tried again on later
// shows.
void QuizRoundSummary::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_counted)
        return;
    _counted = true;
    if (const auto key = featureEventKey(_options.featureKey, QStringLiteral("done"))) {
        FeatureTelemetry &telemetry = _options.telemetry ? *_options.telemetry : FeatureTelemetry::instance();
        telemetry.recordEvent(*key);
    }
}

} // namespace lectorio
