#pragma once
// Whether the input service counts for us, and the notice the user gets once
// when it stops doing so (again only after it has counted in between).
#include <optional>
#include <string_view>

namespace pendolux {

enum class InputServiceState { connected, missing, refused };

class InputServiceNotice {
public:
    // The text to show now, if any (Windows-1252).
    std::optional<std::string_view> note(InputServiceState state);

private:
    bool told_ = false;
};

}  // namespace pendolux
