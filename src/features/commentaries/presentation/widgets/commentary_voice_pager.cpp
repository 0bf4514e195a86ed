/*
 * Builds all the cards up front in a stack and lets a page controller move between them. A page
 * change resets the cards that are now out of view, replaces the footer, and only then tells the
 * owner through onPageChanged. The expanded state comes from outside: setExpanded passes it to
 * every card, while a card's own toggle request goes to the owner's callback.
 */
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"

#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/layout/discard_later.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace lectorio {

CommentaryVoicePager::CommentaryVoicePager(QList<CommentaryVoice> voices, CommentaryVoicePagerOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _stack(new QStackedWidget(this)), _controller(new PageViewController(this))
{
    auto *column = flushColumn(this, 6);
    column->addWidget(_stack, 1);
    for (CommentaryVoice &voice : voices) {
        // Each voice is moved out of the by-value list, so voices holds only emptied entries after
        // the loop.
        auto *card = new CommentaryVoiceCard(std::move(voice), {.bookId = _options.bookId,
                                                                .expanded = _options.expanded,
                                                                .onToggleExpanded = _options.onToggleExpanded,
                                                                .openLocation = _options.openLocation,
                                                                .timers = _options.timers});
        _cards.append(card);
        _stack->addWidget(card);
    }
    _controller->attach(_stack);
    // With three cards, paging to 1 resets cards 0 and 2 and leaves card 1 alone.
    connect(_controller, &PageViewController::pageChanged, this, [this](int page) {
        // A commentator paged back to starts afresh, as a newly shown card would.
        for (qsizetype i = 0; i < _cards.size(); ++i)
            if (i != page)
                _cards.at(i)->body()->resetState();
        showFooter(page);
        if (_options.onPageChanged)
            _options.onPageChanged(page);
    });
    // The first footer is built directly, so onPageChanged is not called for the opening page. The
    // cards must be in _cards by now, because showFooter counts them.
    showFooter(0);
}

// The footer gets its index when it is constructed, so each page change replaces it instead of
// updating it.
void CommentaryVoicePager::showFooter(int page)
{
    // A chevron of the old footer may be the caller: it goes once that has returned.
    discardWidgetLater(_footer);
    const int total = count();
    // One commentator has nothing to page to; the pointer pages with the chevrons, so no swipe hint.
    if (total < 2) {
        // The old footer is on its way out, so the pointer is cleared and footer() returns null
        // for zero or one card.
        _footer = nullptr;
        return;
    }
    _footer = new PagerNavFooter({.controller = _controller,
                                  .index = page,
                                  .count = total,
                                  .previousTooltip = QStringLiteral("Previous commentator"),
                                  .nextTooltip = QStringLiteral("Next commentator")});
    // The cast relies on the column layout the constructor installed; adding at its end puts the
    // footer under the stack.
    static_cast<QVBoxLayout *>(layout())->addWidget(_footer);
}

void CommentaryVoicePager::setExpanded(bool expanded)
{
    _options.expanded = expanded;
    for (CommentaryVoiceCard *card : std::as_const(_cards))
        card->setExpanded(expanded);
}

int CommentaryVoicePager::page() const { return _controller->currentPage(); }

CommentaryVoiceCard *CommentaryVoicePager::card(int index) const
{
    // An index outside the list gives null: with three cards, both -1 and 3 do.
    return index >= 0 && index < _cards.size() ? _cards.at(index) : nullptr;
}

} // namespace lectorio
