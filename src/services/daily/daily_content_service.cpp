/*
 * Chooses and builds the card for one day. contentForDay lets the Lord's day state replace the
 * card first, then takes the catechism or the verse path; the catechism path can itself end in the
 * verse path. Apart from the text service pointer no state is kept here, so a card follows from
 * the arguments and the loaded data. The day is read from the date's own fields without a time
 * zone conversion, so the caller settles which zone's day is meant.
 */
#include "services/daily/daily_content_service.h"

#include "services/confessions/confession_library_service.h"
#include "services/daily/daily_content_lords_day.h"
#include "services/daily/daily_verse_resolver.h"
#include "services/daily/lords_day_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {
namespace {

// _catechismContent also compares against this id to stop falling back, so it has to name a
// document the library can load.
const QString kFallbackCatechism = QStringLiteral("westminster-shorter-catechism");

// Only the first verse goes into the link: a reference to verses 16 to 18 opens at 16.
QString verseLink(const DailyVerseRef &ref, const QString &translation)
{
    return QStringLiteral("/bible?") + encodeQuery({{QStringLiteral("book"), ref.bookId},
                                                     {QStringLiteral("chapter"), QString::number(ref.chapter)},
                                                     {QStringLiteral("verse"), QString::number(ref.verseStart)},
                                                     {QStringLiteral("translation"), translation}});
}

// The document id is a path segment and the section id a query value, so each is encoded on its
// own.
QString sectionLink(const QString &documentId, const QString &sectionId)
{
    return QStringLiteral("/confessions/") + encodeUriComponent(documentId) + QLatin1Char('?')
           + encodeQuery({{QStringLiteral("section"), sectionId}});
}

} // namespace

DailyContentService &DailyContentService::instance()
{
    static DailyContentService service;
    return service;
}

qint64 DailyContentService::dayOrdinal(const QDate &date)
{
    // Twelve months of 31 make 372, so the number never repeats or drops. 31 January 2024 gives
    // 752990 and 1 February 752991; 31 December 2024 gives 753331 and 1 January 2025 gives 753332.
    // After a shorter month it jumps: from 30 April to 1 May it grows by 2, so a pick by modulo
    // passes over one entry.
    return qint64(date.year()) * 372 + qint64(date.month()) * 31 + qint64(date.day());
}

