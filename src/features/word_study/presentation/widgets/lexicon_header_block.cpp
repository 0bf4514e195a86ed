/*
 * Lays out the head of a word study from the fast result and then waits for the enriched one to
 * fill in the verse count. The constructor builds the headword, subtitle, parse line, actions,
 * chip and notices, and starts the wait last. When the enriched result arrives it is stored and
 * the chip becomes a way to open the verses; on failure the chip offers a retry. Resizing, a new
 * reading font and a new count each check again whether the chip still fits beside the word
 * actions.
 */
#include "features/word_study/presentation/widgets/lexicon_header_block.h"

#include "features/reader_core/application/original_text/short_pos_label.h"
#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "features/word_study/presentation/widgets/word_parse_line.h"
#include "features/word_study/presentation/widgets/word_study_anchor_line.h"
#include "features/word_study/presentation/widgets/word_study_text_basis_line.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kHeadwordSize = 30;
// The headword may shrink from 30 to this size; _placeActions plans the row with the width at this
// size.
constexpr double kHeadwordFloor = 20;
constexpr int kHeadwordGap = 4;
constexpr int kSubtitleGap = 4;
constexpr double kSubtitleSize = 14;
constexpr int kColumnGap = 12;
constexpr int kActionsGap = 6;
constexpr int kHeaderNoticeGap = 6;
constexpr double kChipTextSize = 12;
constexpr int kChipInnerGap = 4;
constexpr double kChipProgressSize = 10;
constexpr double kChipProgressStroke = 1.5;
constexpr QMargins kChipPadding{10, 6, 10, 6};

// A blank preferred text counts as missing. The chosen text is returned untrimmed, and it may
// still be blank when it is the fallback.
QString nonBlankOr(const std::optional<QString> &preferred, const std::optional<QString> &fallback)
{
    if (preferred && !preferred->trimmed().isEmpty())
        return *preferred;
    return fallback.value_or(QString());
}

} // namespace

// Starts in the counting state, with the ring shown, the arrow hidden and taps off. setTotal and
// setFailed are the ways out of it. The size policy is fixed, so the chip is as wide as its hint.
LexiconVerseCountChip::LexiconVerseCountChip(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent),
      _label(new KitText(QStringLiteral("Counting verses\u2026"),
                         {.font = kitFont(kChipTextSize, 600), .colour = &AppColors::textMuted, .wrap = false})),
      _arrow(new KitIcon(QStringLiteral("arrow_forward"), kChipTextSize + 2, &AppColors::text)),
      _progress(new LoadingRing(nullptr, kChipProgressSize, kChipProgressStroke))
{
    auto *row = paddedRow(this, kChipPadding, kChipInnerGap);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    row->addWidget(_arrow, 0, Qt::AlignVCenter);
    row->addWidget(_progress, 0, Qt::AlignVCenter);
    _progress->setFixedSize(int(kChipProgressSize), int(kChipProgressSize));
    _arrow->hide();
    setTappable(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LexiconVerseCountChip::setTotal(int total)
{
    _ready = true;
    _label->setText(QStringLiteral("Found %1 verses").arg(total));
    _label->setColour(&AppColors::text);
    _progress->hide();
    _arrow->show();
    setTappable(true);
    // The new text has another width, and the layout must ask for the size hint again.
    updateGeometry();
}

// The arrow is left hidden, as a tap in this state retries the count and opens nothing.
void LexiconVerseCountChip::setFailed()
{
    _failed = true;
    _label->setText(QStringLiteral("Couldn't count verses \u2014 tap to retry"));
    _label->setColour(&AppColors::text);
    _progress->hide();
    setTappable(true);
    updateGeometry();
}

QString LexiconVerseCountChip::text() const
{
    return _label->text();
}

void LexiconVerseCountChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the outline on pixel centres and keeps it from being cut off at
    // the widget's edge.
    paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surfaceLight(), AppColors::border());
}

bool LexiconHeaderBlock::appliesTo(const WordStudyResult &fast)
{
    return fast.lexiconEntry && fast.lexiconEntry->lemma && !fast.lexiconEntry->lemma->trimmed().isEmpty();
}

