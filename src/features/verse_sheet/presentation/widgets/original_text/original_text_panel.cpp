/*
 * Shows one verse as two tappable texts with a breakdown of the chosen word, and holds the
 * selection both texts are drawn from. The constructor draws a progress bar and starts `_load`,
 * which reads the alignment, settles on a message if there is none, reads the entries of the
 * opening word and then redraws. A tap stores one index and the number shared by both sides, then
 * rebuilds the whole page; a change of source or newly arrived entries touch the breakdown where
 * they can. The coroutines hold the panel through a QPointer and test it before using it after a
 * wait, since the widget can be deleted meanwhile.
 */
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"

#include "constants/bible_translations.h"
#include "constants/reading_fonts.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/reader_core/application/original_text/original_text_labels.h"
#include "features/reader_core/application/original_text/original_text_pieces.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_parts.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "services/settings/reading_preferences_store.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/tagged_book_file.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace lectorio {
namespace {

constexpr double kEnglishSize = 17;
constexpr double kEnglishLineHeight = 1.65;
// The tagged texts a book's file can come from: the Hebrew and the Greek.
const std::array<QString, 2> kTaggedSources{QStringLiteral("TAHOT"), QStringLiteral("TAGNT")};

// Made without a parent; the panel's layout adopts it in the constructor. The viewport fills no
// background, so what lies behind the panel shows through.
QScrollArea *originalTextScroll()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("OriginalTextScroll"));
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The card goes into the column and the flow into the card, so the page owns both. The returned
// pointer is only borrowed and ends with the page that the next `_rebuild` takes out.
OriginalTextTokenFlow *verseFlow(QList<OriginalTextFlowPiece> pieces, QFont font, double lineHeight,
                                 Qt::LayoutDirection direction, std::function<void(int)> onTap, QVBoxLayout *column)
{
    auto *card = new OriginalTextCard(false);
    auto *flow = new OriginalTextTokenFlow(std::move(pieces), std::move(font), lineHeight, direction, std::move(onTap));
    card->column()->addWidget(flow);
    column->addWidget(card);
    return flow;
}

// The sheet lays its tab out anew when it expands for a breakdown: the word
// tapped there carries over to the new, expanded panel of the same verse and
// word, and to no other panel.
struct CarriedSelection {
    // The object name of the panel the tap happened in, which is its `originalTextPanelKey`.
    QString key;
    std::optional<QString> sourceWord;
    std::optional<QString> strong;
    // A tap sets one of these two and clears the other, so at most one holds a value.
    std::optional<qsizetype> english;
    std::optional<qsizetype> original;
};

// One slot for the whole process. `_expandForBreakdown` overwrites it, and the next panel that
// seeds empties it whether or not the selection fits, so an old tap cannot surface later.
std::optional<CarriedSelection> &carriedSelection()
{
    static std::optional<CarriedSelection> carried;
    return carried;
}

// The occurrence keeps repeated words of a verse apart: "the" with occurrence 2 gives "the#2". Two
// panels opened without a word both give nullopt, which compares equal, so a selection can carry
// over between them too.
std::optional<QString> sourceWordKey(const OriginalTextPanelInputs &inputs)
{
    if (!inputs.sourceWord)
        return std::nullopt;
    return inputs.sourceWord->text + QLatin1Char('#') + QString::number(inputs.sourceWord->occurrence);
}

} // namespace

// The source word is not part of the key, so `_seed` compares it separately before taking over a
// carried selection.
QString originalTextPanelKey(const OriginalTextPanelInputs &inputs)
{
    return QStringLiteral("original:") + inputs.translationId + QLatin1Char(':') + inputs.bookId + QLatin1Char(':')
           + QString::number(inputs.chapter) + QLatin1Char(':') + QString::number(inputs.verse);
}

// Both branches start from the kit font at 17; the store contributes the family and the weight.
QFont originalTextEnglishFont(const ReadingPreferencesStore *preferences)
{
    if (!preferences)
        return kitFont(kEnglishSize);
    return applyReadingFont(preferences->fontFamily(), kitFont(kEnglishSize), preferences->fontWeight());
}

