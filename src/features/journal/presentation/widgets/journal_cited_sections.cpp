/*
 * Fills three sections of a sermon's page, the works cited, topics and words, with rows that open
 * a route when one resolves. Each section follows the same path: data is resolved against letters,
 * the user's topics or a lexicon, then build() swaps the old rows for new ones through one shared
 * helper. Citations and words appear first without their looked-up data and are built again when a
 * coroutine brings it, while topics are resolved on the spot and again at each store change. The
 * coroutines hold guarded pointers, and the words section also numbers its requests so that a late
 * answer can't replace a newer list.
 */
#include "features/journal/presentation/widgets/journal_cited_sections.h"

#include "features/journal/presentation/widgets/journal_cited_rows.h"
#include "services/study/bible_study_store.h"
#include "services/letters/letter_data_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

QVBoxLayout *journalSectionColumn(QWidget *section)
{
    auto *column = flushColumn(section, 0);
    return column;
}

// The section's rows replaced by what fill adds, shown in this turn, the keys
// on the row at the place they were.
void refillJournalSection(QWidget *section, QVBoxLayout *column, const std::function<void()> &fill)
{
    // Taken before the old rows are discarded, since the place is counted among the widgets still
    // there.
    const int focus = focusPlaceWithin(section);
    discardLayoutItemsLater(column);
    fill();
    // fill may add only widgets to the column: for a nested layout widget() would be null here.
    for (int at = 0; at < column->count(); ++at)
        showNowWithFocus(column->itemAt(at)->widget());
    showNowWithFocus(section, focus);
}

// Without a route or an opener the result is an empty function, not one that does nothing, so the
// row counts as having no action and shows no chevron.
std::function<void()> journalRouteTap(const JournalOpenRoute &open, const std::optional<QString> &route)
{
    if (!route || !open)
        return {};
    return [open, to = *route] { open(to); };
}

QCoro::Task<QList<Letter>> loadJournalCitedLetters()
{
    QCoro::Task<LetterLibrary> loading = LetterDataService::instance().loadCatalogFull();
    const LetterLibrary library = co_await std::move(loading);
    co_return QList<Letter>(library.letters);
}

// No link gives an empty text, for which the row adds no third line.
QString journalCitationLinkText(CitationLinkKind kind)
{
    switch (kind) {
    case CitationLinkKind::letter:
        return QStringLiteral("Read in Letters");
    case CitationLinkKind::author:
        return QStringLiteral("More from this author in Letters");
    case CitationLinkKind::none:
        break;
    }
    return {};
}

} // namespace

QString journalCitationIcon(CitationKind kind)
{
    // Without a default case a compiler can warn when a new kind has no icon; other leaves the
    // switch for the general icon below.
    switch (kind) {
    case CitationKind::letter:
        return QStringLiteral("mail");
    case CitationKind::book:
    case CitationKind::commentary:
        return QStringLiteral("menu_book");
    case CitationKind::sermon:
        return QStringLiteral("record_voice_over");
    case CitationKind::confession:
        return QStringLiteral("shield");
    case CitationKind::quote:
        return QStringLiteral("format_quote");
    case CitationKind::other:
        break;
    }
    return QStringLiteral("history_edu");
}

JournalCitationsSection::JournalCitationsSection(QList<JournalCitation> citations, bool showLabel, JournalOpenRoute open,
                                                 LetterLoader loader, QWidget *parent)
    : QWidget(parent), _citations(std::move(citations)), _showLabel(showLabel), _open(std::move(open)),
      _column(journalSectionColumn(this))
{
    setObjectName(QStringLiteral("JournalCitationsSection"));
    // An empty section stays without rows and label, and starts no load.
    if (_citations.isEmpty())
        return;
    // The rows show at once, resolved against no letters; loadLetters builds them again with the
    // loaded list.
    build({});
    startDetached(loadLetters(this, loader ? std::move(loader) : LetterLoader(loadJournalCitedLetters)));
}

