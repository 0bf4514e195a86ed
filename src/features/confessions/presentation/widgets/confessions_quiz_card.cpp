/*
 * Turns a day's teaser and the stored review states into a quiz card. ConfessionsQuizCard maps its
 * inputs once onto a QuizTeaserCard and later accepts new counts. ConfessionReaderQuizCard drives
 * it through rebuild, which takes the teaser from a one-entry cache, counts progress from the
 * store, and then either updates the shown card or replaces it. The store's changed signal runs
 * the same path again.
 */
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"

#include "features/review/application/quiz_progress.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// The key follows the local calendar day, so it changes at local midnight. 7 March 2024 gives
// "2024-3-7"; the dashes keep 2024-1-11 and 2024-11-1 apart without padding.
QString unpaddedDayKey(const QDateTime &now)
{
    const QDate date = now.toLocalTime().date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

QuizProgress confessionQuizProgress(const std::optional<ConfessionQuizTeaser> &teaser, const ReviewStore *review,
                                    const QDateTime &now)
{
    if (!teaser || !review)
        return {};
    QList<std::optional<LeitnerState>> states;
    for (const ReviewCard &card : teaser->cards)
        states.append(review->stateOf(card.id));
    return quizProgress(states, now);
}

// The tab names the card's source, the reader its extra text. An extra of " Chapter 1 " gives
// "TODAY'S SENTENCE · CHAPTER 1", while a blank one drops the separator as well.
QString ConfessionsQuizCard::kickerFor(const ConfessionQuizTeaser &teaser, bool reader)
{
    const QString lead = QStringLiteral("TODAY'S SENTENCE");
    if (!reader)
        return lead + QStringLiteral(" · ") + teaser.card.source.toUpper();
    const QString label = teaser.card.extra.trimmed().toUpper();
    return label.isEmpty() ? lead : lead + QStringLiteral(" · ") + label;
}

ConfessionsQuizCard::ConfessionsQuizCard(Inputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsQuizCard"));
    std::optional<QuizTeaser> teaser;
    std::optional<QString> detail;
    int roundSize = 8;
    if (inputs.teaser) {
        teaser = QuizTeaser{inputs.teaser->card.id, inputs.teaser->exercise, kickerFor(*inputs.teaser, inputs.reader)};
        // A round holds at most 8 cards: 20 cards give 8, 5 cards give 5. Without a teaser the
        // default of 8 stays.
        roundSize = int(std::min<qsizetype>(inputs.teaser->cards.size(), 8));
        detail = groupedCount(inputs.teaser->documentCount) + QStringLiteral(" documents");
    }
    _card = new QuizTeaserCard({.title = QStringLiteral("Test your knowledge"),
                                .subtitle = QStringLiteral("Complete the sentence from any creed, confession, or catechism."),
                                .onGo = inputs.onStart,
                                .teaser = teaser,
                                .roundSize = roundSize,
                                .detail = detail,
                                .due = inputs.due,
                                .learned = inputs.learned,
                                .compact = inputs.reader});
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
}

void ConfessionsQuizCard::setProgress(const QuizProgress &progress) { _card->setProgress(progress.due, progress.learned); }

ConfessionReaderQuizCard::ConfessionReaderQuizCard(ConfessionDocument document, std::function<void()> onStart,
                                                   ReviewStore *review, std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent), _document(std::move(document)), _onStart(std::move(onStart)), _review(review),
      _now(now ? std::move(now) : std::function<QDateTime()>([] { return QDateTime::currentDateTime(); }))
{
    setObjectName(QStringLiteral("ConfessionReaderQuizCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null store means no subscription and empty progress. The QPointer also turns null if the
    // store is destroyed first, so a later rebuild sees no store instead of a dangling pointer.
    if (_review)
        connect(_review, &ReviewStore::changed, this, &ConfessionReaderQuizCard::rebuild);
    // Needs the layout installed above, because rebuild adds the card to it.
    rebuild();
}

// Holds one result, keyed by document id and local day, and a miss overwrites it. A day without a
// teaser is cached too, since the key is compared and not the teaser. The returned reference
// points at the member, so its content changes with the next miss.
const std::optional<ConfessionQuizTeaser> &ConfessionReaderQuizCard::_teaserFor(const ConfessionDocument &document,
                                                                                const QDateTime &now)
{
    const QString key = unpaddedDayKey(now);
    if (_cachedId == document.meta.id && key == _dayKey)
        return _teaser;
    _cachedId = document.meta.id;
    _dayKey = key;
    _teaser = buildConfessionReaderQuizTeaser(document, now);
    return _teaser;
}

void ConfessionReaderQuizCard::rebuild()
{
    // The clock is read once, so the choice of day and the due count agree even around midnight.
    const QDateTime now = _now();
    const std::optional<ConfessionQuizTeaser> teaser = _teaserFor(_document, now);
    const QuizProgress progress = confessionQuizProgress(teaser, _review, now);
    const std::optional<QString> id = teaser ? std::optional(teaser->card.id) : std::nullopt;
    // The same teaser keeps its card, so a press on it lands; only the counts change.
    if (_quiz && id == _shownId) {
        _quiz->setProgress(progress);
        return;
    }
    _shownId = id;
    // Must be read before the old card is discarded; the place is handed to the new card once that
    // is in the layout.
    const int focused = focusPlaceWithin(_quiz);
    discardWidgetLater(_quiz);
    _quiz = new ConfessionsQuizCard(
        {.onStart = _onStart, .teaser = teaser, .due = progress.due, .learned = progress.learned, .reader = true});
    layout()->addWidget(_quiz);
    showNowWithFocus(_quiz, focused);
}

} // namespace lectorio
