/*
 * Attaches topics by name and runs the card that suggests them for a verse. `suggest` starts
 * `askTopicSuggestions`, which reads the verse, asks the service and writes the outcome into the
 * state; `changed` is emitted when loading begins and again when it ends, and each time the card
 * rebuilds its header and body from the state. The state is separate from the card, so an answer
 * can arrive after the card has been replaced, and a new card starts from whatever the state
 * holds. Pointers to the state are guarded because either side can go first.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"

#include "services/bible/reader/verse_topics_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "services/study/topic_by_name.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

constexpr double kSuggestionsCardRadius = 12;

class SuggestionsRefreshLink final : public TapSurface {
public:
    SuggestionsRefreshLink(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("TopicAiRefresh"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 0, 2);
        layout->addWidget(new KitText(QStringLiteral("Refresh"),
                                      {.font = kitFont(12, 600), .colour = &AppColors::primary, .wrap = false}, this));
    }
};

// A reading that throws a standard exception gives an empty text instead of an error;
// `askTopicSuggestions` passes that text on as it is, so only the service's answer decides between
// suggestions and failure.
QCoro::Task<QString> suggestionVerseText(BibleJsonService &bible, TopicAiSuggestionsVerse verse)
{
    QString text;
    try {
        QCoro::Task<QString> reading =
            AiSafeBibleText::verse(bible, verse.bookId, verse.chapter, verse.translationId, verse.verse);
        text = WordStudyService::cleanDisplayText(co_await std::move(reading));
    } catch (const std::exception &) {
        text.clear();
    }
    co_return text;
}

} // namespace

QCoro::Task<> addTopicByName(QPointer<BibleStudyStore> store, QString name, std::optional<QString> description,
                             TopicAssign assign)
{
    QCoro::Task<std::optional<QString>> finding = findOrAddTopicNamed(store, name, std::move(description), topicColorFor);
    const std::optional<QString> id = co_await std::move(finding);
    // The topic has been found or created by now, so an empty `assign` leaves it in the store
    // without attaching it to a passage.
    if (!id || !assign)
        co_return;
    QCoro::Task<> assigning = assign(*id);
    co_await std::move(assigning);
}

TopicAiSuggestionsState::TopicAiSuggestionsState(TopicAiSuggestionsVerse verse, BibleJsonService &text, QObject *parent)
    : QObject(parent), _verse(std::move(verse)), _text(text)
{
    // `reference` reads `_verse`, which the initialiser list has already filled. A remembered
    // answer, even an empty list, is taken over without a request.
    if (std::optional<QList<TopicSuggestion>> kept = TopicSuggestionService::instance().cached(reference()))
        _suggestions = std::move(*kept);
}

QString TopicAiSuggestionsState::reference() const
{
    return _verse.bookName + QLatin1Char(' ') + QString::number(_verse.chapter) + QLatin1Char(':')
           + QString::number(_verse.verse);
}

void TopicAiSuggestionsState::suggest()
{
    // One request at a time. A QCoro task runs at once up to its first suspension, so `_loading`
    // is already true when `startDetached` returns and a second tap ends here.
    if (_loading)
        return;
    startDetached(askTopicSuggestions(this));
}

QCoro::Task<> askTopicSuggestions(QPointer<TopicAiSuggestionsState> state)
{
    state->_loading = true;
    state->_error.reset();
    Q_EMIT state->changed();
    // The verse and its reference are copied while the state is known to exist; after the first
    // `co_await` it may be gone, and it is not touched again until the check below.
    const TopicAiSuggestionsVerse verse = state->_verse;
    const QString reference = state->reference();
    QCoro::Task<QString> reading = suggestionVerseText(state->_text, verse);
    const QString text = co_await std::move(reading);
    QCoro::Task<TopicSuggestionsAnswer> asking = askTopicSuggestionService(reference, text);
    TopicSuggestionsAnswer answer = co_await std::move(asking);
    // A card put away meanwhile drops the result.
    if (!state)
        co_return;
    // A failure leaves the earlier suggestions in place. After a failed refresh the body shows the
    // error, since that is tested first, while the header still offers "Refresh"; the next request
    // clears the error.
    if (answer.suggestions)
        state->_suggestions = std::move(*answer.suggestions);
    else
        state->_error = answer.failure;
    state->_loading = false;
    Q_EMIT state->changed();
}

TopicAiSuggestions::TopicAiSuggestions(TopicAiSuggestionsState &state, QSet<QString> namesPresent, Add onAdd,
                                       QWidget *parent)
    : QWidget(parent), _state(&state), _namesPresent(std::move(namesPresent)), _onAdd(std::move(onAdd))
{
    setObjectName(QStringLiteral("TopicAiSuggestions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    connect(&state, &TopicAiSuggestionsState::changed, this, &TopicAiSuggestions::rebuild);
    rebuild();
}

void TopicAiSuggestions::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Inset by half a pixel, so the 1-pixel border, which is centred on the path, falls wholly
    // inside the widget instead of losing its outer half.
    const QPainterPath path =
        roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(kSuggestionsCardRadius));
    painter.fillPath(path, AppColors::surface());
    painter.setPen(QPen(AppColors::primary(), 1));
    painter.drawPath(path);
}

// Replaces the header and the body as wholes, so nothing shown can lag behind the state. It can
// run inside a tap on one of the widgets being replaced: "Refresh" calls `suggest`, which emits
// `changed` before the tap handler has returned.
void TopicAiSuggestions::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Cleared first, so `refreshLink` never hands out the link of a header that has been replaced.
    _refresh = nullptr;
    QWidget *oldHeader = std::exchange(_header, new QWidget(this));
    auto *row = flushRow(_header, 6);
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 16, &AppColors::primary, _header));
    row->addWidget(new KitText(QStringLiteral("AI-suggested"), {.font = kitFont(13, 700), .wrap = false}, _header), 1);
    // Offered only once there are suggestions to replace; before that the body carries its own
    // button, and during a request there is nothing to tap.
    if (_state && !_state->suggestions().isEmpty() && !_state->loading()) {
        QPointer<TopicAiSuggestionsState> state = _state;
        _refresh = new SuggestionsRefreshLink([state] {
            if (state)
                state->suggest();
        }, _header);
        row->addWidget(_refresh);
    }
    QWidget *oldBody = std::exchange(_body, buildBody());
    replaceLayoutWidget(*column, oldHeader, _header);
    replaceLayoutWidget(*column, oldBody, _body);
}

// Picks one view, and the order of the tests matters: loading hides an old error, and an error
// hides older suggestions. An empty list means there is nothing to show yet, so the card invites a
// request. With the state gone the body stays empty.
QWidget *TopicAiSuggestions::buildBody()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("TopicAiSuggestionsBody"));
    auto *column = flushColumn(body);
    if (!_state)
        return body;
    QPointer<TopicAiSuggestionsState> state = _state;
    auto ask = [state] {
        if (state)
            state->suggest();
    };
    const KitTextStyle muted{.font = kitFont(13), .colour = &AppColors::textMuted};
    if (_state->loading()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new LoadingRing(body, 16, 2));
        row->addWidget(new KitText(QStringLiteral("Reading the verse\u2026"), muted, body), 1);
        column->addLayout(row);
    } else if (const std::optional<QString> &error = _state->error()) {
        column->addWidget(new TopicAiMessage(*error, QStringLiteral("Try again"), ask, body));
    } else if (_state->suggestions().isEmpty()) {
        column->addWidget(new TopicAiMessage(QStringLiteral("Get a few topic ideas drawn from this verse\u2019s themes."),
                                             QStringLiteral("Suggest topics"), ask, body));
    } else if (const QList<TopicSuggestion> visible = visibleTopicSuggestions(_state->suggestions(), _namesPresent);
               !visible.isEmpty()) {
        auto *chips = new QWidget(body);
        auto *wrap = flushWrap(chips, 8, 8);
        // Each chip's callback holds its own copies of the suggestion and of `_onAdd`, because
        // `visible` ends with this method while the chips live on.
        for (const TopicSuggestion &suggestion : visible)
            wrap->addWidget(new SuggestionChip(suggestion, [add = _onAdd, suggestion] {
                if (add)
                    add(suggestion.name, suggestion.description);
            }, chips));
        column->addWidget(chips);
    } else {
        // Reached when there are suggestions but none is left to show: three suggestions whose
        // three names are all present end here, not at the invitation above.
        column->addWidget(new KitText(QStringLiteral("All suggested topics added."), muted, body));
    }
    return body;
}

} // namespace lectorio
