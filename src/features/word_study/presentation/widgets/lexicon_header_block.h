#pragma once

// The head of a word-study result whose word has a lexicon entry: lemma with
// its pronunciation, transliteration and part of speech, the token's parse,
// the word actions and the verse-count chip, then the anchoring and
// text-basis notices.

#include "features/reader_core/application/original_text/word_parse.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "services/lexicon/lexical_gender_lookup.h"
#include "models/word_study/word_study_result.h"
#include "platform/speech_engine.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QBoxLayout;

namespace lectorio {

class KitText;
class ReadingPreferencesStore;
class ShrinkToFitText;
class WordParseLine;

// "Counting verses…" until the enriched result is in, then "Found N verses",
// which opens the verses.
class LexiconVerseCountChip final : public TapSurface {
    Q_OBJECT
public:
    explicit LexiconVerseCountChip(std::function<void()> onTap, QWidget *parent = nullptr);

    void setTotal(int total);
    // The count failed: the chip offers to run the lookup again.
    void setFailed();
    [[nodiscard]] bool isReady() const { return _ready; }
    [[nodiscard]] bool isFailed() const { return _failed; }
    [[nodiscard]] QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _ready = false;
    bool _failed = false;
    KitText *_label;
    QWidget *_arrow;
    QWidget *_progress;
};

struct LexiconHeaderInputs {
    WordStudyResult fast;
    std::optional<LexiconEntryRecord> currentEntry; // the selected source's entry
    std::optional<SharedTask<WordStudyResult>> enriched;
    QString translationId;
    QWidget *wordActions = nullptr; // taken over by the header
    WordMarkContext markContext;
    std::optional<LexicalGender> lexicalGender;
    bool sourcesLoaded = false;
    // The token's parse, looked up by the owner; none: the parse line looks it up.
    std::optional<SharedTask<std::optional<WordParse>>> parse;
    // The chip's tap, once the enriched result is in.
    std::function<void(const WordStudyResult &enriched, const QString &translationId)> openVerses;
    // The chip's tap after a failed count: the lookup again.
    std::function<void()> retryCount;
    ReadingPreferencesStore *readingPreferences = nullptr;
    SpeechEngineFactory speechEngines; // none: the platform's
};

class LexiconHeaderBlock final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconHeaderBlock(LexiconHeaderInputs inputs, QWidget *parent = nullptr);

    // Only a fast result whose entry has a lemma gets a header.
    [[nodiscard]] static bool appliesTo(const WordStudyResult &fast);

    // The lexicon sources came in (with the gender they give a Hebrew noun).
    void setSources(bool loaded, std::optional<LexicalGender> lexicalGender);

    [[nodiscard]] QString headword() const { return _headword; }
    [[nodiscard]] QString subtitle() const { return _subtitle; }
    [[nodiscard]] LexiconVerseCountChip *chip() const { return _chip; }
    [[nodiscard]] WordParseLine *parseLine() const { return _parseLine; }
    [[nodiscard]] bool showsAnchoring() const { return _showsAnchoring; }
    // The word actions and the chip stand one above the other, leaving the lemma room.
    [[nodiscard]] bool actionsStacked() const;
    [[nodiscard]] const ShrinkToFitText *headwordView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> _awaitEnriched(QPointer<LexiconHeaderBlock> block, SharedTask<WordStudyResult> enriched);
    [[nodiscard]] QWidget *_buildHeadword() const;
    void _applyReadingFont();
    void _placeActions();

    LexiconHeaderInputs _inputs;
    QString _headword;
    QString _subtitle;
    bool _showsAnchoring = false;
    std::optional<WordStudyResult> _enrichedResult;
    QWidget *_headwordView = nullptr;
    QWidget *_speak = nullptr;
    QBoxLayout *_actions = nullptr;
    LexiconVerseCountChip *_chip = nullptr;
    WordParseLine *_parseLine = nullptr;
};

} // namespace lectorio
