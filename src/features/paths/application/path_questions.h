#pragma once

// Builds the questions of one study path: a catechism question per carded
// section, woven with at most one topic, one lexicon and one confession
// question, and the interpretive board at the end.

#include "features/paths/application/path_lexicon_question.h"
#include "features/paths/application/path_question.h"
#include "features/topics/application/topic_quiz_questions.h"
#include "models/study/topic.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

using PathDocumentLoader = std::function<QCoro::Task<ConfessionDocument>(QString documentId)>;

// What the path questions need from outside the document.
struct PathQuestionSources final {
    QList<Topic> topics; // empty: the built-in topics
    TopicVerseTextLookup verseText;
    QString translationId = QStringLiteral("kjv");
    QString confessionId = QStringLiteral("westminster-confession");
    // The confession's loader; empty: the confession library.
    PathDocumentLoader loadDocument;
    PathLexiconQuizPort lexicon;
    PathVerseAligner align; // empty: the word study service
    // Whether an interpretive board can be shown to close the path.
    bool analysisBoard = false;
};

// The cards' ids are "catechism:" + document id + ":" + section id.
QCoro::Task<QList<PathQuestion>> buildPathQuestions(StudyPath path, ConfessionDocument document, int runs,
                                                    PathQuestionSources sources);

QCoro::Task<std::optional<PathQuestion>> buildPathConfessionQuestion(StudyPath path, QString confessionId, int runs,
                                                                     QList<PathVerse> verses,
                                                                     PathDocumentLoader loadDocument = {});
QCoro::Task<std::optional<PathQuestion>> buildPathTopicQuestion(StudyPath path, int runs, QList<Topic> topics,
                                                                TopicVerseTextLookup verseText,
                                                                QList<PathVerse> verses);

// The kinds of question each path asks before its closing board, by path id:
// catechism; a topic quiz where a topic's verse is among its proof verses; a
// lexicon question where it has proof verses; a creed or confession question
// where that document has a question to ask and is not the set walked.
QCoro::Task<QHash<QString, QList<PathQuestionKind>>> pathKindsAsked(QList<StudyPath> paths, QString confessionId,
                                                                       QList<Topic> topics,
                                                                       PathDocumentLoader loadDocument = {});

// The builder's question, or none when it fails.
QCoro::Task<std::optional<PathQuestion>> guardPathQuestion(QCoro::Task<std::optional<PathQuestion>> building,
                                                           QString what);

} // namespace lectorio
