/*
 * The mark is a child object of the host that carries the close action, and the lookup climbs from
 * a view through its parents until it meets one.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_hook.h"

namespace lectorio {
namespace {

class AiChatSheetHostMark final : public QObject {
public:
    AiChatSheetHostMark(std::function<void()> close, QObject *parent) : QObject(parent), close(std::move(close)) {}

    const std::function<void()> close;
};

} // namespace

void markAiChatSheetHost(QWidget *host, std::function<void()> close)
{
    if (host)
        new AiChatSheetHostMark(std::move(close), host);
}

bool closeAiChatSheetIfOpen(QWidget *view)
{
    for (QWidget *at = view; at; at = at->parentWidget()) {
        // The climb starts at `view` itself, and the first mark found ends it, even one with an
        // empty close action. The cast is dynamic_cast because the mark has no Q_OBJECT, which
        // qobject_cast needs.
        for (QObject *child : at->children()) {
            if (auto *mark = dynamic_cast<AiChatSheetHostMark *>(child)) {
                if (mark->close)
                    mark->close();
                return true;
            }
        }
    }
    return false;
}

} // namespace lectorio
