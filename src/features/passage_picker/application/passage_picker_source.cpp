#include "features/passage_picker/application/passage_picker_source.h"

#include "services/bible/bible_json_service.h"

#include <QDebug>

namespace lectorio {

namespace {

QCoro::Task<bool> loadPickerIndex(QString translationId)
{
    BibleJsonService &text = BibleJsonService::instance();
    try {
        co_await text.loadBibleData(translationId);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[PassagePicker] book list of" << translationId << "not loaded:" << error.what();
    }
    co_return text.isBibleLoaded(translationId);
}

} // namespace

PassagePickerSource PassagePickerSource::bibleText()
{
    return {
        .index = [](const QString &translationId) -> const BibleIndex * {
            const BibleJsonService &text = BibleJsonService::instance();
            return text.isBibleLoaded(translationId) ? &text.getBibleIndex(translationId) : nullptr;
        },
        .loadIndex = [](QString translationId) { return loadPickerIndex(std::move(translationId)); },
        .chapterVerseCounts =
            [](QString bookId, QString translationId) {
                return BibleJsonService::instance().getChapterVerseCounts(std::move(bookId), std::move(translationId));
            },
    };
}

} // namespace lectorio
