/*
 * Lays a legal document out as one column of text widgets and places it in a titled scaffold. The
 * constructor adds the date, the introduction and then a box for each section, built from the
 * paragraph and bullet helpers. Those helpers carry their spacing as margins of their own, so the
 * column itself adds none. Headings are marked by object name, which is how they are found again
 * later.
 */
#include "features/auth/presentation/screens/legal_document_screen.h"

#include "features/auth/domain/legal_documents.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kBodySize = 14;
constexpr double kBodyLineHeight = 1.5;
constexpr double kHeadingSize = 17;
constexpr int kParagraphGap = 10;
constexpr int kSectionGap = 14;
constexpr int kBulletIndent = 6;

KitTextStyle bodyStyle(ColourRole colour)
{
    return {.font = kitFont(kBodySize), .colour = std::move(colour), .lineHeight = kBodyLineHeight};
}

} // namespace

LegalDocumentScreen::LegalDocumentScreen(const LegalDocument &document, QPointer<Router> router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LegalDocumentScreen"));
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("LegalDocumentColumn"));
    auto *layout = flushColumn(column, 0);
    auto *updated = new KitText(QStringLiteral("Last updated: ") + document.lastUpdated,
                                {.font = kitFont(12), .colour = &AppColors::textMuted});
    updated->setObjectName(QStringLiteral("LegalLastUpdated"));
    layout->addWidget(updated);
    layout->addSpacing(kParagraphGap);
    layout->addWidget(_paragraph(document.intro));
    for (const LegalSection &section : document.sections)
        layout->addWidget(_section(section));
    // Takes up the spare height, so a short document stays at the top instead of spreading out.
    layout->addStretch(1);

    auto *scaffold = new DrawerUtilityScaffold({.title = document.title, .child = column, .router = std::move(router)});
    auto *outer = flushColumn(this);
    outer->addWidget(scaffold);
}

QStringList LegalDocumentScreen::headings() const
{
    QStringList shown;
    // Walks the whole widget tree and picks the headings by object name, so the name set in
    // _section() and the one compared here must match.
    for (KitText *text : findChildren<KitText *>())
        if (text->objectName() == QLatin1String("LegalHeading"))
            shown.append(text->text());
    return shown;
}

QWidget *LegalDocumentScreen::_section(const LegalSection &section)
{
    auto *box = new QWidget;
    // The top margin adds to the gap below the previous block: after a paragraph 10 + 14 = 24
    // pixels, after a bullet 6 + 14 = 20.
    auto *layout = paddedColumn(box, QMargins(0, kSectionGap, 0, 0), 0);
    auto *heading = new KitText(section.heading, {.font = kitFont(kHeadingSize, 700), .colour = &AppColors::text});
    heading->setObjectName(QStringLiteral("LegalHeading"));
    layout->addWidget(heading);
    layout->addSpacing(8);
    // The order is fixed as paragraphs, bullets, trailing paragraphs. An empty list adds nothing,
    // so a section may be a bare heading.
    for (const QString &text : section.paragraphs)
        layout->addWidget(_paragraph(text));
    for (const QString &text : section.bullets)
        layout->addWidget(_bullet(text));
    for (const QString &text : section.trailingParagraphs)
        layout->addWidget(_paragraph(text));
    return box;
}

QWidget *LegalDocumentScreen::_paragraph(const QString &text)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, kParagraphGap);
    layout->addWidget(new KitText(text, bodyStyle(&AppColors::textSecondary)));
    return box;
}

QWidget *LegalDocumentScreen::_bullet(const QString &text)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("LegalBullet"));
    // Bullets sit closer together than paragraphs, with 10 - 4 = 6 pixels below each.
    auto *row = paddedRow(box, QMargins(kBulletIndent, 0, 0, kParagraphGap - 4), 0);
    // The marker is a widget of its own, so wrapped lines of the text align with its first line
    // and not under the dot. It shares the body's size and line height to sit level with that
    // first line.
    auto *marker = new KitText(QStringLiteral("•  "), {.font = kitFont(kBodySize), .colour = &AppColors::primary,
                                                       .wrap = false, .lineHeight = kBodyLineHeight});
    row->addWidget(marker, 0, Qt::AlignTop);
    row->addWidget(new KitText(text, bodyStyle(&AppColors::textSecondary)), 1, Qt::AlignTop);
    return box;
}

} // namespace lectorio
