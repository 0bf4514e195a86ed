/*
 * Fills a bottom sheet with the lexicon entry behind one word, in two stages.
 * showDevotionalLexemeSheet starts the lookup and hands it to the content widget, which shows a
 * spinner until the fast result settles and then swaps it for the heading or the missing-entry
 * text. For readers past the beginner stage the content next waits for the enriched result and
 * adds a chart beneath the heading. Both waits are static coroutines that hold the widget through
 * a QPointer, so a sheet closed midway is simply not updated.
 */
#include "features/devotional/presentation/widgets/devotional_lexeme_sheet.h"

#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/devotional/presentation/widgets/devotional_sheet_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kLexemeSpinnerHeight = 180;

// Absent and whitespace-only text count the same. A false answer also promises that the optional
// holds a value, which is why callers dereference it straight after.
bool isBlankText(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// The fixed height reserves room for the ring while it is the sheet's only content.
QWidget *lexemeSpinnerBlock(int height)
{
    auto *block = new QWidget;
    block->setFixedHeight(height);
    auto *layout = flushColumn(block);
    layout->addWidget(new LoadingRing, 0, Qt::AlignCenter);
    return block;
}

} // namespace

// Only the lemma is trimmed; the fallback word is returned exactly as the result carries it.
QString DevotionalLexiconHeader::headwordOf(const WordStudyResult &result)
{
    if (result.lexiconEntry && !isBlankText(result.lexiconEntry->lemma))
        return result.lexiconEntry->lemma->trimmed();
    return result.word;
}

// A result without an entry gives none as well, so callers need no separate check for it.
std::optional<QString> DevotionalLexiconHeader::transliterationOf(const WordStudyResult &result)
{
    if (!result.lexiconEntry || isBlankText(result.lexiconEntry->transliteration))
        return std::nullopt;
    return result.lexiconEntry->transliteration->trimmed();
}