// Static with a guarded pointer, because the section may be deleted while the letters load. If the
// load fails, the rows from the first build stay as they are.
QCoro::Task<> JournalCitationsSection::loadLetters(QPointer<JournalCitationsSection> self, LetterLoader loader)
{
    QList<Letter> letters;
    try {
        QCoro::Task<QList<Letter>> loading = loader();
        letters = co_await std::move(loading);
    } catch (...) {
        co_return;
    }
    if (self)
        self->build(letters);
}

void JournalCitationsSection::build(const QList<Letter> &letters)
{
    // fill runs before this call returns, so holding letters by reference is sound.
    refillJournalSection(this, _column, [this, &letters] { fill(letters); });
}

void JournalCitationsSection::fill(const QList<Letter> &letters)
{
    if (_showLabel)
        _column->addWidget(new JournalCitedSectionLabel(QStringLiteral("THEOLOGIANS CITED")));
    for (const JournalCitation &citation : std::as_const(_citations)) {
        const CitationLink link = resolveCitationLink(citation, letters);
        QString title = citation.displayTitle();
        if (citation.timestamp)
            title += QStringLiteral("  \u00b7  ") + citation.timestampLabel();
        // Only a link with a letter is asked for its route. Otherwise the row has no tap, though
        // its link text still follows the link's kind.
        const std::optional<QString> route = link.letter ? link.route() : std::nullopt;
        _column->addWidget(new JournalCitationRow(journalCitationIcon(citation.kind),
                                                  {title, citation.gloss, journalCitationLinkText(link.kind)},
                                                  journalRouteTap(_open, route)));
    }
}

// The matched topic's name is added only when it tells more than the row's title: "grace" matched
// to "Grace" adds nothing, while a match named "Doctrine of Grace" is shown, followed by the
// timestamp if there is one.
QString journalTopicSubtitle(const ResolvedJournalTopic &resolved)
{
    QStringList parts;
    if (resolved.match && resolved.match->name.compare(resolved.topic.topic, Qt::CaseInsensitive) != 0)
        parts.append(resolved.match->name);
    if (resolved.topic.timestamp)
        parts.append(resolved.topic.timestampLabel());
    return parts.join(QStringLiteral(" \u00b7 "));
}

JournalTopicsSection::JournalTopicsSection(QList<JournalTopic> topics, bool showLabel, BibleStudyStore &studies,
                                           JournalOpenRoute open, QWidget *parent)
    : QWidget(parent), _topics(std::move(topics)), _showLabel(showLabel), _studies(&studies), _open(std::move(open)),
      _column(journalSectionColumn(this))
{
    setObjectName(QStringLiteral("JournalTopicsSection"));
    if (_topics.isEmpty())
        return;
    // The user's topics decide the matches, so each change of the store resolves the rows again. A
    // section without topics returns above and never listens.
    connect(&studies, &BibleStudyStore::changed, this, &JournalTopicsSection::build);
    build();
}

void JournalTopicsSection::build()
{
    refillJournalSection(this, _column, [this] { fill(); });
}

void JournalTopicsSection::fill()
{
    if (_showLabel)
        _column->addWidget(new JournalCitedSectionLabel(QStringLiteral("TOPICS TAUGHT")));
    // If the store is gone, the topics are still listed, resolved against an empty list.
    const QList<Topic> userTopics = _studies ? _studies->topics() : QList<Topic>();
    for (const ResolvedJournalTopic &resolved : resolveJournalTopics(_topics, userTopics))
        _column->addWidget(new JournalWordRow(QStringLiteral("sell"),
                                              {resolved.topic.topic, journalTopicSubtitle(resolved), resolved.topic.gloss},
                                              journalRouteTap(_open, resolved.route())));
}

// The row's title is the lemma when one was found, so the subtitle then gives its transliteration,
// or the word as it was noted if that is empty. Language, reference and timestamp follow, each
// left out when missing.
QString journalWordSubtitle(const ResolvedJournalLexeme &resolved)
{
    QStringList parts;
    if (resolved.lemma)
        parts.append(resolved.lemma->translit.isEmpty() ? resolved.lexeme.word : resolved.lemma->translit);
    const QString language = lexemeLanguageLabel(resolved.lexeme.language);
    if (!language.isEmpty())
        parts.append(language);
    if (!resolved.lexeme.ref.isEmpty())
        parts.append(resolved.lexeme.ref);
    if (resolved.lexeme.timestamp)
        parts.append(resolved.lexeme.timestampLabel());
    return parts.join(QStringLiteral(" \u00b7 "));
}