QString DailyContentService::_dateStr(const QDateTime &date)
{
    const QDate day = date.date();
    // Zero padding keeps the width fixed: 5 March 2024 gives 2024-03-05.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// The arguments are taken by value because the coroutine can suspend and resume after the caller's
// own objects are gone.
QCoro::Task<WidgetDayContent> DailyContentService::contentForDay(QString catechismSource, QString contentKind,
                                                                 QDateTime date, bool lordsDayDisplay,
                                                                 QString translation,
                                                                 std::optional<DailyChapter> keyVerseChapter,
                                                                 DailyVersePool pool,
                                                                 std::optional<qint64> shuffleSalt,
                                                                 LordsDayWindow window, DayContentOptions options) const
{
    const QString dateText = _dateStr(date);
    // Tested before the content kind, so a Lord's day card replaces a catechism card as well as a
    // verse. On an ordinary day the break leaves only the switch and the normal choice follows.
    if (lordsDayDisplay) {
        switch (LordsDayService::instance().stateFor(date, window)) {
        case LordsDayDisplayState::lordsDay:
            co_return lordsDayContent(dateText);
        case LordsDayDisplayState::sabbathPrep:
            co_return sabbathPrepContent(dateText);
        case LordsDayDisplayState::ordinary:
            break;
        }
    }
    // The translation and versePrefer are not handed on here, so a verse shown in place of a
    // catechism question is in the KJV and unfiltered.
    if (contentKind == QLatin1String("catechism")) {
        WidgetDayContent card = co_await _catechismContent(dateText, date, catechismSource, shuffleSalt,
                                                           options.votdShuffleOffset, pool, keyVerseChapter);
        co_return card;
    }
    WidgetDayContent card = co_await _votdContent(dateText, date, translation, options.versePrefer, shuffleSalt,
                                                  options.votdShuffleOffset, pool, keyVerseChapter);
    co_return card;
}

QCoro::Task<WidgetDayContent> DailyContentService::_votdContent(QString dateText, QDateTime date, QString translation,
                                                                std::function<bool(const DailyVerseRef &)> prefer,
                                                                std::optional<qint64> shuffleSalt,
                                                                qint64 shuffleOffset, DailyVersePool pool,
                                                                std::optional<DailyChapter> keyVerseChapter) const
{
    const QDate day = date.date();
    // The day goes in twice: the date drives the salted shuffle, the ordinal the plain modulo
    // pick. A key verse chapter overrides both.
    const DailyVerseRef ref =
        co_await selectDailyVerseRef(keyVerseChapter, day, dayOrdinal(day), pool, shuffleSalt,
                                     DailyVerseSelectOptions{.prefer = prefer, .shuffleOffset = shuffleOffset});
    // A failed read still yields text here, so an exception on this path comes from loading the
    // pool. The link keeps the requested translation even when the body fell back to the KJV.
    const QString text = co_await resolveDailyVerse(_text, ref, translation);
    co_return WidgetDayContent{
        .date = dateText,
        .renderKind = QStringLiteral("votd"),
        .title = ref.citation,
        .body = text,
        .deepLink = verseLink(ref, translation),
    };
}

// The salt, offset, pool and chapter play no part in choosing a question; they are carried along
// for the verse that may replace it.
QCoro::Task<WidgetDayContent> DailyContentService::_catechismContent(QString dateText, QDateTime date,
                                                                     QString documentId,
                                                                     std::optional<qint64> shuffleSalt,
                                                                     qint64 shuffleOffset, DailyVersePool pool,
                                                                     std::optional<DailyChapter> keyVerseChapter) const
{
    std::optional<WidgetDayContent> card;
    // co_await is not allowed inside a catch handler, so the handler only records the failure and
    // the fallbacks run after it.
    bool failed = false;
    try {
        const ConfessionDocument document = co_await ConfessionLibraryService::instance().loadDocument(documentId);
        const QList<ConfessionSection> sections = document.sections();
        if (!sections.isEmpty()) {
            // The ordinal modulo the count is a zero-based index: 752991 with 107 sections gives
            // 32, the 33rd section. The emptiness test above keeps the divisor from being zero.
            const ConfessionSection &section = sections.at(dayOrdinal(date.date()) % sections.size());
            card = WidgetDayContent{
                .date = dateText,
                .renderKind = QStringLiteral("catechism"),
                .label = section.label,
                .question = document.headingFor(section),
                .answer = section.text,
                .source = document.meta.title,
                .deepLink = sectionLink(documentId, section.id),
            };
        }
    } catch (const std::exception &error) {
        qWarning("[DailyContentService] catechism %s unavailable: %s", qPrintable(documentId), error.what());
        failed = true;
    }
    if (card)
        co_return std::move(*card);
    // Only a failed load tries the fallback catechism; a document without sections goes straight
    // to the verse. The nested call gets kFallbackCatechism as its id, so a second failure does
    // not pass this test and the recursion stops after one level.
    if (failed && documentId != kFallbackCatechism) {
        WidgetDayContent fallback = co_await _catechismContent(dateText, date, kFallbackCatechism, shuffleSalt,
                                                               shuffleOffset, pool, keyVerseChapter);
        co_return fallback;
    }
    WidgetDayContent verse = co_await _votdContent(dateText, date, QStringLiteral("kjv"), {}, shuffleSalt,
                                                   shuffleOffset, pool, keyVerseChapter);
    co_return verse;
}

} // namespace lectorio
