/*
 * Offers three ways to write to support and falls back to the clipboard when no mail program takes
 * the message. showFeedbackSupportSheet puts a FeedbackSupportSheet in a modal sheet, and each of
 * its cards calls mail with a different builder. mail turns the feedback source into a mailto:
 * address and awaits the launcher, which by default is launchFeedbackMail. If the answer is false,
 * it reads the subject and body back out of that same address and copies them. The sheet can go
 * away during the wait, so mail works from local copies after it.
 */
#include "features/settings/presentation/widgets/feedback_support_sheet.h"

#include "platform/desktop/url_launcher.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Every failure comes back as false, exceptions included, because mail reaches its clipboard
// fallback only through that answer; an exception passing through would skip it.
QCoro::Task<bool> launchFeedbackMail(QString address)
{
    const QUrl url(address);
    // Only a mail address ever goes this way; anything else counts as not opened.
    if (url.scheme() != QLatin1String("mailto") || !isOpenableExternalLink(url))
        co_return false;
    try {
        co_return openExternalUrl(url);
    } catch (...) {
        co_return false;
    }
}

} // namespace

MailLauncher systemMailLauncher() { return &launchFeedbackMail; }

// Taps and the pressed state come from TapSurface; this class adds the content and the frame. The
// eyebrow is part of the object name, so cards with different eyebrows can be told apart by name.
FeedbackSupportCard::FeedbackSupportCard(const QString &eyebrow, const QString &headline, const QString &body,
                                         const QString &icon, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _eyebrow(eyebrow), _headline(headline)
{
    setObjectName(QStringLiteral("FeedbackSupportCard:") + eyebrow);
    auto *layout = paddedRow(this, QMargins(16, 14, 14, 14), 14);
    layout->addWidget(new KitIcon(icon, 24, &AppColors::primary), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new KitText(eyebrow, {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textMuted, .wrap = false}));
    texts->addWidget(new KitText(headline, {.font = kitFont(15, 700)}));
    texts->addWidget(new KitText(body, {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    // The stretch of 1 gives the texts all the width the two icons leave, which keeps the chevron
    // at the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    setSemantics(this, headline, true);
}

void FeedbackSupportCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? withAlpha(AppColors::text(), 0.05) : AppColors::background());
    // The half pixel inset keeps the 1 px border inside the widget, where it would otherwise be
    // cut at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

FeedbackSupportSheet::FeedbackSupportSheet(FeedbackMailSource source, MailLauncher launcher, QWidget *parent)
    : QWidget(parent), _source(std::move(source)), _launcher(std::move(launcher))
{
    setObjectName(QStringLiteral("FeedbackSupportSheet"));
    auto *layout = paddedColumn(this, QMargins(20, 4, 20, 20), 12);
    layout->addWidget(new KitText(QStringLiteral("FEEDBACK & SUPPORT"),
                                  {.font = kitFont(12, 800, 1.2), .colour = &AppColors::textMuted, .wrap = false}));
    layout->addWidget(new KitText(QStringLiteral("Use these channels so a report reaches us with enough context to act on."),
                                  {.font = kitFont(14), .colour = &AppColors::textSecondary}));
    QPointer<FeedbackSupportSheet> self(this);
    // Turns a builder into a tap handler without arguments. The handler holds a guarded pointer,
    // so a tap that arrives after the sheet is gone does nothing, and the mail task runs detached
    // because a tap handler can't await it.
    auto mailWith = [self](QString (*builder)(const FeedbackMailSource &)) {
        return [self, builder] {
            if (self)
                startDetached(self->mail(builder));
        };
    };
    // The third card shows the support address as its headline. It is read from _source, since the
    // source parameter was already moved from in the initialiser list.
    _cards = {
        new FeedbackSupportCard(QStringLiteral("REPORT A BUG"), QStringLiteral("Something is broken"),
                                QStringLiteral("Opens an email with the app version and build already filled in."),
                                QStringLiteral("warning_amber"), mailWith(&bugReportMail)),
        new FeedbackSupportCard(QStringLiteral("REQUEST A FEATURE"), QStringLiteral("Suggest an improvement"),
                                QStringLiteral("Ideas for reading tools, study features, or settings."),
                                QStringLiteral("edit_note"), mailWith(&featureRequestMail)),
        new FeedbackSupportCard(QStringLiteral("CONTACT SUPPORT"), _source.supportAddress,
                                QStringLiteral("General help, account questions, and anything that is not a bug."),
                                QStringLiteral("chat_bubble_outline"), mailWith(&plainSupportMail)),
    };
    for (FeedbackSupportCard *card : std::as_const(_cards))
        layout->addWidget(card);
    layout->addWidget(new KitText(QStringLiteral("Replies usually take two to three business days."),
                                  {.font = kitFont(12), .colour = &AppColors::textMuted}));
}

QCoro::Task<> FeedbackSupportSheet::mail(std::function<QString(const FeedbackMailSource &)> builder)
{
    // The page is taken before anything is awaited: the notice goes over it.
    QPointer<QWidget> page(this);
    // This and the launcher are copied before the wait, since the sheet may be closed and
    // destroyed while the mail program opens. Code after the co_await must not use members; page
    // is the only link back to the sheet, and it is checked.
    const QString support = _source.supportAddress;
    MailLauncher launcher = _launcher;
    const QString address = builder(_source);
    auto launching = launcher(address);
    const bool opened = co_await std::move(launching);
    if (opened)
        co_return;
    // The prepared mail goes to the clipboard whole, for the user's own mail program.
    const QUrlQuery fields(QUrl(address).query());
    const QString subject = fields.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    const QString body = fields.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    // The body alone decides: an address with only a subject counts as not whole, so just the
    // support address is copied and the notice says so.
    const bool whole = !body.isEmpty();
    if (page)
        startDetached(showSnackBar(page, whole ? QStringLiteral("No mail app found. The message to ") + support +
                                                     QStringLiteral(" was copied to the clipboard.")
                                               : QStringLiteral("No mail app found. ") + support +
                                                     QStringLiteral(" copied to clipboard.")));
    // Done even when the page is gone and no notice can be shown.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(whole ? QStringLiteral("To: %1\nSubject: %2\n\n%3").arg(support, subject, body) : support);
}

// The returned task finishes when the sheet's own task does, and its result is dropped. The
// builder keeps its own source and launcher and copies them into the widget, so it doesn't depend
// on the caller's objects.
QCoro::Task<> showFeedbackSupportSheet(QPointer<QWidget> context, FeedbackMailSource source, MailLauncher launcher)
{
    auto builder = [source = std::move(source), launcher = std::move(launcher)](ModalSheet &) -> QWidget * {
        return new FeedbackSupportSheet(source, launcher);
    };
    auto sheet = showModalBottomSheet(context, builder, {.topRadius = 16});
    (void)co_await std::move(sheet);
}

} // namespace lectorio
