#pragma once

// A sermon's lists: the theologians it cites (linked into the letters once
// the catalogue is read), the topics it teaches (paired with the user's
// study topics) and the original-language words it studies (matched in the
// lexicon). An empty list shows nothing, not even its label.

#include "features/journal/application/journal_resolvers.h"
#include "features/journal/domain/journal_citation.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;

// Pushes a route over the page that shows the list.
using JournalOpenRoute = std::function<void(const QString &route)>;

// "book", "mail", …: the icon of a citation's kind.
[[nodiscard]] QString journalCitationIcon(CitationKind kind);

class JournalCitationsSection final : public QWidget {
    Q_OBJECT
public:
    using LetterLoader = std::function<QCoro::Task<QList<Letter>>()>;
    // The full letters catalogue of the app when no loader is given.
    JournalCitationsSection(QList<JournalCitation> citations, bool showLabel, JournalOpenRoute open,
                            LetterLoader loader = {}, QWidget *parent = nullptr);

private:
    void build(const QList<Letter> &letters);
    void fill(const QList<Letter> &letters);
    static QCoro::Task<> loadLetters(QPointer<JournalCitationsSection> self, LetterLoader loader);

    QList<JournalCitation> _citations;
    bool _showLabel;
    JournalOpenRoute _open;
    QVBoxLayout *_column;
};

class JournalTopicsSection final : public QWidget {
    Q_OBJECT
public:
    // Rebuilds whenever the study store notifies.
    JournalTopicsSection(QList<JournalTopic> topics, bool showLabel, BibleStudyStore &studies, JournalOpenRoute open,
                         QWidget *parent = nullptr);

private:
    void build();
    void fill();

    QList<JournalTopic> _topics;
    bool _showLabel;
    QPointer<BibleStudyStore> _studies;
    JournalOpenRoute _open;
    QVBoxLayout *_column;
};

class JournalWordsSection final : public QWidget {
    Q_OBJECT
public:
    using LexemeResolver = std::function<QCoro::Task<QList<ResolvedJournalLexeme>>(QList<JournalLexeme>)>;
    // Starts resolving at once, through the lexicon's finder unless told.
    JournalWordsSection(QList<JournalLexeme> lexemes, bool showLabel, JournalOpenRoute open, LexemeResolver resolver = {},
                        QWidget *parent = nullptr);

    // A different list resolves anew; the rows shown stay until it has.
    void setLexemes(QList<JournalLexeme> lexemes);
    [[nodiscard]] bool isResolving() const { return _resolving > 0; }

private:
    void build(const QList<ResolvedJournalLexeme> &resolved);
    void fill(const QList<ResolvedJournalLexeme> &resolved);
    static QCoro::Task<> resolve(QPointer<JournalWordsSection> self, QList<JournalLexeme> lexemes, quint64 generation);

    QList<JournalLexeme> _lexemes;
    bool _showLabel;
    JournalOpenRoute _open;
    LexemeResolver _resolver;
    quint64 _generation = 0;
    int _resolving = 0;
    QVBoxLayout *_column;
};

// The text of the row that a timestamped topic or word shows under its title.
[[nodiscard]] QString journalTopicSubtitle(const ResolvedJournalTopic &resolved);
[[nodiscard]] QString journalWordSubtitle(const ResolvedJournalLexeme &resolved);

} // namespace lectorio
