/*
 * Holds the topic tags of letter sections in a list that is saved whole, as one JSON list under
 * the user's key. Letter, section and topic together identify a tag: that triple stops duplicates
 * on add and picks what to drop on remove. A change replaces the list, saves it and then emits
 * changed, so listeners read a list that is already stored. Load before changing anything, because
 * a save made earlier would replace the stored tags with the few in memory.
 */
#include "services/study/personal_links/personal_letter_topics_store.h"

#include "services/study/personal_links/personal_links_storage.h"

#include <algorithm>

namespace lectorio {

namespace {

bool tagsAnchorTopic(const PersonalLetterTopic &record, const QString &letterId, const QString &sectionId,
                     const QString &topicId)
{
    // The section label is no part of the identity, so adding a tag again under another label
    // changes nothing and the first label stays.
    return record.letterId == letterId && record.sectionId == sectionId && record.topicId == topicId;
}

} // namespace

PersonalLetterTopicsStore::PersonalLetterTopicsStore(QObject *parent) : QObject(parent) {}

bool PersonalLetterTopicsStore::has(const QString &letterId, const QString &sectionId, const QString &topicId) const
{
    return std::any_of(_records.cbegin(), _records.cend(), [&](const PersonalLetterTopic &record) {
        return tagsAnchorTopic(record, letterId, sectionId, topicId);
    });
}

QStringList PersonalLetterTopicsStore::topicIdsForAnchor(const QString &letterId, const QString &sectionId) const
{
    QStringList ids;
    for (const PersonalLetterTopic &record : _records)
        if (record.letterId == letterId && record.sectionId == sectionId)
            ids.push_back(record.topicId);
    return ids;
}

QCoro::Task<> PersonalLetterTopicsStore::initialize()
{
    if (_loaded)
        co_return;
    _records = readPersonalRecordsAs<PersonalLetterTopic>(kKey, "PersonalLetterTopics");
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> PersonalLetterTopicsStore::reload()
{
    // Clearing the mark is what lets initialize read again; the old records stay in place until
    // the new read replaces them.
    _loaded = false;
    co_await initialize();
}

QCoro::Task<> PersonalLetterTopicsStore::add(QString letterId, QString sectionId, std::optional<QString> sectionLabel,
                                             QString topicId)
{
    if (has(letterId, sectionId, topicId))
        co_return;
    QList<PersonalLetterTopic> next = _records;
    next.push_back(PersonalLetterTopic{
        .id = personalLinkId(QStringLiteral("plt_")),
        .letterId = letterId,
        .sectionId = sectionId,
        .sectionLabel = sectionLabel,
        .topicId = topicId,
        .createdAt = QDateTime::currentDateTime(),
    });
    _records = std::move(next);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> PersonalLetterTopicsStore::remove(QString letterId, QString sectionId, QString topicId)
{
    QList<PersonalLetterTopic> next;
    for (const PersonalLetterTopic &record : std::as_const(_records))
        if (!tagsAnchorTopic(record, letterId, sectionId, topicId))
            next.push_back(record);
    if (next.size() == _records.size())
        co_return;
    _records = std::move(next);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> PersonalLetterTopicsStore::_persist()
{
    writePersonalRecordsOf(kKey, _records);
    co_return;
}

} // namespace lectorio
