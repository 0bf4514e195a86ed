#pragma once

// What the app already holds on a question typed into the assistant: a
// verse, a chapter, a book or a keyword, answered from the installed
// content, the catalogues and the user's study data without any AI call.

#include "services/ai_chat/verse_reference_detection.h"

#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

class BibleStudyStore;
class PersonalLetterRefsStore;
struct CrossReference;
struct Hymn;
struct HymnLibrary;
struct Letter;
struct LetterLibrary;
struct VerseRef;

enum class AssistantResultKind { bibleVerse, crossRef, hymn, letter, commentary, note, confession, topic };
enum class AssistantRefScope { verse, chapter, book };

struct AssistantSearchItem final {
    AssistantResultKind kind = AssistantResultKind::bibleVerse;
    QString title;
    std::optional<QString> subtitle;
    QString route;
    // True: opened over the current page; false: navigated to.
    bool pushRoute = true;
    std::optional<QString> snippet;
    std::optional<QString> matchedTerm;
    std::optional<QString> portraitPath;
    QStringList tags;

    friend bool operator==(const AssistantSearchItem &, const AssistantSearchItem &) = default;
};

struct AssistantSearchResults final {
    static constexpr int kMaxPerSection = 6;

    std::optional<AssistantSearchItem> bibleItem;
    QList<AssistantSearchItem> crossRefs;
    QList<AssistantSearchItem> hymns;
    QList<AssistantSearchItem> letters;
    QList<AssistantSearchItem> commentaries;
    QList<AssistantSearchItem> notes;
    QList<AssistantSearchItem> creeds;
    QList<AssistantSearchItem> topics;

    [[nodiscard]] bool isEmpty() const;
};

struct AssistantQueryReference final {
    QString bookId;
    // 0 for a book.
    int chapter = 0;
    AssistantRefScope scope = AssistantRefScope::book;
    int verseStart = 0;
    int verseEnd = 0;

    friend bool operator==(const AssistantQueryReference &, const AssistantQueryReference &) = default;
};

// The stores the search reads; either may be gone.
struct AssistantSearchContext final {
    QPointer<BibleStudyStore> study;
    QPointer<PersonalLetterRefsStore> letterRefs;
    // Names the books; without it they go by their ids.
    const BibleJsonService *text = nullptr;
};

QCoro::Task<AssistantSearchResults> assistantSearch(AssistantSearchContext context, QString query);
[[nodiscard]] std::optional<AssistantQueryReference> parseQueryReference(const QString &text);
// The name in the first loaded index of KJV, WEB, ASV and BSB; else the id.
[[nodiscard]] QString assistantBookName(const BibleJsonService *text, const QString &bookId);
[[nodiscard]] QString assistantBibleRoute(const QString &book, std::optional<int> chapter = std::nullopt,
                                          std::optional<int> verse = std::nullopt);
[[nodiscard]] QString assistantVerseLabel(const BibleJsonService *text, const QString &book, int chapter,
                                          int verseStart, int verseEnd);
QCoro::Task<AssistantSearchResults> assistantVerseSearch(AssistantSearchContext context, DetectedVerse verse);
[[nodiscard]] QList<AssistantSearchItem> assistantTopicsForVerse(const BibleStudyStore &study, const DetectedVerse &verse);
// A topic row per id naming a topic of the store, from the first six ids.
[[nodiscard]] QList<AssistantSearchItem> assistantTopicRows(const BibleStudyStore &study, const QStringList &topicIds);
// "Untitled note" for a blank title.
[[nodiscard]] QString assistantNoteTitle(const QString &title);
// The rows every search builds alike.
[[nodiscard]] AssistantSearchItem assistantOpenInBibleRow(const QString &label, const QString &route);
[[nodiscard]] AssistantSearchItem assistantCrossRefRow(const BibleJsonService *text, const CrossReference &reference);
[[nodiscard]] AssistantSearchItem assistantHymnRow(const Hymn &hymn, const HymnLibrary &library);
[[nodiscard]] AssistantSearchItem assistantLetterRow(const Letter &letter, const LetterLibrary &library);
[[nodiscard]] AssistantSearchItem assistantVerseNoteRow(const QString &title, const VerseRef &opensAt);
[[nodiscard]] AssistantSearchItem assistantTopicRow(const QString &id, const QString &name);

// The term where a word begins, letter case ignored, metacharacters literal.
[[nodiscard]] QRegularExpression keywordWordRegExp(const QString &term);
// About 32 characters around the first word-start match, cut at spaces.
[[nodiscard]] std::optional<QString> keywordSnippet(const QString &text, const QString &term);
QCoro::Task<AssistantSearchResults> keywordSearch(AssistantSearchContext context, QString term);
// The keyword search's walks over what is loaded, each at most six rows.
[[nodiscard]] QList<AssistantSearchItem> keywordHymnRows(const HymnLibrary &hymns, const QString &term);
[[nodiscard]] QList<AssistantSearchItem> keywordLetterRows(const LetterLibrary &letters, const QString &term);
// Study notes first, then verse notes with an appearance; six in all.
[[nodiscard]] QList<AssistantSearchItem> keywordNoteRows(const BibleStudyStore &study, const QString &term);
[[nodiscard]] QList<AssistantSearchItem> keywordTopicRows(const BibleStudyStore &study, const QString &term);

// A whole book without a chapter.
QCoro::Task<AssistantSearchResults> rangeSearch(AssistantSearchContext context, QString book,
                                                std::optional<int> chapter = std::nullopt);
// The letters whose references overlap chapters from..to of the book.
[[nodiscard]] QList<AssistantSearchItem> rangeLetterRows(const LetterLibrary &catalog, const QString &book, int from,
                                                         int to);

} // namespace lectorio
