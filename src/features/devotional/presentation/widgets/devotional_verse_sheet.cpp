/*
 * Lays out the sheet for one verse: a row with its reference and a button to the Bible reader,
 * then a heading and the commentary view, which takes the remaining height.
 * showDevotionalVerseSheet builds that content inside a modal sheet and hands it a callback that
 * closes the sheet. The button runs openInBible, which calls this callback first and then sends
 * the router to the verse's location.
 */
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

QFont openInBibleFont()
{
    return kitFont(13, 600);
}

// "Open in Bible" with its open-in-new icon.
class OpenInBibleButton final : public TapSurface {
public:
    using TapSurface::TapSurface;
    // The width has to match the positions paintEvent draws at: 8 before the icon, 16 for the
    // icon, a gap of 6, the text from x = 30 and 8 after it, so 38 on top of the text's own width.
    // A change to the font, text or an offset belongs in both places, or the label is cut off or
    // sits unevenly.
    [[nodiscard]] QSize sizeHint() const override
    {
        return {QFontMetrics(openInBibleFont()).horizontalAdvance(QStringLiteral("Open in Bible")) + 16 + 6 + 16, 36};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const double middle = height() / 2.0;
        paintIcon(painter, QRectF(8, middle - 8, 16, 16), QStringLiteral("open_in_new"), std::nullopt,
                  AppColors::primary(), 16);
        painter.setFont(openInBibleFont());
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Open in Bible"));
    }
};

} // namespace

// The commentary view is made from the members, not the parameters, since services and bookId have
// been moved from by then; this relies on _commentary being declared after them in the class.
DevotionalVerseSheetContent::DevotionalVerseSheetContent(DevotionalScriptureServices services, QString bookId,
                                                         int chapter, int verse, std::function<void()> close,
                                                         QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse),
      _close(std::move(close)), _commentary(new DevotionalCommentaryView(_services, _bookId, _chapter, _verse))
{
    setObjectName(QStringLiteral("DevotionalVerseSheet"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 20), 0);
    auto *row = new QHBoxLayout;
    auto *reference = new KitText(referenceText(), {.font = kitFont(20, 800), .colour = &AppColors::text, .wrap = false});
    reference->setObjectName(QStringLiteral("DevotionalVerseSheetReference"));
    row->addWidget(reference, 1, Qt::AlignVCenter);
    auto *open = new OpenInBibleButton([this] { openInBible(); });
    open->setObjectName(QStringLiteral("DevotionalVerseSheetOpenInBible"));
    open->setAccessibleName(QStringLiteral("Open in Bible"));
    open->setCursor(Qt::PointingHandCursor);
    row->addWidget(open, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addSpacing(10);
    column->addWidget(new KitText(QStringLiteral("COMMENTARY"),
                                  {.font = kitFont(10.5, 800, 1.1), .colour = &AppColors::textMuted, .wrap = false}));
    column->addSpacing(8);
    column->addWidget(_commentary, 1);
}

QString DevotionalVerseSheetContent::referenceText() const
{
    // Gives "John 3:16" for a book named John, chapter 3 and verse 16; the name is looked up for
    // the translation the services report.
    return devotionalBookName(*_services.listening.text, _bookId, _services.translationId()) + u' ' +
           QString::number(_chapter) + u':' + QString::number(_verse);
}

QString DevotionalVerseSheetContent::bibleLocation() const
{
    return QStringLiteral("/bible?book=") + _bookId + QStringLiteral("&chapter=") + QString::number(_chapter) +
           QStringLiteral("&verse=") + QString::number(_verse) + QStringLiteral("&drawer=open") +
           verseLandingFlashQuery();
}

void DevotionalVerseSheetContent::openInBible()
{
    // Location and router are copied to locals before _close runs, so no member is read once the
    // sheet has been told to close. The QPointer turns null if the router goes away meanwhile, and
    // navigation is then skipped.
    const QString location = bibleLocation();
    QPointer<Router> router = _services.router();
    if (_close)
        _close();
    if (router)
        router->go(location);
}

QCoro::Task<> showDevotionalVerseSheet(QPointer<QWidget> context, DevotionalScriptureServices services, QString bookId,
                                       int chapter, int verse)
{
    ModalSheetOptions options;
    options.background = AppColors::background();
    options.topRadius = 24;
    // Opening at its maximum, the sheet can be dragged smaller, down to 0.4, but not taller.
    options.draggableHeight = SheetHeightRange{.initial = 0.72, .min = 0.4, .max = 0.72};
    std::function<QWidget *(ModalSheet &)> build = [services, bookId, chapter, verse](ModalSheet &sheet) -> QWidget * {
        // The content keeps the callback, so it holds the sheet weakly: once the sheet is gone,
        // calling it does nothing.
        QPointer<ModalSheet> owner(&sheet);
        return new DevotionalVerseSheetContent(services, bookId, chapter, verse, [owner] {
            if (owner)
                owner->close();
        });
    };
    (void)co_await showModalBottomSheet(std::move(context), std::move(build), std::move(options));
}

} // namespace lectorio
