/*
 * Builds the reader's four notice widgets as centred lines of text in one column, with a text
 * button under all but the missing-book line. Each constructor lays out its whole column once from
 * the texts it is given, so a changed notice means a new widget. The caller's action is moved
 * straight into the button, and the notice keeps only a pointer to that button, which it owns as
 * parent. The two notices that sit among a chapter's rows also answer heightForWidth from their
 * layout.
 */
#include "features/bible/presentation/screens/reader_notice_views.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

KitText *centredText(const QString &text, QFont font, ColourRole colour, QWidget *parent)
{
    return new KitText(text, {.font = std::move(font), .colour = std::move(colour),
                              .alignment = Qt::AlignHCenter | Qt::AlignTop}, parent);
}

// Spacing is zero here, so the gaps between lines come only from the explicit addSpacing calls.
// Vertical centring is not done here either: the callers add a stretch before and after their
// content.
QVBoxLayout *centredColumn(QWidget *owner)
{
    auto *column = paddedColumn(owner, QMargins(24, 24, 24, 24), 0);
    return column;
}

} // namespace

ChapterUnavailableNotice::ChapterUnavailableNotice(const ChapterUnavailableText &text, std::function<void()> retry,
                                                   QWidget *parent)
    : QWidget(parent), _text(text)
{
    setObjectName(QStringLiteral("ChapterUnavailableNotice"));
    auto *column = centredColumn(this);
    // This stretch and the equal one at the end share the spare height, which holds the block in
    // the middle of a tall page.
    column->addStretch(1);
    if (text.needsNetwork) {
        auto *cloud = new KitIcon(QStringLiteral("cloud_off"), 40, [] { return AppColors::textMuted(); }, this);
        cloud->setObjectName(QStringLiteral("OfflineIcon"));
        cloud->setFixedSize(40, 40);
        setSemantics(cloud, QStringLiteral("Offline"), false);
        column->addWidget(cloud, 0, Qt::AlignHCenter);
        column->addSpacing(12);
    }
    column->addWidget(centredText(text.title, kitFont(17, 700), {}, this));
    // The 8 pixel gap belongs to the detail and is added with it; without a detail the title is
    // followed by the 12 pixel gap to the button alone.
    if (text.detail) {
        column->addSpacing(8);
        column->addWidget(centredText(*text.detail, kitFont(14), [] { return AppColors::textSecondary(); }, this));
    }
    column->addSpacing(12);
    _retry = new ReaderTextButton(QStringLiteral("Retry"), QStringLiteral("refresh"), std::move(retry), this);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

TranslationLoadError::TranslationLoadError(const QString &translationId, std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TranslationLoadError"));
    auto *column = centredColumn(this);
    column->addStretch(1);
    column->addWidget(centredText(
        translationLoadErrorText(translationId), kitFont(15), [] { return AppColors::textMuted(); }, this));
    column->addSpacing(12);
    _retry = new ReaderTextButton(QStringLiteral("Retry"), std::nullopt, std::move(retry), this);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

ChapterEndAttributionView::ChapterEndAttributionView(const ChapterEndAttribution &attribution,
                                                     std::function<void()> learnMore, QWidget *parent)
    : QWidget(parent), _attribution(attribution)
{
    setObjectName(QStringLiteral("ChapterEndAttribution"));
    // Unlike the columns above, this one has a spacing of 6, because several lines are optional: a
    // line left out takes its gap with it.
    auto *column = paddedColumn(this, QMargins(16, 28, 16, 12), 6);
    column->addWidget(centredText(attribution.name, kitFont(12, 700, 1.2), [] { return AppColors::textSecondary(); },
                                  this));
    column->addWidget(centredText(attribution.notice, kitFont(12), [] { return AppColors::textMuted(); }, this));
    if (attribution.deliveredViaApiBible)
        column->addWidget(centredText(QStringLiteral("Delivered via API.Bible"), kitFont(12),
                                      [] { return AppColors::textMuted(); }, this));
    if (attribution.publisherUrl)
        column->addWidget(centredText(*attribution.publisherUrl, kitFont(12), [] { return AppColors::primary(); },
                                      this));
    _learnMore = new ReaderTextButton(QStringLiteral("Learn more"), std::nullopt, std::move(learnMore), this);
    column->addWidget(_learnMore, 0, Qt::AlignHCenter);
}

// The layout's total height counts its margins, so the 28 above and 12 below are part of the
// answer. Wrapped lines make it depend on the width.
int ChapterEndAttributionView::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : 0;
}

BookMissingNotice::BookMissingNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BookMissingNotice"));
    // No stretch is added: the line takes its natural height below the text, with a larger margin
    // under it than above.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 24);
    _text = centredText(bookMissingNoticeText(), kitFont(14), [] { return AppColors::textMuted(); }, this);
    column->addWidget(_text);
}

QString BookMissingNotice::text() const { return _text->text(); }

int BookMissingNotice::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : 0;
}

} // namespace lectorio
