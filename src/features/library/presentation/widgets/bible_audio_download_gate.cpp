#include "features/library/presentation/widgets/bible_audio_download_gate.h"

#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

namespace lectorio {

QCoro::Task<bool> confirmBibleAudioDownload(QPointer<QWidget> context)
{
    NetworkType type = NetworkType::other;
    try {
        type = co_await ConnectivityService::instance().currentType();
    } catch (...) {
        type = NetworkType::other;
    }
    if (!context)
        co_return false;
    switch (type) {
    case NetworkType::offline:
        startDetached(showSnackBar(context, QString::fromUtf8(kBibleAudioOfflineMessage)));
        co_return false;
    case NetworkType::cellular: {
        const QString title = QStringLiteral("Download over mobile data?");
        const QString body =
            QStringLiteral("Bible audio files are large. Connect to Wi-Fi if you can to avoid using your mobile data.");
        const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                         {QStringLiteral("Download anyway"), AlertAction::Tone::emphasised}};
        const std::optional<int> answer = co_await showAlertDialog(context, title, body, actions);
        co_return answer == 1 && context;
    }
    case NetworkType::wifi:
    case NetworkType::other:
        break;
    }
    co_return true;
}

} // namespace lectorio
