#pragma once

// The verses a lexeme occurs in: per verse its reference (with the sense it
// belongs to and, at scholar depth, its parsing), the original with the
// lexeme marked and the English, the emphasis by depth; then how many
// verses remain and "Show more".

#include "features/lexicon/application/lexeme_copy.h"
#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeOriginalLine;
class LexemeSenseChip;
class LexiconTextButton;
class KitText;

struct LexemeConcordanceInputs {
    QList<LexemeOccurrence> occurrences;
    LexiconDepth depth = LexiconDepth::scholar;
    LexiconBookNames names;
    bool hebrew = false;
    std::optional<LexemeCopyEntry> copy;
    std::optional<int> total; // verses matching in all; none: all are listed
    std::function<void()> onShowMore;
    std::function<void(const LexemeOccurrence &)> onOpen;
};

// The gloss of the first secondary sense whose references name the verse's label.
[[nodiscard]] std::optional<QString> lexemeSenseOf(const std::optional<LexemeCopyEntry> &copy, const QString &label);
// "25 more verses", "1 more verse"; none when nothing remains.
[[nodiscard]] std::optional<QString> lexemeRemainingVerses(std::optional<int> total, int shown);

class LexemeConcordanceRow final : public TapSurface {
    Q_OBJECT
public:
    LexemeConcordanceRow(const LexemeOccurrence &occurrence, LexiconDepth depth, const QString &bookName, bool hebrew,
                         std::optional<QString> sense, std::function<void()> onOpen, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] LexemeOriginalLine *original() const { return _original; }
    [[nodiscard]] KitText *english() const { return _english; }
    [[nodiscard]] LexemeSenseChip *senseChip() const { return _sense; }
    [[nodiscard]] KitText *parsing() const { return _parsing; }
    // Whether the original line stands first.
    [[nodiscard]] bool originalFirst() const { return _originalFirst; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    LexemeOriginalLine *_original = nullptr;
    KitText *_english = nullptr;
    LexemeSenseChip *_sense = nullptr;
    KitText *_parsing = nullptr;
    bool _originalFirst = true;
};

class LexemeConcordanceList final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeConcordanceList(LexemeConcordanceInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const QList<LexemeConcordanceRow *> &rows() const { return _rows; }
    [[nodiscard]] std::optional<QString> remaining() const { return _remaining; }
    [[nodiscard]] LexiconTextButton *showMore() const { return _showMore; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<LexemeConcordanceRow *> _rows;
    std::optional<QString> _remaining;
    LexiconTextButton *_showMore = nullptr;
};

} // namespace lectorio
