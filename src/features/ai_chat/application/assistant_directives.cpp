/*
 * Cleans directive markup out of reply text and assembles a finished reply from it. The assembly
 * passes the text through a chain of readers, each taking its block out, and ends with the same
 * cleaning that can also run on a reply still arriving. The cleaning is a fixed sequence of
 * pattern removals in which later steps rely on what earlier ones took out.
 */
#include "features/ai_chat/application/assistant_directives.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

#define LECTORIO_DIRECTIVE_KINDS "(?:RESOURCES|CONFESSIONS|PROPOSAL|POSITIONS|QUIZ)"
#define LECTORIO_CITE_MARKER "\\[C[0-9]{1,2}\\]"
#define LECTORIO_CITE_RUN LECTORIO_CITE_MARKER "(?:[ \\t]*,?[ \\t]*" LECTORIO_CITE_MARKER ")*"

struct DirectivePatterns {
    // The closing kind need not equal the opening one: a block runs to the nearest closing tag of
    // any listed kind.
    QRegularExpression block{QStringLiteral("\\[\\[" LECTORIO_DIRECTIVE_KINDS "\\]\\].*?\\[\\[/" LECTORIO_DIRECTIVE_KINDS
                                            "\\]\\]"),
                             QRegularExpression::DotMatchesEverythingOption};
    QRegularExpression danglingOpen{QStringLiteral("\\[\\[" LECTORIO_DIRECTIVE_KINDS "\\]\\].*"),
                                    QRegularExpression::DotMatchesEverythingOption};
    QRegularExpression strayToken{QStringLiteral("\\[\\[/?" LECTORIO_DIRECTIVE_KINDS "\\]\\]")};
    // At the start of a line the blanks after a run go with it, elsewhere the blanks before it:
    // "grace [C1], [C2] abounds" becomes "grace abounds".
    QRegularExpression citeMarker{QStringLiteral("(?<=^|\\n)" LECTORIO_CITE_RUN "[ \\t]*|[ \\t]*" LECTORIO_CITE_RUN)};
    // `$` of ECMAScript without the multi-line flag: the very end.
    QRegularExpression trailingPartial{QStringLiteral("\\[\\[[A-Z/]*\\z")};
};

#undef LECTORIO_CITE_RUN
#undef LECTORIO_CITE_MARKER
#undef LECTORIO_DIRECTIVE_KINDS

const DirectivePatterns &directivePatterns()
{
    static const DirectivePatterns patterns;
    return patterns;
}

void removeFirstMatch(QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch())
        text.remove(match.capturedStart(0), match.capturedLength(0));
}

} // namespace

QString stripAssistantDirectives(const QString &text, bool streaming)
{
    const DirectivePatterns &p = directivePatterns();
    QString out = text;
    out.remove(p.block);
    // Complete blocks must be gone by now, or this cut from an opening tag to the end would take
    // the text after a closed block too.
    removeFirstMatch(out, p.danglingOpen);
    out.remove(p.strayToken);
    out.remove(p.citeMarker);
    if (streaming)
        removeFirstMatch(out, p.trailingPartial);
    return out.trimmed();
}

AiChatResult finalizeAiChatReply(const QString &text, bool cached)
{
    AiChatResult result;
    auto feature = AiChatFeatureProposal::extract(text);
    result.featureProposal = std::move(feature.value);
    // Each reader gets the text the one before it left, not the whole reply; blocks left over at
    // the end are dropped by the cleaning.
    auto proposal = AiChatProposal::extract(feature.text);
    result.proposal = std::move(proposal.value);
    auto resources = AiChatResource::extract(proposal.text);
    result.resources = std::move(resources.value);
    auto cites = AiChatConfessionCite::extract(resources.text);
    result.confessionCites = std::move(cites.value);
    auto positions = AssistantPositions::extract(cites.text);
    result.positions = std::move(positions.value);
    result.text = stripAssistantDirectives(positions.text);
    result.cached = cached;
    return result;
}

AiChatResult finalizeRaw(const QString &text) { return finalizeAiChatReply(text, false); }

} // namespace lectorio
