#include "web/web_desktop.hpp"

#include <emscripten.h>

#include <cstdio>

namespace app {

void WebDesktop::message(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

void WebDesktop::open_url(const std::string& url) {
    // Only web and mail links; never javascript: or data: addresses.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("mailto:", 0) != 0) {
        std::fprintf(stderr, "not opening a link that is not a web or mail address: %s\n", url.c_str());
        return;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace app