// Hebrew resolves the chosen family through `verseFontId` for the "wlc" text, while Greek uses the
// family as it is. Without a store the family is an empty string. The second value of each pair is
// the line height that goes with the font.
OriginalTextScriptStyle originalTextScriptStyle(const ReadingPreferencesStore *preferences, bool hebrew)
{
    const QString family = preferences ? preferences->fontFamily() : QString();
    if (hebrew)
        return {applyReadingFont(verseFontId(translationById(QStringLiteral("wlc")), family), kitFont(24)), 1.8};
    return {applyReadingFont(family, kitFont(20)), 1.6};
}

OriginalTextPanel::OriginalTextPanel(OriginalTextPanelInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _scroll(originalTextScroll())
{
    // Reads `_inputs`, because the parameter has been moved from. The name must be set before
    // `_seed` runs, which compares it with the key of a carried selection.
    setObjectName(originalTextPanelKey(_inputs));
    auto *layout = flushColumn(this);
    layout->addWidget(_scroll);
    // The fonts are handed to the flows when they are built, so a changed preference needs a new
    // page.
    if (_inputs.readingPreferences)
        connect(_inputs.readingPreferences, &ReadingPreferencesStore::changed, this, &OriginalTextPanel::_rebuild);
    connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, this, &OriginalTextPanel::_reloadAfterInstall);
    _rebuild();
    startDetached(_load(QPointer<OriginalTextPanel>(this)));
}

// Only a panel that has reported its text as missing starts over; one that shows a verse keeps it
// and its selection.
void OriginalTextPanel::_reloadAfterInstall()
{
    if (!_textMissing)
        return;
    // After the services that cache pack files have dropped what they read.
    QMetaObject::invokeMethod(this, [this] {
        _textMissing = false;
        _loaded = false;
        // `_rebuild` takes an empty message to mean that loading is under way, so clearing it
        // brings the progress bar back in place of the download offer.
        _message.clear();
        _rebuild();
        startDetached(_load(QPointer<OriginalTextPanel>(this)));
    }, Qt::QueuedConnection);
}

