/*
 * Shows the commentaries on one verse as pages, installed entries first and online ones after
 * them. _rebuild is the centre: the constructor, setVerse, page turns, store signals and a
 * finished download all lead to it, and it makes the whole content anew from the members. A key
 * made of the verse decides when a new download starts and also tells a late result from a current
 * one. The joined list is cut to suit the reader's familiarity before any page is made. The page
 * and its avatar paint themselves.
 */
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"

#include "config/app_paths.h"
#include "features/commentaries/application/commentary_portrait_source.h"
#include "features/commentaries/presentation/widgets/commentary_prose.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/study/bible_study_store.h"
#include "models/commentary/commentary_category_label.h"
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/images/network_image.h"
#include "services/library/commentary_catalog_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kAvatarDecoded = 96;

// Scales the picture until it covers the square, then cuts out the middle. A 200×100 portrait
// becomes 192×96, and the copy starts at x = 48, dropping 48 columns on each side. A null image
// stays null, which makes paintEvent draw the icon.
QImage avatarCovered(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage scaled =
        image.scaled(kAvatarDecoded, kAvatarDecoded, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - kAvatarDecoded) / 2, (scaled.height() - kAvatarDecoded) / 2, kAvatarDecoded,
                       kAvatarDecoded);
}

// Where a portrait may be read from: an online excerpt's only over https.
CommentaryPortraitSource avatarSourceOf(const QString &portrait, bool online)
{
    if (online) {
        const QUrl url(portrait.trimmed());
        // Other schemes, and an address without a host, give a default source and so no network
        // request.
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return {};
        return {CommentaryPortraitSource::Kind::network, portrait.trimmed()};
    }
    return commentaryPortraitSource(portrait);
}

// The separators keep chapter 1 verse 12 apart from chapter 11 verse 2, which would both read 112
// without them.
QString verseKeyOf(const QString &bookId, int chapter, int verse)
{
    return bookId + u'|' + QString::number(chapter) + u'|' + QString::number(verse);
}

} // namespace

// Uses the translation's own book names only if it is already loaded; it does not wait for one.
// The name matters beyond display, since _rebuild looks up commentaries by it.
QString devotionalBookName(const BibleJsonService &bible, const QString &bookId, const QString &translationId)
{
    if (bible.isBibleLoaded(translationId))
        for (const BibleBookMeta &book : bible.getBibleIndex(translationId).books)
            if (book.id == bookId)
                return book.name;
    // Never another book's name: the canon's, else the id itself.
    return BibleCanon::instance().nameOf(bookId);
}

DevotionalCommentaryAvatar::DevotionalCommentaryAvatar(const QString &portrait, bool online, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    const CommentaryPortraitSource source = avatarSourceOf(portrait, online);
    // Asset and file portraits are read at once, while a network one arrives later through the
    // callback. Until _show gets a usable image, and for a placeholder, the avatar paints the
    // icon.
    switch (source.kind) {
    case CommentaryPortraitSource::Kind::placeholder: break;
    case CommentaryPortraitSource::Kind::asset: _show(QImage(assetPath(source.location))); break;
    case CommentaryPortraitSource::Kind::file: _show(QImage(source.location)); break;
    case CommentaryPortraitSource::Kind::network: {
        loadNetworkImage(this, QUrl(source.location), [this](const QImage &image) { _show(image); });
        break;
    }
    }
}

// Reports which source a portrait would use without loading it. It asks the same function as the
// constructor, so the two cannot disagree.
QString DevotionalCommentaryAvatar::sourceKind(const QString &portrait, bool online)
{
    switch (avatarSourceOf(portrait, online).kind) {
    case CommentaryPortraitSource::Kind::placeholder: return {};
    case CommentaryPortraitSource::Kind::asset: return QStringLiteral("asset");
    case CommentaryPortraitSource::Kind::file: return QStringLiteral("file");
    case CommentaryPortraitSource::Kind::network: return QStringLiteral("network");
    }
    return {};
}

void DevotionalCommentaryAvatar::_show(const QImage &image)
{
    _image = avatarCovered(image);
    update();
}

void DevotionalCommentaryAvatar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kSize, kSize);
    QPainterPath circle;
    circle.addEllipse(box);
    if (_image.isNull()) {
        painter.fillPath(circle, AppColors::surfaceLight());
        paintIcon(painter, box.adjusted(11, 11, -11, -11), QStringLiteral("person"), std::nullopt, AppColors::textMuted(),
                  22);
        return;
    }
    // The stored image is square; the clip cuts its corners off to make the round avatar.
    painter.setClipPath(circle);
    painter.drawImage(box, _image);
}

