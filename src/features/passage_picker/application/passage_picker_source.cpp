/*
 * Binds the picker's three functions to a BibleJsonService, which they hold by reference and which
 * must therefore outlive them and the loads they start.
 */
#include "features/passage_picker/application/passage_picker_source.h"

#include "services/bible/bible_json_service.h"

#include <QDebug>

namespace lectorio {

namespace {

// translationId is taken by value, so it lives in the coroutine across the co_await.
QCoro::Task<bool> loadPickerIndex(BibleJsonService &text, QString translationId)
{
    try {
        co_await text.loadBibleData(translationId);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] book list of" << translationId << "not loaded:" << error.what();
    }
    // Asks the service and ignores how the load ended, so a load that throws still gives true if
    // the book list is already there.
    co_return text.isBibleLoaded(translationId);
}

} // namespace

PassagePickerSource PassagePickerSource::bibleText(BibleJsonService &text)
{
    return {
        .index = [&text](const QString &translationId) -> const BibleIndex * {
            return text.isBibleLoaded(translationId) ? &text.getBibleIndex(translationId) : nullptr;
        },
        .loadIndex = [&text](QString translationId) { return loadPickerIndex(text, std::move(translationId)); },
        .chapterVerseCounts =
            [&text](QString bookId, QString translationId) {
                return text.getChapterVerseCounts(std::move(bookId), std::move(translationId));
            },
    };
}

} // namespace lectorio
