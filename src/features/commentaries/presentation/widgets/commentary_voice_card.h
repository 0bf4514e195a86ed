#pragma once

// One commentator's card in the commentary pager: header, caption
// ("PURITANS · 2 sources"), and the body, inside a bordered frame that a tap
// expands while the sheet is collapsed (pressed and hovered tints, scaled to
// 0.98 while pressed). Expanded, the frame takes no taps: the text is
// selectable and a plain tap on it collapses the sheet.

#include "services/commentators/commentary_voice.h"
#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class CommentaryVoiceBody;
class CommentaryVoiceHeader;
class KitText;
class PressSurface;

struct CommentaryVoiceCardOptions {
    // The open verse's book id, for the commentator's page.
    QString bookId;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    std::function<void(const QString &location)> openLocation;
    OneShotTimers timers = eventLoopTimers();
};

class CommentaryVoiceCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 12;
    static constexpr int kRadius = 12;

    CommentaryVoiceCard(CommentaryVoice voice, CommentaryVoiceCardOptions options, QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    [[nodiscard]] const CommentaryVoice &voice() const { return _voice; }
    [[nodiscard]] PressSurface *surface() const { return _surface; }
    [[nodiscard]] CommentaryVoiceHeader *header() const { return _header; }
    [[nodiscard]] CommentaryVoiceBody *body() const { return _body; }
    // "PURITANS", " · <source label>" (empty when the voice has none) and
    // " · Read online" for a work that is not on the device.
    [[nodiscard]] QString captionText() const;

private:
    CommentaryVoice _voice;
    CommentaryVoiceCardOptions _options;
    PressSurface *_surface = nullptr;
    CommentaryVoiceHeader *_header = nullptr;
    CommentaryVoiceBody *_body = nullptr;
    KitText *_category = nullptr;
    KitText *_sourceLabel = nullptr;
    KitText *_readOnline = nullptr;
};

// Puts the voice's copy text on the clipboard, then says so for 2 seconds
// ("Copied <author> on <reference>").
QCoro::Task<> copyCommentaryVoice(QPointer<QWidget> context, CommentaryVoice voice);

} // namespace lectorio
