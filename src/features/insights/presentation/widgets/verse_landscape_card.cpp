/*
 * Presents a scope's highlighted verses as an expandable list with a legend, paging buttons and a
 * status line. The card follows one landscape cell at a time; a change there, a change of
 * translation or a tap ends in _show, which swaps the card's body for a note, a loading state or a
 * fresh list. Paging and expansion live in two optional members, so a rebuild keeps them and a new
 * scope clears them. A list is built only once the snippets of its visible verses have settled,
 * and _listed records the scope and translation it was built for.
 */
#include "features/insights/presentation/widgets/verse_landscape_card.h"

#include "services/bible/reader/translation_store.h"
#include "services/study/study_list_filter.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/verse_landscape_row.h"
#include "models/study/topic.h"
#include "shared/navigation/router.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace lectorio {

namespace {

constexpr int kLandscapePage = 15;
// Holds the button's text as its value. It marks footer buttons, so that other tap surfaces inside
// the body are not taken for them.
const char *const kFooterButtonProperty = "landscapeFooterButton";

// A 1 px rule in the border colour at half opacity.
class LandscapeDivider final : public QWidget {
public:
    LandscapeDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor colour = AppColors::border();
        colour.setAlphaF(colour.alphaF() * 0.5);
        painter.fillRect(rect(), colour);
    }
};

// The text is stored as a property as well as drawn, so footerButton can find a button by its
// wording.
TapSurface *landscapeFooterButton(const QString &text, bool muted, std::function<void()> onTap)
{
    auto *button = new TapSurface(std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty(kFooterButtonProperty, text);
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(8, 6, 8, 6);
    line->addWidget(
        new KitText(text, {.font = kitFont(12.5, 600),
                           .colour = muted ? ColourRole(&AppColors::textMuted) : ColourRole(&AppColors::primary),
                           .wrap = false}));
    return button;
}

QString landscapeKeyFor(const VerseHighlight &highlight)
{
    return highlight.reference();
}

// An unset count means the landscape's own initial number. With 20 highlights, 6 shown at first
// and a page of 15, a stored 21 is cut to 20; callers can therefore use the result as a safe index
// bound.
int landscapeVisibleOf(const VerseLandscape &landscape, std::optional<int> count)
{
    return std::clamp(count.value_or(landscape.initialVisible), 0, int(landscape.highlights.size()));
}

} // namespace

