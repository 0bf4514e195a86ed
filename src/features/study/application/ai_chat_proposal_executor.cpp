/*
 * Carries out a chat proposal in the study store: it resolves two passages, finds or adds the
 * topics, links the passages, writes or extends a note and tags the source passage. Later steps
 * use the ids that earlier ones return, so the order matters. The store is held by a QPointer and
 * tested again after waits, because it can be destroyed while a coroutine is suspended. Failures
 * to find the store or a passage are thrown as ProposalExecutionException with a message; success
 * returns both passage ids and a summary.
 */
#include "features/study/application/ai_chat_proposal_executor.h"

#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document.h"
#include "services/bible/bible_reference_parser.h"
#include "services/study/topic_by_name.h"

#include <array>

namespace lectorio {

namespace {

constexpr std::array<const char *, 6> kProposalTopicColors{"#3498DB", "#2ECC71", "#9C27B0",
                                                           "#FF9800", "#E74C3C", "#1ABC9C"};

// Lower-cases the name and drops all but a to z, so "Cross-Reference 2" becomes "crossreference".
QString lettersOnly(const QString &name)
{
    QString out;
    for (const QChar c : name.toLower())
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            out += c;
    return out;
}

// The content as a stored note document of one text block, so that text
// which looks like a document is never read as one.
QString plainNoteContent(const QString &text)
{
    return NoteDocument{{NoteBlock::textBlock(text)}}.encode();
}

} // namespace

// An exact match of the trimmed name wins; after that case, spaces and punctuation in the given
// name are ignored. A name that fits no type becomes `related`, so an odd type does not stop the
// proposal.
ReferenceType AiChatProposalExecutor::_mapType(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (const ReferenceType type : allReferenceTypes())
        if (referenceTypeName(type) == trimmed)
            return type;
    const QString letters = lettersOnly(trimmed);
    for (const ReferenceType type : allReferenceTypes())
        if (referenceTypeName(type).toLower() == letters)
            return type;
    return ReferenceType::related;
}

// Gives nothing both for a reference that cannot be parsed and for a store that is gone. The
// parameters are taken by value so that they live in the coroutine's frame across the wait.
QCoro::Task<std::optional<QString>> AiChatProposalExecutor::_resolvePassage(QPointer<BibleStudyStore> store,
                                                                          QString reference)
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(reference);
    if (!parsed || !store)
        co_return std::nullopt;
    const ParsedBibleReference range = *parsed;
    const QString kjv = QStringLiteral("kjv");
    co_return co_await store->ensurePassageForRange(range.bookId, range.chapter, range.verseStart, range.verseEnd, kjv);
}

QCoro::Task<std::optional<QString>> AiChatProposalExecutor::_topicId(QPointer<BibleStudyStore> store, QString name,
                                                                   int position)
{
    if (!store)
        co_return std::nullopt;
    // A topic already in the store is used as it is, with its own colour; the palette applies to
    // new ones.
    if (const std::optional<Topic> found = topicNamed(store->topics(), name))
        co_return found->id;
    // The palette repeats after six: position 7 gives 7 % 6 = 1, the second colour.
    const QString color = QString::fromLatin1(kProposalTopicColors[std::size_t(position) % kProposalTopicColors.size()]);
    QCoro::Task<Topic> adding = store->addTopic(name, color);
    const Topic added = co_await std::move(adding);
    co_return added.id;
}

