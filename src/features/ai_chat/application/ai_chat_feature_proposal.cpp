/*
 * Reads a feature proposal out of an assistant reply, in two ways. A closed block is parsed as
 * JSON and must pass _validated, the same gate a stored proposal goes through in fromJson. A block
 * still arriving is read field by field with patterns that accept a cut-off value, giving an
 * unvalidated preview. Once the closing marker is there, partial hands over to extract, so the
 * preview then follows the strict rules too.
 */
#include "features/ai_chat/application/ai_chat_feature_proposal.h"

#include "models/ai_chat/ai_chat_proposal.h"
#include "utils/youtube_video_id.h"

#include <QHash>

namespace lectorio {
namespace {

constexpr int kKindCap = 32;
constexpr int kUrlCap = 300;
constexpr int kTitleCap = 90;
constexpr int kNameCap = 60;
constexpr int kMinNameLength = 3;
constexpr int kDefinitionCap = 320;
constexpr int kReasonCap = 220;

QString featureField(const Json &payload, std::string_view key, int cap)
{
    // A missing key reads as an empty text, so only the checks in _validated make a field
    // mandatory.
    return cappedText(json::optionalString(payload, key).value_or(QString()), cap);
}

std::optional<AiChatFeatureProposalKind> payloadKind(const Json &payload)
{
    const std::optional<QString> kind = json::optionalString(payload, "kind");
    return kind ? aiChatFeatureProposalKindFrom(kind->trimmed()) : std::nullopt;
}

// `"key" : "` and the value so far, escapes kept whole; one pattern per key.
const QRegularExpression &partialFieldPattern(const QString &key)
{
    static QHash<QString, QRegularExpression> patterns;
    auto found = patterns.find(key);
    // The pattern asks for no closing quote, which is what lets a cut-off value match: from
    // "name": "Gra it captures Gra.
    if (found == patterns.end())
        found = patterns.insert(key, QRegularExpression(QStringLiteral("\"%1\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\[\\s\\S])*)")
                                                            .arg(QRegularExpression::escape(key))));
    // Points into the hash, and a later insert may move the entries, so use it before asking for
    // another key.
    return *found;
}

QString partialField(const QString &tail, const QString &key, int cap)
{
    // A key that has not arrived yet gives no match and so an empty text.
    QString value = partialFieldPattern(key).match(tail).captured(1);
    if (value.endsWith(QLatin1Char('\\')))
        value.chop(1);
    // Only escaped quotes and backslashes are decoded. Others, such as \n, stay as written until
    // the closed block is parsed as JSON.
    value.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return cappedText(value, cap);
}

} // namespace

QString aiChatFeatureProposalKindName(AiChatFeatureProposalKind kind)
{
    return kind == AiChatFeatureProposalKind::topicScan ? QStringLiteral("topic_scan") : QStringLiteral("journal_ingest");
}

std::optional<AiChatFeatureProposalKind> aiChatFeatureProposalKindFrom(const QString &name)
{
    // Exact and case-sensitive. The names must stay in step with aiChatFeatureProposalKindName, or
    // stored proposals stop reading back.
    if (name == QLatin1String("journal_ingest"))
        return AiChatFeatureProposalKind::journalIngest;
    if (name == QLatin1String("topic_scan"))
        return AiChatFeatureProposalKind::topicScan;
    return std::nullopt;
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::_validated(AiChatFeatureProposalKind kind,
                                                                       const Json &payload)
{
    AiChatFeatureProposal p;
    p.kind = kind;
    if (kind == AiChatFeatureProposalKind::journalIngest) {
        p.url = featureField(payload, "url", kUrlCap);
        // Checked after the cap, so a link longer than 300 units must still yield a video id from
        // what is left of it.
        if (!youtubeVideoId(p.url))
            return std::nullopt;
        p.title = featureField(payload, "title", kTitleCap);
    } else {
        p.name = featureField(payload, "name", kNameCap);
        // With a minimum of 3, "Ha" is refused and "Joy" passes. An empty definition or reason is
        // accepted.
        if (p.name.size() < kMinNameLength)
            return std::nullopt;
        p.definition = featureField(payload, "definition", kDefinitionCap);
    }
    p.reason = featureField(payload, "reason", kReasonCap);
    return p;
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::fromJson(const Json &json)
{
    json::requireObject(json, "feature proposal");
    const std::optional<AiChatFeatureProposalKind> kind = payloadKind(json);
    if (!kind)
        return std::nullopt;
    return _validated(*kind, json);
}

Json AiChatFeatureProposal::toJson() const
{
    Json out = Json::object();
    out["kind"] = aiChatFeatureProposalKindName(kind);
    const auto put = [&out](const char *key, const QString &value) {
        if (!value.isEmpty())
            out[key] = value;
    };
    put("url", url);
    put("title", title);
    put("name", name);
    put("definition", definition);
    put("reason", reason);
    return out;
}

DirectiveExtraction<std::optional<AiChatFeatureProposal>> AiChatFeatureProposal::extract(const QString &text)
{
    QRegularExpressionMatchIterator blocks = proposalBlockPattern().globalMatch(text);
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        Json payload;
        try {
            // Only the parsing is guarded: a block with broken JSON is passed over, while a
            // JsonError from reading the fields further down leaves the method.
            payload = json::parse(block.captured(1).trimmed());
        } catch (const JsonError &) {
            continue;
        }
        if (!payload.is_object())
            continue;
        const std::optional<AiChatFeatureProposalKind> kind = payloadKind(payload);
        if (!kind)
            continue;
        QString remaining = text;
        remaining.remove(block.capturedStart(0), block.capturedLength(0));
        // The block leaves the text even when its payload is refused: a topic_scan named "Ha"
        // gives the shortened reply and no proposal. Later blocks are not looked at and stay in
        // the text.
        return {remaining.trimmed(), _validated(*kind, payload)};
    }
    return {text.trimmed(), std::nullopt};
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::partial(const QString &text)
{
    const qsizetype open = text.lastIndexOf(QLatin1String("[[PROPOSAL]]"));
    if (open < 0)
        return std::nullopt;
    // Starts at the last opening marker, so extract below does not see earlier blocks.
    const QString tail = text.mid(open);
    if (tail.contains(QLatin1String("[[/PROPOSAL]]"))) {
        try {
            return extract(tail).value;
        } catch (const JsonError &) {
            return std::nullopt;
        }
    }
    const std::optional<AiChatFeatureProposalKind> kind =
        aiChatFeatureProposalKindFrom(partialField(tail, QStringLiteral("kind"), kKindCap));
    // The kind has to be complete before anything is previewed: "topic_sc" matches no kind yet.
    if (!kind)
        return std::nullopt;
    AiChatFeatureProposal p;
    p.kind = *kind;
    // All fields are read whatever the kind, unlike in _validated; those not yet arrived stay
    // empty.
    p.url = partialField(tail, QStringLiteral("url"), kUrlCap);
    p.title = partialField(tail, QStringLiteral("title"), kTitleCap);
    p.name = partialField(tail, QStringLiteral("name"), kNameCap);
    p.definition = partialField(tail, QStringLiteral("definition"), kDefinitionCap);
    p.reason = partialField(tail, QStringLiteral("reason"), kReasonCap);
    return p;
}

} // namespace lectorio