DevotionalLexiconHeader::DevotionalLexiconHeader(const WordStudyResult &result, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalLexiconHeader"));
    auto *column = flushColumn(this, 0);
    const QString headword = headwordOf(result);
    const std::optional<QString> transliteration = transliterationOf(result);

    auto *first = new QHBoxLayout;
    first->setSpacing(4);
    auto *title = new KitText(headword, {.font = kitFont(28, 700), .colour = &AppColors::text, .wrap = false});
    title->setObjectName(QStringLiteral("DevotionalLexiconHeadword"));
    first->addWidget(title, 0, Qt::AlignVCenter);
    first->addWidget(new LexiconSpeakButton(headword, transliteration), 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the pronounce button stays right beside the headword.
    first->addStretch(1);
    column->addLayout(first);

    // The gap above belongs to the optional line, so a heading without a transliteration has no
    // hole in it. The definition below follows the same pattern.
    if (transliteration) {
        column->addSpacing(2);
        QFont italic = kitFont(14);
        italic.setItalic(true);
        auto *line = new KitText(u'[' + *transliteration + u']', {.font = italic, .colour = &AppColors::textSecondary});
        line->setObjectName(QStringLiteral("DevotionalLexiconTransliteration"));
        column->addWidget(line);
    }
    if (result.lexiconEntry && !isBlankText(result.lexiconEntry->definition)) {
        column->addSpacing(12);
        auto *definition = new LexiconRichText(*result.lexiconEntry->definition,
                                               {.font = kitFont(14), .colour = &AppColors::text, .lineHeight = 1.45});
        definition->setObjectName(QStringLiteral("DevotionalLexiconDefinition"));
        column->addWidget(definition);
    }
}

// Closes the quotation mark that kMissingPrefix opens: for "grace" the text is No lexicon entry
// for “grace”. Changing one part means changing the other.
QString DevotionalLexemeSheetContent::missingText(const QString &word)
{
    return kMissingPrefix + word + QStringLiteral("\u201D.");
}

DevotionalLexemeSheetContent::DevotionalLexemeSheetContent(QString word, WordLookup lookup,
                                                           ScriptureFamiliarity familiarity, Router *router,
                                                           QWidget *parent)
    : QWidget(parent), _word(std::move(word)), _familiarity(familiarity), _router(router), _body(new QWidget)
{
    setObjectName(QStringLiteral("DevotionalLexemeSheet"));
    // The column sits on _body, not on this widget, because _showFast empties and refills it while
    // the scroll around it stays in place.
    auto *column = paddedColumn(_body, QMargins(20, 6, 20, 24), 0);
    column->addWidget(lexemeSpinnerBlock(kLexemeSpinnerHeight));
    auto *outer = flushColumn(this);
    outer->addWidget(new DevotionalSheetScroll(_body));
    // Comes last because a QCoro task runs at once up to its first suspension: with a result
    // already at hand, _showFast could run right here and needs the layout of _body.
    startDetached(_awaitFast(QPointer<DevotionalLexemeSheetContent>(this), lookup));
}

// The lookup is taken by value so that it lives in the coroutine's frame for as long as the wait
// lasts.
QCoro::Task<> DevotionalLexemeSheetContent::_awaitFast(QPointer<DevotionalLexemeSheetContent> self, WordLookup lookup)
{
    std::optional<WordStudyResult> result;
    try {
        result = co_await lookup.fast.get();
    } catch (const std::exception &) {
        // A failed lookup is treated like one that found nothing, and the reader sees the
        // missing-entry text.
        result.reset();
    }
    // The sheet may have been closed during the wait, so nothing of the widget is touched before
    // this check.
    if (!self)
        co_return;
    self->_showFast(result);
    // Waiting for the chart only after the heading is up fixes their order, even if the enriched
    // result was ready first. Without a fast result there is no heading to put a chart under.
    if (result && self->_familiarity != ScriptureFamiliarity::beginner)
        co_await _awaitEnriched(self, lookup);
}

QCoro::Task<> DevotionalLexemeSheetContent::_awaitEnriched(QPointer<DevotionalLexemeSheetContent> self,
                                                           WordLookup lookup)
{
    try {
        const WordStudyResult enriched = co_await lookup.enriched.get();
        if (self)
            self->_showEnriched(enriched);
    } catch (const std::exception &) {
        // No chart; the heading stays.
    }
}

void DevotionalLexemeSheetContent::_showFast(const std::optional<WordStudyResult> &result)
{
    QLayout *column = _body->layout();
    // takeAt hands over the layout item but not its widget, so both are deleted. A spacer item has
    // no widget, and deleting null does nothing.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The cast relies on the constructor giving _body a vertical box layout.
    auto *layout = static_cast<QVBoxLayout *>(column);
    if (!result) {
        layout->addSpacing(32);
        auto *missing = new KitText(missingText(_word), {.font = kitFont(14),
                                                         .colour = &AppColors::textMuted,
                                                         .alignment = Qt::AlignHCenter | Qt::AlignTop});
        missing->setObjectName(QStringLiteral("DevotionalLexemeMissing"));
        layout->addWidget(missing);
        layout->addSpacing(32);
        return;
    }
    layout->addWidget(new DevotionalLexiconHeader(*result));
}

void DevotionalLexemeSheetContent::_showEnriched(const WordStudyResult &result)
{
    // Returning before the spacing is added leaves the heading as it was, with no empty band below
    // it.
    if (result.renderings.isEmpty())
        return;
    auto *layout = static_cast<QVBoxLayout *>(_body->layout());
    layout->addSpacing(18);
    WordRenderingsGraph *graph = WordRenderingsGraph::fromWordStudy(result, _router);
    graph->setObjectName(QStringLiteral("DevotionalLexemeRenderings"));
    layout->addWidget(graph);
}

QCoro::Task<> showDevotionalLexemeSheet(QPointer<QWidget> context, DevotionalScriptureServices services,
                                        DevotionalLexemeRequest request)
{
    WordLookup lookup = WordStudyService::instance().lookupWord(request.bookId, request.chapter, request.word,
                                                                request.occurrence, request.translationId,
                                                                request.verse);
    ModalSheetOptions options;
    options.background = AppColors::background();
    options.topRadius = 24;
    options.maxHeightFraction = 0.72;
    // Black at 115 of 255, about 45 percent opaque.
    options.barrier = QColor(0, 0, 0, 115);
    // Familiarity is read once here, so a change made while the sheet is open does not alter what
    // it shows.
    const ScriptureFamiliarity familiarity = services.familiarity();
    Router *router = services.router();
    // The builder captures copies of what it needs and moves nothing out of them, so it does not
    // depend on the request staying alive.
    std::function<QWidget *(ModalSheet &)> build = [word = request.word, lookup, familiarity,
                                                    router](ModalSheet &) -> QWidget * {
        return new DevotionalLexemeSheetContent(word, lookup, familiarity, router);
    };
    (void)co_await showModalBottomSheet(std::move(context), std::move(build), std::move(options));
}

} // namespace lectorio
