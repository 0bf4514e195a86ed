/*
 * Builds the loading and error panels as centred columns and turns a failed load into text for the
 * user. Whether an account server is configured decides both if the error panel offers a retry and
 * which text a failure gets.
 */
#include "features/devotional/presentation/widgets/synthesis/synthesis_states.h"

#include "features/reader_core/presentation/widgets/reader_text_button.h"
#include "services/session/supabase_config.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/state_error.h"

#include <QVBoxLayout>

namespace lectorio {

QWidget *synthesisLoadingState(const QString &caption)
{
    // Created without a parent, so the caller must place it in a layout or otherwise own it.
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("SynthesisLoading"));
    auto *column = new QVBoxLayout(host);
    column->setSpacing(12);
    // This stretch and the equal one at the end share the spare height and keep the content
    // vertically centred.
    column->addStretch(1);
    column->addWidget(new LoadingRing, 0, Qt::AlignHCenter);
    if (!caption.isEmpty())
        column->addWidget(new KitText(caption, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addStretch(1);
    return host;
}

QWidget *synthesisErrorRetry(const QString &message, std::function<void()> onRetry)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("SynthesisErrorRetry"));
    auto *column = paddedColumn(host, QMargins(24, 24, 24, 24), 10);
    column->addStretch(1);
    column->addWidget(new KitText(message, {.font = kitFont(15), .colour = &AppColors::textMuted, .lineHeight = 1.4,
                                            .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // Without an account server no retry can bring the analysis.
    if (SupabaseConfig::isConfigured()) {
        // The callback is moved into the button, so onRetry must not be used after this.
        auto *retry = new ReaderTextButton(QStringLiteral("Retry"), std::nullopt, std::move(onRetry));
        retry->setObjectName(QStringLiteral("SynthesisRetry"));
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return host;
}

QString synthesisFailureText(std::exception_ptr error, const QString &generic)
{
    // There is no sign-in to ask for where there is no account server.
    if (!SupabaseConfig::isConfigured())
        return SupabaseConfig::noServerNotice();
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered, and it needs a non-null
        // pointer. A StateError yields its own message, a std::runtime_error of another kind the
        // generic text.
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        return state.message();
    } catch (...) {
        return generic;
    }
}

} // namespace lectorio