JournalWordsSection::JournalWordsSection(QList<JournalLexeme> lexemes, bool showLabel, JournalOpenRoute open,
                                         LexemeResolver resolver, QWidget *parent)
    : QWidget(parent), _showLabel(showLabel), _open(std::move(open)),
      _resolver(resolver ? std::move(resolver) : LexemeResolver(resolveJournalLexemes)), _column(journalSectionColumn(this))
{
    setObjectName(QStringLiteral("JournalWordsSection"));
    // Called last, since it reads the resolver and fills the column set up above.
    setLexemes(std::move(lexemes));
}

// Generation 0 means that no list has been set yet, so the first call goes through even with an
// empty list. Later an equal list is ignored, which spares a new lookup and keeps the rows.
void JournalWordsSection::setLexemes(QList<JournalLexeme> lexemes)
{
    if (_generation > 0 && lexemes == _lexemes)
        return;
    const bool first = _generation == 0;
    _lexemes = std::move(lexemes);
    // Raised before the empty case too, so that a lookup still running for the previous list can't
    // bring its rows back.
    const quint64 generation = ++_generation;
    if (_lexemes.isEmpty()) {
        build({});
        return;
    }
    // Only the first list is shown unresolved. A later one leaves the old rows up until its answer
    // comes, so they don't change twice.
    if (first) {
        QList<ResolvedJournalLexeme> unresolved;
        for (const JournalLexeme &lexeme : std::as_const(_lexemes))
            unresolved.append({lexeme, std::nullopt});
        build(unresolved);
    }
    startDetached(resolve(this, _lexemes, generation));
}

QCoro::Task<> JournalWordsSection::resolve(QPointer<JournalWordsSection> self, QList<JournalLexeme> lexemes,
                                           quint64 generation)
{
    // Runs at once within setLexemes, up to the first wait, so the section is still alive here;
    // after the wait self must be checked.
    ++self->_resolving;
    std::optional<QList<ResolvedJournalLexeme>> resolved;
    try {
        QCoro::Task<QList<ResolvedJournalLexeme>> resolving = self->_resolver(lexemes);
        resolved = co_await std::move(resolving);
    } catch (...) {
        // No value marks a failed lookup, apart from an answer that is merely empty.
        resolved.reset();
    }
    if (!self)
        co_return;
    // Counted down before the generation check, so that overtaken lookups are taken off as well.
    --self->_resolving;
    // Answers can arrive out of order: if list 2 was set while list 1 was being looked up, the
    // answer carrying 1 no longer equals 2 and is dropped.
    if (generation != self->_generation)
        co_return;
    // After a failure the words are shown as noted, without lemmas. This also replaces the
    // previous list's rows, which would otherwise stay under the new list.
    if (!resolved) {
        resolved.emplace();
        for (const JournalLexeme &lexeme : std::as_const(lexemes))
            resolved->append({lexeme, std::nullopt});
    }
    self->build(*resolved);
}

void JournalWordsSection::build(const QList<ResolvedJournalLexeme> &resolved)
{
    refillJournalSection(this, _column, [this, &resolved] { fill(resolved); });
}

void JournalWordsSection::fill(const QList<ResolvedJournalLexeme> &resolved)
{
    // Returns before the label, so an empty list leaves no heading over nothing.
    if (resolved.isEmpty())
        return;
    if (_showLabel)
        _column->addWidget(new JournalCitedSectionLabel(QStringLiteral("WORDS STUDIED")));
    for (const ResolvedJournalLexeme &word : resolved)
        _column->addWidget(new JournalWordRow(QStringLiteral("translate"),
                                              {word.lemma ? word.lemma->lemma : word.lexeme.word, journalWordSubtitle(word),
                                               word.lexeme.gloss},
                                              journalRouteTap(_open, word.route())));
}

} // namespace lectorio
