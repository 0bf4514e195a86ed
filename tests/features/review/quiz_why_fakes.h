/*
 * Fills a QuizWhyLoader with callbacks that answer from the public fields of FakeQuizWhy. A test
 * sets those fields, passes loader() to the code it exercises, and reads asked afterwards.
 */
#pragma once

// A why-sheet loader over hand-made verses, documents and remarks, so tests
// choose what loads, what fails and what it is asked.

#include "features/review/application/quiz_why_loader.h"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace lectorio::test {

// The id comes from the author alone, so two remarks by the same author share it.
inline CommentaryEntry quizWhyRemark(const QString &author, const QString &text, const QString &work = QStringLiteral("Commentary"))
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-1");
    entry.author = author;
    entry.work = work;
    entry.text = text;
    entry.bookName = QStringLiteral("Romans");
    return entry;
}

// Puts all the sections in one chapter and derives their texts from the ids: "wsc-1" gets the
// title "wsc-1 heading".
inline ConfessionDocument quizWhyDocument(const QString &id, const QString &abbreviation, const QStringList &sectionIds)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.abbreviation = abbreviation;
    document.meta.title = abbreviation + QStringLiteral(" title");
    ConfessionChapter chapter;
    for (const QString &section : sectionIds)
        chapter.sections.append(ConfessionSection{.id = section, .label = section, .title = section + QStringLiteral(" heading")});
    document.chapters.append(chapter);
    return document;
}

struct FakeQuizWhy {
    // Keyed by "book chapter": verse number → text; a missing chapter fails.
    QHash<QString, QMap<int, QString>> chapters;
    // Keyed by "book chapter:verse".
    QHash<QString, QList<QuizWhyConfessionMatch>> citing;
    QHash<QString, QList<CommentaryEntry>> remarks;
    std::optional<QuizWhySectionMatch> section;
    bool confessionsFail = false;
    // Filled by documentsForVerse alone, in call order, with keys such as "romans 8:28".
    QStringList asked;

    static QString key(const QString &book, int chapter, int verse)
    {
        return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    }

    // The callbacks hold this, so the fake must outlive the loader and stay in place. Fields
    // changed after this call still take effect, as they are read when a callback runs.
    QuizWhyLoader loader()
    {
        QuizWhyLoader out;
        out.translationLabel = QStringLiteral("KJV");
        // Raises the first letter only: "john" becomes "John", while "1-samuel" stays as it is.
        out.bookName = [](const QString &id) { return id.left(1).toUpper() + id.mid(1); };
        // Arguments are taken by value because a coroutine copies them into its frame, where a
        // reference could dangle. The captured this lives in the lambda, so the loader has to
        // outlive its running tasks.
        out.verseLines = [this](QuizVerseRef ref) -> QCoro::Task<QuizVerseLines> {
            const QString chapter = ref.book + QLatin1Char(' ') + QString::number(ref.chapter);
            if (!chapters.contains(chapter))
                throw std::runtime_error("no such chapter");
            co_return quizWhyVerseLines(chapters.value(chapter), ref);
        };
        out.documentsForVerse = [this](QString book, int chapter, int verse) -> QCoro::Task<QList<QuizWhyConfessionMatch>> {
            // Logged before the failure check, so a failed request is recorded too.
            asked.append(key(book, chapter, verse));
            if (confessionsFail)
                throw std::runtime_error("search failed");
            // An unknown verse gives an empty list, unlike an unknown chapter above, which throws.
            co_return citing.value(key(book, chapter, verse));
        };
        out.commentaryForVerse = [this](QuizVerseRef ref) -> QCoro::Task<QList<CommentaryEntry>> {
            // Looks up the first verse of the range and ignores its end.
            co_return remarks.value(key(ref.book, ref.chapter, ref.verse));
        };
        // Returns the preset section whatever ids are asked for; left unset, it means not found.
        out.loadSection = [this](QString, QString) -> QCoro::Task<std::optional<QuizWhySectionMatch>> { co_return section; };
        return out;
    }
};

} // namespace lectorio::test
