#pragma once

// The citation under a commentator card: "SOURCE", the edition the text was
// taken from (or the pending-citation message in italics) and, when the
// voice has a web address, a link naming its host. Addresses come from
// downloaded data: only http and https open; any other shows as text.

#include "shared/widgets/controls/press_surface.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QUrl>
#include <QWidget>

#include <optional>

namespace lectorio {

inline const QString kCitationPendingMessage =
    QStringLiteral("Citation pending \u2014 the edition this text was taken from has not been recorded yet.");

// The open-in-new icon and the host, underlined, in the primary colour.
class CommentarySourceLink final : public TapSurface {
    Q_OBJECT
public:
    explicit CommentarySourceLink(QUrl url, QWidget *parent = nullptr);
    [[nodiscard]] const QUrl &url() const { return _url; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl _url;
};

class CommentaryCitationFooter final : public QWidget {
    Q_OBJECT
public:
    CommentaryCitationFooter(std::optional<QString> source, std::optional<QUrl> sourceUrl,
                             const CommentaryCardTapClaim &claim, QWidget *parent = nullptr);

    [[nodiscard]] static QString hostLabel(const QUrl &url);
    [[nodiscard]] bool isPending() const { return _pending; }
    [[nodiscard]] QString citation() const { return _citation; }
    // Null when there is no address or it may not be opened.
    [[nodiscard]] CommentarySourceLink *link() const { return _link; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _pending;
    QString _citation;
    CommentarySourceLink *_link = nullptr;
};

} // namespace lectorio