LexiconHeaderBlock::LexiconHeaderBlock(LexiconHeaderInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    const WordStudyResult &fast = _inputs.fast;
    const std::optional<LexiconEntryRecord> &fastEntry = fast.lexiconEntry;
    // The selected source's entry comes first, then the fast result's, then an empty record. The
    // lines below also fall back field by field, so a selected source without a lemma still shows
    // the fast entry's.
    const LexiconEntryRecord entry = _inputs.currentEntry.value_or(fastEntry.value_or(LexiconEntryRecord{}));
    const QString lemma = nonBlankOr(entry.lemma, fastEntry ? fastEntry->lemma : std::nullopt);
    const QString transliteration =
        nonBlankOr(entry.transliteration, fastEntry ? fastEntry->transliteration : std::nullopt);
    // Unlike the lemma and transliteration, morphology falls back only when it is not set; a blank
    // one is kept.
    const std::optional<QString> morphology = entry.morphology ? entry.morphology
                                                               : (fastEntry ? fastEntry->morphology : std::nullopt);
    const QString posLabel = shortPosLabel(morphology);
    _headword = lemma.isEmpty() ? fast.word : lemma;
    // For a Strong's search the notice is left out only when three things hold together: the
    // reader's translation is the study source, no token source is named, and the match was not by
    // stem. Reading the source itself with a token source set still shows it.
    _showsAnchoring = fast.isStrongSearch
        && !(_inputs.translationId.toLower() == fast.source.toLower() && !fast.tokenSource
             && fast.alignmentOutcome != WordAlignmentOutcome::stem);

    auto *outer = flushColumn(this, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    outer->addLayout(row);

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    row->addLayout(left, 1);
    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(kHeadwordGap);
    // Needs _headword, which is set above.
    _headwordView = _buildHeadword();
    headRow->addWidget(_headwordView, 0, Qt::AlignVCenter);
    _speak = new LexiconSpeakButton(_headword, transliteration.isEmpty() ? std::nullopt : std::optional(transliteration),
                                    nullptr, _inputs.speechEngines);
    headRow->addWidget(_speak, 0, Qt::AlignVCenter);
    headRow->addStretch(1);
    left->addLayout(headRow);

    // With transliteration "logos" and label "noun" this gives "[logos] noun". If both are empty,
    // neither the line nor its gap is added.
    QStringList subtitle;
    if (!transliteration.isEmpty())
        subtitle << QLatin1Char('[') + transliteration + QLatin1Char(']');
    if (!posLabel.isEmpty())
        subtitle << posLabel;
    _subtitle = subtitle.join(QLatin1Char(' '));
    if (!_subtitle.isEmpty()) {
        left->addSpacing(kSubtitleGap);
        QFont italic = kitFont(kSubtitleSize);
        italic.setItalic(true);
        left->addWidget(new KitText(_subtitle, {.font = italic, .colour = &AppColors::textSecondary}));
    }
    // Without a Strong's number there is no parse line, and _parseLine stays null; setSources
    // checks for that.
    if (fast.strong) {
        const WordMarkContext &mark = _inputs.markContext;
        _parseLine = new WordParseLine({.strong = *fast.strong,
                                        .bookId = mark.bookId,
                                        .chapter = mark.chapter,
                                        .verse = mark.verse,
                                        .word = fast.word,
                                        .translationId = mark.translationId,
                                        .lexicalGender = _inputs.lexicalGender,
                                        .sourcesLoaded = _inputs.sourcesLoaded,
                                        .parse = _inputs.parse},
                                       this);
        left->addWidget(_parseLine);
    }
    left->addStretch(1);

    row->addSpacing(kColumnGap);
    // _placeActions turns this layout between a row and a column, so the word actions and the chip
    // must both be in it.
    auto *right = new QBoxLayout(QBoxLayout::LeftToRight);
    _actions = right;
    right->setSpacing(kActionsGap);
    if (_inputs.wordActions)
        right->addWidget(_inputs.wordActions, 0, Qt::AlignTop | Qt::AlignRight);
    // One handler serves both tappable states and reads the block's fields at the time of the tap.
    // The enriched result is tested first, since the chip's failed flag is not cleared by a later
    // total.
    _chip = new LexiconVerseCountChip([this] {
        if (_enrichedResult && _inputs.openVerses)
            _inputs.openVerses(*_enrichedResult, _inputs.translationId);
        else if (_chip->isFailed() && _inputs.retryCount)
            _inputs.retryCount();
    });
    right->addWidget(_chip, 0, Qt::AlignTop | Qt::AlignRight);
    row->addLayout(right);
    row->setAlignment(right, Qt::AlignTop | Qt::AlignRight);

    if (_showsAnchoring) {
        outer->addSpacing(kHeaderNoticeGap);
        outer->addWidget(new WordStudyAnchorLine({.readingTranslationId = _inputs.translationId,
                                                  .studySource = fast.source,
                                                  .outcome = fast.alignmentOutcome,
                                                  .matchedWord = fast.matchedSourceWord,
                                                  .inheritedFrom = fast.tokenSource,
                                                  .languageLabel = fast.language}));
    }
    if (fast.strong) {
        const WordMarkContext &mark = _inputs.markContext;
        outer->addWidget(new WordStudyTextBasisLine(fast.source, *fast.strong, mark.bookId, mark.chapter, mark.verse));
    }

    // With this block as the receiver, the connection ends when the block is destroyed.
    if (_inputs.readingPreferences)
        connect(_inputs.readingPreferences, &ReadingPreferencesStore::changed, this,
                &LexiconHeaderBlock::_applyReadingFont);
    // Must stay last: the coroutine runs at once up to its first suspension, and with a result
    // already there it may reach the chip and _placeActions before the constructor returns.
    if (_inputs.enriched)
        startDetached(_awaitEnriched(QPointer<LexiconHeaderBlock>(this), *_inputs.enriched));
}

// Used for the first build and again on a font change. The new widget has no parent until a layout
// takes it in.
QWidget *LexiconHeaderBlock::_buildHeadword() const
{
    const QString family = _inputs.readingPreferences ? _inputs.readingPreferences->fontFamily() : QString();
    QFont font = applyOriginalLanguageFont(family, kitFont(kHeadwordSize, 700));
    font.setWeight(QFont::Bold);
    return new ShrinkToFitText(_headword, {.font = font, .colour = &AppColors::text, .wrap = false}, kHeadwordFloor);
}

const ShrinkToFitText *LexiconHeaderBlock::headwordView() const
{
    // The cast holds because _headwordView is only ever assigned from _buildHeadword, which
    // creates a ShrinkToFitText.
    return static_cast<const ShrinkToFitText *>(_headwordView);
}

bool LexiconHeaderBlock::actionsStacked() const { return _actions->direction() == QBoxLayout::TopToBottom; }

void LexiconHeaderBlock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeActions();
}

