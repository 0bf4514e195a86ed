#pragma once

// What the reader's word dispatch asks of the word-study and word-actions
// surfaces: show one (as a bottom sheet, replacing the last, or as the
// desktop inspector's content), and close it. Without surfaces only the
// selection band shows.

#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <functional>
#include <optional>

namespace lectorio {

// The verses of one chapter a run of words spans.
struct ReaderStudyRange {
    QString book;
    int chapter = 0;
    int startVerse = 0;
    int endVerse = 0;
    QString translationId;
    friend bool operator==(const ReaderStudyRange &, const ReaderStudyRange &) = default;
};

enum class WordSurfaceKind { wordStudy, wordActions };

struct WordSurfaceRequest {
    WordSurfaceKind kind = WordSurfaceKind::wordStudy;
    WordStudySelection selection;
    // Word actions: the Word/Verse toggle, and whether the verse can switch back to the word.
    bool allowToggleBack = true;
    bool showToggle = true;
    // Words of several verses of one chapter: the verse-range sheet on narrow windows.
    std::optional<ReaderStudyRange> range;
    // The dispatch key the surface shows.
    QString key;
    friend bool operator==(const WordSurfaceRequest &, const WordSurfaceRequest &) = default;
};

class ReaderWordSurfaces {
public:
    virtual ~ReaderWordSurfaces() = default;
    // A bottom sheet in place of any other; `closed` runs once when it goes away for any reason.
    virtual void showSheet(const WordSurfaceRequest &request, std::function<void()> closed) = 0;
    // The request built as inspector content and shown beside the text under its key.
    virtual void showInspectorContent(const WordSurfaceRequest &request) = 0;
    // Closes the sheet; the already gone is no error.
    virtual void closeSheet() = 0;
};

} // namespace lectorio
