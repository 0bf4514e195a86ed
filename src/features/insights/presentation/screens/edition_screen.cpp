/*
 * Builds the page of one edition from its profile. The constructor looks the profile up, puts a
 * header bar above the body, and fills the body either with a note for an unknown id or with a
 * scrolling column of cards. The free functions each return a new widget without a parent, which
 * the layout or scroll area it is added to then takes over. _body is set on both paths, and
 * shownTexts relies on that.
 */
#include "features/insights/presentation/screens/edition_screen.h"

#include "constants/edition_profiles.h"
#include "constants/edition_sources.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "services/links/external_link.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A cap, not a fixed width: on a wider window the column stops growing here.
constexpr int kEditionMaxWidth = 760;
// Used both for the grid column and for the labels themselves, so the values beside them start at
// the same x.
constexpr int kFactLabelWidth = 74;

// The bar over the page, its lower edge drawn in the border colour.
class EditionHeaderBar final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor edge = AppColors::border();
        edge.setAlphaF(0.6f);
        // A strip one pixel high along the bottom, at 60 percent opacity.
        painter.fillRect(QRectF(0, height() - 1, width(), 1), edge);
    }
};

QWidget *editionHeader(Router *router, const QString &text)
{
    auto *bar = new EditionHeaderBar;
    bar->setObjectName(QStringLiteral("EditionHeader"));
    // The bottom margin is one more than the top, which leaves room for the pixel row that
    // paintEvent draws.
    auto *row = paddedRow(bar, QMargins(4, 4, 16, 5), 4);
    // Without a router there is nowhere to go back to, so the bar holds the title alone.
    if (router) {
        QWidget *back = insightsBackButton(*router, 44);
        back->setObjectName(QStringLiteral("EditionBack"));
        row->addWidget(back);
    }
    row->addWidget(new KitText(text, {.font = kitFont(10.5, 600, 2.2), .colour = &AppColors::primary, .wrap = false}),
                   1, Qt::AlignVCenter);
    return bar;
}

// The defaults suit the running text of the history and the panel note; the facts grid passes a
// slightly smaller size and tighter lines.
KitText *paragraph(const QString &text, double size = 13.5, double lineHeight = 1.5)
{
    return new KitText(text, {.font = kitFont(size), .colour = &AppColors::textSecondary, .lineHeight = lineHeight});
}

// One paragraph per history entry, in the profile's order; an empty history gives an empty body
// under the card's title.
QWidget *historyBody(const EditionProfile &profile)
{
    auto *body = new QWidget;
    auto *column = flushColumn(body, 10);
    for (const QString &text : profile.history)
        column->addWidget(paragraph(text));
    return body;
}

// Stacks the cards in reading order. viewSource is only handed on to editionProfileSource, so it
// keeps its earlier value when the profile has no source.
QWidget *profileBody(const EditionProfile &profile, QWidget **viewSource)
{
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(16, 6, 16, 40), 0);
    column->addWidget(new KitText(profile.title, {.font = kitFont(21, 700)}));
    column->addSpacing(3);
    column->addWidget(new KitText(profile.editors + QStringLiteral(" · ") + profile.date,
                                  {.font = kitFont(12.5), .colour = &AppColors::textSecondary}));
    column->addSpacing(14);
    column->addWidget(
        new InsightsCard(QStringLiteral("What it is"), profile.familyTag(), editionProfileFacts(profile)));
    column->addSpacing(12);
    column->addWidget(new InsightsCard(QStringLiteral("Its history"), std::nullopt, historyBody(profile)));
    column->addSpacing(12);
    column->addWidget(new InsightsCard(QStringLiteral("Reading the panel"), std::nullopt, paragraph(profile.panelNote),
                                       QStringLiteral("How this row behaves in the Editions matrix")));
    // The gap is added together with the card, so a profile without a source leaves no extra space
    // at the end.
    if (QWidget *source = editionProfileSource(profile, viewSource)) {
        column->addSpacing(12);
        column->addWidget(source);
    }
    // Takes up the spare height, so a short page keeps its cards at the top instead of spreading
    // them out.
    column->addStretch(1);
    return page;
}

} // namespace

