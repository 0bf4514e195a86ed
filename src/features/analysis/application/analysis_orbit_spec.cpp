/*
 * Brings four kinds of analysis result into one AnalysisOrbitSpec, so the code that draws them
 * needs no knowledge of where they came from. Each builder copies the given passages through
 * orbitPassageFrom, adds what the result says about them, and sets a colour function, a seed key
 * and the wording. Phrases point at passages by id and at dimensions by key, and the lookup
 * methods on the spec resolve those links later. The text helpers at the end shorten labels and
 * explanations for nodes and edges. AnalysisPassageInput also converts itself to and from JSON.
 */
#include "features/analysis/application/analysis_orbit_spec.h"

#include "features/analysis/application/topic_verse_weight_parts.h"

#include "utils/reference_format.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

// Anything but a JSON number counts as absent, so the string "3" gives no value while 3.9 gives 3.
std::optional<int> orbitInputNumber(const Json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number())
        return std::nullopt;
    return int(found->get<double>());
}

QString orbitInputString(const Json &json, const char *key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? json::toQString(*found) : QString();
}

AnalysisOrbitPassage orbitPassageFrom(const AnalysisPassageInput &input, QString id, QString role)
{
    AnalysisOrbitPassage passage;
    passage.id = std::move(id);
    passage.ref = input.ref;
    passage.text = input.text;
    passage.type = input.type;
    passage.role = std::move(role);
    passage.bookId = input.bookId;
    passage.chapter = input.chapter;
    passage.verse = input.verse;
    return passage;
}

QList<AnalysisOrbitPhrase> orbitPhrasesOf(const QList<ReferenceHighlight> &highlights, const QString &passageId,
                                          const QString &caption)
{
    QList<AnalysisOrbitPhrase> phrases;
    for (const ReferenceHighlight &highlight : highlights)
        phrases.append({highlight.text, highlight.dimension, passageId, caption, {}});
    return phrases;
}

QString upperFirst(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

const QRegularExpression &orbitWhitespaceRun()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

} // namespace

Json AnalysisPassageInput::toJson() const
{
    Json json = Json::object();
    json["ref"] = ref;
    json["text"] = text;
    if (!type.isEmpty())
        json["type"] = type;
    // Tests whether a value is set, not what it is, so a chapter of 0 is still written and read
    // back as 0.
    if (bookId)
        json["bookId"] = *bookId;
    if (chapter)
        json["chapter"] = *chapter;
    if (verse)
        json["verse"] = *verse;
    return json;
}

AnalysisPassageInput AnalysisPassageInput::fromJson(const Json &json)
{
    AnalysisPassageInput input;
    if (!json.is_object())
        return input;
    input.ref = orbitInputString(json, "ref");
    input.text = orbitInputString(json, "text");
    input.type = orbitInputString(json, "type");
    const auto book = json.find("bookId");
    // Unlike ref and text, a missing bookId stays unset rather than becoming an empty string, so
    // the two remain distinct after loading.
    if (book != json.end() && book->is_string())
        input.bookId = json::toQString(*book);
    input.chapter = orbitInputNumber(json, "chapter");
    input.verse = orbitInputNumber(json, "verse");
    return input;
}