QCoro::Task<> OriginalTextPanel::_load(QPointer<OriginalTextPanel> panel)
{
    // A copy, because the panel may be gone after the first wait while the calls below still need
    // these values.
    const OriginalTextPanelInputs inputs = panel->_inputs;
    std::optional<OriginalTextAlignment> alignment;
    try {
        // Without a text service the alignment stays empty and the code below picks a message,
        // just as after a failed read.
        if (inputs.text) {
            QCoro::Task<std::optional<OriginalTextAlignment>> loading = OriginalTextAlignment::load(
                *inputs.text, inputs.bookId, inputs.chapter, inputs.translationId, inputs.verse);
            alignment = co_await std::move(loading);
        }
    } catch (const std::exception &) {
        // Shown as a verse without original text.
    }
    if (!panel)
        co_return;
    // These defaults stand when an alignment was read: the text is then evidently there and none
    // of the probes below run.
    bool installed = true;
    bool downloaded = false;
    bool bookInText = true;
    if (!alignment) {
        // `installed` ends up true for a downloaded or a bundled pack, while `downloaded` stays
        // separate because the message about a lacking book depends on it. The bundle is probed
        // only when the download is not there.
        downloaded = co_await AssetPacks::isInstalled(kTaggedCorpusPackId);
        if (!downloaded)
            installed = co_await AssetPackBundleProbe::isBundled(*packById(kTaggedCorpusPackId));
        // A text that has no file of this book says nothing about the verse.
        if (installed) {
            QCoro::Task<QStringList> listing = AssetPacks::listFiles(QStringLiteral("assets/tagged_text/"));
            const QStringList files = co_await std::move(listing);
            // One match is enough: a book counts as present if either tagged text has a path for
            // it and that path is among the listed files.
            bookInText = std::any_of(kTaggedSources.begin(), kTaggedSources.end(), [&](const QString &source) {
                const std::optional<QString> path = taggedBookAssetPath(source, inputs.bookId);
                return path && files.contains(*path);
            });
        }
    }
    if (!panel)
        co_return;
    // The download card is built once the store has read the device, at its size, not grown under the sheet.
    if (!installed && panel->_inputs.packs) {
        QCoro::Task<> reading = panel->_inputs.packs->ensureAnswered();
        co_await std::move(reading);
        if (!panel)
            co_return;
    }
    panel->_alignment = std::move(alignment);
    // The word the sheet opens on shows whole: its entries are read before the verses show, not under them.
    if (panel->_alignment) {
        // Seeding here, ahead of the redraw, makes the opening word known so that its number can
        // be looked up first. When `_rebuild` calls `_seed` again, it returns at once.
        panel->_seed();
        if (const std::optional<AlignedOriginalToken> token = panel->_selectedOriginal(); token && !token->strong.isEmpty()) {
            const QString strong = token->strong;
            // Set directly and not through `_ensureEntries`, which would start a detached lookup
            // of its own. As the number is already noted here, the breakdown built later finds a
            // match and does not ask again.
            panel->_entries = {.strong = strong, .entries = std::nullopt};
            QCoro::Task<QList<LexiconEntryRecord>> asking = _lookupEntries(panel->_inputs, strong);
            QList<LexiconEntryRecord> entries = co_await std::move(asking);
            if (!panel)
                co_return;
            // The answer is kept only while the panel's record still stands for the number that
            // was asked.
            if (panel->_entries.strong == strong)
                panel->_entries.entries = std::move(entries);
        }
    }
    panel->_loaded = true;
    panel->_textMissing = !installed;
    // The missing text is tested first, because the files were not listed in that case and
    // `bookInText` still has its default. With a store the message becomes the text of the
    // download card, without one a plain line. A verse that did load leaves the message empty.
    if (!installed)
        panel->_message = panel->_inputs.packs
                              ? QStringLiteral("Download it to read this verse word by word in the original language.")
                              : QStringLiteral("The original-language text behind this verse is not downloaded yet.");
    else if (!panel->_alignment && !bookInText)
        panel->_message = taggedTextLacksBook(inputs.bookName, downloaded);
    else if (!panel->_alignment)
        panel->_message = QStringLiteral("This verse is not in the original-language text behind this translation.");
    panel->_rebuild();
}

// Chooses the opening word once per panel. The flag is set before anything else, so later redraws
// do not put the opening word back over one the reader has tapped.
void OriginalTextPanel::_seed()
{
    if (std::exchange(_seeded, true) || !_alignment)
        return;
    // A carried selection is taken only by an expanded panel of the same key and source word whose
    // alignment still holds the index. With 7 English words a carried index of 7 fails the test 7
    // < 7, and the source word is used instead. An unset index counts as 0, so it passes when that
    // side has at least one word.
    if (std::optional<CarriedSelection> carried = std::exchange(carriedSelection(), std::nullopt);
        carried && _inputs.expanded && carried->key == objectName() && carried->sourceWord == sourceWordKey(_inputs)
        && carried->english.value_or(0) < _alignment->english.size()
        && carried->original.value_or(0) < _alignment->original.size()) {
        _selectedStrong = carried->strong;
        _englishIndex = carried->english;
        _originalIndex = carried->original;
        return;
    }
    if (!_inputs.sourceWord)
        return;
    const std::optional<qsizetype> index =
        OriginalTextLabels::indexOfWord(*_alignment, _inputs.sourceWord->text, _inputs.sourceWord->occurrence);
    if (!index)
        return;
    _englishIndex = index;
    // An empty number is stored as none, so a set `_selectedStrong` means there is a number to
    // match on the other side.
    const std::optional<QString> &strong = _alignment->english.at(*index).strong;
    _selectedStrong = strong && !strong->isEmpty() ? strong : std::nullopt;
}