// The card starts with a loading body, and _follow at the end replaces it according to the cell's
// state.
VerseLandscapeCard::VerseLandscapeCard(Services services, InsightsScope scope, QString scopeLabel, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _scope(std::move(scope)),
      _card(new InsightsCard(QStringLiteral("Verses to Study"), std::move(scopeLabel), new InsightsCardLoading,
                             std::nullopt, QStringLiteral("Tap a verse")))
{
    setObjectName(QStringLiteral("VerseLandscapeCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
    if (_services.translations)
        connect(_services.translations, &TranslationStore::changed, this, [this] {
            // The store's signal matters only if the list shown is for another translation or no
            // list is shown; otherwise the rebuild is skipped.
            if (!_listed || _listed->second != _translationId())
                _show();
        });
    _follow();
}

// The label is updated even when the scope is unchanged, as it may differ on its own.
void VerseLandscapeCard::setScope(const InsightsScope &scope, const QString &scopeLabel)
{
    _card->setScopeLabel(scopeLabel);
    if (scope == _scope)
        return;
    // Must run before _scope is overwritten, since the old scope is what finds the old cell. Left
    // connected, that cell would keep triggering rebuilds of this card.
    disconnect(&_services.providers->verseLandscape(_scope), nullptr, this, nullptr);
    _visibleCount.reset();
    _expandedKey.reset();
    _scope = scope;
    _follow();
}

// Connects before priming so a change signalled during prime is caught, then draws the current
// state in case nothing is signalled.
void VerseLandscapeCard::_follow()
{
    MemoCell<VerseLandscape> &cell = _services.providers->verseLandscape(_scope);
    connect(&cell, &MemoCellSignals::changed, this, [this] { _show(); });
    cell.prime();
    _show();
}

// Tags among the visible rows decide which lines appear, but the numbers come from all highlights,
// so they stay the same while paging. Verses tagged most commented with 40, 32 and 35 commentators
// give "32 or more"; gems with 3 and 5 commentators and 4 and 6 topics give "5 or fewer, yet 4+
// topics".
QString VerseLandscapeCard::legendOf(const VerseLandscape &landscape, int visible)
{
    bool commentedShown = false;
    bool gemShown = false;
    for (int index = 0; index < visible && index < landscape.highlights.size(); ++index) {
        commentedShown = commentedShown || landscape.highlights[index].tag == VerseTag::mostCommented;
        gemShown = gemShown || landscape.highlights[index].tag == VerseTag::hiddenGem;
    }
    // The INT_MAX starting values are not printed: a line appears only if a visible verse has the
    // tag, and that verse also takes part in the loop below.
    int leastCommented = INT_MAX;
    int mostGem = 0;
    int fewestTopics = INT_MAX;
    for (const VerseHighlight &highlight : landscape.highlights) {
        if (highlight.tag == VerseTag::mostCommented)
            leastCommented = std::min(leastCommented, highlight.commentators);
        if (highlight.tag == VerseTag::hiddenGem) {
            mostGem = std::max(mostGem, highlight.commentators);
            fewestTopics = std::min(fewestTopics, int(highlight.topics.size()));
        }
    }
    QStringList lines;
    if (commentedShown)
        lines.push_back(QStringLiteral("Most commented = %1 or more of %2")
                            .arg(leastCommented)
                            .arg(countedNoun(landscape.commentatorTotal, QStringLiteral("commentator"),
                                             QStringLiteral("commentators"))));
    if (gemShown)
        lines.push_back(QStringLiteral("Hidden gem = %1 or fewer, yet %2+ topics").arg(mostGem).arg(fewestTopics));
    return lines.join(QStringLiteral(" · "));
}

// With 40 verses, 15 visible and two gems among the other 25, this gives "15 of 40 verses · 2
// hidden gems further down".
QString VerseLandscapeCard::statusOf(const VerseLandscape &landscape, int visible)
{
    const int total = int(landscape.highlights.size());
    if (visible >= total)
        return QStringLiteral("All ") + grouped(total) + QStringLiteral(" verses shown");
    QString status = QString::number(visible) + QStringLiteral(" of ") + grouped(total) + QStringLiteral(" verses");
    // The count starts at the first verse not shown. This needs visible to be from 0 to the list's
    // size, which the clamp in landscapeVisibleOf ensures.
    const int gems =
        int(std::count_if(landscape.highlights.begin() + visible, landscape.highlights.end(),
                          [](const VerseHighlight &highlight) { return highlight.tag == VerseTag::hiddenGem; }));
    if (gems >= 1)
        status += QStringLiteral(" · ") + QString::number(gems) + QStringLiteral(" hidden gem") +
                  (gems > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" further down");
    return status;
}

// Looks at direct children only, which works because _list parents each row to the body. A note or
// loading body gives an empty list.
QList<VerseLandscapeRow *> VerseLandscapeCard::rows() const
{
    return _card->body() ? _card->body()->findChildren<VerseLandscapeRow *>(QString(), Qt::FindDirectChildrenOnly)
                         : QList<VerseLandscapeRow *>();
}

VerseLandscapeRow *VerseLandscapeCard::rowOf(const QString &reference) const
{
    for (VerseLandscapeRow *row : rows())
        if (row->highlight().reference() == reference)
            return row;
    return nullptr;
}

QString VerseLandscapeCard::legendText() const
{
    auto *legend =
        _card->body() ? _card->body()->findChild<KitText *>(QStringLiteral("VerseLandscapeLegend")) : nullptr;
    return legend ? legend->text() : QString();
}

QString VerseLandscapeCard::statusText() const
{
    auto *status =
        _card->body() ? _card->body()->findChild<KitText *>(QStringLiteral("VerseLandscapeStatus")) : nullptr;
    return status ? status->text() : QString();
}

// Searches all descendants, as the buttons sit inside the footer widget, and keeps those with the
// footer property.
QStringList VerseLandscapeCard::footerButtons() const
{
    QStringList texts;
    if (!_card->body())
        return texts;
    for (TapSurface *button : _card->body()->findChildren<TapSurface *>())
        if (button->property(kFooterButtonProperty).isValid())
            texts.push_back(button->property(kFooterButtonProperty).toString());
    return texts;
}

TapSurface *VerseLandscapeCard::footerButton(const QString &text) const
{
    if (!_card->body())
        return nullptr;
    for (TapSurface *button : _card->body()->findChildren<TapSurface *>())
        if (button->property(kFooterButtonProperty).toString() == text)
            return button;
    return nullptr;
}

// Used both to key the snippets and to label the list built, so the two agree on the translation,
// including the fallback without a store.
QString VerseLandscapeCard::_translationId() const
{
    return _services.translations ? _services.translations->translationId() : QStringLiteral("kjv");
}

// The change and the rebuild run together in the deferred call, so the state is not altered ahead
// of the list that shows it.
void VerseLandscapeCard::_later(std::function<void()> change)
{
    // After the tap's own handler: the tapped control is replaced.
    deferCall(this, [this, change = std::move(change)] {
        change();
        _show();
    });
}

void VerseLandscapeCard::_show()
{
    // Cleared first, so each early return below leaves no list on record unless it puts the old
    // one back.
    const std::optional<std::pair<InsightsScope, QString>> listed = std::exchange(_listed, std::nullopt);
    const MemoCell<VerseLandscape> &cell = _services.providers->verseLandscape(_scope);
    // A value outranks an error: the note appears only when there is nothing to show.
    if (cell.error() && !cell.value()) {
        _card->setCaption(std::nullopt);
        _card->setBody(new InsightsCardNote(QStringLiteral("Verse index unavailable.")));
        return;
    }
    if (!cell.value()) {
        _card->setCaption(std::nullopt);
        _card->setBody(new InsightsCardLoading);
        return;
    }
    const VerseLandscape &landscape = *cell.value();
    if (landscape.isEmpty()) {
        _card->setCaption(std::nullopt);
        _card->setBody(
            new InsightsCardNote(QStringLiteral("No topic links or commentary are indexed for this scope yet.")));
        return;
    }
    // Rows shown before their verse's text would grow under the controls below
    // them as it came: the list (or the one shown) waits for it.
    _awaitingSnippets = !_snippetsSettled(landscape);
    if (_awaitingSnippets) {
        // A list already shown for this scope stays in place while new snippets load, for instance
        // after paging. Restoring the old record, with its old translation, keeps it true to what
        // is on screen. A list from another scope is replaced by the loading state.
        if (!rows().isEmpty() && listed && listed->first == _scope) {
            _listed = listed;
            return;
        }
        _card->setCaption(std::nullopt);
        _card->setBody(new InsightsCardLoading);
        return;
    }
    _card->setCaption(countedNoun(landscape.commentatorTotal, QStringLiteral("commentator covers this book"),
                                  QStringLiteral("commentators cover this book")));
    _card->setBody(_list(landscape));
    _listed = std::pair(_scope, _translationId());
}

// Goes through all visible verses without stopping at the first pending one, so their snippets are
// all requested together. A cell that has stopped loading counts as settled even without a value,
// so a snippet that yields nothing does not hold the list back.
bool VerseLandscapeCard::_snippetsSettled(const VerseLandscape &landscape)
{
    bool settled = true;
    const int visible = landscapeVisibleOf(landscape, _visibleCount);
    for (int index = 0; index < visible; ++index) {
        MemoCell<QString> &snippet = _services.providers->verseSnippet(
            verseLandscapeSnippetKey(_scope.bookId(), landscape.highlights[index], _translationId()));
        snippet.prime();
        if (!snippet.isLoading() || snippet.value())
            continue;
        settled = false;
        // _show can come through here several times while a snippet is pending, and the unique
        // flag prevents repeated connections. Qt supports that flag for member functions but not
        // for lambdas, hence the separate _snippetSettled.
        connect(&snippet, &MemoCellSignals::changed, this, &VerseLandscapeCard::_snippetSettled, Qt::UniqueConnection);
    }
    return settled;
}

// Snippet connections outlast the wait, so later changes are ignored unless a list is still
// pending. Each arrival goes through _show again, and the last one lets the list be built.
void VerseLandscapeCard::_snippetSettled()
{
    if (_awaitingSnippets)
        _show();
}

// Builds a new body from the current count and expanded key; the caller hands it to the card.
QWidget *VerseLandscapeCard::_list(const VerseLandscape &landscape)
{
    const int visible = landscapeVisibleOf(landscape, _visibleCount);
    const QList<Topic> topics = _services.topics ? _services.topics() : QList<Topic>();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("VerseLandscapeList"));
    auto *column = flushColumn(body, 0);
    for (int index = 0; index < visible; ++index) {
        const VerseHighlight &highlight = landscape.highlights[index];
        if (index > 0)
            column->addWidget(new LandscapeDivider);
        const QString key = landscapeKeyFor(highlight);
        const QString bookId = _scope.bookId();
        auto *row = new VerseLandscapeRow(
            *_services.providers, _services.router, topics,
            {.highlight = highlight,
             .bookId = bookId,
             .translationId = _translationId(),
             .expanded = _expandedKey == key,
             .onTap =
                 [this, key] {
                     // A single optional key means at most one row is expanded: tapping another
                     // row moves the expansion, tapping the same one closes it. The comparison
                     // runs in the deferred call, against the state at that time.
                     _later([this, key] { _expandedKey = _expandedKey == key ? std::nullopt : std::optional(key); });
                 },
             .onOpen =
                 [this, bookId, chapter = highlight.chapter, verse = highlight.verse] {
                     if (_services.router)
                         openBibleAt(*_services.router, bookId, chapter, verse);
                 }});
        // Gives the row its parent directly, which rows() relies on.
        row->setParent(body);
        column->addWidget(row);
    }
    const QString legend = legendOf(landscape, visible);
    if (!legend.isEmpty()) {
        column->addSpacing(8);
        auto *text = new KitText(legend, {.font = kitFont(11), .colour = &AppColors::textMuted});
        text->setObjectName(QStringLiteral("VerseLandscapeLegend"));
        column->addWidget(text);
    }
    const int total = int(landscape.highlights.size());
    // The footer is left out only when all verses are visible without paging. Five verses with an
    // initial 6 need none; 20 verses paged out in full still need it for "Show fewer".
    if (!(visible >= total && visible <= landscape.initialVisible))
        column->addWidget(_footer(landscape, visible));
    return body;
}

// With 40 verses and 6 shown, 34 remain and the button reads "Show 15 more"; that leads to 21,
// then 36, where it reads "Show the last 4".
QWidget *VerseLandscapeCard::_footer(const VerseLandscape &landscape, int visible)
{
    auto *footer = new QWidget;
    auto *column = paddedColumn(footer, QMargins(0, 8, 0, 0), 2);
    auto *buttons = flushRow(nullptr, 4);
    const int remaining = int(landscape.highlights.size()) - visible;
    if (remaining > 0) {
        const QString more = remaining > kLandscapePage ? QStringLiteral("Show %1 more").arg(kLandscapePage)
                                                        : QStringLiteral("Show the last %1").arg(remaining);
        // The new count may pass the end, as 36 + 15 = 51 of 40; it is stored as it is and clamped
        // when read.
        buttons->addWidget(landscapeFooterButton(
            more, false, [this, visible] { _later([this, visible] { _visibleCount = visible + kLandscapePage; }); }));
    }
    // Offered only beyond the initial number. Clearing the count, rather than storing a number,
    // returns to whatever the landscape sets as initial.
    if (visible > landscape.initialVisible)
        buttons->addWidget(landscapeFooterButton(QStringLiteral("Show fewer"), true,
                                                 [this] { _later([this] { _visibleCount.reset(); }); }));
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto *status = new KitText(statusOf(landscape, visible), {.font = kitFont(11), .colour = &AppColors::textMuted});
    status->setObjectName(QStringLiteral("VerseLandscapeStatus"));
    status->setContentsMargins(8, 0, 0, 0);
    column->addWidget(status);
    return footer;
}

} // namespace lectorio
