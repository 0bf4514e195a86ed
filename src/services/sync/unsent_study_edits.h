#pragma once

// Edits of notes, verse notes and marks that a pull must not erase. The device
// keeps, per row, the version the server was last seen holding (a note's
// update time, a digest of a mark, which has no time); a row changed on both
// sides since then is kept twice. A note or a topic keeps the later change at
// its id and the other as a copy beside it, titled as kept from this device or
// from another one; a mark keeps the server's at its id and this device's as a
// second mark on the same words.

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"
#include "utils/json.h"

#include <QHash>

#include <functional>
#include <optional>

namespace lectorio {

struct ServerVersions final {
    QHash<QString, qint64> notes;
    QHash<QString, qint64> verseNotes;
    QHash<QString, qint64> marks;
    // Each topic's last change by a user; none when what the server held was
    // recorded before topics were (then no topic counts as changed on both sides).
    std::optional<QHash<QString, qint64>> topics = QHash<QString, qint64>();
    // Kept by the journal, under its own key: each entry's update time in microseconds.
    QHash<QString, qint64> journalEntries;

    // The server holds these rows as they are, but for the `refused` ones.
    void recordHeld(const BibleStudySnapshot &rows, const StudyRowIds &refused = {});

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static ServerVersions fromJson(const Json &json);
};

// A mark's version: a digest of all it holds.
[[nodiscard]] qint64 markVersion(const Markup &mark);

// How many edits of each kind a pull kept as copies, and how many values a
// sign-in could not read and kept aside instead of merging.
struct KeptEdits final {
    int notes = 0;
    int marks = 0;
    int journalEntries = 0;
    int unreadableValues = 0;
    // Settings changed before a sign-in and in the account, where the newer replaced the other.
    int replacedSettings = 0;
    QList<KeptTopic> topics;

    [[nodiscard]] int copies() const { return notes + marks + journalEntries + int(topics.size()); }
    [[nodiscard]] int count() const { return copies() + unreadableValues + replacedSettings; }
    KeptEdits &operator+=(const KeptEdits &more);
};

struct ConflictCopies final {
    QList<StudyNote> notes;
    QList<VerseNote> verseNotes;
    QList<VerseNoteAppearance> appearances;
    QList<Markup> marks;
    // The server's marks, for marks this device left as the server last held them.
    QList<Markup> serverMarks;
    QList<Topic> topics;
    QList<KeptTopic> keptTopics;

    [[nodiscard]] KeptEdits kept() const
    {
        return {.notes = int(notes.size() + verseNotes.size()), .marks = int(marks.size()), .topics = keptTopics};
    }
    // `snapshot` with the server's marks in place and the copies added.
    [[nodiscard]] BibleStudySnapshot addedTo(BibleStudySnapshot snapshot) const;
};

// Copies of the losing side of every note, verse note, topic and mark whose local and
// remote rows differ and both changed since the version `held` names, and the
// server's marks changed only there. A row `held` knows nothing of follows the
// later change alone (for a mark: this device's), but a topic, whose id a
// built-in one shares on every device: one a user changed here before this
// device met the account's is kept both ways.
[[nodiscard]] ConflictCopies copiesOfConflictingEdits(const BibleStudySnapshot &local, const BibleStudySnapshot &remote,
                                                      const ServerVersions &held, const std::function<QString()> &newId);

// Where the losing version of an edit was made.
enum class KeptFrom { ThisDevice, AnotherDevice, TheAccount };

// The title of a kept copy of an edit titled `title`.
[[nodiscard]] QString keptCopyTitle(const QString &title, KeptFrom from);
[[nodiscard]] QString keptCopyTitle(const QString &title, bool fromThisDevice);

// Whether both are a user's changes of one topic that differ in what a user
// edits on it; a built-in topic as seeded is no user's change.
[[nodiscard]] bool differentTopicEdits(const Topic &a, const Topic &b);
// The losing version of a topic kept as a topic of its own, under `id`. Its
// verses stay with the topic at the original id, where both sides' are merged.
[[nodiscard]] Topic keptTopicCopy(const Topic &loser, const QString &id, KeptFrom from);

// What the user is told once a pull kept such copies.
[[nodiscard]] QString keptEditsNotice(const KeptEdits &kept);

} // namespace lectorio
