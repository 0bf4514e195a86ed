/*
 * Puts a real ReaderWordLayer and VerseTokenAssembly over one shared set of verse scopes and
 * replaces their surroundings with recorders and plain fields. A test builds a verse first, which
 * registers its scope, then answers its alignment through prefetch(), and then selects or presses
 * tokens by verse id. Hooks read the fields at the moment they are called, so a test can change a
 * flag such as wide or pinned between two steps.
 */
#pragma once

// A word layer over hand-built verses: prefetch answers held until a test
// gives them, surfaces and reader hooks that record what they are asked.

#include "features/reader_core/application/verse_token_assembly.h"
#include "services/bible/original_text/verse_tokens.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"

#include <QStringList>

#include <memory>

namespace lectorio::test {

// Stands in for the sheet and the inspector panel. closeSheet() just counts and does not run the
// stored callback, so a test that wants the layer to learn of a closed sheet has to call closed
// itself.
struct RecordedSurfaces final : ReaderWordSurfaces {
    void showSheet(const WordSurfaceRequest &request, std::function<void()> closed) override
    {
        sheets.append(request);
        // The parameter hides the field of the same name, hence this->. Each new sheet replaces
        // the callback of the one before.
        this->closed = std::move(closed);
    }
    void showInspectorContent(const WordSurfaceRequest &request) override { inspector.append(request); }
    void closeSheet() override { ++closes; }

    QList<WordSurfaceRequest> sheets;
    QList<WordSurfaceRequest> inspector;
    std::function<void()> closed;
    int closes = 0;
};

// One call of openVerseSources. Of the mark, the id alone is kept; an empty markId means that the
// call came without a mark.
struct SourcesCall {
    WordStudySelection verse;
    std::optional<WordStudySelection> sourceWord;
    std::optional<QString> markId;
};

// An alignment request waiting for its answer. Once prefetch() has answered it, done is empty but
// the entry stays in the list, so the requests can still be counted.
struct AlignRequest {
    QString book;
    int chapter = 0;
    QString translation;
    QList<int> verses;
    std::function<void(QHash<int, VerseAlignmentMap>)> done;
};

// The hooks capture this, so a rig must stay at the address where it was built. word()
// dereferences the scope it finds, so its verse has to be built beforehand.
class WordLayerRig final {
public:
    static inline const QString kTranslation = QStringLiteral("fixture-words");

    WordLayerRig()
    {
        // Neither request is answered here. The callbacks are stored, which lets a test look at
        // the state before an answer arrives and choose the order of the answers.
        WordStudyPrefetch::Requests requests{
            .alignChapter =
                [this](const QString &book, int chapter, const QString &translation, const QList<int> &verses,
                       std::function<void(QHash<int, VerseAlignmentMap>)> done) {
                    aligns.append({book, chapter, translation, verses, std::move(done)});
                },
            .formsWithEntries =
                [this](const QStringList &forms, std::function<void(QSet<QString>)> done) {
                    latinAsked.append(forms);
                    latinDone.append(std::move(done));
                }};
        // Press feedback is shown at once, with no delay to wait for. The inspector counts as
        // showing a word study while wide is set, something has been sent to it and inspectorOpen
        // is true. clearInspector turns inspectorOpen off and nothing in the rig turns it on
        // again, so a test that reopens the panel sets it by hand.
        ReaderWordLayer::Hooks hooks{
            .seekAudioToVerse = [this](const WordStudySelection &) { return seeks; },
            .openVerseSources =
                [this](const WordStudySelection &verse, const std::optional<WordStudySelection> &word,
                       const std::optional<Markup> &mark) {
                    sources.append({verse, word, mark ? std::optional(mark->id) : std::nullopt});
                },
            .marksAtToken = [this](const VisibleVerseSelectionScope &, int token) {
                // The verse is ignored: with marks stored under token 2, token 2 of each built
                // verse has them.
                return marksByToken.value(token);
            },
            .useInspectorPanel = [this] { return wide; },
            .inspectorShowsWordStudy = [this] { return wide && !surfaces.inspector.isEmpty() && inspectorOpen; },
            .clearInspector = [this] { inspectorOpen = false; },
            .underlinesPinned = [this] { return pinned; },
            .schedulePressFeedback = [](std::function<void()> show) { show(); },
            .cancelPressFeedback = [this] { ++pressCancels; },
            .pinching = [this] { return pinch; },
            .wordRectOnScreen = [this](const QString &id) { return rects.contains(id) ? std::optional(rects.value(id)) : std::nullopt; },
            .startTextSelection = [this] { ++drawerBlocks; },
            .endTextSelection = [this] { --drawerBlocks; },
            .sheetOpened = [this](const QString &sheet) { counted.append(sheet); },
        };
        // Built in the constructor body, when the fields that the hooks write to already exist.
        layer = std::make_unique<ReaderWordLayer>(scopes, hooks, requests);
        layer->setSurfaces(&surfaces);
        assembly = std::make_unique<VerseTokenAssembly>(
            scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
            BibleSmallCapsService::instance(), VerseTokenAssembly::Settings{},
            VerseTokenAssembly::Hooks{.markDecorations = [this](const VerseTextSource &,
                                                                const QList<VerseInteractiveToken> &) { return decorations; },
                                      .decorateWords = [this](const VerseTextSource &verse,
                                                              const QList<VerseInteractiveToken> &tokens,
                                                              QList<VerseFlowItem> &items) {
                // Runs during build(), so the items a test gets back already carry the layer's
                // decoration. The layer must therefore exist before the first verse is built.
                layer->decorateVerseItems(verse, tokens, items);
            }});
    }

