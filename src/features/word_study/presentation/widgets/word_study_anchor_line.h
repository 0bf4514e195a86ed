#pragma once

// The one-line notice under a studied word that says from which tagged
// translation its Strong's number comes.

#include "models/word_study/word_study_verse_alignment.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

struct WordStudyAnchorInputs {
    QString readingTranslationId;
    QString studySource;
    std::optional<WordAlignmentOutcome> outcome;
    std::optional<QString> matchedWord;
    std::optional<QString> inheritedFrom; // a translation id, "none", or absent
    QString languageLabel;                // "Hebrew", "Greek" or "Latin"
};

class WordStudyAnchorLine final : public QWidget {
    Q_OBJECT
public:
    explicit WordStudyAnchorLine(WordStudyAnchorInputs inputs, QWidget *parent = nullptr);

    // The sentence of the inputs, or none.
    [[nodiscard]] static std::optional<QString> text(const WordStudyAnchorInputs &inputs);
    [[nodiscard]] std::optional<QString> text() const { return text(_inputs); }
    // The catalogue's abbreviation, or the id in capitals.
    [[nodiscard]] static QString _label(const QString &translationId);
    // The study ran against another translation than the one read.
    [[nodiscard]] static bool _isAnchored(const QString &readingId, const QString &studySource);

private:
    WordStudyAnchorInputs _inputs;
};

} // namespace lectorio
