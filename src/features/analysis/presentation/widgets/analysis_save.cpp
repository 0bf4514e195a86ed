/*
 * Saves an analysis into the study for its passage and draws the button that offers it. The save
 * first obtains the passage's id, since both the note blocks and the reference links are stored
 * under it, then records the activity and shows a message. analysisAlreadySaved looks up the same
 * verse range without creating anything, and its answer suits the button's saved flag.
 */
#include "features/analysis/presentation/widgets/analysis_save.h"

#include "features/analysis/application/analysis_study_save.h"
#include "services/study/bible_study_store.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

constexpr double kSaveIcon = 16;
constexpr double kSaveGap = 6;
constexpr double kSavePadX = 12;
constexpr double kSavePadY = 7;

QFont saveButtonFont() { return kitFont(13, 700); }

} // namespace

// The opening words depend on the note alone, the count on the links alone: nothing appended but
// two links added gives "Already in Studies · 2 references linked".
QString analysisSaveMessage(bool appended, int linked)
{
    QString message = appended ? QStringLiteral("Saved to Studies") : QStringLiteral("Already in Studies");
    if (linked > 0)
        message += QStringLiteral(" · ") + QString::number(linked) + QStringLiteral(" reference")
            + (linked == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" linked");
    return message;
}

QCoro::Task<AnalysisSaveResult> saveAnalysisToStudies(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                                      QPointer<AnalysisActivityStore> activity, AnalysisActivityEntry entry,
                                                      QList<NoteBlock> blocks, AnalysisSaveTarget target,
                                                      QList<AnalysisSavedReference> references)
{
    if (!context || !store)
        co_return AnalysisSaveResult::failed;
    // The max turns an unset or smaller verseEnd into a single verse: verse 5 with verseEnd 0
    // becomes 5 to 5, while verseEnd 8 gives 5 to 8.
    const std::optional<QString> passageId = co_await store->ensurePassageForRange(
        target.bookId, target.chapter, target.verse, std::max(target.verse, target.verseEnd), target.translationId);
    // The view or the store may have been destroyed while the coroutine was suspended, so the
    // guarded pointers are tested again before anything is written.
    if (!context || !store || !passageId)
        co_return AnalysisSaveResult::failed;
    const bool appended = co_await appendAnalysisBlocks(store, blocks, *passageId, target.noteTitle);
    const int linked = co_await linkAnalysisReferences(store, *passageId, references, target.translationId);
    // Recorded only now: a failed save must not stand in the saved list.
    if (activity)
        co_await activity->recordSaved(entry);
    // The message runs detached, so the caller gets the result without waiting for it to
    // disappear. If the view has closed by now, the save still counts and only the message is
    // dropped.
    if (context)
        startDetached(showSnackBar(context, analysisSaveMessage(appended, linked), 2s));
    // New links alone count as saved, even when the note already held every block. alreadyPresent
    // means that neither step added anything.
    co_return appended || linked > 0 ? AnalysisSaveResult::saved : AnalysisSaveResult::alreadyPresent;
}

bool analysisAlreadySaved(const BibleStudyStore *store, const AnalysisSaveTarget &target,
                          const QList<NoteBlock> &blocks)
{
    if (!store)
        return false;
    // The range must be normalised exactly as in saveAnalysisToStudies, or a saved single verse
    // would not be found again.
    const std::optional<QString> passageId =
        store->passageIdForRange(target.bookId, target.chapter, target.verse, std::max(target.verse, target.verseEnd));
    return passageId && analysisRecordSavedIn(*store, *passageId, blocks);
}

// A saved button hands an empty callback to TapSurface and drops onSave. The flag is fixed for the
// button's lifetime, so showing the other state takes a new button.
AnalysisSaveButton::AnalysisSaveButton(bool saved, std::function<void()> onSave, QWidget *parent)
    : TapSurface(saved ? std::function<void()>{} : std::move(onSave), parent), _saved(saved)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString AnalysisSaveButton::label() const
{
    return _saved ? QStringLiteral("Saved") : QStringLiteral("Save");
}

// Adds up the same paddings, icon and gap that paintEvent places, with the same font; change both
// together or the label will not fit the pill.
QSize AnalysisSaveButton::sizeHint() const
{
    const QFontMetricsF metrics(saveButtonFont());
    const double width = kSavePadX * 2 + kSaveIcon + kSaveGap + metrics.horizontalAdvance(label());
    const double height = kSavePadY * 2 + std::max(kSaveIcon, metrics.height());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void AnalysisSaveButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    // A radius of half the height makes both ends full semicircles at whatever height the button
    // gets.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor iconColour = _saved ? AppColors::primary() : AppColors::textSecondary();
    const QColor textColour = _saved ? AppColors::primary() : AppColors::text();
    const QRectF icon(kSavePadX, (height() - kSaveIcon) / 2, kSaveIcon, kSaveIcon);
    paintIcon(painter, icon, _saved ? QStringLiteral("bookmark_added") : QStringLiteral("bookmark_add_outlined"),
              std::nullopt, iconColour, kSaveIcon);
    painter.setFont(saveButtonFont());
    painter.setPen(textColour);
    painter.drawText(QRectF(icon.right() + kSaveGap, 0, width() - icon.right() - kSaveGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label());
}

} // namespace lectorio