// The pointer leads into this spec's own list, so it holds only while the spec lives and the list
// is unchanged. It is null when no key matches.
const ReferenceWeightDimension *AnalysisOrbitSpec::dimension(const QString &key) const
{
    for (const ReferenceWeightDimension &entry : dimensions)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// Resolves the passageId and alsoIn values of phrases; null means that no passage has the id,
// which callers must check. The pointer has the same limited life as the one from dimension().
const AnalysisOrbitPassage *AnalysisOrbitSpec::passage(const QString &id) const
{
    if (anchor.id == id)
        return &anchor;
    for (const AnalysisOrbitPassage &reference : references)
        if (reference.id == id)
            return &reference;
    return nullptr;
}

QList<AnalysisOrbitPhrase> AnalysisOrbitSpec::phrasesOf(const QString &dimensionKey) const
{
    QList<AnalysisOrbitPhrase> found;
    for (const AnalysisOrbitPhrase &phrase : phrases)
        if (phrase.dimension == dimensionKey)
            found.append(phrase);
    return found;
}

// Both passages get the result's dimensions, since the weights describe the pair. Source phrases
// come before target phrases, and their passage ids "source" and "target" must match the ids given
// to the two passages, or passage() would not find their home.
AnalysisOrbitSpec referenceOrbitSpec(const ReferenceWeight &result, const AnalysisPassageInput &source,
                                     const AnalysisPassageInput &target)
{
    AnalysisOrbitSpec spec;
    spec.anchor = orbitPassageFrom(source, QStringLiteral("source"), QStringLiteral("Source"));
    spec.anchor.highlights = result.sourceHighlights;
    spec.anchor.dimensions = result.dimensions;
    AnalysisOrbitPassage compared = orbitPassageFrom(target, QStringLiteral("target"), QStringLiteral("Reference"));
    compared.highlights = result.targetHighlights;
    compared.summary = result.summary;
    compared.dimensions = result.dimensions;
    spec.references = {compared};
    spec.dimensions = result.dimensions;
    spec.phrases = orbitPhrasesOf(result.sourceHighlights, QStringLiteral("source"), abbreviateReferenceLabel(source.ref))
        + orbitPhrasesOf(result.targetHighlights, QStringLiteral("target"), abbreviateReferenceLabel(target.ref));
    spec.colorFor = referenceDimensionColor;
    spec.seedKey = source.ref + QLatin1Char('>') + target.ref;
    spec.dimensionKind = QStringLiteral("Connection");
    spec.noun = QStringLiteral("connection");
    return spec;
}

// Percentages come from the tradition keyed "reformation" when the result has one, and from the
// senses themselves otherwise. The dimensions are settled first, because the captions of the
// phrases are read from them.
AnalysisOrbitSpec interpretiveOrbitSpec(const DimensionColorOf &colorFor, const AnalysisPassageInput &source,
                                        const InterpretiveWeight &result)
{
    const TraditionWeights *reformation = nullptr;
    for (const TraditionWeights &tradition : result.traditions)
        if (tradition.tradition == QLatin1String("reformation")) {
            reformation = &tradition;
            break;
        }
    QSet<QString> highlighted;
    for (const PassageHighlight &highlight : result.highlights)
        highlighted.insert(highlight.sense);

    QList<ReferenceWeightDimension> dimensions;
    for (const SenseWeight &sense : result.senses) {
        int percent = sense.percent;
        // A sense the tradition does not list drops to 0 and does not fall back to its own figure:
        // with 40 of its own and 25 in the tradition it gets 25, and with no entry there it gets
        // 0.
        if (reformation) {
            percent = 0;
            for (const SensePercent &share : reformation->percents)
                if (share.sense == sense.key) {
                    percent = share.percent;
                    break;
                }
        }
        // A sense at 0 stays if a highlight uses it, so that the tinted phrase still has a
        // dimension to belong to.
        if (percent > 0 || highlighted.contains(sense.key))
            dimensions.append({sense.key, sense.label, percent, sense.note});
    }
    std::stable_sort(dimensions.begin(), dimensions.end(),
                     [](const auto &a, const auto &b) { return a.percent > b.percent; });

    AnalysisOrbitSpec spec;
    spec.anchor = orbitPassageFrom(source, QStringLiteral("passage"), QStringLiteral("This passage"));
    for (const PassageHighlight &highlight : result.highlights)
        spec.anchor.highlights.append({highlight.text, highlight.sense});
    spec.anchor.summary = result.explanation;
    spec.anchor.dimensions = dimensions;
    spec.dimensions = dimensions;
    for (const PassageHighlight &highlight : result.highlights) {
        // The bare key remains as the caption when the result lists no sense with that key.
        QString caption = highlight.sense;
        for (const ReferenceWeightDimension &kept : dimensions)
            if (kept.key == highlight.sense) {
                caption = kept.label;
                break;
            }
        spec.phrases.append({highlight.text, highlight.sense, QStringLiteral("passage"), caption, {}});
    }
    spec.colorFor = colorFor;
    spec.seedKey = source.ref;
    spec.dimensionKind = QStringLiteral("Sense");
    spec.noun = QStringLiteral("reading");
    return spec;
}

AnalysisOrbitSpec topicOrbitSpec(const AnalysisPassageInput &source, const TopicVerseWeight &result)
{
    AnalysisOrbitSpec spec;
    spec.anchor = orbitPassageFrom(source, QStringLiteral("passage"), QStringLiteral("This passage"));
    spec.anchor.summary = result.summary;
    for (const TopicWeight &topic : result.topics) {
        // One normalised key joins the dimension, its highlights and its phrases; using the raw
        // name in one of them would break the lookups.
        const QString key = normTopicName(topic.name);
        spec.dimensions.append({key, topic.name, topic.share, topic.note});
        for (const TopicPhrase &phrase : topic.phrases) {
            spec.anchor.highlights.append({phrase.text, key});
            spec.phrases.append({phrase.text, key, QStringLiteral("passage"), topic.name, {}});
        }
    }
    spec.anchor.dimensions = spec.dimensions;
    const QHash<QString, quint32> colours = topicColoursByName(result.topics);
    // The map is captured by copy because the function outlives this call; a key not in it gets
    // the palette colour at index 0.
    spec.colorFor = [colours](const QString &key) { return colours.value(key, topicPaletteColour(0)); };
    spec.seedKey = source.ref;
    spec.dimensionKind = QStringLiteral("Topic");
    spec.noun = QStringLiteral("topic");
    return spec;
}

// With per-reference results the compared passages are built from those, in their order; without
// them, from the passages that were sent. Either way the ids are r0, r1 and so on by position, and
// the phrases below rely on that numbering.
AnalysisOrbitSpec synthesisOrbitSpec(const QList<AnalysisPassageInput> &references, const MultiReferenceWeight &result,
                                     const AnalysisPassageInput &source)
{
    const bool deep = !result.references.isEmpty();
    AnalysisOrbitSpec spec;
    QStringList sentRefs;
    for (const AnalysisPassageInput &input : references)
        sentRefs.append(input.ref);

    if (deep) {
        for (qsizetype i = 0; i < result.references.size(); ++i) {
            const PerReference &per = result.references[i];
            // The result names a reference by label, so it is matched back to a sent passage to
            // recover its text and place. Without a match the passage keeps just what the result
            // says, and has no text, book or verse.
            const std::optional<QString> matched = matchSentRefLabel(sentRefs, per.ref);
            const AnalysisPassageInput *input = nullptr;
            if (matched)
                for (const AnalysisPassageInput &sent : references)
                    if (sent.ref == *matched) {
                        input = &sent;
                        break;
                    }
            AnalysisOrbitPassage passage;
            if (input) {
                passage = orbitPassageFrom(*input, QStringLiteral("r%1").arg(i), QStringLiteral("Reference"));
            } else {
                passage.id = QStringLiteral("r%1").arg(i);
                passage.role = QStringLiteral("Reference");
                passage.type = upperFirst(per.type);
            }
            passage.ref = per.ref;
            passage.highlights = per.targetHighlights;
            passage.summary = per.summary;
            passage.dimensions = per.dimensions;
            spec.references.append(passage);
        }
    } else {
        for (qsizetype i = 0; i < references.size(); ++i)
            spec.references.append(orbitPassageFrom(references[i], QStringLiteral("r%1").arg(i), QStringLiteral("Reference")));
    }

    spec.anchor = orbitPassageFrom(source, QStringLiteral("source"), QStringLiteral("Source"));
    for (const SourceMultiHighlight &highlight : result.sourceHighlights)
        spec.anchor.highlights.append({highlight.text, highlight.dimension});
    spec.anchor.summary = result.summary;
    spec.anchor.dimensions = result.dimensions;
    spec.dimensions = result.dimensions;

    const QString sourceCaption = abbreviateReferenceLabel(source.ref);
    const qsizetype perCount = result.references.size();
    for (qsizetype i = 0; i < std::min<qsizetype>(10, result.sourceHighlights.size()); ++i) {
        const SourceMultiHighlight &highlight = result.sourceHighlights[i];
        AnalysisOrbitPhrase phrase{highlight.text, highlight.dimension, QStringLiteral("source"), sourceCaption, {}};
        // Numbers in refs count from 1 and ids from 0: with three references, {1, 3, 4} becomes r0
        // and r2, and 4 is dropped as out of range.
        if (deep)
            for (int n : highlight.refs)
                if (n >= 1 && n <= perCount)
                    phrase.alsoIn.append(QStringLiteral("r%1").arg(n - 1));
        spec.phrases.append(phrase);
    }
    if (deep)
        for (qsizetype j = 0; j < perCount; ++j) {
            const PerReference &per = result.references[j];
            const QString caption = abbreviateReferenceLabel(per.ref);
            // The limit of three applies to the map's phrases; the passage keeps its full list of
            // highlights.
            for (qsizetype k = 0; k < std::min<qsizetype>(3, per.targetHighlights.size()); ++k)
                spec.phrases.append({per.targetHighlights[k].text, per.targetHighlights[k].dimension,
                                     QStringLiteral("r%1").arg(j), caption, {}});
        }

    spec.colorFor = referenceDimensionColor;
    spec.seedKey = source.ref + QLatin1Char('>') + sentRefs.join(QLatin1Char('+'));
    spec.dimensionKind = QStringLiteral("Connection");
    spec.noun = QStringLiteral("connection");
    return spec;
}

QString analysisPassageNodeId(const QString &passageId)
{
    return QStringLiteral("p:") + passageId;
}

// With max 10, "grace and peace" has its last space in reach at 9, so it becomes "grace and…". In
// "a righteousness apart" that space is at 1, before half of max, so the cut falls at 10 and gives
// "a righteou…". The ellipsis comes on top, so the result can be max + 1 long.
QString analysisPhrasePillLabel(const QString &text, int max)
{
    const QString folded = text.trimmed().replace(orbitWhitespaceRun(), QStringLiteral(" "));
    if (folded.size() <= max)
        return folded;
    qsizetype cut = folded.lastIndexOf(QLatin1Char(' '), max);
    if (cut < 0 || cut < max / 2.0)
        cut = max;
    QString kept = folded.left(cut);
    while (!kept.isEmpty() && QStringLiteral(",.;:").contains(kept.back()))
        kept.chop(1);
    return kept + QChar(0x2026);
}

// Length is measured before folding, so text that is too long through extra spaces alone comes
// back folded and without an ellipsis.
QString analysisClip(const QString &text, int max)
{
    return text.size() > max ? analysisPhrasePillLabel(text, max) : text;
}

QString analysisFirstSentence(const QString &text, int max)
{
    QString sentence = text.trimmed();
    if (sentence.isEmpty())
        return {};
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence[i];
        if ((c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            && (i + 1 == sentence.size() || sentence[i + 1].isSpace())) {
            sentence.truncate(i + 1);
            break;
        }
    }
    return analysisClip(sentence, max);
}

// With 40, "connection" and the note "Shared wording." this gives "40% of the connection · Shared
// wording."; with an empty note and the label "Theme" it gives "Theme carries 40% of the
// connection".
QString analysisWeightWhy(const ReferenceWeightDimension &dimension, const QString &noun)
{
    const QString sentence = analysisFirstSentence(dimension.note, 110);
    const QString percent = QString::number(dimension.percent);
    if (!sentence.isEmpty())
        return percent + QStringLiteral("% of the ") + noun + QStringLiteral(" · ") + sentence;
    return dimension.label + QStringLiteral(" carries ") + percent + QStringLiteral("% of the ") + noun;
}

} // namespace lectorio
