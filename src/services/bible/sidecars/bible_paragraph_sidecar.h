#pragma once

// The paragraph side-car of a translation, format "bible-paragraphs-v1":
// paragraph starts, poetry verses, poetic lines and small capitals.

#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct ParagraphSidecar {
    BookVerseSets paragraphs;
    BookVerseSets poetry;
    BookMarks<PoeticLine> lines;
    bool complete = false;
    BookMarks<SmallCapsRun> smallCaps;

    // None when the format tag or "books" is wrong. A line level that is not a
    // number makes the whole side-car unreadable: that raises JsonError.
    [[nodiscard]] static std::optional<ParagraphSidecar> tryParse(const Json &document);
};

[[nodiscard]] BookVerseSets parseSidecarBooks(const Json &books);
// Throws JsonError for a line whose level is not a number.
[[nodiscard]] BookMarks<PoeticLine> parseSidecarLines(const Json &lines);

// The side-car's text, or why there is none.
struct SidecarText {
    std::optional<QString> text;
    // The read failed for a reason that may pass (network, server error):
    // the translation must not be remembered as having no side-car.
    bool transientFailure = false;
};

// The built-in side-car of a translation, else the downloadable one.
[[nodiscard]] QCoro::Task<SidecarText> readParagraphSidecar(QString translationId);

} // namespace lectorio