// Ignored before the alignment is there and for an index outside the verse. Clearing the original
// index makes `_selectedOriginal` find the partner word by number instead of keeping an earlier
// tap.
void OriginalTextPanel::tapEnglish(qsizetype index)
{
    if (!_alignment || index < 0 || index >= _alignment->english.size())
        return;
    _englishIndex = index;
    _originalIndex.reset();
    const std::optional<QString> &strong = _alignment->english.at(index).strong;
    _selectedStrong = strong && !strong->isEmpty() ? strong : std::nullopt;
    _rebuild();
    _expandForBreakdown();
}

// The tapped word is remembered by index, since several original words can share one number and
// the breakdown must show this very one. With the English index cleared, `_englishWord` falls back
// on the phrase for the number.
void OriginalTextPanel::tapOriginal(qsizetype index)
{
    if (!_alignment || index < 0 || index >= _alignment->original.size())
        return;
    _originalIndex = index;
    _englishIndex.reset();
    const QString &strong = _alignment->original.at(index).strong;
    _selectedStrong = strong.isEmpty() ? std::nullopt : std::optional(strong);
    _rebuild();
    _expandForBreakdown();
}

void OriginalTextPanel::selectSource(int index)
{
    // Kept in the panel as well, so a full redraw for the same number, such as after a font
    // change, opens on the same source.
    _sourceIndex = index;
    // The verses and the pills stay where a second tap or the keys reach them.
    if (OriginalTextLexiconCard *card = _breakdown ? _breakdown->lexiconCard() : nullptr)
        card->showSource(index);
    else
        _rebuildBreakdown();
}

void OriginalTextPanel::_expandForBreakdown()
{
    if (_inputs.expanded || !_inputs.toggleExpanded)
        return;
    // Stored before the toggle, because the panel that replaces this one may read the slot during
    // that call.
    carriedSelection() = CarriedSelection{objectName(), sourceWordKey(_inputs), _selectedStrong, _englishIndex, _originalIndex};
    // The last step of a tap: the sheet may replace this panel in answer to it, so the members are
    // not used afterwards.
    _inputs.toggleExpanded();
}

// Tries the tapped original word first, then the first word with the selected number, then the
// dictionary forms. The alignment must be present; `_newBreakdown` is reached only once a page
// with verses is being built or already stands.
std::optional<AlignedOriginalToken> OriginalTextPanel::_selectedOriginal() const
{
    if (_originalIndex)
        return _alignment->original.at(*_originalIndex);
    if (!_selectedStrong)
        return std::nullopt;
    if (std::optional<AlignedOriginalToken> token = OriginalTextLabels::firstOriginalFor(*_alignment, *_selectedStrong))
        return token;
    // An English word whose number no word of the untagged Greek carries: its dictionary form.
    for (const AlignedOriginalToken &token : _alignment->numbered)
        if (token.strong == *_selectedStrong)
            return token;
    return std::nullopt;
}

// A tapped English word is named exactly as it stands. After a tap on the original side there is
// only the number, which gives the English phrase, and without a number there is no English to
// name.
std::optional<QString> OriginalTextPanel::_englishWord() const
{
    if (_englishIndex)
        return _alignment->english.at(*_englishIndex).text;
    if (_selectedStrong)
        return OriginalTextLabels::englishPhraseFor(*_alignment, *_selectedStrong);
    return std::nullopt;
}

// Runs while a breakdown is being built. In `_entries`, nullopt means the lookup is still under
// way, whereas an empty list means it ended without a result.
void OriginalTextPanel::_ensureEntries(const QString &strong)
{
    if (_entries.strong == strong)
        return;
    // Another number starts on the first source; the same number keeps its entries and pill.
    _entries = {.strong = strong, .entries = std::nullopt};
    _sourceIndex = 0;
    if (strong.isEmpty())
        _entries.entries = QList<LexiconEntryRecord>();
    else
        startDetached(_fetchEntries(QPointer<OriginalTextPanel>(this), strong));
}

