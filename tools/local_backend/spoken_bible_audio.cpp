/*
 * Offers the chapters of the Bible translations found in the assets as audio objects that are made
 * when first asked for. At start it reads each translation's index, seeds the catalog rows and
 * remembers how many chapters each book has; then it registers a maker for the audio bucket. The
 * maker checks an object's name against those counts and hands the work to the shared speech
 * queue, where cachedRecording speaks the chapter or reads it from disk. A chapter's MP3 and its
 * timing document are two views of that one recording.
 */
#include "spoken_bible_audio.h"

#include "local_backend.h"
#include "speech_queue.h"
#include "spoken_audio.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace lectorio::local {
namespace {

// Each id is a folder name under the translations, the start of an object's name and part of the
// catalog id, so it has to fit the [a-z]+ of the maker's pattern below.
constexpr const char *kSpokenTranslations[] = {"kjv", "web"};

// Throws for a file that cannot be opened or parsed, so callers only handle parsed JSON.
Json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (json.is_discarded())
        throw std::runtime_error(path.toStdString() + " is not JSON");
    return json;
}

// The lists run in parallel: texts[i] is the wording of the verse numbered verses[i].
struct ChapterText {
    QList<int> verses;
    QStringList texts;
};

// Reads the whole book file on each call. A verse without a text still adds an empty string, which
// keeps both lists equally long; a chapter that is absent or has no verses throws.
ChapterText chapterText(const QString &bookPath, int chapter)
{
    ChapterText text;
    for (const Json &entry : readJson(bookPath).value("chapters", Json::array()))
        if (entry.value("number", 0) == chapter)
            for (const Json &verse : entry.value("verses", Json::array())) {
                text.verses.push_back(verse.value("number", 0));
                text.texts.push_back(QString::fromStdString(verse.value("text", std::string())));
            }
    if (text.verses.isEmpty())
        throw std::runtime_error("no chapter " + std::to_string(chapter) + " in " + bookPath.toStdString());
    return text;
}

// The chapter's "bible-verse-timing-v1" document from the spans of its verses.
QByteArray timingDocument(const QString &translation, const QString &book, int chapter, const ChapterText &text,
                          const SpokenRecording &recording)
{
    // Pairs verse i with span i, so the recording must hold at least as many spans as the chapter
    // has verses; cachedRecording gives one for each text.
    Json verses = Json::array();
    for (qsizetype i = 0; i < text.verses.size(); ++i)
        verses.push_back(Json{{"v", text.verses[i]}, {"startMs", recording.spans[i].startMs}, {"endMs", recording.spans[i].endMs}});
    return QByteArray::fromStdString(Json{{"format", "bible-verse-timing-v1"},
                                          {"translation", translation.toStdString()},
                                          {"book", book.toStdString()},
                                          {"chapter", chapter},
                                          {"durationMs", recording.durationMs},
                                          {"verses", verses}}
                                         .dump());
}

} // namespace

QStringList offerSpokenBibleAudio(LocalBackend &backend, const QString &assetsFolder, const QString &cacheFolder)
{
    const QDir translations(QDir(assetsFolder).filePath(QStringLiteral("bible/translations")));
    QStringList ids;
    Json rows = Json::array();
    QHash<QString, int> chapterCounts; // "<translation>/<book>"
    for (const char *id : kSpokenTranslations) {
        const QString index = translations.filePath(QLatin1String(id) + QStringLiteral("/index.json"));
        // A translation missing from the built assets is left out of both the catalog and the
        // returned ids, without an error.
        if (!QFile::exists(index))
            continue;
        const Json meta = readJson(index);
        // Entries without a string id are passed over. A book without a chapterCount is kept with
        // 0, which makes the maker refuse all its chapters.
        for (const Json &book : meta.value("books", Json::array()))
            if (book.is_object() && book.value("id", Json()).is_string())
                chapterCounts.insert(QLatin1String(id) + u'/' + QString::fromStdString(book["id"].get<std::string>()),
                                     book.value("chapterCount", 0));
        // sort_order counts the rows already added: the first translation found gets 1 and the
        // next 2, so "web" gets 1 when "kjv" is absent.
        rows.push_back(Json{{"id", std::string(id) + "-spoken"},
                            {"translation", id},
                            {"name", meta.value("translation", std::string(id)) + " (spoken)"},
                            {"reader", "A synthesised voice (espeak-ng)"},
                            {"license", "Public Domain"},
                            {"base_url", (backend.url().toString() + QStringLiteral("/storage/v1/object/public/bible-audio/")
                                          + QLatin1String(id))
                                             .toStdString()},
                            {"sort_order", int(rows.size()) + 1},
                            {"version", 1}});
        ids.push_back(QLatin1String(id));
    }
    if (rows.empty())
        return ids;
    backend.seedRows(QStringLiteral("bible_audio_catalog"), rows);

    // The captures are copies because the maker is called long after this function has returned.
    backend.registerObjectMaker(QStringLiteral("bible-audio"), [chapterCounts, translations, cacheFolder](const QString &name)
                                                                   -> std::optional<ObjectMaking> {
        // Takes names such as "kjv/1-john/3.mp3" or "web/ruth/2.timing.json". The chapter has one
        // to three digits and no leading zero, so each chapter has one spelling, and the captured
        // parts hold no slash or dot that could change the paths built from them.
        static const QRegularExpression chapterObject(
            QStringLiteral("^([a-z]+)/([a-z0-9]+(?:-[a-z0-9]+)*)/([1-9][0-9]{0,2})\\.(mp3|timing\\.json)$"));
        const QRegularExpressionMatch match = chapterObject.match(name);
        if (!match.hasMatch())
            return std::nullopt;
        const QString translation = match.captured(1);
        const QString book = match.captured(2);
        const int chapter = match.captured(3).toInt();
        // An unknown translation or book counts 0 chapters, so this one test refuses it as well as
        // a number past the book's end. No value means there is no such object, as opposed to one
        // that failed to be made.
        if (chapter > chapterCounts.value(translation + u'/' + book, 0))
            return std::nullopt;
        const QString bookPath = translations.filePath(translation + QStringLiteral("/books/") + book + QStringLiteral(".json"));
        const bool audio = match.captured(4) == QLatin1String("mp3");
        // With the chapter number added, this path is also the queue's key. The suffix is left out
        // of the key, so asks for the MP3 and for the timing meet in one job.
        const QString folder = QDir(cacheFolder).filePath(QStringLiteral("bible-audio/") + translation + u'/' + book);
        // The chapter's audio and its timing come from one recording, spoken once.
        return serverSpeech().ask(
            folder + u'/' + QString::number(chapter),
            [=] {
                // The recording is already in memory when the cache is trimmed, so the answer
                // holds even if the trim removes this very chapter's files.
                const SpokenRecording recording = cachedRecording(folder, QString::number(chapter), chapterText(bookPath, chapter).texts);
                trimSpokenCache(cacheFolder);
                return recording;
            },
            [=](const SpokenRecording &recording) {
                // Runs on the finished recording for this asker's own format. The timing reads the
                // chapter's text again because the recording holds spans but no verse numbers.
                return audio ? recording.mp3 : timingDocument(translation, book, chapter, chapterText(bookPath, chapter), recording);
            });
    });
    return ids;
}

} // namespace lectorio::local
