/*
 * Builds the router and the study records that the kit's tests work on, and a study source that
 * answers from plain lists. A test fills the lists of FakePassageStudy, by hand or with
 * fillHandMadeStudy, and the queries search them afresh on each call. Changing a list tells
 * nobody: the test calls notifyChanged afterwards to run the registered callbacks. Records refer
 * to each other by passage and topic id, so the ids must match exactly across the lists.
 */
#pragma once

// Fixtures of the UI kit's tests: a router with the routes the kit opens,
// a study source to fake the study store with, and a small hand-made study.

#include "services/study/passage_study_source.h"
#include "shared/navigation/router.h"

#include <QDateTime>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace lectorio::test {

// Sets the path and the name alone; the other fields of the entry keep their defaults.
inline RouteEntry kitRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    return route;
}

// "/", the study detail "/diagram/:id" and the lexeme page "/lexicon/:strong".
inline std::unique_ptr<Router> makeKitRouter()
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                     kitRoute(QStringLiteral("/diagram/:id"), QStringLiteral("diagram")),
                     kitRoute(QStringLiteral("/lexicon/:strong"), QStringLiteral("lexeme"))};
    return std::make_unique<Router>(config);
}

// The id is taken as given, not derived from the reference, so the caller keeps the two in step,
// as in "romans_8_28" for Romans 8:28. The reference names a single verse, its last field left
// unset.
inline BiblePassage kitPassage(const QString &id, const QString &book, int chapter, int verse, const QString &text = {})
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    passage.text = text;
    return passage;
}

inline Topic kitTopic(const QString &id, const QString &name, const QString &colour)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = colour;
    return topic;
}

// `from` and `to` are passage ids, and neither is checked against the passages of a study.
inline ReferenceLink kitLink(const QString &id, const QString &from, const QString &to, ReferenceType type,
                             qint64 createdAt)
{
    ReferenceLink link;
    link.id = id;
    link.fromPassageId = from;
    link.toPassageId = to;
    link.type = type;
    link.createdAt = createdAt;
    return link;
}

// Creation and update get the same time, so the note reads as never edited.
inline StudyNote kitNote(const QString &id, const QString &passageId, qint64 updatedAt)
{
    StudyNote note;
    note.id = id;
    note.passageId = passageId;
    note.title = QStringLiteral("Note");
    note.createdAt = updatedAt;
    note.updatedAt = updatedAt;
    return note;
}

// The study data in plain lists, answering the passage card's queries.
class FakePassageStudy final : public PassageStudySource {
public:
    QList<BiblePassage> passages;
    QList<Topic> topics;
    // Passage id to topic ids. An id that has no entry in `topics` is skipped by
    // getTopicsForPassage.
    QHash<QString, QStringList> topicIdsByPassage;
    QList<ReferenceLink> links;
    QList<StudyNote> notes;

    [[nodiscard]] std::optional<BiblePassage> getPassageById(const QString &passageId) const override
    {
        // The first match wins if two passages share an id.
        for (const BiblePassage &passage : passages)
            if (passage.id == passageId)
                return passage;
        return std::nullopt;
    }

    [[nodiscard]] QList<Topic> getTopicsForPassage(const QString &passageId) const override
    {
        QList<Topic> result;
        const QStringList ids = topicIdsByPassage.value(passageId);
        // The result follows the order of `topics`, not that of the ids: in the hand-made study
        // romans_8_28 lists providence before love, yet Love comes back first. A passage without
        // an entry gets an empty list.
        for (const Topic &topic : topics)
            if (ids.contains(topic.id))
                result.append(topic);
        return result;
    }

    [[nodiscard]] QList<ReferenceLink> getReferencesForPassage(const QString &passageId) const override
    {
        QList<ReferenceLink> result;
        // A link is found from either end: one from john_3_16 to romans_5_8 is returned for both
        // passages. One that joins a passage to itself is still returned once.
        for (const ReferenceLink &link : links)
            if (link.fromPassageId == passageId || link.toPassageId == passageId)
                result.append(link);
        return result;
    }

    [[nodiscard]] QList<StudyNote> getNotesForPassage(const QString &passageId) const override
    {
        QList<StudyNote> result;
        for (const StudyNote &note : notes)
            if (note.passageId == passageId)
                result.append(note);
        return result;
    }

    // The connection returned is empty, so disconnecting it does not remove the callback. A
    // callback falls silent when its context is destroyed.
    QMetaObject::Connection onChanged(QObject *context, std::function<void()> onChange) override
    {
        _listeners.emplace_back(QPointer<QObject>(context), std::move(onChange));
        return {};
    }

