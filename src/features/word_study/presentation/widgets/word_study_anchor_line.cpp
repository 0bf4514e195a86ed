/*
 * Composes one sentence on where a studied word's tag comes from and shows it as small muted text.
 * The static text method prepares the labels, then picks anchoredText when the reading translation
 * and the study source differ and ownText when they are the same. Both choose their wording by the
 * alignment outcome, which may be absent.
 */
#include "features/word_study/presentation/widgets/word_study_anchor_line.h"

#include "services/bible/translation_catalogue_flags.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kAnchorTextSize = 12;
const QString kDash = QStringLiteral(" \u2014 ");

// Here r and s are the labels of the reading translation and the study source, w is the matched
// word in quotes or just s, and l is the language label. With Greek, ABC read, XYZ studied and
// "house" matched exactly, the result is: Greek via XYZ’s “house” — ABC has no tagged edition.
QString anchoredText(const WordStudyAnchorInputs &in, const QString &r, const QString &s, const QString &w,
                     const QString &l)
{
    const QString noEdition = kDash + r + QStringLiteral(" has no tagged edition");
    if (!in.outcome)
        return l + QStringLiteral(" via ") + s + noEdition;
    switch (*in.outcome) {
    case WordAlignmentOutcome::exact:
    case WordAlignmentOutcome::stem:
        return l + QStringLiteral(" via ") + w + noEdition;
    case WordAlignmentOutcome::untagged:
        return s + QStringLiteral(" leaves this word untagged") + noEdition;
    case WordAlignmentOutcome::absent:
    case WordAlignmentOutcome::noSource:
        break;
    }
    return QStringLiteral("No match in ") + s + noEdition;
}

QString ownText(const WordStudyAnchorInputs &in, const QString &r, const QString &s, const QString &w,
                const QString &l)
{
    // The id "none" is a real value that means no inheritance, so it is treated like an absent
    // one.
    const bool inherited = in.inheritedFrom && *in.inheritedFrom != QLatin1String("none");
    const QString aligned = l + QStringLiteral(" aligned from ") + s;
    if (!in.outcome)
        return aligned;
    switch (*in.outcome) {
    case WordAlignmentOutcome::exact:
    case WordAlignmentOutcome::stem:
        // Inheritance wins over the kind of match; only without it does a stem match name the
        // matched word and an exact one say "aligned from".
        if (inherited)
            return l + QStringLiteral(" inherited from ") + WordStudyAnchorLine::_label(*in.inheritedFrom) + kDash + r
                + QStringLiteral(" carries no tags of its own");
        return *in.outcome == WordAlignmentOutcome::stem ? l + QStringLiteral(" via ") + w : aligned;
    case WordAlignmentOutcome::untagged:
        return QStringLiteral("No Strong\u2019s tag for this word in ") + s;
    case WordAlignmentOutcome::absent:
    case WordAlignmentOutcome::noSource:
        break;
    }
    return QStringLiteral("No tag for this word in ") + s;
}

} // namespace

WordStudyAnchorLine::WordStudyAnchorLine(WordStudyAnchorInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    auto *layout = flushColumn(this);
    if (const std::optional<QString> sentence = text())
        layout->addWidget(new KitText(*sentence, {.font = kitFont(kAnchorTextSize), .colour = &AppColors::textMuted}));
    else
        setFixedHeight(0);
}

QString WordStudyAnchorLine::_label(const QString &translationId)
{
    return translationLabel(translationId);
}

// Case is ignored, so "abc" and "ABC" count as the same translation.
bool WordStudyAnchorLine::_isAnchored(const QString &readingId, const QString &studySource)
{
    return readingId.toLower() != studySource.toLower();
}

std::optional<QString> WordStudyAnchorLine::text(const WordStudyAnchorInputs &inputs)
{
    const QString r = _label(inputs.readingTranslationId);
    const QString s = _label(inputs.studySource);
    // Without a matched word the source's label stands in, so "via" still has something to name.
    const QString w = inputs.matchedWord
        ? s + QStringLiteral("\u2019s \u201C") + *inputs.matchedWord + QStringLiteral("\u201D")
        : s;
    if (_isAnchored(inputs.readingTranslationId, inputs.studySource))
        return anchoredText(inputs, r, s, w, inputs.languageLabel);
    return ownText(inputs, r, s, w, inputs.languageLabel);
}

} // namespace lectorio