QCoro::Task<AiChatProposalResult> AiChatProposalExecutor::run(AiChatProposal proposal, QPointer<BibleStudyStore> store)
{
    QStringList unresolved;
    // Both references are parsed before the store is touched, so one message can name both that
    // fail. A store that is gone is reported ahead of them.
    for (const QString &reference : {proposal.from, proposal.to})
        if (!BibleReferenceParser::parse(reference))
            unresolved.push_back(reference);
    if (!store)
        throw ProposalExecutionException(QStringLiteral("The studies are not available."));
    if (!unresolved.isEmpty())
        throw ProposalExecutionException(QStringLiteral("Couldn't locate ") + unresolved.join(QStringLiteral(" and "))
                                         + QLatin1Char('.'));
    const std::optional<QString> from = co_await _resolvePassage(store, proposal.from);
    const std::optional<QString> to = co_await _resolvePassage(store, proposal.to);
    // A reference can parse and still bring back no passage id, so the results are tested again.
    if (!from || !to) {
        QStringList missing;
        if (!from)
            missing.push_back(proposal.from);
        if (!to)
            missing.push_back(proposal.to);
        throw ProposalExecutionException(QStringLiteral("Couldn't locate ") + missing.join(QStringLiteral(" and "))
                                         + QLatin1Char('.'));
    }
    const QString source = *from;
    const QString target = *to;

    QStringList topicIds;
    for (const QString &name : std::as_const(proposal.topics)) {
        // The position is the number of different topics gathered so far, so a repeated name does
        // not use up a colour.
        const int position = int(topicIds.size());
        // Two names of one topic ("Faith", and its new name) tag it once.
        if (const std::optional<QString> id = co_await _topicId(store, name, position); id && !topicIds.contains(*id))
            topicIds.push_back(*id);
    }
    // The store may have gone while the topics were awaited, and it is used directly below.
    if (!store)
        throw ProposalExecutionException(QStringLiteral("The studies are not available."));

    const ReferenceType type = _mapType(proposal.referenceType);
    const std::optional<QString> linkNote =
        proposal.reason.isEmpty() ? std::nullopt : std::optional<QString>(proposal.reason);
    co_await store->addReference(source, target, type, linkNote);

    // Either a title or a text is enough for a note; a missing title is filled with the first
    // reference, a missing text with the reason.
    const bool wantsNote = !proposal.noteContent.isEmpty() || !proposal.noteTitle.isEmpty();
    if (wantsNote && store) {
        QString title = proposal.noteTitle.isEmpty() ? proposal.from : proposal.noteTitle;
        const QString body = proposal.noteContent.isEmpty() ? proposal.reason : proposal.noteContent;
        QStringList noteTopics = topicIds;
        QString content = plainNoteContent(body);
        if (const std::optional<StudyNote> existing = store->getNoteForPassage(source)) {
            // The note's present topics come first and the new ones are added without repeats, so
            // saving keeps the tags it had.
            noteTopics = existing->topicIds;
            for (const QString &id : std::as_const(topicIds))
                if (!noteTopics.contains(id))
                    noteTopics.push_back(id);
            NoteDocument document = NoteDocument::decode(existing->content);
            // The new text goes in as a further block, leaving the decoded ones in place. The
            // proposed title becomes its heading here, before `title` is set back to the note's
            // own, which is the one saved.
            document.blocks.push_back(NoteBlock::textBlock(QStringLiteral("\n\n\u2014 ") + title + QStringLiteral(" \u2014\n")
                                                           + body));
            content = document.encode();
            title = existing->title;
        }
        const std::optional<QString> noteTitle = title;
        const std::optional<QStringList> ids = noteTopics;
        co_await store->saveOrCreatePassageNote(content, source, noteTitle, ids);
    }
    // The store is tested in each round, since the wait for one tag can outlast it.
    for (const QString &id : std::as_const(topicIds))
        if (store)
            co_await store->assignTopicToPassage(source, id);

    QStringList parts{QStringLiteral("linked ") + proposal.from + QStringLiteral(" \u2194 ") + proposal.to};
    if (wantsNote)
        parts.push_back(QStringLiteral("added a note"));
    // One topic reads "tagged 1 topic", two read "tagged 2 topics"; with none the part is left
    // out.
    if (!topicIds.isEmpty())
        parts.push_back(QStringLiteral("tagged %1 topic%2").arg(topicIds.size()).arg(topicIds.size() == 1 ? "" : "s"));
    co_return AiChatProposalResult{source, QStringLiteral("Done \u2014 ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.'),
                                   target};
}

} // namespace lectorio