    // Runs the callbacks directly, in the order they were registered, before it returns. The
    // QPointer turns null when a context is destroyed, and that check keeps a callback from
    // running for an object that is gone.
    void notifyChanged()
    {
        for (auto &[context, onChange] : _listeners)
            if (context)
                onChange();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> _listeners;
};

// Four topics, nine links of three kinds on John 3:16 (five support, two
// typology, two fulfilment) and two notes; texts are filled in by callers.
inline void fillHandMadeStudy(FakePassageStudy &study, qint64 now = QDateTime::currentMSecsSinceEpoch())
{
    constexpr qint64 hour = 3'600'000;
    study.passages = {
        kitPassage(QStringLiteral("john_3_16"), QStringLiteral("John"), 3, 16),
        kitPassage(QStringLiteral("romans_8_28"), QStringLiteral("Romans"), 8, 28),
        kitPassage(QStringLiteral("psalms_23_1"), QStringLiteral("Psalms"), 23, 1),
        kitPassage(QStringLiteral("romans_5_8"), QStringLiteral("Romans"), 5, 8),
        kitPassage(QStringLiteral("1-john_4_9"), QStringLiteral("1 John"), 4, 9),
        kitPassage(QStringLiteral("ephesians_2_4"), QStringLiteral("Ephesians"), 2, 4),
        kitPassage(QStringLiteral("romans_8_32"), QStringLiteral("Romans"), 8, 32),
        kitPassage(QStringLiteral("titus_3_4"), QStringLiteral("Titus"), 3, 4),
        kitPassage(QStringLiteral("numbers_21_9"), QStringLiteral("Numbers"), 21, 9),
        kitPassage(QStringLiteral("genesis_22_2"), QStringLiteral("Genesis"), 22, 2),
        kitPassage(QStringLiteral("isaiah_9_6"), QStringLiteral("Isaiah"), 9, 6),
        kitPassage(QStringLiteral("isaiah_53_5"), QStringLiteral("Isaiah"), 53, 5),
    };
    study.topics = {kitTopic(QStringLiteral("love"), QStringLiteral("Love"), QStringLiteral("#E74C3C")),
                    kitTopic(QStringLiteral("salvation"), QStringLiteral("Salvation"), QStringLiteral("#3498DB")),
                    kitTopic(QStringLiteral("faith"), QStringLiteral("Faith"), QStringLiteral("#2ECC71")),
                    kitTopic(QStringLiteral("providence"), QStringLiteral("Providence"), QStringLiteral("#F1C40F"))};
    // The other passages have no entry and so no topics. romans_8_28 has topics but neither links
    // nor notes.
    study.topicIdsByPassage = {
        {QStringLiteral("john_3_16"),
         {QStringLiteral("love"), QStringLiteral("salvation"), QStringLiteral("faith"), QStringLiteral("providence")}},
        {QStringLiteral("romans_8_28"), {QStringLiteral("providence"), QStringLiteral("love")}},
        {QStringLiteral("psalms_23_1"), {QStringLiteral("providence")}},
    };
    const QString john = QStringLiteral("john_3_16");
    // Links start 30 days back, in milliseconds, and each is an hour later than the one before.
    // The hour is added before use, so ref-1 is 719 hours before `now` and ref-9 is 711.
    qint64 at = now - 30 * 24 * hour;
    int n = 0;
    const auto link = [&](const QString &to, ReferenceType type) {
        study.links.append(kitLink(QStringLiteral("ref-%1").arg(++n), john, to, type, at += hour));
    };
    for (const char *to : {"romans_5_8", "1-john_4_9", "ephesians_2_4", "romans_8_32", "titus_3_4"})
        link(QString::fromLatin1(to), ReferenceType::support);
    link(QStringLiteral("numbers_21_9"), ReferenceType::typology);
    link(QStringLiteral("genesis_22_2"), ReferenceType::typology);
    link(QStringLiteral("isaiah_9_6"), ReferenceType::fulfillment);
    link(QStringLiteral("isaiah_53_5"), ReferenceType::fulfillment);
    // One note is a few hours old and the other more than a day, on a passage that has no links.
    study.notes = {kitNote(QStringLiteral("note-1"), john, now - 3 * hour),
                   kitNote(QStringLiteral("note-2"), QStringLiteral("psalms_23_1"), now - 26 * hour)};
}

} // namespace lectorio::test
