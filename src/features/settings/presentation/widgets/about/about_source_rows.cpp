/*
 * Provides the rows and text styles shared by the About page's lists. A source row turns its
 * optional link into a tap action first, and its title colour and semantics then follow from
 * whether it is tappable.
 */
#include "features/settings/presentation/widgets/about/about_source_rows.h"

#include "services/links/external_link.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A missing or blank link, such as a single space, gives an empty function and so a row without an
// action. Otherwise the trimmed address is copied into the closure. Strict parsing makes a
// malformed address an invalid URL instead of having Qt repair it.
std::function<void()> openerFor(const std::optional<QString> &link)
{
    if (!link || link->trimmed().isEmpty())
        return {};
    return [address = link->trimmed()] { (void)openWebLink(QUrl(address, QUrl::StrictMode)); };
}

} // namespace

// The base class is initialised before the members, so the link is read from content before
// content is moved into _content.
AboutSourceRow::AboutSourceRow(AboutSourceRowContent content, QWidget *parent)
    : TapSurface(openerFor(content.link), parent), _content(std::move(content))
{
    setObjectName(QStringLiteral("AboutSourceRow"));
    auto *layout = paddedColumn(this, QMargins(0, 6, 0, 6), 2);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    const bool linked = isTappable();
    _title = new KitText(_content.title, {.font = kitFont(13.5, 600), .colour = linked ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::text)});
    line->addWidget(_title, 1);
    // The title takes the spare width and may wrap; the trailing text stays on one line, level
    // with the title's top.
    if (!_content.trailing.isEmpty())
        line->addWidget(new KitText(_content.trailing, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false}),
                        0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(line);
    // Without detail text _detail stays null, so callers of detailText() must allow for that.
    if (!_content.detail.isEmpty()) {
        QFont font = kitFont(12);
        font.setItalic(_content.italicDetail);
        _detail = new KitText(_content.detail, {.font = font, .colour = &AppColors::textMuted});
        layout->addWidget(_detail);
    }
    setSemantics(this, _content.title, linked);
}

void AboutSourceRow::paintEvent(QPaintEvent *)
{
    // The tint is drawn only while the row is held down.
    if (isPressed())
        QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.05));
}

AboutMetaRow::AboutMetaRow(const QString &label, const QString &value, QWidget *parent) : QWidget(parent)
{
    auto *layout = flushColumn(this, 2);
    layout->addWidget(new KitText(label, {.font = kitFont(12, 600), .colour = &AppColors::textMuted}));
    layout->addWidget(new KitText(value, {.font = kitFont(14), .colour = &AppColors::text}));
}

QWidget *aboutParagraph(const QString &text)
{
    return new KitText(text, {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
}

KitText *aboutStatusText(const QString &text)
{
    QFont font = kitFont(12);
    font.setItalic(true);
    auto *status = new KitText(text, {.font = font, .colour = &AppColors::textMuted});
    // This name sets status lines apart from the shelves they share a parent with.
    status->setObjectName(QStringLiteral("AboutStatus"));
    return status;
}

} // namespace lectorio
