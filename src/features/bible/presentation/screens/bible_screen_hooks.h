#pragma once

// What the reader asks of surfaces that other parts of the program own: the
// passage and translation pickers, the verse-sources sheet, word-study
// chrome, audio, listening, press feedback and reader telemetry. Each hook
// left empty does nothing (a seek answers false, a verse never sounds, the
// chronology rail takes no height).

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lectorio {

class ReaderAudioPort;

struct BibleVerseTarget {
    QString bookId;
    int chapter = 1;
    QString translationId;
    int verse = 1;
    friend bool operator==(const BibleVerseTarget &, const BibleVerseTarget &) = default;
};

// The study surfaces that keep the text still and the taps for themselves.
struct ReaderStudySurfaces {
    bool sourcesOpen = false;
    bool wordStudyOpen = false;
    bool wordsSelected = false;
};

// Reader telemetry's count of an action.
void countBibleReaderAction(const QString &action);

struct BibleScreenHooks {
    // The passage picker at a book, chapter and verse.
    std::function<void(const QString &bookId, int chapter, int verse)> openPassagePicker;
    // The same picker, opened on its search.
    std::function<void(const QString &bookId, int chapter, int verse)> openPassageSearch;
    // The translation dropdown anchored to the header's pill.
    std::function<void(QWidget *pill)> openTranslationPicker;
    // The verse-sources sheet (or pane) on a verse, at a tab key when given.
    std::function<void(const BibleVerseTarget &verse, const std::optional<QString> &tab)> openVerseSources;
    // The reader moved between the inspector and the bottom-sheet layouts; an open sources sheet follows.
    std::function<void()> verseSourcesLayoutChanged;
    // Closes the word-study sheet, then the sources sheet, and resets word study.
    std::function<void()> closeAllWordStudyChrome;
    // True when the tap moved the playing chapter to the verse.
    std::function<bool(const BibleVerseTarget &verse)> seekAudioToVerse;
    // The verse is the one the playing chapter sounds now.
    std::function<bool(const BibleVerseTarget &verse)> isActiveVerse;
    // A counted reader action ("passage_picker", …).
    std::function<void(const QString &action)> telemetryAction = countBibleReaderAction;
    // A word is selected, a verse is pressed, or a sources or word-study surface is open.
    std::function<bool()> studyInteractionActive;
    // The player, audio cursor and listening; the program's own when empty.
    std::shared_ptr<ReaderAudioPort> audio;
    // Which study surfaces are open; none when empty.
    std::function<ReaderStudySurfaces()> studySurfaces;
    // The concordance trail: whether one is open, closing it, and its panel, docked left of the text when there is room.
    std::function<bool()> concordanceTrailActive;
    std::function<void()> closeConcordanceTrail;
    std::function<QWidget *(QWidget *parent)> buildConcordanceTrailPanel;
    // The trail's bar over the verses while the panel is not docked (`docked`
    // tells it); it calls `changed` after every change of the trail.
    std::function<QWidget *(QWidget *parent, std::function<bool()> docked, std::function<void()> changed)>
        buildConcordanceTrailBar;
    // The chronology rail's height for a book; the reader's own rule when empty.
    std::function<double(const QString &bookId)> chronologyRailHeight;
};

// The hooks every reader the route builds starts with.
[[nodiscard]] BibleScreenHooks &defaultBibleScreenHooks();

} // namespace lectorio