// The dot appears only when there is a work to follow it, so an entry without one shows just its
// category in capitals.
QString DevotionalCommentaryPage::subtitleOf(const CommentaryEntry &entry)
{
    QString subtitle = commentaryCategoryLabel(entry.category).toUpper();
    if (entry.work && !entry.work->isEmpty())
        subtitle += QStringLiteral(" \u00B7 ") + entry.work->toUpper();
    return subtitle;
}

DevotionalCommentaryPage::DevotionalCommentaryPage(const CommentaryEntry &entry, bool online, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalCommentaryPage"));
    auto *column = paddedColumn(this, QMargins(14, 14, 14, 14), 10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new DevotionalCommentaryAvatar(entry.portraitPath.value_or(QString()), online), 0,
                      Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *author = new KitText(entry.author, {.font = kitFont(15, 700), .colour = &AppColors::text});
    author->setObjectName(QStringLiteral("DevotionalCommentaryAuthor"));
    names->addWidget(author);
    names->addWidget(new KitText(subtitleOf(entry), {.font = kitFont(11, 600, 0.4), .colour = &AppColors::textMuted}));
    header->addLayout(names, 1);
    column->addLayout(header);

    QFont prose = kitFont(15);
    auto *text = new CommentaryProse(entry.text, prose);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    // The card is the frame: the comment scrolls by wheel and drag, without a bar of its own.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(text);
    column->addWidget(scroll, 1);
}

void DevotionalCommentaryPage::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor fill = AppColors::background();
    // The fill is mostly transparent, so what lies behind the page shows through.
    fill.setAlphaF(0.35);
    BoxDecoration decoration{.color = fill,
                             .image = stainedGlassCardOverlay(),
                             .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(12)};
    // Insetting by half a pixel puts a thin border on pixel centres: a page 100 wide is outlined
    // from 0.5 to 99.5, which keeps the line sharp and inside the widget.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
}

DevotionalCommentaryView::DevotionalCommentaryView(DevotionalScriptureServices services, QString bookId, int chapter,
                                                   int verse, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse),
      _controller(new PageViewController(this)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DevotionalCommentaryView"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(8);
    connect(_controller, &PageViewController::pageChanged, this, [this](int page) {
        // A signal that repeats the page already recorded needs no rebuild.
        if (page == _pageIndex)
            return;
        _pageIndex = page;
        // The footer's chevron may be the caller: the rebuild waits for it to return.
        deferCall(this, [this] { _rebuild(); });
    });
    if (_services.study)
        connect(_services.study, &BibleStudyStore::changed, this, &DevotionalCommentaryView::_rebuild);
    // A profile change can alter the familiarity and with it the number of pages, so it rebuilds
    // the view. Both stores are optional.
    if (_services.profile)
        connect(_services.profile, &DevotionalProfileSyncStore::changed, this, &DevotionalCommentaryView::_rebuild);
    _rebuild();
}

DevotionalCommentaryView::~DevotionalCommentaryView() = default;

// Only the verse is stored here; _rebuild notices the changed key and starts the download. Setting
// the same verse again just redraws.
void DevotionalCommentaryView::setVerse(const QString &bookId, int chapter, int verse)
{
    _bookId = bookId;
    _chapter = chapter;
    _verse = verse;
    _rebuild();
}

// Of five commentaries a beginner gets 1, a reader with some familiarity 3 and a seasoned one all
// 5. The minimum keeps the result within count, as the call to first in _rebuild needs, and leaves
// 0 at 0.
int DevotionalCommentaryView::keptCount(ScriptureFamiliarity familiarity, int count)
{
    switch (familiarity) {
    case ScriptureFamiliarity::beginner: return std::min(count, 1);
    case ScriptureFamiliarity::some: return std::min(count, 3);
    case ScriptureFamiliarity::seasoned: return count;
    }
    return count;
}