// A lemma is never broken inside the word: when the row would leave it less
// than its smallest size, the chip goes under the word actions.
void LexiconHeaderBlock::_placeActions()
{
    // The larger of hint and minimum is used, since the layout will not go below the minimum.
    // Without word actions their gap drops out too.
    const int actions = _inputs.wordActions ? std::max(_inputs.wordActions->sizeHint().width(),
                                                       _inputs.wordActions->minimumWidth())
                                                  + kActionsGap
                                            : 0;
    // The width the row needs with the headword at its smallest. With a headword of 80.2, rounded
    // up to 81, a speak button of 24, actions of 100 and a chip of 130 it is 81 + 4 + 24 + 12 +
    // 106 + 130 = 357, so a block 356 wide stacks them and one 357 wide does not. The current
    // direction plays no part in the sum, so the result cannot flip back and forth at one width.
    const int beside = int(std::ceil(headwordView()->widthAtFloor())) + kHeadwordGap + _speak->sizeHint().width()
                       + kColumnGap + actions + _chip->sizeHint().width();
    const QBoxLayout::Direction direction = width() < beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (_actions->direction() != direction)
        _actions->setDirection(direction);
}

void LexiconHeaderBlock::_applyReadingFont()
{
    QWidget *fresh = _buildHeadword();
    // The parent's layout is the outer column while the headword sits in a nested row, hence the
    // recursive search.
    if (QLayout *holder = _headwordView->parentWidget() ? _headwordView->parentWidget()->layout() : nullptr) {
        if (QLayoutItem *replaced = holder->replaceWidget(_headwordView, fresh, Qt::FindChildrenRecursively))
            delete replaced;
    }
    _headwordView->deleteLater();
    _headwordView = fresh;
    // Another font can change the headword's smallest width. _headwordView must already point to
    // the new widget, as it is measured here.
    _placeActions();
}

// Passes the state on to the existing parse line; nothing is rebuilt.
void LexiconHeaderBlock::setSources(bool loaded, std::optional<LexicalGender> lexicalGender)
{
    _inputs.sourcesLoaded = loaded;
    _inputs.lexicalGender = lexicalGender;
    if (_parseLine)
        _parseLine->setSources(loaded, lexicalGender);
}

// Static and given a QPointer, because the wait can outlast the block. Only the constructor starts
// it, so the block itself does not wait for a second result after a retry.
QCoro::Task<> LexiconHeaderBlock::_awaitEnriched(QPointer<LexiconHeaderBlock> block,
                                                  SharedTask<WordStudyResult> enriched)
{
    try {
        WordStudyResult result = co_await enriched.get();
        // The block may have been destroyed during the wait, so it is checked before any member is
        // touched.
        if (!block)
            co_return;
        // Stored before the chip becomes tappable, as the tap handler opens the verses from this
        // copy.
        block->_enrichedResult = std::move(result);
        block->_chip->setTotal(block->_enrichedResult->totalOccurrences);
        // The chip's new text can change its width, and with it whether the row still fits.
        block->_placeActions();
    } catch (...) {
        // A failed lookup ends here, so the detached task does not pass the exception on; a
        // destroyed block needs no message.
        if (block)
            block->_chip->setFailed();
    }
}

} // namespace lectorio
