#include "core/measure/input_service_notice.h"

#include "core/measure/input_service_texts.h"

namespace pendolux {

std::optional<std::string_view> InputServiceNotice::note(InputServiceState state) {
    if (state == InputServiceState::connected) {
        told_ = false;
        return std::nullopt;
    }
    if (told_) return std::nullopt;
    told_ = true;
    return state == InputServiceState::refused ? input_service_text::refused : input_service_text::missing;
}

}  // namespace pendolux
