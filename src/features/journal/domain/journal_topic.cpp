/*
 * Reads the "topics" objects of a reference envelope through the shared list reader, supplying the
 * conversion and the identity used to spot repeats.
 */
#include "features/journal/domain/journal_topic.h"

#include "features/journal/domain/journal_envelope_fields.h"

namespace lectorio {
namespace {

std::optional<JournalTopic> journalTopicFromObject(const Json &object)
{
    JournalTopic topic{.topic = journalTrimmedText(object, "topic"),
                       .gloss = journalTrimmedText(object, "gloss"),
                       .timestamp = journalTruncatedInt(object, "timestamp")};
    // A gloss or timestamp without a topic name isn't enough to keep the entry.
    if (topic.topic.isEmpty())
        return std::nullopt;
    return topic;
}

} // namespace

QString JournalTopic::timestampLabel() const { return journalTimestampLabel(timestamp); }

QList<JournalTopic> JournalTopic::listFromEnvelope(const std::optional<QString> &references)
{
    // "Grace" and "grace" share one key and so count as the same topic.
    return readJournalEnvelopeList(references, "topics", journalTopicFromObject,
                                   [](const JournalTopic &topic) { return topic.topic.toLower(); });
}

} // namespace lectorio
