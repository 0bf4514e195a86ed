/*
 * Reads an artwork record from JSON and derives the texts shown with it. Parsing trims the texts,
 * takes chapter and verse from the end of the reference and settles on one image address. The
 * display methods then work from the stored fields alone: the credit line leaves out dates that
 * look like time stamps, and the thumbnail path and licence link come back empty when the fields
 * do not support one.
 */
#include "models/commentary/plate_entry.h"

#include "utils/json_lenient.h"
#include "utils/json_numbers.h"

#include <QRegularExpression>

#include <limits>

namespace lectorio {

namespace {

QString trimmedText(const Json &object, std::string_view key, const QString &fallback = {})
{
    return json::stringOr(object, key, fallback).trimmed();
}

// An absent, null, out-of-range or unreadable year gives no value instead of an error, so it
// cannot stop the plate from loading.
std::optional<int> yearOf(const Json &object)
{
    const auto it = object.find("year");
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_number()) {
        const auto n = json::truncatedValue(*it);
        // The range is tested on the wider value, before the cast to int could change it.
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*n);
    }
    bool ok = false;
    // The whole text has to be a decimal integer: "c. 1890" leaves the year unset.
    const int year = json::textForm(*it).toInt(&ok, 10);
    return ok ? std::optional<int>(year) : std::nullopt;
}

} // namespace

PlateEntry::ChapterVerse PlateEntry::parseRef(const QString &ref)
{
    // Anchored at the end so that a number in the book name is passed over: "1 Samuel 17:49" gives
    // chapter 17, verse 49, and "Psalm 23" gives chapter 23 without a verse.
    static const QRegularExpression trailing(QStringLiteral(R"((\d+)(?::(\d+))?\s*$)"));
    const auto match = trailing.match(ref.trimmed());
    if (!match.hasMatch())
        return {};
    ChapterVerse out;
    bool ok = false;
    const int chapter = match.captured(1).toInt(&ok);
    // Digits too large for an int count as no chapter, and likewise as no verse below.
    out.chapter = ok ? chapter : 0;
    if (match.hasCaptured(2)) {
        const int verse = match.captured(2).toInt(&ok);
        if (ok)
            out.verse = verse;
    }
    return out;
}

PlateEntry PlateEntry::fromJson(const Json &object)
{
    json::requireObject(object, "plate");
    PlateEntry p;
    p.ref = trimmedText(object, "ref");
    // Uses the reference after trimming, so the stored text and the position agree.
    const auto position = parseRef(p.ref);
    p.chapter = position.chapter;
    p.verse = position.verse;
    p.bookId = trimmedText(object, "book_id");
    p.title = trimmedText(object, "title");
    p.artist = trimmedText(object, "artist");
    p.dateText = trimmedText(object, "date_text");
    p.year = yearOf(object);
    p.medium = trimmedText(object, "medium");
    p.culture = trimmedText(object, "culture");
    p.source = trimmedText(object, "source");
    p.sourceId = trimmedText(object, "source_id");
    // The member's own initial value serves as the fallback when the key is missing.
    p.licence = trimmedText(object, "licence", p.licence);
    p.pageUrl = trimmedText(object, "page_url");
    const auto full = object.find("image_full");
    // Presence decides, not content: image_web is read when image_full is missing or null.
    p.image = full != object.end() && !full->is_null() ? trimmedText(object, "image_full")
                                                       : trimmedText(object, "image_web");
    return p;
}

bool PlateEntry::isCameraDate(const QString &dateText)
{
    // The clock pattern may match anywhere in the text, while the machine date must open it.
    // "2014-06-03 10:22:31" meets both, and "c. 1635" meets neither.
    static const QRegularExpression clock(QStringLiteral(R"(\d{2}:\d{2}:\d{2})"));
    static const QRegularExpression machineDate(QStringLiteral(R"(^\d{4}-\d{2}-\d{2})"));
    // 1 January 1970 is day zero of Unix time, which an unset time stamp turns into.
    const QString lower = dateText.toLower();
    return lower.contains(QLatin1String("according to")) || lower.startsWith(QLatin1String("1 january 1970"))
        || clock.match(dateText).hasMatch() || machineDate.match(dateText.trimmed()).hasMatch();
}

QString PlateEntry::thumbAsset() const
{
    // The row's own texts name the file: one that could climb out of the thumbnails folder names none.
    const auto plainSegment = [](const QString &segment) {
        return !segment.isEmpty() && !segment.contains(QLatin1Char('/')) && !segment.contains(QLatin1Char('\\'))
            && !segment.contains(QLatin1String(".."));
    };
    if (!plainSegment(source) || !plainSegment(sourceId))
        return {};
    // Source "met" with id "123" gives "met-123.jpg" in the thumbnails folder.
    return QStringLiteral("assets/plates/thumbs/") + source + QLatin1Char('-') + sourceId + QStringLiteral(".jpg");
}

QString PlateEntry::credit() const
{
    // An artist "Unknown" dated "c. 1500" reads "Unknown maker, c. 1500". With a camera date the
    // maker stands alone.
    const QString maker = artist.trimmed().isEmpty() || artist == QLatin1String("Unknown")
                            ? QStringLiteral("Unknown maker")
                            : artist;
    if (!dateText.trimmed().isEmpty() && !isCameraDate(dateText))
        return maker + QStringLiteral(", ") + dateText;
    return maker;
}

QString PlateEntry::collection() const
{
    if (source == QLatin1String("met")) return QStringLiteral("The Metropolitan Museum of Art");
    if (source == QLatin1String("cleveland")) return QStringLiteral("Cleveland Museum of Art");
    if (source == QLatin1String("aic")) return QStringLiteral("Art Institute of Chicago");
    if (source == QLatin1String("commons")) return QStringLiteral("Wikimedia Commons");
    if (source == QLatin1String("pdba")) return QStringLiteral("Public Domain Bible Art");
    // A code without a name here is shown as it is.
    return source;
}

QString PlateEntry::provenance() const
{
    QStringList parts;
    // Raises the first letter and keeps the rest: "oil on canvas" with culture "Dutch" becomes
    // "Oil on canvas · Dutch". The separator appears when both parts are present.
    if (!medium.isEmpty())
        parts << medium.left(1).toUpper() + medium.mid(1);
    if (!culture.isEmpty())
        parts << culture;
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString PlateEntry::licenceUrl() const
{
    const QString lower = licence.toLower();
    // "Public domain" and "CC0" lack this text and so get no link.
    if (!lower.contains(QLatin1String("cc by")))
        return {};
    const bool shareAlike = lower.contains(QLatin1String("-sa")) || lower.contains(QLatin1String(" sa"));
    static const QRegularExpression version(QStringLiteral(R"(([234])\.0)"));
    // "CC BY-SA 3.0" yields by-sa with number 3. A licence that names none of 2.0, 3.0 and 4.0 is
    // linked to 4.0.
    const auto match = version.match(lower);
    const QString number = match.hasMatch() ? match.captured(1) : QStringLiteral("4");
    return QStringLiteral("https://creativecommons.org/licenses/") + (shareAlike ? "by-sa" : "by") + QLatin1Char('/')
         + number + QStringLiteral(".0/");
}

} // namespace lectorio