    // The verse id joins book, chapter and verse with colons, so John 3:16 given as "john" becomes
    // "john:3:16". word() and longPress() expect ids in this form.
    static VerseTextSource source(const QString &book, int chapter, int verse, const QString &text,
                                  const QString &translation = kTranslation)
    {
        return {.bookId = book,
                .chapter = chapter,
                .translationId = translation,
                .verse = verse,
                .verseId = QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse),
                .text = text};
    }

    // The verse built as the reader builds it; its scope registered.
    QList<VerseFlowItem> build(const QString &book, int chapter, int verse, const QString &text,
                               std::optional<int> inlineNumber = std::nullopt, const QString &translation = kTranslation)
    {
        return assembly->buildVerseTokenChildren(source(book, chapter, verse, text, translation), inlineNumber);
    }

    // The verses' maps prefetched and answered.
    void prefetch(const QString &book, int chapter, const QHash<int, VerseAlignmentMap> &maps,
                  const QString &translation = kTranslation)
    {
        // The verses go in with empty texts, since the maps given by the test take the place of a
        // real alignment.
        PrefetchChapter window{.chapter = chapter};
        for (auto it = maps.cbegin(); it != maps.cend(); ++it)
            window.verses.append({it.key(), QString()});
        layer->prefetch().prefetchWindow({window}, book, translation);
        // Answers each waiting request for this book and chapter with the same maps; the
        // translation is not compared. The callback is taken out before it is called, so a later
        // prefetch of the chapter does not answer an old request twice.
        for (AlignRequest &request : aligns)
            if (request.book == book && request.chapter == chapter && request.done)
                std::exchange(request.done, nullptr)(maps);
    }

    // The selection of a token of a built verse.
    WordStudySelection word(const QString &verseId, int token) const { return wordSelectionOf(*scopes.find(verseId), token); }

    void longPress(const QString &verseId, int token) { layer->wordLongPressed(verseId, token); }

    // Declared before the layer and the assembly, which are both built over it, and so destroyed
    // after them.
    VisibleVerseScopes scopes;
    RecordedSurfaces surfaces;
    std::unique_ptr<ReaderWordLayer> layer;
    std::unique_ptr<VerseTokenAssembly> assembly;
    QList<AlignRequest> aligns;
    // Forms asked for and their callbacks are appended together, so the same index in latinAsked
    // and latinDone belongs to one request.
    QList<QStringList> latinAsked;
    QList<std::function<void(QSet<QString>)>> latinDone;
    QList<SourcesCall> sources;
    QHash<int, QList<Markup>> marksByToken;
    QHash<int, VerseMarkDecoration> decorations;
    QHash<QString, QRectF> rects;
    QStringList counted;
    bool pinned = false;
    bool wide = false;
    bool inspectorOpen = true;
    bool seeks = false;
    bool pinch = false;
    // A balance and not a count: it goes up when a text selection starts and down when it ends, so
    // it is back at 0 once each start has had its end.
    int drawerBlocks = 0;
    int pressCancels = 0;
};

} // namespace lectorio::test
