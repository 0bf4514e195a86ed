/*
 * Keeps one static table of the card styles and answers lookups in it by linear search: a style's
 * row, its position, or the style behind a stored name. The table's order carries meaning, since
 * the position found here selects the layout in shareCardLayoutFor. The stored names come from a
 * switch of their own, so a label can be reworded without touching them.
 */
#include "features/share_card/application/share_card_style.h"

namespace lectorio {

const QList<ShareCardStyleSpec> &shareCardStyles()
{
    // Built on the first call and kept until the program ends, so the references handed out by the
    // lookups stay valid.
    static const QList<ShareCardStyleSpec> styles{
        {ShareCardStyle::studio, QStringLiteral("Studio"), ShareCardExtra::none, {}, {}},
        {ShareCardStyle::parchment, QStringLiteral("Parchment"), ShareCardExtra::none, {}, {}},
        {ShareCardStyle::margin, QStringLiteral("Margin"), ShareCardExtra::none, {}, {}},
        {ShareCardStyle::stained, QStringLiteral("Stained"), ShareCardExtra::pattern, QStringLiteral("Pattern"),
         {QStringLiteral("Rose"), QStringLiteral("Lancet"), QStringLiteral("Quatrefoil"), QStringLiteral("Chevron"),
          QStringLiteral("Diamond")}},
        {ShareCardStyle::illuminated, QStringLiteral("Illuminated"), ShareCardExtra::ornament,
         QStringLiteral("Ornament"),
         {QStringLiteral("Plain"), QStringLiteral("Fleuron"), QStringLiteral("Cross"), QStringLiteral("Trefoil"),
          QStringLiteral("Chi-Rho")}},
        {ShareCardStyle::minimal, QStringLiteral("Minimal"), ShareCardExtra::align, QStringLiteral("Align"),
         {QStringLiteral("Left"), QStringLiteral("Centre")}},
    };
    return styles;
}

const ShareCardStyleSpec &shareCardSpec(ShareCardStyle style)
{
    for (const ShareCardStyleSpec &spec : shareCardStyles())
        if (spec.style == style)
            return spec;
    // A value without a row gets the first one, studio, because a reference has to be returned.
    return shareCardStyles().front();
}

int shareCardStyleIndex(ShareCardStyle style)
{
    const QList<ShareCardStyleSpec> &styles = shareCardStyles();
    for (qsizetype i = 0; i < styles.size(); ++i)
        if (styles[i].style == style)
            return int(i);
    return 0;
}

QString shareCardStyleName(ShareCardStyle style)
{
    // There is no default label, so a compiler that checks enum switches can report a new style
    // without a name.
    switch (style) {
    case ShareCardStyle::studio: return QStringLiteral("studio");
    case ShareCardStyle::parchment: return QStringLiteral("parchment");
    case ShareCardStyle::margin: return QStringLiteral("margin");
    case ShareCardStyle::stained: return QStringLiteral("stained");
    case ShareCardStyle::illuminated: return QStringLiteral("illuminated");
    case ShareCardStyle::minimal: return QStringLiteral("minimal");
    }
    return QStringLiteral("studio");
}

std::optional<ShareCardStyle> shareCardStyleNamed(const QString &name)
{
    // Reverses shareCardStyleName by trying each row. The comparison is case-sensitive: "stained"
    // finds its style, while the label "Stained" gives nullopt.
    for (const ShareCardStyleSpec &spec : shareCardStyles())
        if (shareCardStyleName(spec.style) == name)
            return spec.style;
    return std::nullopt;
}

} // namespace lectorio
