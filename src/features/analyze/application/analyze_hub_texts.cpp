/*
 * Picks or assembles the English wording and icon names for the hub from a mode, a link type,
 * labels and counts. The functions keep no state, and the switches answer a value outside their
 * enumerators with an empty string or list. Missing labels get a generic phrase, and counts choose
 * between singular and plural. The two topic chip functions belong together: the remainder is
 * worked out from the chips actually shown.
 */
#include "features/analyze/application/analyze_hub_texts.h"

#include <array>

namespace lectorio {
namespace {

// Has the type of QList::size(), because std::min takes two arguments of one type.
constexpr qsizetype kTopicChipsShown = 4;

// Valid for 2 to 6 only, and not checked here: the table starts at "two", so 3 reads words[1],
// "three". A caller must test the range first, as synthesisDescription does.
QString countInWords(qsizetype count)
{
    static const std::array<const char *, 5> words{"two", "three", "four", "five", "six"};
    return QString::fromLatin1(words[size_t(count - 2)]);
}

} // namespace

QString analyzeModeLineLabel(AnalyzeMode mode)
{
    switch (mode) {
    case AnalyzeMode::verseWeight:
        return QStringLiteral("VERSE ANALYSIS");
    case AnalyzeMode::reference:
        return QStringLiteral("REFERENCE ANALYSIS");
    case AnalyzeMode::synthesis:
        return QStringLiteral("SYNTHESIS");
    }
    return {};
}

QString analyzePassageCountText(qsizetype count)
{
    // Only 1 is singular, so an empty query reads "0 PASSAGES".
    return QString::number(count) + QStringLiteral(" PASSAGE") + (count == 1 ? QString() : QStringLiteral("S"));
}

QString analyzeCtaText(AnalyzeMode mode)
{
    switch (mode) {
    case AnalyzeMode::verseWeight:
        return QStringLiteral("Generate Analysis");
    case AnalyzeMode::reference:
        return QStringLiteral("Analyze Reference");
    case AnalyzeMode::synthesis:
        return QStringLiteral("Run Synthesis");
    }
    return {};
}

QString analyzeCtaIcon(AnalyzeMode mode)
{
    switch (mode) {
    case AnalyzeMode::verseWeight:
        return kScalesIcon;
    case AnalyzeMode::reference:
        return kOpposedArrowsIcon;
    case AnalyzeMode::synthesis:
        return kSparkleIcon;
    }
    return {};
}

QString weightKindLabel(WeightKind kind)
{
    return kind == WeightKind::topic ? QStringLiteral("Topic Analysis") : QStringLiteral("Interpretive Analysis");
}

QString synthesisDescription(const std::optional<QString> &anchorLabel, qsizetype count)
{
    // The range test guards the word table: 4 gives "all four texts", while 1 or 7 gives "every
    // text". Widening it means extending the table in countInWords as well.
    const QString across = count >= 2 && count <= 6 ? QStringLiteral("all ") + countInWords(count) + QStringLiteral(" texts")
                                                    : QStringLiteral("every text");
    // The fallback replaces an absent label only; a label that is present but empty is inserted as
    // it is.
    return QStringLiteral("A cross-reference graph anchored on ") + anchorLabel.value_or(QStringLiteral("your anchor verse")) +
           QStringLiteral(", shared-language highlights across ") + across +
           QStringLiteral(", and a weighted map of the interpretive threads that bind the cluster.");
}

QString referenceDescription(const std::optional<QString> &labelA, const std::optional<QString> &labelB)
{
    // Each label falls back on its own, so with only the first one given the text reads "How
    // Romans 8:28 and passage B connect".
    return QStringLiteral("How ") + labelA.value_or(QStringLiteral("passage A")) + QStringLiteral(" and ") +
           labelB.value_or(QStringLiteral("passage B")) +
           QStringLiteral(" connect — the reference type, shared-language highlights across both passages, and a "
                          "weighted map of the dimensions that link them.");
}

QString verseWeightDescription(const std::optional<QString> &anchorLabel)
{
    return QStringLiteral("Key phrases of ") + anchorLabel.value_or(QStringLiteral("your passage")) +
           QStringLiteral(" tinted by their sense of Scripture:");
}

// Within one type the three chips have three different hues. A hue is tied to the chip's place in
// its set, not to its word: "Fulfillment" is periwinkle under typology and amber under prophecy.
QList<AnalyzeHueChip> referenceTypeChips(AnalyzeLinkType type)
{
    switch (type) {
    case AnalyzeLinkType::samePerson:
        return {{QStringLiteral("Identity"), AnalyzeHue::amber},
                {QStringLiteral("Divine Name"), AnalyzeHue::periwinkle},
                {QStringLiteral("Christophany"), AnalyzeHue::sky}};
    case AnalyzeLinkType::typology:
        return {{QStringLiteral("Type & Antitype"), AnalyzeHue::amber},
                {QStringLiteral("Foreshadow"), AnalyzeHue::teal},
                {QStringLiteral("Fulfillment"), AnalyzeHue::periwinkle}};
    case AnalyzeLinkType::quotation:
        return {{QStringLiteral("Verbal Echo"), AnalyzeHue::sky},
                {QStringLiteral("Citation"), AnalyzeHue::amber},
                {QStringLiteral("Context"), AnalyzeHue::teal}};
    case AnalyzeLinkType::prophecy:
        return {{QStringLiteral("Prediction"), AnalyzeHue::periwinkle},
                {QStringLiteral("Fulfillment"), AnalyzeHue::amber},
                {QStringLiteral("Messianic"), AnalyzeHue::sky}};
    case AnalyzeLinkType::thematic:
        return {{QStringLiteral("Shared Motif"), AnalyzeHue::teal},
                {QStringLiteral("Theology"), AnalyzeHue::periwinkle},
                {QStringLiteral("Imagery"), AnalyzeHue::amber}};
    }
    return {};
}

// toUpper follows Unicode rules rather than the user's locale, so the kicker is the same on every
// system.
QString featuredKicker(const QString &kindLabel) { return QStringLiteral("TODAY · ") + kindLabel.toUpper(); }

QString featuredReadyText(qsizetype passageCount)
{
    // Zero takes the plural branch and reads "0 passages picked for you".
    const QString picked = passageCount == 1 ? QStringLiteral("Passage picked for you")
                                             : QString::number(passageCount) + QStringLiteral(" passages picked for you");
    return picked + QStringLiteral(" · nothing to set up");
}

// Takes the whole verse rather than its kind, because the multi-reference label also needs the
// number of passages.
QString featuredGoLabel(const FeaturedVerse &verse)
{
    switch (verse.kind) {
    case FeaturedAnalysisKind::verse:
        return QStringLiteral("Analyze this verse");
    case FeaturedAnalysisKind::reference:
        return QStringLiteral("See how they connect");
    case FeaturedAnalysisKind::multiReference:
        // The number is written in digits with no upper limit, unlike the words of
        // synthesisDescription, and there is no singular form.
        return QStringLiteral("Compare all ") + QString::number(verse.allPassages().size()) + QStringLiteral(" passages");
    }
    return {};
}

// Gives the same icons as analyzeCtaIcon, which switches over a different enum; a change to one
// has to be repeated in the other for card and button to keep matching.
QString featuredGoIcon(FeaturedAnalysisKind kind)
{
    switch (kind) {
    case FeaturedAnalysisKind::verse:
        return kScalesIcon;
    case FeaturedAnalysisKind::reference:
        return kOpposedArrowsIcon;
    case FeaturedAnalysisKind::multiReference:
        return kSparkleIcon;
    }
    return {};
}

QString topicReadyText(int totalTopics)
{
    const QString grounded = totalTopics == 1 ? QStringLiteral("1 topic grounded in this verse")
                                              : QString::number(totalTopics) + QStringLiteral(" topics grounded in this verse");
    return grounded + QStringLiteral(" · nothing to set up");
}

QList<AnalyzeFeaturedTopic> shownTopicChips(const FeaturedTopicVerse &topicVerse)
{
    // QList::first(n) requires n to be no larger than the list, hence the minimum: two topics give
    // two chips, nine give four.
    return topicVerse.topics.first(std::min(kTopicChipsShown, topicVerse.topics.size()));
}

// The total is a separate number and may exceed the length of the topic list. With a total of 8
// and four chips shown the result is 4; with only two topics in the list it is 6. A total below
// the chips shown is held at 0 instead of going negative.
int moreTopicCount(const FeaturedTopicVerse &topicVerse)
{
    return std::max(0, topicVerse.totalTopics - int(shownTopicChips(topicVerse).size()));
}

} // namespace lectorio