QWidget *editionProfileFacts(const EditionProfile &profile)
{
    auto *facts = new QWidget;
    facts->setObjectName(QStringLiteral("EditionProfileFacts"));
    auto *grid = new QGridLayout(facts);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, kFactLabelWidth);
    // The value column takes the width the labels leave, so long values wrap there.
    grid->setColumnStretch(1, 1);
    const QList<std::pair<QString, QString>> rows{{QStringLiteral("Covers"), profile.covers},
                                                  {QStringLiteral("Tradition"), profile.tradition},
                                                  {QStringLiteral("Rests on"), profile.restsOn}};
    // The index doubles as the grid row, so the order of the list above is the order on the page.
    for (int i = 0; i < rows.size(); ++i) {
        auto *label =
            new KitText(rows[i].first, {.font = kitFont(11, 700, 0.2), .colour = &AppColors::textMuted, .wrap = false});
        label->setFixedWidth(kFactLabelWidth);
        // Aligned to the top, so the label stays beside the first line when its value wraps over
        // several.
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(paragraph(rows[i].second, 13, 1.45), i, 1);
    }
    return facts;
}

// The pointer behind viewSource is written only once a source is found and its button made. A
// caller that does not need the button can leave the argument out.
QWidget *editionProfileSource(const EditionProfile &profile, QWidget **viewSource)
{
    const EditionSource *source = profile.source();
    if (!source)
        return nullptr;
    auto *body = new QWidget;
    auto *column = flushColumn(body, 4);
    column->addWidget(new KitText(source->title, {.font = kitFont(13, 600)}));
    column->addWidget(new KitText(source->credit, {.font = kitFont(12.5), .colour = &AppColors::textSecondary}));
    // The click handler holds its own copy of the url, so it does not read through source later.
    // The button is also the context of the connection, which therefore ends with it.
    auto *open = new BookTextButton(QStringLiteral("open_in_new"), &AppColors::primary);
    open->setObjectName(QStringLiteral("EditionViewSource"));
    open->setText(QStringLiteral("View the source"));
    // An address that does not parse or open does nothing, and says nothing.
    QObject::connect(open, &QAbstractButton::clicked, open,
                     [url = source->url] { openWebLink(QUrl(url, QUrl::StrictMode)); });
    column->addWidget(open, 0, Qt::AlignLeft);
    if (viewSource)
        *viewSource = open;
    return new InsightsCard(QStringLiteral("Where this text comes from"), source->licence, body, std::nullopt,
                            QStringLiteral("Opens in your browser"));
}

// The header is built before the profile is tested, so an unknown id still gets a title and, with
// a router, a way back.
EditionScreen::EditionScreen(Router *router, QString editionId, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionScreen"));
    fillBackground(*this, AppColors::scaffold());
    const std::optional<EditionProfile> profile = editionProfileFor(editionId);
    // The fixed prefix is followed by the abbreviation, or by the word EDITION again when no
    // profile was found.
    _header = QStringLiteral("EDITION · ") + (profile ? profile->abbreviation : QStringLiteral("EDITION"));

    auto *page = flushRow(this);
    auto *column = new QWidget;
    column->setMaximumWidth(kEditionMaxWidth);
    auto *lines = flushColumn(column, 0);
    page->addWidget(column);
    lines->addWidget(editionHeader(router, _header));

    // This path returns early: the note takes the place of the cards, no scroll area is made, and
    // _viewSource stays null.
    if (!profile) {
        auto *missing = new QWidget;
        auto *box = new QVBoxLayout(missing);
        box->setContentsMargins(16, 16, 16, 16);
        box->addWidget(new InsightsCardNote(QStringLiteral("No history is recorded for the edition \"") + editionId +
                                            QStringLiteral("\".")));
        box->addStretch(1);
        _body = missing;
        lines->addWidget(missing, 1);
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("EditionScroll"));
    makePlainVerticalScroll(*scroll);
    // _viewSource is filled through the pointer while the cards are built, and stays null for a
    // profile without a source.
    _body = profileBody(*profile, &_viewSource);
    // The scroll area takes ownership of the page; _body remains a plain pointer for reading its
    // texts.
    scroll->setWidget(_body);
    keepPageFittedToViewport(*scroll);
    lines->addWidget(scroll, 1);
}

QString EditionScreen::headerText() const
{
    return _header;
}

QStringList EditionScreen::shownTexts() const
{
    QStringList texts;
    // The search goes through all levels below _body, so it reaches texts inside the cards. The
    // header lies outside _body and is read through headerText instead. Empty texts are left out.
    for (const KitText *text : _body->findChildren<KitText *>())
        if (!text->text().isEmpty())
            texts.push_back(text->text());
    return texts;
}

} // namespace lectorio
