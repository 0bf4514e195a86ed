/*
 * Keeps the foot-of-rail account button and the menu it opens. A click leads to openMenu, which
 * builds a fresh menu from the sign-in state last given to setAccount; a chosen entry comes back
 * out as actionChosen, so the button itself carries out nothing. Painting goes through a kept
 * picture looked up by a key, and paintPicture does the drawing. The width alone decides between
 * the icon-only form and the labelled one, so no mode is stored.
 */
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/text/literal_label.h"

#include "shared/widgets/icons/glyph_icon.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/elided_text.h"
#include "theme/app_colors.h"

#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace lectorio {

QString desktopAccountLabel(const QString &displayName, const QString &email)
{
    // Trimming is for the test only: a name of blanks is passed over, while a real one is returned
    // with its spaces.
    if (!displayName.trimmed().isEmpty())
        return displayName;
    if (!email.isEmpty()) {
        // "reader@home" gives "reader"; text without an "@" is returned whole.
        const qsizetype at = email.indexOf(QLatin1Char('@'));
        return at < 0 ? email : email.left(at);
    }
    return QStringLiteral("Account");
}

DesktopUtilityMenuButton::DesktopUtilityMenuButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("DesktopUtilityMenuButton"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &DesktopUtilityMenuButton::openMenu);
}

void DesktopUtilityMenuButton::setAccount(bool signedIn, const QString &label)
{
    _signedIn = signedIn;
    _label = label;
    update();
}

void DesktopUtilityMenuButton::resizeEvent(QResizeEvent *)
{
    // The narrow form paints no label, so a tooltip takes its place; an empty string removes it
    // once there is room.
    setToolTip(compact() ? QStringLiteral("Account menu") : QString());
}

void DesktopUtilityMenuButton::openMenu()
{
    // The last menu stays until the next press, when it is deleted with its actions. Before the
    // first press the pointer is null, which delete accepts. Rebuilding lets the last entry follow
    // _signedIn.
    delete _menu;
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("desktopAccountMenu"));
    auto add = [this](const QString &glyph, const QString &text, DesktopUtilityAction action, bool accent = false) {
        QAction *entry = _menu->addAction(glyphIcon(glyph, accent ? AppColors::primary() : AppColors::text(), 20, 18),
                                            literalLabel(text));
        connect(entry, &QAction::triggered, this, [this, action] { Q_EMIT actionChosen(action); });
        return entry;
    };
    add(QStringLiteral("settings_outlined"), QStringLiteral("Settings"), DesktopUtilityAction::settings);
    add(QStringLiteral("text_fields_outlined"), QStringLiteral("Reading & Text"), DesktopUtilityAction::readingText);
    add(QStringLiteral("bookmarks_outlined"), QStringLiteral("Marks"), DesktopUtilityAction::marks);
    add(QStringLiteral("person_outline"), QStringLiteral("Account"), DesktopUtilityAction::account);
    _menu->addSeparator();
    if (_signedIn)
        add(QStringLiteral("logout"), QStringLiteral("Sign Out"), DesktopUtilityAction::auth, true);
    else
        add(QStringLiteral("login"), QStringLiteral("Sign In"), DesktopUtilityAction::auth, true);
    // Opens above the foot of the rail.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // With the button's top at 700 and a menu 200 high, the menu starts at 504 and overlaps the
    // button by 4 pixels. popup returns at once, so _menu must outlive this call.
    _menu->popup(QPoint(origin.x(), origin.y() - _menu->sizeHint().height() + 4));
}

void DesktopUtilityMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Whatever paintPicture comes to read must be added to this key too. Label and font go in
    // through one arg call, so a "%3" inside a label is not taken for a placeholder.
    const QString key = QStringLiteral("%1|%2|%3|").arg(compact()).arg(_label, font().key())
                        + colourKey({AppColors::surfaceLight(), AppColors::textSecondary(), AppColors::text(),
                                     AppColors::textMuted()});
    _picture.draw(painter, *this, key, [this](QPainter &into) { paintPicture(into); });
}

void DesktopUtilityMenuButton::paintPicture(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double box = 34;
    const bool narrow = compact();
    const QRectF icon(narrow ? (width() - box) / 2 : 10, (height() - box) / 2, box, box);
    paintTintedBox(painter, icon, 10, AppColors::surfaceLight(), 0.6);
    paintIcon(painter, icon, QStringLiteral("keyboard_control"), std::nullopt, AppColors::textSecondary(), 20);
    if (narrow)
        return;
    // At width 224 the icon ends at 44, so the text runs from 54 to 190 and stops short of the
    // arrows, which start at 194.
    const QRectF text(icon.right() + 10, 0, width() - icon.right() - 10 - 34, height());
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     elidedText(font, _label, text.width()));
    paintIcon(painter, QRectF(width() - 30, 0, 20, height()), QStringLiteral("unfold_more"), std::nullopt,
              AppColors::textMuted(), 18);
}

} // namespace lectorio