// Takes its arguments by value, because references could dangle once the coroutine has waited. A
// lookup given in the inputs replaces the lexicon service. An exception from either ends as an
// empty list, so callers need no handling of their own.
QCoro::Task<QList<LexiconEntryRecord>> OriginalTextPanel::_lookupEntries(OriginalTextPanelInputs inputs, QString strong)
{
    try {
        if (inputs.lookup) {
            QCoro::Task<QList<LexiconEntryRecord>> asking = inputs.lookup(strong);
            co_return co_await std::move(asking);
        }
        const QStringList order =
            inputs.lexiconPreferences ? inputs.lexiconPreferences->preferredSourceIds() : QStringList();
        QCoro::Task<QList<LexiconEntryRecord>> asking = LexiconService::instance().lookupAllForStrong(strong, order);
        co_return co_await std::move(asking);
    } catch (const std::exception &) {
        // No entries: the card says so.
    }
    co_return {};
}

QCoro::Task<> OriginalTextPanel::_fetchEntries(QPointer<OriginalTextPanel> panel, QString strong)
{
    QCoro::Task<QList<LexiconEntryRecord>> asking = _lookupEntries(panel->_inputs, strong);
    QList<LexiconEntryRecord> entries = co_await std::move(asking);
    // Drops an answer that came too late: if H430 is asked for and a word with H776 is tapped
    // before it arrives, `_entries` already stands for H776 and must not receive the entries of
    // H430.
    if (!panel || panel->_entries.strong != strong)
        co_return;
    panel->_entries.entries = std::move(entries);
    // Never inside the drawing that asked for them.
    QMetaObject::invokeMethod(panel.data(), [panel] {
        if (panel)
            panel->_rebuildBreakdown();
    }, Qt::QueuedConnection);
}

OriginalTextBreakdown *OriginalTextPanel::_newBreakdown()
{
    const std::optional<AlignedOriginalToken> token = _selectedOriginal();
    // Comes before the inputs are put together, because a new number sets `_sourceIndex` back to 0
    // and that value is read below.
    if (token)
        _ensureEntries(token->strong);
    QPointer<OriginalTextPanel> self(this);
    return new OriginalTextBreakdown({.token = token,
                                      .englishWord = _englishWord(),
                                      .noOriginal = _englishIndex.has_value() && !_selectedStrong,
                                      .script = originalTextScriptStyle(_inputs.readingPreferences, _alignment->isHebrew),
                                      .entries = token ? &_entries : nullptr,
                                      .sourceIndex = _sourceIndex,
                                      .onSelectSource =
                                          [self](int index) {
                                              if (self)
                                                  self->selectSource(index);
                                          },
                                      .router = _inputs.router});
}

// Only the breakdown: the verses keep a press that is under way.
void OriginalTextPanel::_rebuildBreakdown()
{
    // No breakdown stands while the page shows progress or a message; the whole page is then built
    // instead.
    auto *column = _breakdown ? qobject_cast<QBoxLayout *>(_breakdown->parentWidget()->layout()) : nullptr;
    if (!column) {
        _rebuild();
        return;
    }
    // The new breakdown is complete before the member changes, and `old` still sits in the column
    // to mark the place.
    OriginalTextBreakdown *old = std::exchange(_breakdown, _newBreakdown());
    // Inserted before the old one is removed, since its index gives the position: with the old one
    // at 9, the new one takes 9 and the old one moves to 10.
    column->insertWidget(column->indexOf(old), _breakdown);
    column->removeWidget(old);
    // Deleted later, because a chosen source can lead here from a handler that is still running
    // inside the old breakdown.
    discardWidgetLater(old);
    // Shown in this turn and the page grown to hold it: left to the next turns, the page
    // would be laid out anew a turn before it is resized, squeezing the verses above.
    _breakdown->show();
    fitPageToViewportWidth(*_scroll);
    column->activate();
    Q_EMIT rebuilt();
}

