/*
 * Opens the shared passage sheet with a save step that turns the pick into a PassageRef, then
 * unwraps that value from the QVariant the sheet returns.
 */
#include "features/analyze/presentation/widgets/show_passage_picker.h"

#include "features/study/presentation/screens/new_note_passage_picker.h"

namespace lectorio {

namespace {

QCoro::Task<QVariant> passageRefValue(PassagePick pick) { co_return QVariant::fromValue(passageRefOfPick(pick)); }

} // namespace

PassageRef passageRefOfPick(const PassagePick &pick)
{
    // Verses 3 to 5 give verseStart 3 and verseEnd 5; 3 to 3 leaves verseEnd unset.
    PassageRef ref{.bookId = pick.bookId, .book = pick.bookName, .chapter = pick.chapter, .verseStart = pick.firstVerse};
    if (pick.lastVerse != pick.firstVerse)
        ref.verseEnd = pick.lastVerse;
    return ref;
}

QCoro::Task<std::optional<PassageRef>> showPassagePicker(QPointer<QWidget> context, BibleJsonService &text,
                                                         QString translationId)
{
    PassagePickerConfig config;
    config.save = &passageRefValue;
    config.translationId = translationId;
    const std::optional<QVariant> chosen = co_await showPassagePickerSheet(context, text, std::move(config));
    // The type check keeps a value of another type from being read as a default-built PassageRef.
    if (!chosen || chosen->metaType() != QMetaType::fromType<PassageRef>())
        co_return std::nullopt;
    co_return chosen->value<PassageRef>();
}

} // namespace lectorio
