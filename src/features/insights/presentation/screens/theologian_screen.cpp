/*
 * Shows one commentator, looked up by id in a directory that may still be loading. The constructor
 * lays out a fixed header and a stretch, subscribes to the directory cell, primes it and calls
 * _show(). From then on each change of the cell runs _show() again, which replaces the body
 * between header and stretch with a loading state, the commentator's identity or a note that the
 * id is unknown.
 */
#include "features/insights/presentation/screens/theologian_screen.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "routes/router.h"
#include "services/bible/bible_book_table.h"
#include "services/commentators/commentator_directory.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTheologianMaxWidth = 760;
constexpr int kPortrait = 56;

// The initials in a bordered circle.
class TheologianPortrait final : public QWidget {
public:
    explicit TheologianPortrait(QString initials) : _initials(std::move(initials)) { setFixedSize(kPortrait, kPortrait); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppColors::border();
        fill.setAlphaF(0.35f);
        painter.setBrush(fill);
        painter.setPen(QPen(AppColors::border(), 1));
        // The half-pixel inset keeps the 1-pixel outline inside the widget: in a box of 56 the
        // ellipse is 55 across, and its pen covers the outermost pixels without being cut off.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setFont(kitFont(18, 700));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _initials);
    }

private:
    QString _initials;
};

// Only the name is certain to get a line. Category and century are joined from whichever of them
// is not empty, so no separator stands alone, and the extent line is left out when extentLine()
// has nothing to say.
QWidget *theologianIdentity(const Commentator &commentator)
{
    auto *identity = new QWidget;
    auto *row = new QHBoxLayout(identity);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new TheologianPortrait(TheologianScreen::initials(commentator.name)), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new KitText(commentator.name, {.font = kitFont(24, 700)}));
    QStringList when;
    for (const QString &part : {commentator.category, commentator.centuryLabel()})
        if (!part.isEmpty())
            when.push_back(part);
    if (!when.isEmpty())
        column->addWidget(new KitText(when.join(QStringLiteral(" · ")),
                                      {.font = kitFont(13.5), .colour = &AppColors::textSecondary}));
    if (const QString extent = TheologianScreen::extentLine(commentator); !extent.isEmpty())
        column->addWidget(new KitText(extent, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    row->addLayout(column, 1);
    return identity;
}

} // namespace

// The providers are held by reference and the router is captured as a plain pointer by the back
// button, so both must outlive the screen. A null router leaves the back button out.
TheologianScreen::TheologianScreen(InsightsProviders &providers, Router *router, QString authorId, QWidget *parent)
    : QWidget(parent), _providers(providers), _authorId(std::move(authorId)), _content(new QVBoxLayout)
{
    setObjectName(QStringLiteral("TheologianScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::scaffold());
    setPalette(palette);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(20, 14, 20, 20);
    auto *column = new QWidget;
    column->setMaximumWidth(kTheologianMaxWidth);
    column->setLayout(_content);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(16);
    page->addWidget(column);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    if (router) {
        // A page opened directly has nothing to pop, so the button leads to the Bible page
        // instead.
        auto *back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 44, QStringLiteral("Back"), true, [router] {
            if (router->canPop())
                router->pop();
            else
                router->go(QStringLiteral("/bible"));
        });
        back->setObjectName(QStringLiteral("TheologianBack"));
        headerRow->addWidget(back);
    }
    headerRow->addWidget(new KitText(QStringLiteral("COMMENTATOR"), {.font = kitFont(11, 600, 2.2),
                                                                     .colour = &AppColors::primary, .wrap = false}),
                         1, Qt::AlignVCenter);
    _content->addWidget(header);
    // The stretch takes the spare height and keeps header and body at the top. _show() relies on
    // the order header, body, stretch.
    _content->addStretch(1);

    // Connected before priming so that no change is missed. The direct _show() then draws whatever
    // state the cell has now, and a later change replaces it.
    MemoCell<CommentatorDirectory> &directory = _providers.commentatorDirectory();
    connect(&directory, &MemoCellSignals::changed, this, [this] { _show(); });
    directory.prime();
    _show();
}

// Splits at spaces and ampersands and takes the first character of up to two words, passing over
// those that begin in lower case: "John of Damascus" gives "JD". Characters without case, such as
// digits, pass the test. An empty name gives "?".
QString TheologianScreen::initials(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[\\s&]+"));
    QString result;
    for (const QString &word : name.split(separators, Qt::SkipEmptyParts)) {
        if (word.front().toUpper() != word.front())
            continue;
        result += word.front();
        if (result.size() == 2)
            break;
    }
    return result.isEmpty() ? QStringLiteral("?") : result;
}

// A count of zero or less yields an empty string, which theologianIdentity() takes as the sign to
// add no line.
QString TheologianScreen::extentLine(const Commentator &commentator)
{
    if (commentator.entries <= 0)
        return {};
    return QString::number(commentator.bookCount()) + QStringLiteral(" of ") + QString::number(kBibleBookCount)
           + QStringLiteral(" books · ") + grouped(commentator.entries) + QStringLiteral(" commentary entries");
}

// Reads only the body, so the header's "COMMENTATOR" is not in the list.
QStringList TheologianScreen::shownTexts() const
{
    QStringList texts;
    if (_body)
        for (const KitText *text : _body->findChildren<KitText *>())
            texts.push_back(text->text());
    return texts;
}

void TheologianScreen::_show()
{
    const std::optional<CommentatorDirectory> &directory = _providers.commentatorDirectory().value();
    // An empty directory value means it has not loaded, while a loaded directory without the id
    // means there is no such commentator. The two must stay apart, or the page would deny a
    // commentator who is merely still loading.
    const std::optional<Commentator> commentator = directory ? (*directory)[_authorId] : std::nullopt;
    QWidget *next = nullptr;
    if (commentator)
        next = theologianIdentity(*commentator);
    else if (directory)
        next = new InsightsCardNote(QStringLiteral("No commentator with the id \"") + _authorId
                                    + QStringLiteral("\" is in the library."));
    else
        next = new InsightsCardLoading;
    // Deletion is deferred because this can run inside the cell's signal. Until the event loop
    // removes it, the old body stays in the layout, pushed down by the new one.
    if (_body)
        _body->deleteLater();
    _body = next;
    // Index 1 is the place right after the header.
    _content->insertWidget(1, _body);
}

} // namespace lectorio