void OriginalTextPanel::_rebuild()
{
    // Remembered because the page is replaced as a whole; without it a tap far down would throw
    // the reader back to the top.
    const int scrolled = _scroll->verticalScrollBar()->value();
    // The tapped view is still inside its own event handler: it goes later.
    if (QWidget *old = _scroll->takeWidget())
        old->deleteLater();
    // These pointed into the page just taken out. The branch without verses returns early, so they
    // must be null by then.
    _english = _original = nullptr;
    _breakdown = nullptr;
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = paddedColumn(content, QMargins(0, 0, 0, 24), 0);
    column->addWidget(new OriginalTextTabHeader(_inputs.bookName, _inputs.chapter, _inputs.verse, _inputs.expanded,
                                                _inputs.toggleExpanded));
    if (!_loaded || !_alignment) {
        if (_message.isEmpty()) {
            auto *progress = new QProgressBar;
            // A range of 0 to 0 makes Qt draw a busy bar with no percentage.
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setFixedSize(64, 4);
            column->addSpacing(24);
            column->addWidget(progress, 0, Qt::AlignHCenter);
        } else {
            column->addSpacing(16);
            if (_textMissing && _inputs.packs) {
                auto *offer = new AssetPackProgressCard(*_inputs.packs, packById(kTaggedCorpusPackId), _message);
                offer->setObjectName(QStringLiteral("OriginalTextDownload"));
                column->addWidget(offer);
            } else {
                auto *message = new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                                       .alignment = Qt::AlignHCenter | Qt::AlignTop});
                message->setObjectName(QStringLiteral("OriginalTextMessage"));
                column->addWidget(message);
            }
        }
        column->addStretch(1);
        _scroll->setWidget(content);
        Q_EMIT rebuilt();
        return;
    }
    _seed();
    const OriginalTextAlignment &alignment = *_alignment;
    QPointer<OriginalTextPanel> self(this);
    column->addWidget(originalTextSourceNote(OriginalTextLabels::sourceLine(alignment, _inputs.translationId)));
    column->addSpacing(8);
    // The index and the number are worked into the pieces when the flow is made, which is why a
    // tap rebuilds the page.
    _english = verseFlow(englishFlowPieces(alignment, _englishIndex, _selectedStrong,
                                           OriginalTextLabels::departingStrongs(alignment)),
                         originalTextEnglishFont(_inputs.readingPreferences), kEnglishLineHeight, Qt::LeftToRight,
                         [self](int index) {
                             if (self)
                                 self->tapEnglish(index);
                         },
                         column);
    _english->setObjectName(QStringLiteral("OriginalTextEnglishVerse"));
    if (!alignment.basisNotes.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new OriginalTextBasisNote(alignment.basisNotes));
    }
    column->addSpacing(16);
    column->addWidget(originalTextSectionLabel(OriginalTextLabels::tapHint(alignment)));
    column->addSpacing(8);
    const OriginalTextScriptStyle script = originalTextScriptStyle(_inputs.readingPreferences, alignment.isHebrew);
    // Hebrew runs from right to left and Greek from left to right, and the script style follows
    // the same flag.
    _original = verseFlow(originalFlowPieces(alignment, _originalIndex, _selectedStrong), script.font,
                          script.lineHeight, alignment.isHebrew ? Qt::RightToLeft : Qt::LeftToRight,
                          [self](int index) {
                              if (self)
                                  self->tapOriginal(index);
                          },
                          column);
    _original->setObjectName(QStringLiteral("OriginalTextOriginalVerse"));
    column->addSpacing(12);
    _breakdown = _newBreakdown();
    column->addWidget(_breakdown);
    column->addSpacing(14);
    column->addWidget(new KitText(OriginalTextLabels::attribution(alignment),
                                  {.font = kitFont(11), .colour = &AppColors::textMuted}));
    column->addStretch(1);
    _scroll->setWidget(content);
    // Set only after the new page is in place, as the bar takes its range from it. Qt limits the
    // value: with 300 remembered and a new maximum of 200, the page stands at 200.
    _scroll->verticalScrollBar()->setValue(scrolled);
    Q_EMIT rebuilt();
}

} // namespace lectorio
