// Desktop services in a browser tab: there is no file system of the
// player's to browse and no modal prompt worth having, so file dialogs are
// cancelled and prompts keep their default; messages go to the browser's
// console; web and mail links open in a new tab.
#pragma once

#include "engine/desktop/desktop_services.hpp"

namespace app {

class WebDesktop final : public engine::DesktopServices {
public:
    std::optional<std::string> open_file(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<std::string> save_file(const std::string&, const std::string&) override { return std::nullopt; }
    void message(const std::string& text) override;
    std::optional<double> get_number(const std::string&, double default_value) override { return default_value; }
    void open_url(const std::string& url) override;
};

}  // namespace app