void DevotionalCommentaryView::_rebuild()
{
    const QString bookName = devotionalBookName(*_services.listening.text, _bookId, _services.translationId());
    const QString key = verseKeyOf(_bookId, _chapter, _verse);
    // The key is stored before the download starts, so further rebuilds for the same verse do not
    // start another. A failed download leaves the key in place too, so it is not repeated until
    // the verse changes.
    if (key != _loadedKey) {
        _loadedKey = key;
        _online.clear();
        _loading = true;
        startDetached(_loadStreamed(QPointer<DevotionalCommentaryView>(this), key, bookName));
    }
    QList<CommentaryEntry> entries =
        _services.study ? _services.study->getCommentariesForVerse(bookName, _chapter, _verse) : QList<CommentaryEntry>();
    // Counted before the online entries are appended, because afterwards the list no longer shows
    // where they begin.
    const int installed = int(entries.size());
    entries.append(_online);
    entries = entries.first(keptCount(_services.familiarity(), int(entries.size())));
    _shown = entries;
    // With 2 installed and 4 online entries and a limit of 3, the list keeps both installed ones
    // and one online, so this is 2. With 5 installed it would be 3 and no online entry would be
    // left.
    _installedShown = std::min(installed, int(entries.size()));
    // The new list may be shorter than the last one, so an index past its end returns to the first
    // page.
    if (_pageIndex >= entries.size())
        _pageIndex = 0;

    // The stack and footer live inside the old content, so their pointers are cleared with it.
    // Deletion is deferred, as elsewhere, and hiding it at once keeps old and new from showing
    // together.
    if (_content) {
        _column->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
        _stack = nullptr;
        _footer = nullptr;
    }
    _content = new QWidget;
    auto *layout = flushColumn(_content, 8);
    if (!entries.isEmpty()) {
        _state = QStringLiteral("pages");
        _stack = new QStackedWidget;
        // Positions from _installedShown on are online entries; the flag passed to the page limits
        // where its portrait may be read from.
        for (qsizetype i = 0; i < entries.size(); ++i)
            _stack->addWidget(new DevotionalCommentaryPage(entries.at(i), i >= _installedShown));
        _stack->setCurrentIndex(_pageIndex);
        _controller->attach(_stack);
        layout->addWidget(_stack, 1);
        const int count = int(entries.size());
        // A single entry gets the fixed label "1 source"; for more, no label is passed and the
        // footer has the index and count to go by.
        _footer = new PagerNavFooter({.controller = _controller,
                                      .index = _pageIndex,
                                      .count = count,
                                      .label = count < 2 ? std::optional<QString>(QStringLiteral("1 source"))
                                                         : std::nullopt,
                                      .previousTooltip = QStringLiteral("Previous commentary"),
                                      .nextTooltip = QStringLiteral("Next commentary")});
        layout->addWidget(_footer);
    } else if (_loading || (_services.study && !_services.study->commentariesHydrated())) {
        // Reached only when there is nothing to show yet, so installed commentaries appear without
        // waiting for the online ones. The spinner also covers a study store that has not finished
        // reading its commentaries.
        _state = QStringLiteral("spinner");
        layout->addStretch(1);
        layout->addWidget(new LoadingRing, 0, Qt::AlignCenter);
        layout->addStretch(1);
    } else {
        _state = QStringLiteral("empty");
        layout->addStretch(1);
        auto *empty = new KitText(kEmptyText, {.font = kitFont(14),
                                               .colour = &AppColors::textMuted,
                                               .lineHeight = 1.4,
                                               .alignment = Qt::AlignHCenter | Qt::AlignTop});
        empty->setObjectName(QStringLiteral("DevotionalCommentaryEmpty"));
        layout->addWidget(empty);
        layout->addStretch(1);
    }
    _column->addWidget(_content, 1);
}

// The key is the one this download was started for; comparing it with _loadedKey after the wait
// shows whether the view has moved to another verse.
QCoro::Task<> DevotionalCommentaryView::_loadStreamed(QPointer<DevotionalCommentaryView> self, QString key,
                                                      QString bookName)
{
    if (!self)
        co_return;
    // Copied before the wait, since setVerse may change the members while the coroutine is
    // suspended.
    const QString bookId = self->_bookId;
    const int chapter = self->_chapter;
    const int verse = self->_verse;
    QList<CommentaryEntry> online;
    try {
        online = co_await CommentaryCatalogService::instance().catalogCommentariesForVerse(bookName, bookId, chapter,
                                                                                         verse);
    } catch (const std::exception &) {
        // A failed download counts as one without results. The code below still runs, so the
        // loading flag is cleared and the spinner can end.
        online.clear();
    }
    // A result for a verse no longer shown is dropped.
    if (!self || self->_loadedKey != key)
        co_return;
    self->_online = online;
    // Has to be cleared before the rebuild, or an empty result would keep the spinner instead of
    // showing the empty text. The key is unchanged, so this rebuild does not start a new download.
    self->_loading = false;
    self->_rebuild();
}

} // namespace lectorio
