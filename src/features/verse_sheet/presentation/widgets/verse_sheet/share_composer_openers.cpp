/*
 * Builds the content of a share card from a verse or a studied word and opens the composer on it.
 * The verse path loads the text, checks that the calling widget still exists, strips the heading,
 * then opens the composer or, with nothing left to share, shows a snack bar. The word path loads
 * nothing: `wordShareCardContent` shapes the entry it is given. Both hold the widget in a
 * `QPointer`, since it can be destroyed while a coroutine is suspended.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/share_composer_openers.h"

#include "features/lexicon_text/application/lexicon_header_texts.h"
#include "features/verse_sheet/application/verse_copy_text.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_headings.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <chrono>
#include <exception>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kShareOpenSnackDuration{2000};

// The strings are taken by value so they live in the coroutine's frame; `bible` is a reference and
// must outlive the load. A load that throws a standard exception yields an empty string, which the
// caller handles like a verse without text.
QCoro::Task<QString> loadSharedVerse(BibleJsonService &bible, QString bookId, int chapter, int verse,
                                     QString translationId)
{
    try {
        QCoro::Task<QString> load = bible.getVerse(bookId, chapter, verse, translationId);
        QString text = co_await std::move(load);
        co_return text.trimmed();
    } catch (const std::exception &) {
    }
    co_return QString();
}

QString trimmedOrEmpty(const std::optional<QString> &value) { return value ? value->trimmed() : QString(); }

} // namespace

QCoro::Task<> openVerseShareComposer(QPointer<QWidget> context, BibleJsonService &bible, QString bookName,
                                     QString bookId, int chapter, QString translationId, int verse)
{
    const QString reference = verseReferenceText(bookName, chapter, verse);
    QCoro::Task<QString> load = loadSharedVerse(bible, bookId, chapter, verse, translationId);
    const QString loaded = co_await std::move(load);
    if (!context)
        co_return;
    const QString text = stripShareCardHeading(loaded, bookId, chapter, translationId, verse);
    // Tested after the heading is stripped, so text that is empty only without its heading also
    // ends in the snack bar.
    if (text.isEmpty()) {
        startDetached(showSnackBar(context, QStringLiteral("Couldn't load ") + reference, kShareOpenSnackDuration));
        co_return;
    }
    QCoro::Task<> composing = ShareCardComposer::open(
        context, {.text = text, .reference = reference, .translation = shareTranslationLabel(translationId)});
    co_await std::move(composing);
}

ShareCardContent wordShareCardContent(const std::optional<LexiconEntryRecord> &entry, const QString &reference,
                                      const std::optional<QString> &strong, const QString &word)
{
    const QString lemma = entry ? trimmedOrEmpty(entry->lemma) : QString();
    QString number = strong ? strong->trimmed() : QString();
    // The caller's number wins; a missing or blank one falls back to the entry's, so "  " with an
    // entry's " G26 " gives "G26".
    if (number.isEmpty() && entry)
        number = entry->strongNumber.trimmed();
    std::optional<ShareCardLexeme> lexeme;
    // A lemma that is not empty implies an entry, so `entry` is dereferenced below without another
    // check.
    if (!lemma.isEmpty())
        lexeme = ShareCardLexeme{.lemma = lemma,
                                 .strong = number,
                                 .source = entry->sourceLabel.trimmed(),
                                 .transliteration = trimmedOrEmpty(entry->transliteration),
                                 .gloss = LexiconHeaderTexts::_shortSense(entry),
                                 .word = word.trimmed()};
    return {.text = word.trimmed(),
            .reference = reference,
            .eyebrow = lexeme ? QString() : QStringLiteral("Word study"),
            .lexeme = lexeme};
}

QCoro::Task<> openWordShareComposer(QPointer<QWidget> context, std::optional<LexiconEntryRecord> entry,
                                    QString reference, std::optional<QString> strong, QString word)
{
    if (!context)
        co_return;
    QCoro::Task<> composing = ShareCardComposer::open(context, wordShareCardContent(entry, reference, strong, word));
    co_await std::move(composing);
}

} // namespace lectorio
