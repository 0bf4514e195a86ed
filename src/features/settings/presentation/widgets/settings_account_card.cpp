/*
 * Draws a tappable card with a round badge, two lines of text and a capsule label, all worded
 * after the state of the account. refresh() is the one place that picks the texts: the constructor
 * calls it once, and AuthStore::changed calls it from then on. The text getters read straight from
 * the labels, so they answer with what is shown. The background is painted here too, and its fill
 * follows the pressed state of TapSurface.
 */
#include "features/settings/presentation/widgets/settings_account_card.h"

#include "services/session/supabase_config.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The primary capsule; its label takes the colour legible on it.
class SettingsAccountPill final : public QWidget {
public:
    // The caller makes the label and keeps its own pointer for changing the text; adding it to the
    // layout makes it a child of the pill.
    explicit SettingsAccountPill(KitText *label)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 6, 14, 6);
        layout->addWidget(label);
        label->setColour([] { return legibleOn(AppColors::primary()); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        // A radius of half the height rounds the ends into semicircles: a pill 28 high gets 14.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

class SettingsPersonBadge final : public QWidget {
public:
    SettingsPersonBadge()
    {
        setFixedSize(44, 44);
        auto *layout = flushRow(this);
        layout->addWidget(new KitIcon(QStringLiteral("person"), 24, &AppColors::primary), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.14));
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

SettingsAccountCard::SettingsAccountCard(AuthStore &auth, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _auth(auth)
{
    setObjectName(QStringLiteral("SettingsAccountCard"));
    auto *layout = paddedRow(this, QMargins(16, 14, 16, 14), 14);
    layout->addWidget(new SettingsPersonBadge, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    _title = new KitText(QString(), {.font = kitFont(16, 700), .wrap = false});
    _second = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false});
    texts->addWidget(_title);
    texts->addWidget(_second);
    layout->addLayout(texts, 1);
    _pill = new KitText(QString(), {.font = kitFont(12, 800, 0.6), .wrap = false});
    layout->addWidget(new SettingsAccountPill(_pill), 0, Qt::AlignVCenter);
    // Writes to all three labels, so it has to come after they are created.
    refresh();
    connect(&_auth, &AuthStore::changed, this, &SettingsAccountCard::refresh);
}

QString SettingsAccountCard::titleText() const { return _title->text(); }

QString SettingsAccountCard::secondLine() const { return _second->text(); }

QString SettingsAccountCard::pillText() const { return _pill->text(); }

void SettingsAccountCard::refresh()
{
    // Checked first: without a configured server the state of _auth has no say in the texts.
    if (!SupabaseConfig::isConfigured()) {
        _title->setText(QStringLiteral("Sync is off"));
        _second->setText(QStringLiteral("This copy has no account server set up"));
        _pill->setText(QStringLiteral("WHY"));
    } else if (_auth.needsAccount()) {
        _title->setText(QStringLiteral("Sign in to sync your data"));
        _second->setText(QStringLiteral("Access your studies and notes on any device"));
        _pill->setText(QStringLiteral("SIGN IN"));
    } else {
        // The email wins, then the display name. With an empty email and the name "Ann" the second
        // line is "Ann"; with neither it falls back to "Signed in".
        const QString identity = _auth.email().isEmpty() ? _auth.displayName().value_or(QString()) : _auth.email();
        _title->setText(QStringLiteral("Sync & Backup"));
        _second->setText(identity.isEmpty() ? QStringLiteral("Signed in") : identity);
        _pill->setText(QStringLiteral("MANAGE"));
    }
    // Set after the branches, so the semantics carry the title just chosen.
    setSemantics(this, _title->text(), true);
}

void SettingsAccountCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? withAlpha(AppColors::text(), 0.04) : AppColors::surface());
    // The 1-wide pen is centred on the path, so the half-unit inset keeps the whole stroke inside:
    // on a card 100 wide the path runs from 0.5 to 99.5 and the stroke from 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace lectorio
